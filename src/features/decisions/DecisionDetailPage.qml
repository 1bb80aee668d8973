// The top bar's menu is a component that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Decisions

// One decision rule: its status and condition, where it applies, how I'd respond, how important
// it is, when it came up and where it came from, each changed in place by those who may edit
// rules. Every decision is the controller's; this file only shows its state.
RoutedPage {
    id: root
    objectName: "decisionDetailPage"
    background: Rectangle { color: AppTheme.bg }

    required property DecisionDetailController controller

    Component.onCompleted: root.controller.start()

    readonly property var priorityLabels: [qsTr("Low"), qsTr("Medium"), qsTr("High"), qsTr("Urgent")]
    readonly property var priorityColors: [AppTheme.txtSecondary, AppTheme.infoClr, AppTheme.warningClr, AppTheme.criticalRed]

    Connections {
        target: root.controller
        function onDeleteQuestionRequested() { deleteDialog.open() }
        function onScopePickerChanged() {
            if (root.controller.scopePicker) scopeSheet.open()
            else scopeSheet.close()
        }
    }
    Connections {
        target: root.controller.actionEditor
        function onOpenChanged() {
            if (root.controller.actionEditor.isOpen) actionSheet.open()
            else actionSheet.close()
        }
    }

    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "deleteRuleDialog"
        title: qsTr("Delete this rule?")
        body: qsTr("Are you sure? I'll stop watching for this. This can't be undone.")
        confirmLabel: qsTr("Delete")
        destructive: true
        onFinished: result => root.controller.answerDelete(result === true)
    }

    ElegantSheet {
        id: actionSheet
        objectName: "actionSheet"
        title: root.controller.actionEditor.title
        scrollable: true
        onFinished: if (root.controller.actionEditor.isOpen) root.controller.actionEditor.cancel()
        DecisionActionForm {
            Layout.fillWidth: true
            editor: root.controller.actionEditor
        }
    }

    ElegantSheet {
        id: scopeSheet
        objectName: "scopeSheet"
        title: qsTr("Where does this rule apply?")
        scrollable: true
        onFinished: if (root.controller.scopePicker) root.controller.scopePicker.cancel()
        ScopePickerForm {
            Layout.fillWidth: true
            picker: root.controller.scopePicker
        }
    }

    Component {
        id: menuAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            ShellIconButton {
                id: menuButton
                objectName: "ruleMenuButton"
                anchors.fill: parent
                iconName: "more"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                tooltip: qsTr("More")
                onTapped: ruleMenu.show()
            }
            ElegantPopup {
                id: ruleMenu
                objectName: "ruleMenu"
                anchorItem: menuButton
                align: PopupAlign.End
                menuWidth: 180
                items: [{ value: "delete", label: qsTr("Delete"), icon: "trash", destructive: true }]
                onSelected: root.controller.deleteRule()
            }
        }
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: qsTr("Rule details")
        showBackButton: true
        actions: root.controller.showsMenu ? [menuAction] : []

        Item {
            anchors.fill: parent

            Column {
                objectName: "ruleSkeleton"
                visible: root.controller.body === DecisionDetailController.Loading
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                Rectangle {
                    width: parent.width
                    implicitHeight: heroBars.implicitHeight + 32
                    height: implicitHeight
                    radius: 8
                    color: AppTheme.bgCard
                    Column {
                        id: heroBars
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        Row {
                            spacing: 12
                            ShimmerLoader { blockWidth: 120; blockHeight: 14 }
                            ShimmerLoader { blockWidth: 64; blockHeight: 22; borderRadius: 11 }
                        }
                        ShimmerLoader { blockHeight: 20 }
                    }
                }
                Rectangle {
                    width: parent.width
                    implicitHeight: sectionBars.implicitHeight + 32
                    height: implicitHeight
                    radius: 8
                    color: AppTheme.bgCard
                    Column {
                        id: sectionBars
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        ShimmerLoader { blockWidth: 100; blockHeight: 14 }
                        ShimmerLoader { blockWidth: 240; blockHeight: 14 }
                    }
                }
            }

            ColumnLayout {
                objectName: "ruleMissing"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: root.controller.body === DecisionDetailController.Missing
                spacing: 10
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "fileSearch"
                    size: 48
                    color: AppTheme.txtTertiary
                }
                Text {
                    objectName: "missingTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("I can't find this rule")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(18, 600)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("It may have been deleted.")
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
                PrimaryButton {
                    objectName: "backToRules"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Back to your rules")
                    onClicked: root.controller.backToRules()
                }
            }

            FriendlyErrorView {
                objectName: "ruleError"
                anchors.fill: parent
                visible: root.controller.body === DecisionDetailController.Error
                title: qsTr("I had trouble loading this rule")
                message: qsTr("Please check your connection and try again.")
                canRetry: true
                onRetry: root.controller.retry()
            }

            Flickable {
                id: flick
                objectName: "ruleContent"
                anchors.fill: parent
                visible: root.controller.body === DecisionDetailController.Content
                clip: true
                contentHeight: content.implicitHeight + 32
                boundsBehavior: Flickable.StopAtBounds

                ColumnLayout {
                    id: content
                    x: 16
                    y: 16
                    width: flick.width - 32
                    spacing: 16

                    DecisionHeroCard {
                        Layout.fillWidth: true
                        controller: root.controller
                    }

                    DecisionScopeSection {
                        chips: root.controller.scopeChips
                        canEdit: root.controller.canEdit
                        saving: root.controller.scopeSaving
                        onEditRequested: root.controller.openScopePicker()
                    }

                    DecisionActionsCard {
                        Layout.fillWidth: true
                        controller: root.controller
                    }

                    ElegantCard {
                        objectName: "importanceSection"
                        Layout.fillWidth: true
                        padding: 16
                        ElegantSectionLabel {
                            Layout.fillWidth: true
                            text: qsTr("How important")
                        }
                        Flow {
                            Layout.fillWidth: true
                            Layout.topMargin: 10
                            spacing: 8
                            Repeater {
                                model: 4
                                Rectangle {
                                    id: chip
                                    required property int index
                                    readonly property bool chosen: root.controller.priority === chip.index
                                    readonly property color tint: root.priorityColors[chip.index]
                                    objectName: "priorityChip_" + chip.index
                                    implicitWidth: chipLabel.implicitWidth + 28
                                    implicitHeight: 32
                                    radius: 16
                                    color: chip.chosen ? chip.tint : AppTheme.bg
                                    border.width: 1
                                    border.color: chip.chosen ? chip.tint : AppTheme.bdrLight
                                    Text {
                                        id: chipLabel
                                        anchors.centerIn: parent
                                        text: root.priorityLabels[chip.index]
                                        textFormat: Text.PlainText
                                        color: chip.chosen ? AppTheme.white : AppTheme.txtPrimary
                                        font: AppTheme.font(13, chip.chosen ? 600 : 400)
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: root.controller.canEdit
                                        cursorShape: root.controller.canEdit ? Qt.PointingHandCursor : Qt.ArrowCursor
                                        onClicked: root.controller.setPriority(chip.index)
                                    }
                                }
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "executionsSection"
                        Layout.fillWidth: true
                        padding: 16
                        ElegantSectionLabel {
                            Layout.fillWidth: true
                            text: qsTr("Seen in action")
                        }
                        Column {
                            objectName: "executionsSkeleton"
                            Layout.fillWidth: true
                            Layout.topMargin: 10
                            visible: root.controller.executionsLoading
                            spacing: 10
                            ShimmerLoader { blockHeight: 14 }
                            ShimmerLoader { blockHeight: 14 }
                        }
                        Text {
                            objectName: "noExecutions"
                            Layout.topMargin: 10
                            visible: !root.controller.executionsLoading && root.controller.executions.length === 0
                            text: qsTr("Hasn't come up yet.")
                            textFormat: Text.PlainText
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(14, 400)
                        }
                        Repeater {
                            model: root.controller.executionsLoading ? [] : root.controller.executions
                            ColumnLayout {
                                id: run
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                Layout.topMargin: 8
                                spacing: 8
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 10
                                    Icon {
                                        Layout.alignment: Qt.AlignTop
                                        name: run.modelData.draft ? "pencil" : "messageCircle"
                                        size: 16
                                        color: AppTheme.txtSecondary
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Text {
                                            objectName: "executionSummary"
                                            Layout.fillWidth: true
                                            text: run.modelData.summary
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            color: AppTheme.txtPrimary
                                            font: AppTheme.font(14, 400)
                                        }
                                        Text {
                                            objectName: "executionMeta"
                                            Layout.fillWidth: true
                                            text: run.modelData.meta
                                            textFormat: Text.PlainText
                                            color: AppTheme.txtTertiary
                                            font: AppTheme.font(12, 400)
                                        }
                                    }
                                }
                                ElegantDivider {
                                    Layout.fillWidth: true
                                    visible: run.index < root.controller.executions.length - 1
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "provenanceFooter"
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: "originLine"
                            Layout.fillWidth: true
                            text: root.controller.originLine
                            textFormat: Text.PlainText
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(13, 500)
                        }
                        Text {
                            objectName: "timesLine"
                            Layout.fillWidth: true
                            text: root.controller.timesLine
                            textFormat: Text.PlainText
                            color: AppTheme.txtTertiary
                            font: AppTheme.font(12, 400)
                        }
                    }
                }
            }
        }
    }
}
