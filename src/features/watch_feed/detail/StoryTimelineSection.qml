pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.WatchFeed

// "How this developed": the story's other developments, each opening its own update.
Item {
    id: root
    objectName: "storyTimeline"
    required property StoryTimelineController controller
    implicitHeight: root.controller.state === StoryTimelineController.Nothing ? 0 : shown.implicitHeight
    visible: root.controller.state !== StoryTimelineController.Nothing
    Component.onCompleted: root.controller.start()

    ElegantCard {
        id: shown
        width: root.width
        padding: 16
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                ElegantSectionLabel {
                    Layout.fillWidth: true
                    text: qsTr("How this developed")
                }
                Text {
                    objectName: "timelineCount"
                    Layout.fillWidth: true
                    visible: root.controller.state === StoryTimelineController.Card
                    text: root.controller.countText
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(13, 400)
                }
            }
            ElegantSegmentedControl {
                objectName: "timelineOrder"
                visible: root.controller.state === StoryTimelineController.Card
                options: [{ value: true, label: qsTr("Newest") }, { value: false, label: qsTr("Oldest") }]
                value: root.controller.newestFirst
                onActivated: value => root.controller.setNewestFirst(value)
            }
        }

        Column {
            objectName: "timelineSkeleton"
            visible: root.controller.state === StoryTimelineController.Skeleton
            spacing: 10
            Repeater {
                model: [180, 260, 220]
                delegate: Rectangle {
                    required property int modelData
                    width: modelData
                    height: 12
                    radius: 6
                    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.1)
                }
            }
        }

        Text {
            objectName: "timelineUnavailable"
            Layout.fillWidth: true
            visible: root.controller.state === StoryTimelineController.Unavailable
            text: qsTr("I couldn't load the rest of this story right now.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
            font: AppTheme.font(14, 400)
        }

        // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their next
        // pass, and a resize before it would reach the deleted ones. Its rows keep the whole
        // sizes, rounded up, that the layout gave them.
        Column {
            id: timelineRows
            Layout.fillWidth: true
            visible: root.controller.state === StoryTimelineController.Card
            spacing: 8
            Repeater {
                model: root.controller.rows
                delegate: ElegantAccordion {
                    id: rowCard
                    required property DevelopmentRow modelData
                    required property int index
                    objectName: "timelineRow_" + index
                    width: timelineRows.width
                    height: Math.ceil(implicitHeight)
                    onOpenChanged: rowCard.modelData.setExpanded(rowCard.open)
                    header: ColumnLayout {
                        width: parent ? parent.width : 0
                        spacing: 2
                        RowLayout {
                            spacing: 0
                            Text {
                                text: rowCard.modelData.timeText
                                textFormat: Text.PlainText
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(13, 600)
                            }
                            Text {
                                text: "  ·  " + rowCard.modelData.platformLabel
                                textFormat: Text.PlainText
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(13, 400)
                            }
                            Text {
                                objectName: "timelineNewer"
                                visible: rowCard.modelData.newer
                                leftPadding: 8
                                text: qsTr("newer")
                                textFormat: Text.PlainText
                                color: AppTheme.accent
                                font: AppTheme.font(13, 600)
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: rowCard.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(14, 400)
                        }
                        HoverHandler { id: rowHover }
                        ToolTip.visible: rowHover.hovered
                        ToolTip.delay: 500
                        ToolTip.text: rowCard.modelData.tooltip
                    }
                    ColumnLayout {
                        width: parent ? parent.width : 0
                        spacing: 6
                        RowLayout {
                            visible: rowCard.modelData.bodyState === DevelopmentRow.Loading
                            spacing: 8
                            CircularLoader { size: 14; color: AppTheme.accent }
                            Text {
                                text: rowCard.modelData.bodyText
                                textFormat: Text.PlainText
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(13, 400)
                            }
                        }
                        Text {
                            objectName: "timelineRowBody"
                            Layout.fillWidth: true
                            visible: rowCard.modelData.bodyState === DevelopmentRow.Loaded || rowCard.modelData.bodyState === DevelopmentRow.Failed
                            text: rowCard.modelData.bodyText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: rowCard.modelData.bodyIsPlaceholder || rowCard.modelData.bodyState === DevelopmentRow.Failed ? AppTheme.txtSecondary : AppTheme.txtPrimary
                            font: AppTheme.font(14, 400)
                        }
                        RowLayout {
                            visible: rowCard.modelData.sourceName.length > 0
                            spacing: 6
                            Icon { name: "externalLink"; size: 14; color: AppTheme.txtSecondary }
                            Text {
                                Layout.fillWidth: true
                                text: rowCard.modelData.sourceName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(13, 400)
                            }
                        }
                    }
                }
            }
        }

        TextActionButton {
            objectName: "timelineShowAll"
            visible: root.controller.state === StoryTimelineController.Card && root.controller.showAllOffered
            text: root.controller.showAllText
            onClicked: root.controller.showAll()
        }
        Text {
            objectName: "timelineNotShown"
            Layout.fillWidth: true
            visible: root.controller.state === StoryTimelineController.Card && root.controller.notShownText.length > 0
            text: root.controller.notShownText
            textFormat: Text.PlainText
            color: AppTheme.txtSecondary
            font: AppTheme.font(13, 400)
        }
    }
}
