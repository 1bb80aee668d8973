pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Office

// One row of the task list by its kind: a section header (folding for "Done" and
// "Cancelled"), a loading line under a parent whose steps are coming, or a task card.
Item {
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
    required property TaskListController controller

    function toneColor(value) {
        return OfficeLook.toneColor(value, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.accent)
    }

    height: headerSlot.height + loadingSlot.height + cardSlot.height

    // A row keeps its kind: only its own part is ever made.
    ShownPart {
        id: headerSlot
        width: row.width
        part: header
        wanted: row.kind === TaskListModel.HeaderRow
    }
    ShownPart {
        id: loadingSlot
        width: row.width
        part: loading
        wanted: row.kind === TaskListModel.LoadingRow
    }
    ShownPart {
        id: cardSlot
        width: row.width
        part: card
        wanted: row.kind === TaskListModel.TaskRow
    }

    Component {
        id: header
        Item {
            id: headerItem
            width: row.width
            objectName: row.foldable ? "foldingHeader" : "sectionHeader"
            readonly property color color: row.toneColor(row.tone)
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
                    color: headerItem.color
                }
                Text {
                    objectName: "sectionTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.title.toUpperCase()
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, 700, 1.0)
                    color: headerItem.color
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: countText.implicitWidth + 12
                    height: 18
                    radius: 9
                    color: AppTheme.withOpacity(headerItem.color, 0.12)
                    Text {
                        id: countText
                        objectName: "sectionCount"
                        anchors.centerIn: parent
                        text: row.taskCount
                        font: AppTheme.font(11, 600)
                        color: headerItem.color
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: row.foldable
                onClicked: row.controller.toggleSection(row.statusWord)
            }
        }
    }

    Component {
        id: loading
        Item {
            objectName: "loadingRow"
            width: row.width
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
            width: row.width
            look: row.look
            taskId: row.taskId
            inset: row.inset
            expanded: row.expanded
            expandable: row.expandable
            updating: row.updating
            controller: row.controller
        }
    }
}
