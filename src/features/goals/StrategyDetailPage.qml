// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Goals

// "/strategies/:id": one strategy. The skeleton while it loads, the error view with its retry,
// the missing view, a proposal through its card, or the full detail: header, restrategize link,
// narrative, scope, approvals, review history, the strategy it replaced and the controls row.
// Every decision is the controller's; the confirmation it asks for is shown here.
RoutedPage {
    id: root
    objectName: "strategyDetailPage"
    background: Rectangle { color: AppTheme.bg }

    readonly property bool isContent: root.controller.viewState === StrategyDetailController.Content
    readonly property bool isProposal: root.controller.viewState === StrategyDetailController.Proposal

    required property StrategyDetailController controller

    Connections {
        target: root.controller
        function onConfirmationRequested(title: string, body: string, confirmLabel: string, destructive: bool) {
            confirmDialog.title = title
            confirmDialog.body = body
            confirmDialog.confirmLabel = confirmLabel
            confirmDialog.destructive = destructive
            confirmDialog.open()
        }
    }
    Component.onCompleted: root.controller.start()

    ElegantConfirmDialog {
        id: confirmDialog
        objectName: "strategyConfirmDialog"
        onFinished: result => root.controller.answerConfirmation(result)
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        maxContentWidth: 880
        actions: root.controller.showsActions ? [actionsButton] : []

        Item {
            anchors.fill: parent

            ElegantCard {
                objectName: "strategySkeleton"
                visible: root.controller.viewState === StrategyDetailController.Loading
                x: 16
                y: 16
                width: parent.width - 32
                padding: 20
                spacing: 12
                Rectangle { Layout.preferredWidth: 240; Layout.preferredHeight: 18; radius: 4; color: AppTheme.bdrLight }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 12; radius: 4; color: AppTheme.bdrLight }
                Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 12; radius: 4; color: AppTheme.bdrLight }
            }

            ColumnLayout {
                objectName: "strategyMissing"
                visible: root.controller.viewState === StrategyDetailController.Missing
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                spacing: 12
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "compass"
                    size: 48
                    color: AppTheme.txtTertiary
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("This strategy isn't here anymore")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(18, 600)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("It may have been archived or replaced.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
                PrimaryButton {
                    objectName: "backToStrategies"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Back to strategies")
                    onClicked: root.controller.close()
                }
            }

            ElegantCard {
                objectName: "strategyError"
                visible: root.controller.viewState === StrategyDetailController.Error
                x: 16
                y: 16
                width: parent.width - 32
                padding: 20
                spacing: 12
                ElegantSectionLabel { text: qsTr("I had trouble loading this strategy") }
                Text {
                    objectName: "strategyErrorText"
                    Layout.fillWidth: true
                    text: root.controller.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
                PrimaryButton {
                    objectName: "strategyRetry"
                    text: qsTr("Retry")
                    onClicked: root.controller.retry()
                }
            }

            Flickable {
                id: flick
                objectName: "strategyContent"
                anchors.fill: parent
                clip: true
                visible: root.isContent || root.isProposal
                contentHeight: content.implicitHeight + 32
                ScrollBar.vertical: ThinScrollBar {}

                ColumnLayout {
                    id: content
                    x: 16
                    y: 16
                    width: flick.width - 32
                    spacing: 12

                    StrategyProposalCard {
                        Layout.fillWidth: true
                        visible: root.isProposal
                        cardState: root.controller.proposal
                    }

                    RowLayout {
                        objectName: "strategyHeader"
                        Layout.fillWidth: true
                        visible: root.isContent
                        spacing: 10
                        Text {
                            objectName: "strategyHeadline"
                            Layout.fillWidth: true
                            text: root.controller.headline
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(24, 700)
                        }
                        ElegantToneChip {
                            objectName: "strategyStatusChip"
                            label: root.controller.statusLabel
                            tone: root.controller.statusTone
                        }
                    }

                    TextActionButton {
                        objectName: "restrategizeLink"
                        visible: root.isContent && root.controller.showsRestrategize
                        horizontalPadding: 0
                        iconName: "refresh"
                        text: qsTr("Restrategize")
                        textColor: AppTheme.accent
                        font: AppTheme.font(13, 600)
                        onClicked: root.controller.restrategize()
                    }

                    ElegantCard {
                        objectName: "strategyNarrativeCard"
                        Layout.fillWidth: true
                        visible: root.isContent
                        padding: 20
                        spacing: 8
                        ElegantSectionLabel { text: qsTr("Here's how I'm getting you there") }
                        Text {
                            objectName: "strategyNarrative"
                            Layout.fillWidth: true
                            text: root.controller.narrativeText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(15, 400)
                            lineHeight: 1.4
                        }
                    }

                    ElegantCard {
                        objectName: "strategyScopeCard"
                        Layout.fillWidth: true
                        padding: 20
                        spacing: 8
                        ElegantSectionLabel { text: qsTr("What I am tracking for you") }
                        Repeater {
                            model: root.controller.scopes
                            delegate: ColumnLayout {
                                id: scope
                                required property var modelData
                                required property int index
                                objectName: "scopeAccordion"
                                Layout.fillWidth: true
                                spacing: 0
                                Item {
                                    objectName: "scopeHeader"
                                    Layout.fillWidth: true
                                    implicitHeight: 44
                                    RowLayout {
                                        anchors.fill: parent
                                        spacing: 8
                                        Text {
                                            text: scope.modelData.title
                                            textFormat: Text.PlainText
                                            color: AppTheme.txtPrimary
                                            font: AppTheme.font(15, 600)
                                        }
                                        Text {
                                            objectName: "scopeSummary"
                                            Layout.fillWidth: true
                                            horizontalAlignment: Text.AlignRight
                                            text: scope.modelData.summary
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            color: AppTheme.txtSecondary
                                            font: AppTheme.font(13, 400)
                                        }
                                        Icon {
                                            objectName: "scopeChevron"
                                            visible: scope.modelData.canOpen
                                            name: scope.modelData.open ? "chevronUp" : "chevronDown"
                                            size: 18
                                            color: AppTheme.txtSecondary
                                        }
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: scope.modelData.canOpen
                                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                                        onClicked: root.controller.toggleScope(scope.index)
                                    }
                                }
                                ElegantDivider {
                                    Layout.fillWidth: true
                                    visible: scope.modelData.open
                                }
                                // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                                // until their next pass, and a resize before it would reach the deleted ones.
                                Column {
                                    id: rowsColumn
                                    Layout.fillWidth: true
                                    visible: rowsRepeater.count > 0
                                    spacing: 0
                                    Repeater {
                                        id: rowsRepeater
                                        model: scope.modelData.open ? scope.modelData.rows : []
                                        delegate: Item {
                                            id: scopeRow
                                            required property var modelData
                                            required property int index
                                            objectName: "scopeRow"
                                            width: rowsColumn.width
                                            implicitHeight: 40
                                            RowLayout {
                                                anchors.fill: parent
                                                anchors.leftMargin: 8
                                                spacing: 8
                                                Text {
                                                    objectName: "scopeRowLabel"
                                                    Layout.fillWidth: true
                                                    text: scopeRow.modelData.label
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    color: AppTheme.txtPrimary
                                                    font: AppTheme.font(14, 400)
                                                }
                                                Icon { name: "arrowRight"; size: 16; color: AppTheme.txtTertiary }
                                            }
                                            MouseArea {
                                                anchors.fill: parent
                                                cursorShape: Qt.PointingHandCursor
                                                onClicked: root.controller.openScopeRow(scope.index, scopeRow.index)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                        ElegantDivider {
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            visible: root.controller.hasCadence
                        }
                        ElegantSectionLabel {
                            objectName: "cadenceLabel"
                            Layout.topMargin: 8
                            visible: root.controller.hasCadence
                            text: qsTr("When I'll check in")
                        }
                        Repeater {
                            model: root.controller.cadenceLines
                            delegate: ElegantBulletRow {
                                id: cadenceLine
                                required property var modelData
                                readonly property string tooltip: modelData.tooltip
                                objectName: "cadenceLine"
                                Layout.fillWidth: true
                                text: modelData.text
                                HoverHandler { id: cadenceHover }
                                ToolTip.visible: cadenceHover.hovered && cadenceLine.tooltip.length > 0
                                ToolTip.text: cadenceLine.tooltip
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "approvalsCard"
                        Layout.fillWidth: true
                        visible: root.isContent
                        tappable: true
                        padding: 20
                        onTapped: root.controller.openApprovals()
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Icon { name: "inbox"; size: 22; color: AppTheme.accent }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    text: qsTr("Approvals waiting")
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(15, 600)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: qsTr("I'll draft; you approve. Tap to see what's queued.")
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(13, 400)
                                }
                            }
                            Icon { name: "chevronRight"; size: 18; color: AppTheme.txtTertiary }
                        }
                    }

                    ElegantCard {
                        objectName: "reviewHistoryCard"
                        Layout.fillWidth: true
                        visible: root.isContent
                        padding: 20
                        spacing: 8
                        ElegantSectionLabel { text: qsTr("How it's tracking") }
                        Repeater {
                            model: root.controller.historyLines
                            delegate: ElegantBulletRow {
                                required property string modelData
                                objectName: "historyLine"
                                Layout.fillWidth: true
                                text: modelData
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "supersessionCard"
                        Layout.fillWidth: true
                        visible: root.isContent && root.controller.showsSupersession
                        tappable: true
                        padding: 20
                        onTapped: root.controller.openParent()
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Icon { name: "history"; size: 20; color: AppTheme.txtSecondary }
                            Text {
                                Layout.fillWidth: true
                                text: qsTr("Replaces an earlier strategy. Tap to see what it looked like.")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(14, 400)
                            }
                            Icon { name: "chevronRight"; size: 18; color: AppTheme.txtTertiary }
                        }
                    }

                    RowLayout {
                        objectName: "strategyControls"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        visible: root.isContent && root.controller.showsControls
                        Item { Layout.fillWidth: true }
                        PrimaryButton {
                            objectName: "strategyControlButton"
                            text: root.controller.controlLabel
                            enabled: !root.controller.busy
                            onClicked: root.controller.pressControl()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: actionsButton
        Item {
            implicitWidth: 40
            implicitHeight: 40
            ShellIconButton {
                id: kebab
                objectName: "strategyActionsButton"
                anchors.fill: parent
                iconName: "moreVertical"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                tooltip: qsTr("Strategy actions")
                onTapped: actionsMenu.show()
            }
            ElegantPopup {
                id: actionsMenu
                objectName: "strategyActionsMenu"
                anchorItem: kebab
                align: PopupAlign.End
                rowHeight: 44
                items: root.controller.menuItems
                onSelected: value => root.controller.choose(value)
            }
        }
    }
}
