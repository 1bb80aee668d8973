// The scaffold's action and the row menu are components instantiated elsewhere; Qt 6.4 cannot
// do that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Subjects

// "/subjects": what the assistant watches. The controller decides every state and text; the
// page lays them out, asks for the confirmation and shows the snack bar of a refused removal.
RoutedPage {
    id: root
    objectName: "subjectsPage"
    required property SubjectsPageController controller
    background: Rectangle { color: AppTheme.bg }
    Component.onCompleted: root.controller.start()

    function askStop(row) {
        if (!root.controller.mayManage) return
        stopDialog.pendingRow = row
        stopDialog.title = root.controller.stopTitle(row)
        stopDialog.open()
    }

    ElegantConfirmDialog {
        id: stopDialog
        objectName: "stopWatchingDialog"
        property int pendingRow: -1
        body: qsTr("I'll stop bringing this up in your briefs. You can always start watching again later.")
        confirmLabel: qsTr("Stop watching")
        destructive: true
        onFinished: result => { if (result === true) root.controller.stopWatching(stopDialog.pendingRow) }
    }

    // The row's "More" menu, aligned to the end of its button.
    CustomPopupMenu {
        id: rowMenu
        objectName: "subjectMenu"
        property int pendingRow: -1
        width: 200
        items: [{ "value": "stop", "icon": "trash", "label": qsTr("Stop watching"), "iconColor": AppTheme.criticalRed,
                  "labelColor": AppTheme.criticalRed }]
        onFinished: value => { if (value === "stop") root.askStop(rowMenu.pendingRow) }
    }

    Connections {
        target: root.controller
        function onStopFailed(message) { snack.show(message) }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Things I\u2019m watching")
        showBackButton: true
        fullWidth: true
        actions: root.controller.mayManage ? [addAction] : []

        Item {
            anchors.fill: parent

            Column {
                objectName: "subjectsPlaceholders"
                x: Math.max(16, (parent.width - 1280) / 2)
                y: 12
                width: Math.min(1280, parent.width - 32)
                visible: root.controller.viewState === SubjectsPageController.Loading
                spacing: 8
                Repeater {
                    model: 4
                    delegate: ElegantCard {
                        width: parent.width
                        padding: 16
                        spacing: 8
                        Rectangle { Layout.preferredWidth: 220; Layout.preferredHeight: 16; radius: 4; color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.3) }
                        Rectangle { Layout.preferredWidth: 140; Layout.preferredHeight: 12; radius: 4; color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.2) }
                    }
                }
            }

            ElegantCard {
                objectName: "subjectsEmpty"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 480)
                visible: root.controller.viewState === SubjectsPageController.Empty
                padding: 24
                spacing: 10
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "eye"
                    size: 48
                    color: AppTheme.withOpacity(AppTheme.accent, 0.6)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Nothing tracked yet")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(17, 600)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Type below to start watching a person, organisation, region, or topic.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
                PrimaryButton {
                    objectName: "subjectsStartWatching"
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.controller.mayManage
                    text: qsTr("Start watching")
                    onClicked: root.controller.startWatching()
                }
            }

            ElegantCard {
                objectName: "subjectsError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 480)
                visible: root.controller.viewState === SubjectsPageController.Error
                accent: AppTheme.accent
                padding: 20
                spacing: 10
                ElegantSectionLabel { text: qsTr("I had trouble loading what you're watching") }
                Text {
                    Layout.fillWidth: true
                    text: root.controller.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
                PrimaryButton {
                    Layout.alignment: Qt.AlignRight
                    text: qsTr("Retry")
                    onClicked: root.controller.reload()
                }
            }

            ListView {
                id: list
                objectName: "subjectsList"
                anchors.fill: parent
                topMargin: 12
                bottomMargin: 12
                visible: root.controller.viewState === SubjectsPageController.List
                clip: true
                spacing: 8
                model: root.controller.rows
                readonly property real side: Math.max(16, (width - 1280) / 2)
                delegate: Item {
                    id: row
                    required property int index
                    required property string subjectId
                    required property string title
                    required property string categoryLabel
                    required property int tone
                    required property string aliases
                    required property var details
                    required property bool hasDetails
                    required property bool expanded
                    width: list.width
                    height: card.implicitHeight
                    ElegantCard {
                        id: card
                        objectName: "subjectRow_" + row.subjectId
                        x: list.side
                        width: list.width - 2 * list.side
                        padding: 14
                        spacing: 6
                        tappable: row.hasDetails
                        onTapped: root.controller.toggle(row.index)
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: row.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(15, 600)
                            }
                            ElegantToneChip {
                                objectName: "subjectChip_" + row.subjectId
                                label: row.categoryLabel
                                tone: row.tone
                            }
                            ShellIconButton {
                                objectName: "subjectMore_" + row.subjectId
                                visible: root.controller.mayManage
                                implicitWidth: 32
                                implicitHeight: 32
                                iconName: "moreVertical"
                                iconSize: 18
                                iconColor: AppTheme.txtSecondary
                                tooltip: qsTr("More")
                                onTapped: {
                                    rowMenu.pendingRow = row.index
                                    const at = mapToItem(null, width, height)
                                    rowMenu.show(Qt.point(at.x - 200, at.y))
                                }
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: row.aliases.length > 0
                            text: qsTr("Also known as ") + row.aliases
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(13, 400)
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            visible: row.expanded
                            color: AppTheme.bdrHairline
                        }
                        Repeater {
                            model: row.expanded ? row.details : []
                            delegate: RowLayout {
                                id: line
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 6
                                Text {
                                    Layout.preferredWidth: 96
                                    text: line.modelData.label
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: AppTheme.txtTertiary
                                    font: AppTheme.font(12, 500)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: line.modelData.value
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(13, 400)
                                }
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.NoButton
                    }
                    TapHandler {
                        onLongPressed: root.askStop(row.index)
                    }
                }
                onDragEnded: if (pull.pulled > pull.threshold) root.controller.reload()
            }

            PullRefreshIndicator {
                id: pull
                anchors.horizontalCenter: parent.horizontalCenter
                visible: list.visible && pulled > 0
                // How far past its resting place (the top margin above the first row) the list is pulled.
                pulled: -(list.contentY + list.topMargin - list.originY)
                strokeWidth: 2.5
            }

            SnackBar {
                id: snack
                objectName: "subjectsSnack"
                color: AppTheme.criticalRed
            }
        }
    }

    Component {
        id: addAction
        ShellIconButton {
            objectName: "subjectsWatchNew"
            implicitWidth: 40
            implicitHeight: 40
            iconName: "plus"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Watch something new")
            onTapped: root.controller.startWatching()
        }
    }
}
