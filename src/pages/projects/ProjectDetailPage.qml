pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// "/projects/:id": one project's header, the items linked to it by kind and its files. It only
// reads; every decision is the controller's.
RoutedPage {
    id: root
    objectName: "projectDetailPage"
    background: Rectangle { color: AppTheme.bg }

    ProjectDetailController {
        id: controller
        objectName: "projectDetailController"
        projectId: root.routeArguments && root.routeArguments.id ? String(root.routeArguments.id) : ""
    }
    Component.onCompleted: controller.start()

    AppScaffold {
        anchors.fill: parent
        title: controller.title
        showBackButton: true
        fullWidth: true

        CenteredOnDesktop {
            anchors.fill: parent
            maxWidth: 1280
            margin: 96
            // One item of the page's size: the parts placed inside it leave the frame's height alone.
            Item {
                width: parent.width
                height: parent.height

                Column {
                    objectName: "projectSkeleton"
                    x: 16
                    y: 12
                    width: parent.width - 32
                    spacing: 12
                    visible: controller.viewState === ProjectDetailController.Loading
                    Repeater {
                        model: 3
                        WorkItemPlaceholder { width: parent ? parent.width : 0; height: 96 }
                    }
                }

                WorkItemsMessage {
                    objectName: "projectError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    visible: controller.viewState === ProjectDetailController.Error
                    iconName: "warning"
                    iconColor: AppTheme.warningClr
                    heading: qsTr("I couldn't load this project")
                    line: controller.errorText
                    buttonLabel: qsTr("Try again")
                    onButtonClicked: controller.reload()
                }

                Flickable {
                    id: flick
                    objectName: "projectContent"
                    anchors.fill: parent
                    clip: true
                    visible: controller.viewState === ProjectDetailController.Content
                    contentHeight: content.implicitHeight + 36
                    onDragEnded: if (contentY < -64) controller.reload()

                    ColumnLayout {
                        id: content
                        x: 16
                        y: 12
                        width: flick.width - 32
                        spacing: 12

                        ElegantCard {
                            objectName: "projectHeader"
                            Layout.fillWidth: true
                            visible: controller.hasHeader
                            padding: 20
                            spacing: 8
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                Text {
                                    objectName: "projectName"
                                    Layout.fillWidth: true
                                    text: controller.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(22, 700)
                                }
                                ElegantToneChip {
                                    objectName: "projectStatus"
                                    label: controller.statusLabel
                                    tone: controller.statusTone
                                }
                            }
                            Text {
                                objectName: "projectBrief"
                                Layout.fillWidth: true
                                visible: controller.brief.length > 0
                                text: controller.brief
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(15, 400)
                            }
                            RowLayout {
                                visible: controller.dueText.length > 0
                                spacing: 6
                                Icon { name: "calendar"; size: 14; color: AppTheme.txtTertiary }
                                Text {
                                    objectName: "projectDue"
                                    text: controller.dueText
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtTertiary
                                    font: AppTheme.font(13, 400)
                                }
                            }
                        }

                        ElegantSectionLabel {
                            Layout.topMargin: 8
                            text: qsTr("Linked items")
                        }
                        Repeater {
                            model: controller.membersLoading ? 3 : 0
                            WorkItemPlaceholder { Layout.fillWidth: true }
                        }
                        Text {
                            objectName: "nothingLinked"
                            Layout.fillWidth: true
                            visible: !controller.membersLoading && controller.groups.length === 0
                            text: qsTr("Nothing linked yet. Ask me in chat to add notes, check-ins, or topics to this project.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(14, 400)
                        }
                        Repeater {
                            model: controller.membersLoading ? [] : controller.groups
                            ColumnLayout {
                                id: group
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 8
                                Text {
                                    objectName: "groupHeading"
                                    text: group.modelData.heading
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(13, 600)
                                }
                                Repeater {
                                    model: group.modelData.rows
                                    ElegantCard {
                                        id: memberCard
                                        required property var modelData
                                        objectName: "memberRow"
                                        Layout.fillWidth: true
                                        padding: 14
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 10
                                            Icon { name: memberCard.modelData.icon; size: 16; color: AppTheme.txtSecondary }
                                            Text {
                                                objectName: "memberName"
                                                Layout.fillWidth: true
                                                text: memberCard.modelData.name
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                color: AppTheme.txtPrimary
                                                font: AppTheme.font(14, 500)
                                            }
                                            Text {
                                                objectName: "memberRole"
                                                visible: memberCard.modelData.role.length > 0
                                                text: memberCard.modelData.role
                                                textFormat: Text.PlainText
                                                color: AppTheme.txtTertiary
                                                font: AppTheme.font(12, 400)
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        ElegantSectionLabel {
                            objectName: "filesLabel"
                            Layout.topMargin: 8
                            visible: controller.showsFiles
                            text: qsTr("Files")
                        }
                        WorkItemPlaceholder {
                            Layout.fillWidth: true
                            visible: controller.contextLoading
                        }
                        Repeater {
                            model: controller.contextLoading ? [] : controller.files
                            ElegantCard {
                                id: fileCard
                                required property string modelData
                                objectName: "fileRow"
                                Layout.fillWidth: true
                                padding: 14
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 10
                                    Icon { name: "file"; size: 16; color: AppTheme.txtSecondary }
                                    Text {
                                        Layout.fillWidth: true
                                        text: fileCard.modelData
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        color: AppTheme.txtPrimary
                                        font: AppTheme.font(14, 500)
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
