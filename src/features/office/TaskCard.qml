pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// One task of the list: the expand control, the priority bar, the tick, then the title, the
// description, the latest note and the meta row (status pill, date, assignee, tags). It draws
// what `look` says and forwards every tap to the list's controller.
Item {
    id: root
    required property var look
    required property string taskId
    required property int inset
    required property bool expanded
    required property bool expandable
    required property bool updating
    required property TaskListController controller

    function tone(value) {
        return OfficeLook.toneColor(value, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.accent)
    }
    readonly property color danger: root.tone(OfficeTone.Danger)
    readonly property color success: root.tone(OfficeTone.Success)

    objectName: "taskCard"
    implicitHeight: surface.height + 8
    opacity: root.look.opacity

    Rectangle {
        id: surface
        objectName: "taskCardSurface"
        x: root.inset
        width: root.width - root.inset
        height: body.implicitHeight + 24
        radius: 10
        color: root.look.overdue ? AppTheme.withOpacity(root.danger, 0.05) : AppTheme.bgCard
        border.width: 0.5
        border.color: root.look.overdue ? AppTheme.withOpacity(root.danger, 0.45) : AppTheme.bdrHairline

        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.openTask(root.taskId)
        }

        RowLayout {
            id: body
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            Item {
                objectName: "expandControl"
                visible: root.expandable
                Layout.alignment: Qt.AlignTop
                implicitWidth: 20
                implicitHeight: 20
                Text {
                    anchors.centerIn: parent
                    text: Icons.glyph(root.expanded ? "chevronDown" : "chevronRight")
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 16
                    color: AppTheme.txtSecondary
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    onClicked: root.controller.toggleExpand(root.taskId)
                }
            }

            Rectangle {
                objectName: "priorityBar"
                Layout.alignment: Qt.AlignTop
                Layout.preferredHeight: 36
                implicitWidth: 3
                radius: 2
                color: root.tone(root.look.priorityTone)
            }

            Rectangle {
                id: tick
                objectName: "completionBox"
                Layout.alignment: Qt.AlignTop
                implicitWidth: 20
                implicitHeight: 20
                radius: 5
                color: root.look.completed ? root.success : AppTheme.transparent
                border.width: root.look.completed ? 0 : 1.5
                border.color: AppTheme.bdrStrong
                Behavior on color { ColorAnimation { duration: 150 } }
                Text {
                    anchors.centerIn: parent
                    visible: root.look.completed && !root.updating
                    text: Icons.glyph("check")
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 14
                    color: AppTheme.white
                }
                PanelBusySpinner {
                    anchors.centerIn: parent
                    visible: root.updating
                    size: 14
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    onClicked: root.controller.toggleCompletion(root.taskId)
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        objectName: "taskTitle"
                        Layout.fillWidth: true
                        text: root.look.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        font.strikeout: root.look.completed
                        color: AppTheme.txtPrimary
                    }
                    ElegantToneChip {
                        visible: root.look.showPercent
                        label: root.look.percentText
                        tone: root.look.completed ? ElegantTone.Success : ElegantTone.Info
                    }
                }
                Text {
                    Layout.fillWidth: true
                    visible: root.look.description.length > 0
                    text: root.look.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: root.look.progressNote.length > 0
                    spacing: 6
                    Text {
                        text: Icons.glyph("messageSquare")
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 12
                        color: AppTheme.txtTertiary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.look.progressNote
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(12)
                        color: AppTheme.txtTertiary
                    }
                }

                // The tags above the meta row on narrow layouts, at its end on wide ones.
                TaskTagChipRow {
                    Layout.fillWidth: true
                    visible: !root.look.tagsBeside && root.look.shownTags.length > 0
                    most: 4
                    tags: root.look.tags
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Flow {
                        id: meta
                        Layout.fillWidth: true
                        spacing: 6

                        TaskStatusPill {
                            id: pill
                            objectName: "cardStatusPill"
                            status: root.look.status
                            icon: Icons.glyph("chevronDown")
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    if (root.updating)
                                        return
                                    statusMenu.items = root.controller.statusMenu(root.taskId, AppTheme.txtSecondary,
                                                                                  AppTheme.txtTertiary, AppTheme.txtPrimary)
                                    statusMenu.show(surface.mapToItem(null, surface.width - 180, 8))
                                }
                            }
                        }
                        TaskMetaSeparator {}
                        Item {
                            objectName: "dateSlot"
                            implicitWidth: dateLabel.visible ? dateLabel.implicitWidth : 0
                            implicitHeight: pill.implicitHeight
                            TaskMetaIconLabel {
                                id: dateLabel
                                objectName: "cardDateLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: root.look.dateKind !== TaskDateSlot.NoDate
                                icon: Icons.glyph(root.look.dateKind === TaskDateSlot.CompletedAt ? "circleCheck" : "calendar")
                                label: root.look.dateText
                                tone: root.look.dateKind === TaskDateSlot.CompletedAt ? root.success
                                    : root.look.dateKind === TaskDateSlot.NoDeadline ? AppTheme.txtTertiary
                                    : root.look.overdue ? root.danger : AppTheme.txtSecondary
                                emphasis: root.look.dateKind === TaskDateSlot.DueLabel && root.look.overdue
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: root.look.dateKind === TaskDateSlot.NoDeadline
                                onClicked: root.controller.pickDueDate(root.taskId)
                            }
                        }
                        TaskMetaSeparator {}
                        Row {
                            objectName: "assigneeChip"
                            spacing: 5
                            height: pill.implicitHeight
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 18
                                height: 18
                                radius: 9
                                color: AppTheme.withOpacity(root.look.assigneeMuted ? AppTheme.txtTertiary : AppTheme.schemeSecondary, 0.18)
                                Text {
                                    anchors.centerIn: parent
                                    text: root.look.assigneeLetter
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(10, 700)
                                    color: root.look.assigneeMuted ? AppTheme.txtTertiary : AppTheme.schemeSecondary
                                }
                            }
                            Text {
                                objectName: "assigneeName"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.look.assigneeName
                                textFormat: Text.PlainText
                                font: AppTheme.font(12)
                                color: root.look.assigneeMuted ? AppTheme.txtTertiary : AppTheme.txtSecondary
                            }
                            TapHandler { onTapped: root.controller.pickAssignee(root.taskId) }
                        }
                    }
                    TaskTagChipRow {
                        Layout.alignment: Qt.AlignTop
                        visible: root.look.tagsBeside
                        most: 4
                        tags: root.look.tags
                    }
                }
            }
        }
    }

    CustomPopupMenu {
        id: statusMenu
        onFinished: value => {
            if (value !== undefined)
                root.controller.chooseStatus(root.taskId, value)
        }
    }
}
