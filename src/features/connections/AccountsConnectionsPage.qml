// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Connections

// Every outside service the assistant can work with: the connections that need a look, then the
// catalogue by function or by provider with each entry's state and actions.
RoutedPage {
    id: root
    objectName: "accountsConnectionsPage"
    required property AccountsConnectionsPageController controller
    background: Rectangle { color: AppTheme.bg }

    ElegantConfirmDialog {
        id: confirmDialog
        objectName: "accountsConfirmDialog"
        title: root.controller.confirmTitle
        body: root.controller.confirmBody
        confirmLabel: root.controller.confirmLabel
        cancelLabel: root.controller.cancelLabel
        onFinished: result => root.controller.answerConfirm(result === true)
    }
    Connections {
        target: root.controller
        function onConfirmChanged() {
            if (root.controller.confirmOpen) confirmDialog.open()
        }
        function onSnackShown(text, durationMs) {
            snack.duration = durationMs
            snack.show(text)
        }
    }
    SnackBar {
        id: snack
        objectName: "accountsSnack"
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: "Accounts & Connections"
        showBackButton: true
        fullWidth: true
        readonly property bool narrow: !scaffold.expanded

        Flickable {
            id: flick
            objectName: "accountsFlick"
            anchors.fill: parent
            contentHeight: column.implicitHeight + 48
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            CenteredOnDesktop {
                width: flick.width
                height: column.implicitHeight + 48
                ColumnLayout {
                    id: column
                    x: scaffold.narrow ? 16 : 0
                    width: parent.width - (scaffold.narrow ? 32 : 0)
                    y: 24
                    spacing: 16

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            text: "Connected Accounts"
                            textFormat: Text.PlainText
                            font: AppTheme.font(20, 700)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            text: scaffold.narrow ? "Link your social media and external accounts"
                                                  : "Link your social media and external accounts to enhance your experience"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(14, 400)
                            color: AppTheme.txtSecondary
                        }
                    }

                    // The connections that need a look.
                    ColumnLayout {
                        objectName: "healthIssues"
                        Layout.fillWidth: true
                        visible: root.controller.healthIssues.count > 0
                        spacing: 8
                        Text {
                            text: "NEEDS A LOOK"
                            textFormat: Text.PlainText
                            font: AppTheme.font(11, 700, 1.4)
                            color: AppTheme.txtSecondary
                        }
                        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                        // their next pass, and a resize before it would reach the deleted ones. Its items keep
                        // the whole sizes, rounded up, that the layout gave them.
                        Column {
                            id: healthIssuesColumn
                            Layout.fillWidth: true
                            visible: healthIssuesRepeater.count > 0
                            spacing: 8
                            Repeater {
                                id: healthIssuesRepeater
                                model: root.controller.healthIssues
                                delegate: ElegantCard {
                                    id: issue
                                    required property string connectionId
                                    required property string text
                                    required property string icon
                                    required property bool iconIsGlyph
                                    required property bool critical
                                    objectName: "health-issue-" + issue.connectionId
                                    width: healthIssuesColumn.width
                                    height: Math.ceil(implicitHeight)
                                    padding: 14
                                    accent: AppTheme.toneColor(issue.critical ? ElegantTone.Critical : ElegantTone.Warning)
                                    RowLayout {
                                        width: parent.width
                                        spacing: 12
                                        ConnectorIconTile {
                                            icon: issue.icon
                                            glyph: issue.iconIsGlyph
                                            compact: true
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: issue.text
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            font: AppTheme.font(14, 500)
                                            color: AppTheme.txtPrimary
                                        }
                                        ElegantToneChip {
                                            objectName: "health-reconnect-" + issue.connectionId
                                            visible: issue.critical
                                            label: "Reconnect"
                                            tone: ElegantTone.Critical
                                            solid: true
                                            TapHandler { onTapped: root.controller.healthAction(issue.connectionId) }
                                        }
                                        ConnectorActionIcon {
                                            objectName: "health-settings-" + issue.connectionId
                                            visible: !issue.critical
                                            iconName: "settings"
                                            tip: "How I keep an eye on this"
                                            onClicked: root.controller.healthAction(issue.connectionId)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Loader {
                        objectName: "accountsLoading"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 24
                        active: root.controller.view === AccountsConnectionsPageController.Loading
                        visible: active
                        sourceComponent: CircularLoader { color: AppTheme.accent }
                    }

                    // The view-mode bar: on one line on the desktop, the chip under the control when narrow.
                    GridLayout {
                        objectName: "viewModeBar"
                        Layout.fillWidth: true
                        visible: root.controller.view === AccountsConnectionsPageController.Ready
                        columns: scaffold.narrow ? 1 : 2
                        rowSpacing: 10
                        ElegantSegmentedControl {
                            objectName: "viewModeControl"
                            options: [{ value: "function", label: "By function" }, { value: "provider", label: "By provider" }]
                            value: root.controller.viewMode
                            onActivated: value => root.controller.setViewMode(value)
                        }
                        Rectangle {
                            id: connectedChip
                            objectName: "connectedOnlyChip"
                            Layout.alignment: scaffold.narrow ? Qt.AlignLeft : Qt.AlignRight
                            readonly property bool on: root.controller.connectedOnly
                            implicitWidth: chipRow.implicitWidth + 20
                            implicitHeight: 32
                            radius: 16
                            color: on ? AppTheme.withOpacity(AppTheme.accent, 0.12) : AppTheme.bgCard
                            border.width: 1
                            border.color: on ? AppTheme.accent : AppTheme.bdrHairline
                            RowLayout {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 6
                                Icon {
                                    visible: connectedChip.on
                                    name: "check"
                                    size: 14
                                    color: AppTheme.accent
                                }
                                Text {
                                    text: "Connected only"
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(13, 600)
                                    color: connectedChip.on ? AppTheme.accent : AppTheme.txtPrimary
                                }
                            }
                            TapHandler { onTapped: root.controller.toggleConnectedOnly() }
                        }
                    }

                    // The grouped sections: labels across, then the entries (two columns of cards on
                    // the desktop, one rounded container of rows when narrow).
                    Flow {
                        id: sections
                        objectName: "connectorSections"
                        Layout.fillWidth: true
                        visible: root.controller.view === AccountsConnectionsPageController.Ready
                        spacing: scaffold.narrow ? 0 : 20
                        Repeater {
                            model: root.controller.rows
                            delegate: ConnectorEntryView {
                                controller: root.controller
                                narrow: scaffold.narrow
                                availableWidth: sections.width
                            }
                        }
                    }
                }
            }
        }
    }
}
