import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// The board form of the tasks page: the dimension switch, then the columns side by side from a
// board area 900 wide, else one column at a time under a strip of column tabs. The columns and
// the cards' values come from the controller, computed once per change. The column body is one
// component shared by both forms, fed from each form's delegate, so it is not "Bound".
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

            Loader {
                anchors.fill: parent
                active: !root.controller.empty
                sourceComponent: area.wide ? wideBoard : narrowBoard
            }
        }
    }

    Component {
        id: wideBoard
        ListView {
            objectName: "wideBoard"
            orientation: ListView.Horizontal
            leftMargin: 16
            rightMargin: 16
            spacing: 12
            clip: true
            model: root.controller
            onDragEnded: if (contentX < -64) root.controller.refresh()
            delegate: columnView
        }
    }

    Component {
        id: narrowBoard
        ColumnLayout {
            objectName: "narrowBoard"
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
                    Loader {
                        x: 16
                        width: parent.width - 32
                        height: parent.height
                        sourceComponent: columnBody
                        property var column: page
                    }
                }
                Connections {
                    target: root.controller
                    function onJumpRequested(index) {
                        Qt.callLater(() => pager.positionViewAtIndex(index, ListView.Beginning))
                    }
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

    Component {
        id: columnView
        Item {
            id: wideColumn
            required property int index
            required property string title
            required property int tone
            required property bool hasTone
            required property int taskCount
            required property var cards
            width: root.controller.columnWidth
            height: ListView.view ? ListView.view.height : 0
            Loader {
                anchors.fill: parent
                sourceComponent: columnBody
                property var column: wideColumn
            }
        }
    }

    Component {
        id: columnBody
        ColumnLayout {
            id: body
            // The column given by the form's loader.
            readonly property var column: parent ? parent.column : null
            readonly property color color: body.column && body.column.hasTone ? root.tone(body.column.tone) : AppTheme.txtSecondary
            objectName: "boardColumn"
            spacing: 4
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 40
                radius: 8
                color: AppTheme.bgSecondary
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    Text {
                        objectName: "columnTitle"
                        Layout.fillWidth: true
                        text: body.column.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(13, 600)
                        color: AppTheme.txtPrimary
                    }
                    Rectangle {
                        implicitWidth: countLabel.implicitWidth + 12
                        implicitHeight: 18
                        radius: 9
                        color: AppTheme.withOpacity(body.color, 0.14)
                        Text {
                            id: countLabel
                            anchors.centerIn: parent
                            text: body.column.taskCount
                            font: AppTheme.font(11, 600)
                            color: body.color
                        }
                    }
                }
            }
            Text {
                visible: body.column.taskCount === 0
                Layout.topMargin: 12
                Layout.alignment: Qt.AlignHCenter
                text: "Nothing here yet."
                font: AppTheme.font(13)
                color: AppTheme.txtTertiary
            }
            ListView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: body.column.taskCount > 0
                topMargin: 4
                bottomMargin: root.bottomClearance + 60
                spacing: 8
                clip: true
                model: body.column.cards
                onDragEnded: if (contentY < -64) root.controller.refresh()
                delegate: TaskBoardCard {
                    required property var modelData
                    width: ListView.view.width
                    look: modelData
                    controller: root.controller
                }
            }
        }
    }

    TaskChoosers {
        controller: root.controller.pickers
    }
}
