// The list's header, entries and footer are components the ListView makes; Qt 6.4 cannot
// instantiate bound components outside their creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "What I'll watch": the sources the assistant proposes by kind, each ticked or not with its
// cadence, the time zone the times are shown in, and "Watch these for me". The body follows the
// controller's state: the placeholder, the load error card, the confirmed card, or the plan
// (still gathering while the server warms up). The plan is one lazy list of the sections' rows
// (the heading above them, the automatic sources and the commit below), so a long plan costs
// what is on screen.
RoutedPage {
    id: root

    required property OnboardingWatchPlanController controller
    Component.onCompleted: root.controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        period: 1600
        easeInOut: true
        active: root.controller.body === OnboardingWatchPlanController.Loading || root.controller.warming
    }

    component Bar: PlanPlaceholderBar {
        sweep: pageSweep
        height: 40
        radius: 6
    }
    component PlaceholderCard: ElegantCard {
        width: parent ? parent.width : 0
        padding: 16
        spacing: 8
        Bar { implicitWidth: 140; implicitHeight: 40 }
        Bar { Layout.fillWidth: true; implicitHeight: 40 }
        Bar { implicitWidth: 200; implicitHeight: 40 }
        Bar { implicitWidth: 200; implicitHeight: 40 }
    }
    component GatheringLine: Text {
        text: "Still gathering suggestions from my research. This takes a minute."
        textFormat: Text.PlainText
        font: AppTheme.font(14, 400, 0)
        color: AppTheme.txtTertiary
    }

    ElegantPicker {
        id: zonePicker
        objectName: "timezonePicker"
        title: "Time zone"
        items: root.controller.timezoneItems
        selected: root.controller.timezone
        onFinished: result => { if (result !== undefined) root.controller.chooseTimezone(result) }
    }

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.back()
        showSkip: true
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "watchPlanScroll"
            visible: root.controller.body !== OnboardingWatchPlanController.Plan
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 32
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2
                spacing: 16

                Column {
                    visible: root.controller.body === OnboardingWatchPlanController.Loading
                    width: parent.width
                    spacing: 8
                    Bar { width: parent.width }
                    Bar { width: 200 }
                    GatheringLine {}
                    PlaceholderCard {}
                    PlaceholderCard {}
                }

                ElegantCard {
                    objectName: "watchLoadError"
                    visible: root.controller.body === OnboardingWatchPlanController.LoadError
                    width: parent.width
                    padding: 24
                    spacing: 8
                    accent: AppTheme.accent
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "I had trouble loading your watch suggestions."
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Check your connection and try again."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        Layout.topMargin: 8
                        text: "Try again"
                        onClicked: root.controller.retry()
                    }
                }

                ElegantCard {
                    objectName: "watchConfirmed"
                    visible: root.controller.body === OnboardingWatchPlanController.Confirmed
                    width: parent.width
                    padding: 20
                    accent: AppTheme.toneColor(ElegantTone.Success)
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Icon {
                            name: "circleCheck"
                            size: 20
                            color: AppTheme.toneColor(ElegantTone.Success)
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: root.controller.alreadyLocked ? "Already locked in from an earlier pass."
                                                           : "Locked in. I will start watching these when you finish setup."
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                        }
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "watchPlanList"
            visible: root.controller.body === OnboardingWatchPlanController.Plan
            readonly property real columnWidth: Math.min(width - 48, 1008)
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 400
            model: root.controller.entries
            ScrollBar.vertical: ThinScrollBar {}

            header: Column {
                objectName: "watchPlanContent"
                width: list.columnWidth
                x: (list.width - width) / 2
                spacing: 16
                topPadding: 32
                bottomPadding: 16

                Column {
                    width: parent.width
                    spacing: 6
                    Text {
                        text: "What I'll watch"
                        textFormat: Text.PlainText
                        font: AppTheme.font(24, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: "I found these worth watching. Untick anything you don't want, add anything I missed."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyLarge
                        color: AppTheme.txtSecondary
                    }
                }

                Row {
                    objectName: "timezoneStrip"
                    visible: root.controller.timezoneShown
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "clock"
                        size: 14
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.controller.timezoneLine
                        textFormat: Text.PlainText
                        font: AppTheme.bodySmall
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "·"
                        textFormat: Text.PlainText
                        font: AppTheme.bodySmall
                        color: AppTheme.txtSecondary
                    }
                    CircularLoader {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.controller.savingTimezone
                        size: 12
                        strokeWidth: 2
                    }
                    Text {
                        objectName: "timezoneChange"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !root.controller.savingTimezone
                        text: "change"
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 600, 0)
                        color: AppTheme.accent
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: zonePicker.open()
                        }
                    }
                }

                ElegantAdvisoryCard {
                    visible: root.controller.failuresNote.length > 0
                    width: parent.width
                    label: "Note"
                    body: root.controller.failuresNote
                    tone: ElegantTone.Warning
                }

                GatheringLine { visible: root.controller.warming }
                Repeater {
                    model: root.controller.warming ? 3 : 0
                    delegate: PlaceholderCard {}
                }
            }

            delegate: WatchPlanEntry {
                required entry
                required section
                required rowIndex
                required title
                required rationale
                required identifierLine
                required goalChips
                required selected
                required odd
                required hasCadence
                required cadenceLabel
                required cadenceItems
                required snapshot
                required first
                width: list.width
                cardWidth: list.columnWidth
                patcher: root.controller.rowPatcher
                plan: root.controller
            }

            footer: Column {
                width: list.columnWidth
                x: (list.width - width) / 2
                spacing: 16
                bottomPadding: 32

                ElegantCard {
                    objectName: "watchEmptyCard"
                    visible: !root.controller.warming && root.controller.sections.length === 0
                    width: parent.width
                    padding: 24
                    spacing: 12
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "I did not find anything worth watching yet. Add anything you want me to keep an eye on."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtPrimary
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        ElegantToneChip {
                            id: kindChip
                            objectName: "emptyKindChip"
                            label: root.controller.emptyKindLabel
                            tone: ElegantTone.Neutral
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: kindMenu.show()
                            }
                            ElegantPopup {
                                id: kindMenu
                                anchorItem: kindChip
                                menuWidth: 220
                                items: root.controller.emptyKindItems
                                onSelected: value => root.controller.chooseEmptyKind(value)
                            }
                        }
                        TextField {
                            objectName: "emptyAddField"
                            Layout.fillWidth: true
                            background: null
                            placeholderText: "+ add something to watch"
                            placeholderTextColor: AppTheme.txtTertiary
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                            text: root.controller.emptyText.text
                            onTextEdited: root.controller.emptyText.text = text
                            onAccepted: root.controller.addFromEmpty()
                        }
                    }
                }

                ElegantCard {
                    visible: !root.controller.warming && root.controller.automatic.length > 0
                    width: parent.width
                    padding: 16
                    spacing: 8
                    ElegantSectionLabel { text: "Watched automatically, nothing to choose" }
                    Repeater {
                        model: root.controller.automatic
                        delegate: RowLayout {
                            id: autoLine
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 8
                            Icon {
                                name: "eye"
                                size: 14
                                color: AppTheme.txtTertiary
                            }
                            Text {
                                Layout.fillWidth: true
                                text: autoLine.modelData
                                textFormat: Text.PlainText
                                font: AppTheme.bodySmall
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }

                ElegantAdvisoryCard {
                    visible: !root.controller.warming && root.controller.commitFailed
                    width: parent.width
                    label: "Error"
                    body: "Something went wrong. Please try again."
                    tone: ElegantTone.Critical
                }
                Item {
                    visible: !root.controller.warming
                    width: parent.width
                    height: commitButton.implicitHeight
                    PrimaryButton {
                        id: commitButton
                        objectName: "watchCommit"
                        anchors.right: parent.right
                        implicitHeight: 44
                        enabled: root.controller.canCommit
                        text: root.controller.committing ? "" : root.controller.commitLabel
                        onClicked: root.controller.commit()
                        CircularLoader {
                            anchors.centerIn: parent
                            visible: root.controller.committing
                            size: 18
                            strokeWidth: 2
                            color: AppTheme.white
                        }
                    }
                }
            }
        }
    }
}
