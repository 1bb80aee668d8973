pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// "/reports/:reportId": one periodic report, section by section, with its generation time at the
// foot. The skeleton while it loads, the error card with "Try again", or the report. Every
// decision (which section shows, headings, tones, texts, routes) is the controller's.
//
// The repeated rows sit in columns in the layouts' cells, not in the layouts: Qt 6.4's layouts
// keep the items they laid out until their next pass, and a resize before it (the shell's width
// animation) would reach the rows of the last report, deleted when the next one came.
RoutedPage {
    id: root
    objectName: "reportDetailPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with what it reads.
    required property ReportDetailController controller

    Component.onCompleted: root.controller.start()

    component Secondary: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
        font: AppTheme.bodyMedium
    }
    component Semibold: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
        font: AppTheme.font(15, 600)
    }
    component SubHeading: Text {
        textFormat: Text.PlainText
        color: AppTheme.txtPrimary
        font: AppTheme.font(12, 700, 0.4)
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: root.controller.frameTitle
        showBackButton: true
        fullWidth: true

        Item {
            anchors.fill: parent

            // Three placeholder cards of grey bars.
            Column {
                objectName: "reportSkeleton"
                visible: root.controller.body === ReportDetailController.Loading
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                Repeater {
                    model: 3
                    delegate: ElegantCard {
                        width: parent ? parent.width : 0
                        padding: 20
                        spacing: 10
                        Repeater {
                            model: [0.55, 0.9, 0.75, 0.4]
                            delegate: Rectangle {
                                required property real modelData
                                Layout.preferredWidth: 600 * modelData
                                Layout.maximumWidth: 600 * modelData
                                Layout.fillWidth: true
                                height: 12
                                radius: 4
                                color: AppTheme.bdrLight
                            }
                        }
                    }
                }
            }

            Flickable {
                id: scroller
                objectName: "reportScroller"
                visible: root.controller.body !== ReportDetailController.Loading
                anchors.fill: parent
                clip: true
                contentHeight: centred.implicitHeight + 48
                ScrollBar.vertical: ThinScrollBar {}

                CenteredOnDesktop {
                    id: centred
                    y: 16
                    width: scroller.width
                    maxWidth: 1280
                    margin: 96

                    // The error state: the same frame, one card.
                    ElegantCard {
                        objectName: "reportError"
                        visible: root.controller.body === ReportDetailController.Error
                        x: 16
                        width: centred.contentWidth - 32
                        height: visible ? implicitHeight : 0
                        padding: 20
                        spacing: 8
                        Semibold { text: qsTr("I couldn't load this report.") }
                        Secondary { text: qsTr("Try again in a moment, or check your connection.") }
                        TextActionButton {
                            objectName: "reportRetry"
                            Layout.alignment: Qt.AlignLeft
                            horizontalPadding: 0
                            text: qsTr("Try again")
                            textColor: AppTheme.accent
                            onClicked: root.controller.retry()
                        }
                    }

                    ColumnLayout {
                        id: reportColumn
                        objectName: "reportView"
                        visible: root.controller.body === ReportDetailController.Report
                        x: 16
                        width: centred.contentWidth - 32
                        spacing: 24

                        ElegantCard {
                            objectName: "reportContentMissing"
                            visible: root.controller.contentMissing
                            Layout.fillWidth: true
                            padding: 20
                            spacing: 8
                            Semibold { text: qsTr("I couldn't read this report's body.") }
                            Secondary {
                                text: qsTr("The metadata is here but the saved content didn't parse. The next scheduled run will fix this — nothing for you to do.")
                            }
                        }

                        ElegantCard {
                            objectName: "reportAllEmpty"
                            visible: root.controller.showsAllEmpty
                            Layout.fillWidth: true
                            padding: 20
                            Secondary { text: qsTr("This period was quiet — no movement worth flagging.") }
                        }

                        // What I am seeing
                        ColumnLayout {
                            objectName: "reportSeeing"
                            visible: root.controller.showsSeeing
                            Layout.fillWidth: true
                            spacing: 12
                            ElegantSectionLabel { text: qsTr("What I am seeing") }
                            ElegantCard {
                                Layout.fillWidth: true
                                padding: 20
                                spacing: 12
                                Text {
                                    objectName: "reportSeeingHeadline"
                                    visible: root.controller.seeingHeadline.length > 0
                                    Layout.fillWidth: true
                                    text: root.controller.seeingHeadline
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(17, 600)
                                }
                                ColumnLayout {
                                    visible: root.controller.seeingBullets.length > 0
                                    Layout.fillWidth: true
                                    spacing: 8
                                    Column {
                                        id: bulletList
                                        Layout.fillWidth: true
                                        visible: bulletListRepeater.count > 0
                                        spacing: 8
                                        Repeater {
                                            id: bulletListRepeater
                                            model: root.controller.seeingBullets
                                            delegate: ElegantBulletRow {
                                                required property string modelData
                                                width: bulletList.width
                                                text: modelData
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        // Where you stand
                        ColumnLayout {
                            objectName: "reportWhere"
                            visible: root.controller.showsWhere
                            Layout.fillWidth: true
                            spacing: 12
                            ElegantSectionLabel { text: qsTr("Where you stand") }
                            Column {
                                id: goalList
                                Layout.fillWidth: true
                                visible: goalListRepeater.count > 0
                                spacing: 12
                                Repeater {
                                    id: goalListRepeater
                                    model: root.controller.goalRows
                                    delegate: ElegantCard {
                                        id: goalCard
                                        required property var modelData
                                        required property int index
                                        objectName: "reportGoal" + index
                                        width: goalList.width
                                        padding: 16
                                        spacing: 6
                                        tappable: modelData.route.length > 0
                                        accent: modelData.accented ? AppTheme.toneColor(modelData.tone) : AppTheme.transparent
                                        onTapped: root.controller.open(goalCard.modelData.route)
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 8
                                            Semibold { text: goalCard.modelData.name }
                                            Text {
                                                visible: goalCard.modelData.statusLabel.length > 0
                                                text: goalCard.modelData.statusLabel
                                                textFormat: Text.PlainText
                                                color: AppTheme.toneColor(goalCard.modelData.tone)
                                                font: AppTheme.font(12, 700)
                                            }
                                        }
                                        RowLayout {
                                            visible: goalCard.modelData.showsSecondLine
                                            Layout.fillWidth: true
                                            spacing: 8
                                            Text {
                                                objectName: "reportGoalMetric"
                                                Layout.fillWidth: true
                                                text: goalCard.modelData.metricLine
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                maximumLineCount: 2
                                                elide: Text.ElideRight
                                                color: AppTheme.txtSecondary
                                                font: AppTheme.font(13, 400)
                                            }
                                            Text {
                                                objectName: "reportGoalDays"
                                                visible: goalCard.modelData.daysLabel.length > 0
                                                text: goalCard.modelData.daysLabel
                                                textFormat: Text.PlainText
                                                color: AppTheme.txtTertiary
                                                font: AppTheme.font(12, 400)
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        // What moved this period
                        ColumnLayout {
                            objectName: "reportMoved"
                            visible: root.controller.showsMoved
                            Layout.fillWidth: true
                            spacing: 12
                            ElegantSectionLabel { text: qsTr("What moved this period") }
                            ElegantCard {
                                Layout.fillWidth: true
                                padding: 20
                                spacing: 12
                                ColumnLayout {
                                    visible: root.controller.noteRows.length > 0
                                    Layout.fillWidth: true
                                    spacing: 4
                                    SubHeading { text: qsTr("Notes") }
                                    Column {
                                        id: noteList
                                        Layout.fillWidth: true
                                        visible: noteListRepeater.count > 0
                                        spacing: 4
                                        Repeater {
                                            id: noteListRepeater
                                            model: root.controller.noteRows
                                            delegate: Rectangle {
                                                id: noteRow
                                                required property var modelData
                                                required property int index
                                                objectName: "reportNote" + index
                                                width: noteList.width
                                                implicitHeight: noteColumn.implicitHeight + 16
                                                color: AppTheme.transparent
                                                radius: 4
                                                InkRipple { id: noteRipple; visible: noteRow.modelData.route.length > 0; radius: 4 }
                                                ColumnLayout {
                                                    id: noteColumn
                                                    x: 0
                                                    y: 8
                                                    width: parent.width
                                                    spacing: 2
                                                    Semibold { text: noteRow.modelData.title }
                                                    Secondary {
                                                        visible: text.length > 0
                                                        text: noteRow.modelData.snippet
                                                        maximumLineCount: 3
                                                        elide: Text.ElideRight
                                                    }
                                                }
                                                MouseArea {
                                                    anchors.fill: parent
                                                    enabled: noteRow.modelData.route.length > 0
                                                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                                                    onPressed: mouse => noteRipple.start(mouse.x, mouse.y)
                                                    onClicked: root.controller.open(noteRow.modelData.route)
                                                }
                                            }
                                        }
                                    }
                                }
                                ElegantDivider {
                                    visible: root.controller.showsMentionsDivider
                                    Layout.fillWidth: true
                                }
                                ColumnLayout {
                                    visible: root.controller.mentionRows.length > 0
                                    Layout.fillWidth: true
                                    spacing: 4
                                    SubHeading { text: qsTr("Mentions") }
                                    Column {
                                        id: mentionList
                                        Layout.fillWidth: true
                                        visible: mentionListRepeater.count > 0
                                        spacing: 4
                                        Repeater {
                                            id: mentionListRepeater
                                            model: root.controller.mentionRows
                                            delegate: Item {
                                                id: mentionRow
                                                required property var modelData
                                                required property int index
                                                objectName: "reportMention" + index
                                                width: mentionList.width
                                                implicitHeight: mentionColumn.implicitHeight + 16
                                                ColumnLayout {
                                                    id: mentionColumn
                                                    y: 8
                                                    width: parent.width
                                                    spacing: 2
                                                    RowLayout {
                                                        Layout.fillWidth: true
                                                        spacing: 8
                                                        Semibold { text: mentionRow.modelData.title }
                                                        ElegantToneChip {
                                                            objectName: "reportMentionChip"
                                                            visible: mentionRow.modelData.sentiment.length > 0
                                                            label: mentionRow.modelData.sentiment
                                                            tone: mentionRow.modelData.sentimentTone
                                                        }
                                                    }
                                                    Secondary {
                                                        visible: text.length > 0
                                                        text: mentionRow.modelData.snippet
                                                        maximumLineCount: 3
                                                        elide: Text.ElideRight
                                                    }
                                                }
                                                MouseArea {
                                                    anchors.fill: parent
                                                    enabled: mentionRow.modelData.route.length > 0
                                                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                                                    onClicked: root.controller.open(mentionRow.modelData.route)
                                                }
                                            }
                                        }
                                    }
                                }
                                ElegantDivider {
                                    visible: root.controller.showsCountersDivider
                                    Layout.fillWidth: true
                                }
                                Secondary {
                                    objectName: "reportCounters"
                                    visible: root.controller.countersLine.length > 0
                                    text: root.controller.countersLine
                                }
                            }
                        }

                        // Who else moved / mattered
                        ColumnLayout {
                            objectName: "reportWho"
                            visible: root.controller.showsWho
                            Layout.fillWidth: true
                            spacing: 12
                            ElegantSectionLabel {
                                objectName: "reportWhoHeading"
                                text: root.controller.whoHeading
                            }
                            Column {
                                id: touchedList
                                Layout.fillWidth: true
                                visible: touchedListRepeater.count > 0
                                spacing: 12
                                Repeater {
                                    id: touchedListRepeater
                                    model: root.controller.touchedRows
                                    delegate: ElegantCard {
                                        id: touchedCard
                                        required property var modelData
                                        required property int index
                                        objectName: "reportTouched" + index
                                        width: touchedList.width
                                        padding: 16
                                        spacing: 8
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 8
                                            Semibold { text: touchedCard.modelData.name }
                                            ElegantToneChip {
                                                objectName: "reportTouchedChip"
                                                visible: touchedCard.modelData.relationshipLabel.length > 0
                                                label: touchedCard.modelData.relationshipLabel
                                                tone: touchedCard.modelData.relationshipTone
                                            }
                                        }
                                        Text {
                                            visible: touchedCard.modelData.headline.length > 0
                                            Layout.fillWidth: true
                                            text: touchedCard.modelData.headline
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            color: AppTheme.txtPrimary
                                            font: AppTheme.bodyMedium
                                        }
                                        Repeater {
                                            model: touchedCard.modelData.bullets
                                            delegate: ElegantBulletRow {
                                                required property string modelData
                                                Layout.fillWidth: true
                                                text: modelData
                                            }
                                        }
                                        Text {
                                            visible: touchedCard.modelData.untracked
                                            Layout.fillWidth: true
                                            text: qsTr("Not being tracked closely — tap to start tracking.")
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            color: AppTheme.txtTertiary
                                            font.pixelSize: 12
                                            font.italic: true
                                            font.family: AppTheme.bodyMedium.family
                                        }
                                    }
                                }
                            }
                        }

                        // What I'd do next
                        ColumnLayout {
                            objectName: "reportNext"
                            visible: root.controller.showsNext
                            Layout.fillWidth: true
                            spacing: 12
                            ElegantSectionLabel {
                                objectName: "reportNextHeading"
                                text: root.controller.nextHeading
                            }
                            ElegantCard {
                                objectName: "reportCalm"
                                visible: root.controller.actionRows.length === 0
                                Layout.fillWidth: true
                                padding: 20
                                Secondary {
                                    text: qsTr("I don't have specific suggestions for the next period — the briefing is calm.")
                                }
                            }
                            Column {
                                id: actionList
                                Layout.fillWidth: true
                                visible: actionListRepeater.count > 0
                                spacing: 12
                                Repeater {
                                    id: actionListRepeater
                                    model: root.controller.actionRows
                                    delegate: ElegantCard {
                                        id: actionCard
                                        required property var modelData
                                        required property int index
                                        objectName: "reportAction" + index
                                        width: actionList.width
                                        padding: 16
                                        accent: modelData.accented ? AppTheme.toneColor(modelData.tone) : AppTheme.transparent
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 12
                                            ElegantToneChip {
                                                objectName: "reportActionChip"
                                                Layout.alignment: Qt.AlignTop
                                                solid: true
                                                label: actionCard.modelData.chipLabel
                                                tone: actionCard.modelData.tone
                                            }
                                            ColumnLayout {
                                                Layout.fillWidth: true
                                                spacing: 4
                                                Semibold { text: actionCard.modelData.title }
                                                Secondary {
                                                    visible: text.length > 0
                                                    text: actionCard.modelData.rationale
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }

                        Text {
                            objectName: "reportFooter"
                            Layout.fillWidth: true
                            Layout.topMargin: 8
                            Layout.bottomMargin: 8
                            horizontalAlignment: Text.AlignHCenter
                            text: root.controller.footerText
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
