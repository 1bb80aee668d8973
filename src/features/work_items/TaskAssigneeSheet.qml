pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.WorkItems

// "Assign to": the "Unassigned" row, a faint line, then one row per person in the order given,
// the current assignee checked. `rows` are the controller's maps { answer, initial, name,
// checked, unassign }; a tap closes the sheet with the row's answer. As tall as its rows, it
// scrolls once it fills the window.
ElegantRawSheet {
    id: root
    property var rows: []
    property string title

    objectName: "taskAssigneeSheet"
    backgroundColor: AppTheme.bgCard
    topRadius: 16

    Item {
        width: parent.width
        implicitHeight: Math.min(header.height + list.contentHeight + 16, root.windowHeight)
        height: implicitHeight

        Column {
            id: header
            width: parent.width
            topPadding: 12
            spacing: 12
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 4
                radius: 2
                color: AppTheme.bdrMedium
            }
            Text {
                objectName: "assigneeTitle"
                x: 20
                width: parent.width - 40
                bottomPadding: 4
                text: root.title
                textFormat: Text.PlainText
                font: AppTheme.font(17, 600)
                color: AppTheme.txtPrimary
            }
        }

        Flickable {
            id: list
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: parent.width
            clip: true
            contentHeight: rowsColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: rowsColumn
                width: list.width
                Repeater {
                    model: root.rows
                    Column {
                        id: entry
                        required property var modelData
                        width: rowsColumn.width
                        Item {
                            objectName: "assigneeRow_" + entry.modelData.answer
                            width: parent.width
                            height: 52
                            Rectangle {
                                anchors.fill: parent
                                color: press.pressed ? AppTheme.withOpacity(AppTheme.txtPrimary, 0.06) : AppTheme.transparent
                            }
                            Rectangle {
                                id: avatar
                                x: 20
                                anchors.verticalCenter: parent.verticalCenter
                                width: 32
                                height: 32
                                radius: 16
                                color: entry.modelData.unassign ? AppTheme.bdrLight : AppTheme.avatarBg
                                Icon {
                                    anchors.centerIn: parent
                                    visible: entry.modelData.unassign
                                    name: "userMinus"
                                    size: 16
                                    color: AppTheme.txtSecondary
                                }
                                Text {
                                    anchors.centerIn: parent
                                    visible: !entry.modelData.unassign
                                    text: entry.modelData.initial
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(14, 600)
                                    color: AppTheme.avatarFg
                                }
                            }
                            Text {
                                objectName: "assigneeName"
                                anchors.left: avatar.right
                                anchors.leftMargin: 12
                                anchors.right: check.left
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(16, 400)
                                color: AppTheme.txtPrimary
                            }
                            Icon {
                                id: check
                                objectName: "assigneeCheck"
                                anchors.right: parent.right
                                anchors.rightMargin: 20
                                anchors.verticalCenter: parent.verticalCenter
                                visible: entry.modelData.checked
                                name: "check"
                                size: 18
                                color: AppTheme.successClr
                            }
                            MouseArea {
                                id: press
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.finish(entry.modelData.answer)
                            }
                        }
                        Item {
                            objectName: "assigneeDivider"
                            visible: entry.modelData.unassign
                            width: parent.width
                            height: 9
                            Rectangle {
                                x: 20
                                y: 4
                                width: parent.width - 40
                                height: 1
                                color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.12)
                            }
                        }
                    }
                }
            }
        }
    }
}
