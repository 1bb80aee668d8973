pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.WorkItems
import Morvane.Office

// The board form of the tasks page: the dimension switch, then the columns side by side from a
// board area 900 wide, else one column at a time under a strip of column tabs. The columns and
// the cards' values come from the controller, computed once per change.
Item {
    id: root
    required property TaskBoardController controller
    property real bottomClearance: 0

    objectName: "taskBoard"

    function tone(value) {
        return OfficeLook.toneColor(value, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.accent)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        // The dimension switch.
        Rectangle {
            objectName: "dimensionSwitch"
            Layout.topMargin: 12
            Layout.leftMargin: 16
            implicitWidth: segments.implicitWidth + 4
            implicitHeight: 32
            radius: 8
            color: AppTheme.bgSecondary
            Row {
                id: segments
                x: 2
                y: 2
                Repeater {
                    model: root.controller.dimensionLabels
                    Rectangle {
                        id: segment
                        required property int index
                        required property string modelData
                        readonly property bool chosen: root.controller.dimension === segment.index
                        objectName: "dimensionSegment"
                        width: segmentLabel.implicitWidth + 24
                        height: 28
                        radius: 6
                        color: segment.chosen ? AppTheme.bgCard : AppTheme.transparent
                        Text {
                            id: segmentLabel
                            anchors.centerIn: parent
                            text: segment.modelData
                            font: AppTheme.font(12, segment.chosen ? 600 : 400)
                            color: segment.chosen ? AppTheme.txtPrimary : AppTheme.txtSecondary
                        }
                        TapHandler { onTapped: root.controller.setDimension(segment.index) }
                    }
                }
            }
        }

        Item {
            id: area
            objectName: "boardArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property bool wide: root.controller.isWide(area.width)

            Text {
                objectName: "boardEmpty"
                anchors.centerIn: parent
                visible: root.controller.empty
                text: "No tasks to show."
                font: AppTheme.font(14)
                color: AppTheme.txtTertiary
            }

            ShownPart {
                visible: area.wide && !root.controller.empty
                part: wideBoard
                wanted: area.wide && !root.controller.empty
            }
            ShownPart {
                visible: !area.wide && !root.controller.empty
                part: narrowBoard
                wanted: !area.wide && !root.controller.empty
            }
        }
    }

    Component {
        id: wideBoard
        ListView {
            objectName: "wideBoard"
            width: area.width
            height: area.height
            orientation: ListView.Horizontal
            leftMargin: 16
            rightMargin: 16
            spacing: 12
            clip: true
            model: root.controller
            onDragEnded: if (contentX < -64) root.controller.refresh()
            delegate: TaskBoardColumn {
                width: root.controller.columnWidth
                height: ListView.view.height
                controller: root.controller
                bottomClearance: root.bottomClearance
            }
        }
    }

    Component {
        id: narrowBoard
        ColumnLayout {
            objectName: "narrowBoard"
            width: area.width
            height: area.height
            spacing: 8
            ListView {
                id: tabs
                objectName: "columnTabs"
                Layout.fillWidth: true
                Layout.preferredHeight: 34
                Layout.leftMargin: 16
                orientation: ListView.Horizontal
                spacing: 6
                clip: true
                model: root.controller
                delegate: Rectangle {
                    id: tab
                    required property int index
                    required property string title
                    required property int taskCount
                    readonly property bool current: pager.currentIndex === tab.index
                    objectName: "columnTab"
                    width: tabRow.implicitWidth + 20
                    height: 30
                    radius: 15
                    color: tab.current ? AppTheme.withOpacity(AppTheme.accent, 0.14) : AppTheme.transparent
                    border.width: tab.current ? 0 : 0.5
                    border.color: AppTheme.bdrHairline
                    Row {
                        id: tabRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            text: tab.title
                            textFormat: Text.PlainText
                            font: AppTheme.font(12, tab.current ? 600 : 400)
                            color: tab.current ? AppTheme.accent : AppTheme.txtSecondary
                        }
                        Text {
                            text: tab.taskCount
                            font: AppTheme.font(11, 600)
                            color: tab.current ? AppTheme.accent : AppTheme.txtTertiary
                        }
                    }
                    TapHandler { onTapped: pagerMove.go(tab.index) }
                }
            }
            ListView {
                id: pager
                objectName: "columnPager"
                Layout.fillWidth: true
                Layout.fillHeight: true
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: 220
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: root.controller
                currentIndex: Math.max(0, Math.min(root.controller.currentIndex, root.controller.count - 1))
                onCurrentIndexChanged: root.controller.pageSettled(pager.currentIndex)
                delegate: Item {
                    id: page
                    required property int index
                    required property string title
                    required property int tone
                    required property bool hasTone
                    required property int taskCount
                    required property var cards
                    width: pager.width
                    height: pager.height
                    TaskBoardColumn {
                        x: 16
                        width: parent.width - 32
                        height: parent.height
                        index: page.index
                        title: page.title
                        tone: page.tone
                        hasTone: page.hasTone
                        taskCount: page.taskCount
                        cards: page.cards
                        controller: root.controller
                        bottomClearance: root.bottomClearance
                    }
                }
                Connections {
                    target: root.controller
                    function onJumpRequested(index) {
                        jump.target = index
                        jump.restart()
                    }
                }
                // After the frame: the pager has its new pages by then.
                Timer {
                    id: jump
                    property int target: 0
                    interval: 0
                    onTriggered: pager.positionViewAtIndex(jump.target, ListView.Beginning)
                }
            }
            QtObject {
                id: pagerMove
                function go(index) {
                    pager.currentIndex = index
                }
            }
        }
    }

    TaskChoosers {
        controller: root.controller.pickers
    }
}
