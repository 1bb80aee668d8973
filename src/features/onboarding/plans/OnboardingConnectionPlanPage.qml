pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "What I need access to": the accounts the assistant needs for the committed goals, connected
// in place, asked of the team, or skipped, then acknowledged with Continue. The body follows the
// controller's state: the placeholder, the no-goals card, the load error card, the confirmed
// card, or the plan.
RoutedPage {
    id: root

    required property OnboardingConnectionPlanController controller
    Component.onCompleted: root.controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        objectName: "placeholderSweep"
        period: 1200
        active: root.controller.body === OnboardingConnectionPlanController.Loading
    }

    component SectionCard: ElegantCard {
        id: sectionCard
        property string title
        property var rows: []
        signal activated(string key)
        signal chosen(string value)
        width: parent ? parent.width : 0
        ElegantSectionLabel {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.topMargin: 14
            Layout.bottomMargin: 2
            text: sectionCard.title
        }
        Repeater {
            model: sectionCard.rows
            delegate: ColumnLayout {
                id: entry
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 0
                ElegantDivider {
                    Layout.fillWidth: true
                    visible: entry.index > 0
                    leftMargin: 16
                    rightMargin: 16
                }
                ConnectionPlanRow {
                    objectName: "planRow_" + entry.modelData.key
                    Layout.fillWidth: true
                    row: entry.modelData
                    onActivated: key => sectionCard.activated(key)
                    onChosen: value => sectionCard.chosen(value)
                }
            }
        }
    }

    component NoticeCard: ElegantCard {
        id: notice
        property string title
        property string text
        width: parent ? parent.width : 0
        padding: 24
        spacing: 8
        accent: AppTheme.accent
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: notice.title
            textFormat: Text.PlainText
            font: AppTheme.font(18, 700, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: notice.text
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
    }

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.back()
        showSkip: false
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        Flickable {
            id: scroller
            objectName: "connectionPlanScroll"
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

                ConnectionPlanPlaceholder {
                    objectName: "connectionPlanPlaceholder"
                    visible: root.controller.body === OnboardingConnectionPlanController.Loading
                    width: parent.width
                    sweep: pageSweep
                }

                NoticeCard {
                    objectName: "noGoalsCard"
                    visible: root.controller.body === OnboardingConnectionPlanController.NoGoals
                    title: "Pick your goals first"
                    text: "Once you have chosen your goals, I can tell you exactly what I need to work on them."
                }

                NoticeCard {
                    objectName: "loadErrorCard"
                    visible: root.controller.body === OnboardingConnectionPlanController.LoadError
                    title: "I had trouble loading your access list."
                    text: "Check your connection and try again."
                    PrimaryButton {
                        objectName: "loadErrorRetry"
                        Layout.topMargin: 8
                        text: "Try again"
                        onClicked: root.controller.retry()
                    }
                }

                ElegantCard {
                    objectName: "confirmedCard"
                    visible: root.controller.body === OnboardingConnectionPlanController.Confirmed
                    width: parent.width
                    padding: 24
                    spacing: 8
                    RowLayout {
                        spacing: 10
                        Icon {
                            name: "circleCheck"
                            size: 22
                            color: AppTheme.successClr
                        }
                        Text {
                            text: "Noted."
                            textFormat: Text.PlainText
                            font: AppTheme.font(18, 700, 0)
                            color: AppTheme.txtPrimary
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "You can connect these anytime from Settings."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                }

                Column {
                    objectName: "connectionPlanContent"
                    visible: root.controller.body === OnboardingConnectionPlanController.Content
                    width: parent.width
                    spacing: 16

                    Column {
                        width: parent.width
                        spacing: 6
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "What I need access to"
                            textFormat: Text.PlainText
                            font: AppTheme.font(26, 700, -0.2)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            objectName: "planHeaderLine"
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: root.controller.headerLine
                            textFormat: Text.PlainText
                            font: AppTheme.bodyLarge
                            color: AppTheme.txtSecondary
                        }
                    }

                    ElegantAdvisoryCard {
                        objectName: "degradedNote"
                        visible: root.controller.degraded
                        width: parent.width
                        label: "Note"
                        body: "I could not personalise this list just now. These are sensible defaults based on your goals."
                        tone: ElegantTone.Warning
                    }

                    ElegantCard {
                        objectName: "connectedStrip"
                        visible: root.controller.connectedLabels.length > 0
                        width: parent.width
                        padding: 16
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                height: 28
                                verticalAlignment: Text.AlignVCenter
                                text: "Already working with:"
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 600, 0)
                                color: AppTheme.txtSecondary
                            }
                            Repeater {
                                model: root.controller.connectedLabels
                                delegate: ConnectionPlanPill {
                                    required property string modelData
                                    objectName: "connectedChip"
                                    text: modelData
                                }
                            }
                        }
                    }

                    SectionCard {
                        objectName: "neededSection"
                        onActivated: key => root.controller.activate(key)
                        onChosen: value => root.controller.chooseBilling(value)
                        visible: root.controller.neededRows.length > 0
                        title: "Needed for your goals"
                        rows: root.controller.neededRows
                    }

                    SectionCard {
                        objectName: "optionalSection"
                        onActivated: key => root.controller.activate(key)
                        onChosen: value => root.controller.chooseBilling(value)
                        visible: root.controller.optionalRows.length > 0
                        title: "Helpful but optional"
                        rows: root.controller.optionalRows
                    }

                    ElegantCard {
                        objectName: "nothingNeededCard"
                        visible: root.controller.nothingNeeded.length > 0
                        width: parent.width
                        padding: 16
                        spacing: 10
                        ElegantSectionLabel {
                            Layout.fillWidth: true
                            text: "Already covered, nothing to connect"
                        }
                        Repeater {
                            model: root.controller.nothingNeeded
                            delegate: RowLayout {
                                id: line
                                required property var modelData
                                Layout.fillWidth: true
                                spacing: 10
                                ElegantToneChip {
                                    Layout.alignment: Qt.AlignTop
                                    visible: line.modelData.goalName.length > 0
                                    label: line.modelData.goalName
                                    tone: ElegantTone.Neutral
                                }
                                Text {
                                    Layout.fillWidth: true
                                    wrapMode: Text.Wrap
                                    text: line.modelData.note
                                    textFormat: Text.PlainText
                                    font: AppTheme.bodySmall
                                    color: AppTheme.txtTertiary
                                }
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "allSetCard"
                        visible: root.controller.allEmpty
                        width: parent.width
                        padding: 20
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "Everything I need is already connected. You are set."
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                        }
                    }

                    RowLayout {
                        objectName: "connectionPlanFooter"
                        width: parent.width
                        spacing: 16
                        Text {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignRight
                            wrapMode: Text.Wrap
                            text: "You can connect these anytime from Settings. Skipping now does not block anything."
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.txtTertiary
                        }
                        PrimaryButton {
                            objectName: "connectionPlanContinue"
                            enabled: root.controller.canContinue
                            text: root.controller.submitting ? "Saving..." : "Continue"
                            onClicked: root.controller.continueOnboarding()
                        }
                    }
                }
            }
        }
    }
}
