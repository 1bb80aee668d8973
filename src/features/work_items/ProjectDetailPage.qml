pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.WorkItems

// "/projects/:id": one project's header, the items linked to it by kind and its files. It only
// reads; every decision is the controller's.
RoutedPage {
    id: root
    objectName: "projectDetailPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, for the project of its id.
    required property ProjectDetailController controller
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
                    visible: root.controller.viewState === ProjectDetailController.Loading
                    Repeater {
                        model: 3
                        WorkItemPlaceholder { width: parent ? parent.width : 0; height: 96 }
                    }
                }

                WorkItemsMessage {
                    objectName: "projectError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    visible: root.controller.viewState === ProjectDetailController.Error
                    iconName: "warning"
                    iconColor: AppTheme.warningClr
                    heading: qsTr("I couldn't load this project")
                    line: root.controller.errorText
                    buttonLabel: qsTr("Try again")
                    onButtonClicked: root.controller.reload()
                }

                Flickable {
                    id: flick
                    objectName: "projectContent"
                    anchors.fill: parent
                    clip: true
                    visible: root.controller.viewState === ProjectDetailController.Content
                    contentHeight: content.implicitHeight + 36
                    onDragEnded: if (contentY < -64) root.controller.reload()

                    ColumnLayout {
                        id: content
                        x: 16
                        y: 12
                        width: flick.width - 32
                        spacing: 12

                        ElegantCard {
                            objectName: "projectHeader"
                            Layout.fillWidth: true
                            visible: root.controller.hasHeader
                            padding: 20
                            spacing: 8
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10
                                Text {
                                    objectName: "projectName"
                                    Layout.fillWidth: true
                                    text: root.controller.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(22, 700)
                                }
                                ElegantToneChip {
                                    objectName: "projectStatus"
                                    label: root.controller.statusLabel
                                    tone: root.controller.statusTone
                                }
                            }
                            Text {
                                objectName: "projectBrief"
                                Layout.fillWidth: true
                                visible: root.controller.brief.length > 0
                                text: root.controller.brief
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(15, 400)
                            }
                            RowLayout {
                                visible: root.controller.dueText.length > 0
                                spacing: 6
                                Icon { name: "calendar"; size: 14; color: AppTheme.txtTertiary }
                                Text {
                                    objectName: "projectDue"
                                    text: root.controller.dueText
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
                            model: root.controller.membersLoading ? 3 : 0
                            WorkItemPlaceholder { Layout.fillWidth: true }
                        }
                        Text {
                            objectName: "nothingLinked"
                            Layout.fillWidth: true
                            visible: !root.controller.membersLoading && root.controller.groups.length === 0
                            text: qsTr("Nothing linked yet. Ask me in chat to add notes, check-ins, or topics to this project.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(14, 400)
                        }
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: groupsColumn
                            Layout.fillWidth: true
                            visible: groupsRepeater.count > 0
                            spacing: 12
                            Repeater {
                                id: groupsRepeater
                                model: root.controller.membersLoading ? [] : root.controller.groups
                                ColumnLayout {
                                    id: group
                                    required property var modelData
                                    width: groupsColumn.width
                                    spacing: 8
                                    Text {
                                        objectName: "groupHeading"
                                        text: group.modelData.heading
                                        textFormat: Text.PlainText
                                        color: AppTheme.txtSecondary
                                        font: AppTheme.font(13, 600)
                                    }
                                    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                                    // until their next pass, and a resize before it would reach the deleted ones.
                                    Column {
                                        id: rowsColumn
                                        Layout.fillWidth: true
                                        visible: rowsRepeater.count > 0
                                        spacing: 8
                                        Repeater {
                                            id: rowsRepeater
                                            model: group.modelData.rows
                                            ElegantCard {
                                                id: memberCard
                                                required property var modelData
                                                objectName: "memberRow"
                                                width: rowsColumn.width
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
                            }
                        }

                        ElegantSectionLabel {
                            objectName: "filesLabel"
                            Layout.topMargin: 8
                            visible: root.controller.showsFiles
                            text: qsTr("Files")
                        }
                        WorkItemPlaceholder {
                            Layout.fillWidth: true
                            visible: root.controller.contextLoading
                        }
                        // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                        // until their next pass, and a resize before it would reach the deleted ones.
                        Column {
                            id: filesColumn
                            Layout.fillWidth: true
                            visible: filesRepeater.count > 0
                            spacing: 12
                            Repeater {
                                id: filesRepeater
                                model: root.controller.contextLoading ? [] : root.controller.files
                                ElegantCard {
                                    id: fileCard
                                    required property string modelData
                                    objectName: "fileRow"
                                    width: filesColumn.width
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
}
