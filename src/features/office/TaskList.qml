import QtQuick
import Morvane
import Morvane.Office

// The list form of the tasks page: status sections, each a header with its count and the
// section's tasks as cards, steps indented under an expanded parent. "Done" and "Cancelled"
// fold; their rows come and go with a short cross-fade. The rows are the controller's model.
// Each row picks its kind's component inside the delegate, reading the delegate's roles; such
// nested components cannot be bound to their context, so this file is not "Bound".
Item {
    id: root
    required property TaskListController controller
    property real bottomClearance: 0

    objectName: "taskList"

    function tone(value) {
        return OfficeLook.toneColor(value, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.accent)
    }

    ListView {
        id: list
        objectName: "taskListView"
        anchors.fill: parent
        readonly property real rowWidth: Math.min(list.width - 32, 880)
        topMargin: 16
        bottomMargin: 16 + root.bottomClearance
        clip: true
        model: root.controller.rows
        boundsBehavior: Flickable.StopAtBounds

        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
        }
        remove: Transition {
            NumberAnimation { property: "opacity"; to: 0; duration: 150 }
        }
        displaced: Transition {
            NumberAnimation { property: "y"; duration: 150 }
        }

        delegate: Item {
            id: row
            required property int index
            required property int kind
            required property int inset
            required property string taskId
            required property var look
            required property bool expanded
            required property bool expandable
            required property bool updating
            required property string title
            required property int taskCount
            required property int tone
            required property bool foldable
            required property bool open
            required property string statusWord

            x: (list.width - list.rowWidth) / 2
            width: list.rowWidth
            height: loader.item ? loader.item.implicitHeight : 0

            Loader {
                id: loader
                width: parent.width
                sourceComponent: row.kind === TaskListModel.HeaderRow ? header
                    : row.kind === TaskListModel.LoadingRow ? loading : card
            }

            Component {
                id: header
                Item {
                    objectName: row.foldable ? "foldingHeader" : "sectionHeader"
                    readonly property color color: root.tone(row.tone)
                    implicitHeight: 40
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: row.index > 0 ? 4 : 0
                        spacing: 8
                        Text {
                            visible: row.foldable
                            anchors.verticalCenter: parent.verticalCenter
                            text: Icons.glyph(row.open ? "chevronDown" : "chevronRight")
                            font.family: AppTheme.iconFontFamily
                            font.pixelSize: 14
                            color: parent.parent.color
                        }
                        Text {
                            objectName: "sectionTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.title.toUpperCase()
                            textFormat: Text.PlainText
                            font: AppTheme.font(11, 700, 1.0)
                            color: parent.parent.color
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: countText.implicitWidth + 12
                            height: 18
                            radius: 9
                            color: AppTheme.withOpacity(parent.parent.color, 0.12)
                            Text {
                                id: countText
                                objectName: "sectionCount"
                                anchors.centerIn: parent
                                text: row.taskCount
                                font: AppTheme.font(11, 600)
                                color: parent.parent.parent.color
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: row.foldable
                        onClicked: root.controller.toggleSection(row.statusWord)
                    }
                }
            }

            Component {
                id: loading
                Item {
                    objectName: "loadingRow"
                    implicitHeight: 64
                    Rectangle {
                        x: row.inset
                        width: parent.width - row.inset
                        height: 56
                        radius: 10
                        color: AppTheme.bgCard
                        border.width: 0.5
                        border.color: AppTheme.bdrHairline
                        Column {
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Rectangle { width: 180; height: 10; radius: 5; color: AppTheme.shimmerBg }
                            Rectangle { width: 110; height: 10; radius: 5; color: AppTheme.shimmerBg }
                        }
                    }
                }
            }

            Component {
                id: card
                TaskCard {
                    look: row.look
                    taskId: row.taskId
                    inset: row.inset
                    expanded: row.expanded
                    expandable: row.expandable
                    updating: row.updating
                    controller: root.controller
                }
            }
        }
    }

    TaskChoosers {
        controller: root.controller.pickers
    }
}
