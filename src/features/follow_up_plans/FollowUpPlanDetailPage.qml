pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.FollowUpPlans

// "/sequences/:id": one follow-up plan, its steps by day and the people on it, each with a menu
// that pauses, resumes, restarts or stops that person's run. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "followUpPlanDetailPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with the plan's id.
    required property FollowUpPlanDetailController controller
    Component.onCompleted: root.controller.start()

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true

        CenteredOnDesktop {
            anchors.fill: parent
            maxWidth: 1280
            margin: 96

            // One child that fills the box, so the box's height never waits on what it holds.
            Item {
                width: parent.width
                height: parent.height

                Column {
                    objectName: "planSkeleton"
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12
                    visible: root.controller.viewState === FollowUpPlanDetailController.Loading
                    Repeater {
                        model: 4
                        Rectangle {
                            id: skeletonCard
                            required property int index
                            width: parent.width
                            height: 76
                            radius: 6
                            color: AppTheme.bgCard
                            border.width: 1
                            border.color: AppTheme.withOpacity(AppTheme.bdrLight, 0.6)
                            Column {
                                x: 16
                                y: 18
                                spacing: 12
                                ShimmerLoader { blockWidth: skeletonCard.index === 0 ? 260 : 180; blockHeight: 18 }
                                ShimmerLoader { blockWidth: 220; blockHeight: 14 }
                            }
                        }
                    }
                }

                ElegantCard {
                    objectName: "planError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    visible: root.controller.viewState === FollowUpPlanDetailController.Error
                    padding: 24
                    WorkItemsMessage {
                        Layout.fillWidth: true
                        iconName: "warning"
                        iconColor: AppTheme.warningClr
                        heading: qsTr("I couldn't load this plan")
                        line: root.controller.errorText
                        buttonLabel: qsTr("Try again")
                        onButtonClicked: root.controller.reload()
                    }
                }

                Flickable {
                    id: flick
                    objectName: "planContent"
                    anchors.fill: parent
                    clip: true
                    visible: root.controller.viewState === FollowUpPlanDetailController.Content
                    contentHeight: content.implicitHeight + 32
                    onDragEnded: if (contentY < -64) root.controller.reload()

                    ColumnLayout {
                        id: content
                        x: 16
                        y: 16
                        width: flick.width - 32
                        spacing: 12

                        FollowUpPlanCard {
                            Layout.fillWidth: true
                            visible: root.controller.hasPlan
                            card: root.controller.planCard
                        }

                        ElegantSectionLabel {
                            objectName: "peopleHeading"
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            text: root.controller.peopleHeading
                        }

                        ElegantCard {
                            objectName: "peopleEmpty"
                            Layout.fillWidth: true
                            visible: root.controller.rows.length === 0
                            padding: 16
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                Icon { name: "users"; size: 20; color: AppTheme.accent }
                                Text {
                                    Layout.fillWidth: true
                                    text: qsTr("Nobody is on this plan yet. Ask me in chat to add someone.")
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(14, 400)
                                }
                            }
                        }

                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: rowsColumn
                            Layout.fillWidth: true
                            visible: rowsRepeater.count > 0
                            spacing: 12
                            Repeater {
                                id: rowsRepeater
                                model: root.controller.rows
                                ElegantCard {
                                    id: run
                                    required property var modelData
                                    objectName: "run_" + run.modelData.runId
                                    width: rowsColumn.width
                                    padding: 16
                                    spacing: 6
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 8
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 2
                                            Text {
                                                objectName: "runName"
                                                Layout.fillWidth: true
                                                text: run.modelData.name
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                maximumLineCount: 1
                                                color: AppTheme.txtPrimary
                                                font: AppTheme.font(15, 600)
                                            }
                                            Text {
                                                objectName: "runEmail"
                                                Layout.fillWidth: true
                                                visible: text.length > 0
                                                text: run.modelData.email
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                maximumLineCount: 1
                                                color: AppTheme.txtSecondary
                                                font: AppTheme.font(13, 400)
                                            }
                                        }
                                        ElegantToneChip {
                                            objectName: "runStatus"
                                            Layout.alignment: Qt.AlignTop
                                            label: run.modelData.statusLabel
                                            tone: run.modelData.statusTone
                                        }
                                        ShellIconButton {
                                            id: manage
                                            objectName: "runManage"
                                            Layout.alignment: Qt.AlignTop
                                            width: 32
                                            height: 32
                                            iconName: "moreVertical"
                                            tooltip: qsTr("Manage")
                                            onTapped: {
                                                runMenu.items = root.controller.menuItems(run.modelData.runId)
                                                if (runMenu.items.length > 0) runMenu.show()
                                            }
                                        }
                                    }
                                    Text {
                                        objectName: "runProgress"
                                        Layout.fillWidth: true
                                        visible: text.length > 0
                                        text: run.modelData.progress
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: AppTheme.txtSecondary
                                        font: AppTheme.font(13, 400)
                                    }
                                    Text {
                                        objectName: "runTiming"
                                        Layout.fillWidth: true
                                        visible: text.length > 0
                                        text: run.modelData.timing
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: AppTheme.txtTertiary
                                        font: AppTheme.font(12, 400)
                                    }
                                    ElegantPopup {
                                        id: runMenu
                                        objectName: "runMenu"
                                        anchorItem: manage
                                        align: PopupAlign.End
                                        onSelected: value => root.controller.choose(run.modelData.runId, Number(value))
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
