pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A calendar draft: a new, changed or cancelled event, an answer to an invitation, or two
// events that want the same slot. The leader decides it; anyone else sees that it waits for the
// leader.
PendingContentFrame {
    id: root
    property PendingActionDetailController controller: null
    readonly property CalendarSection calendar: root.controller ? root.controller.calendar : null
    readonly property bool processed: !!root.calendar && root.calendar.processed
    readonly property bool busy: root.controller ? root.controller.isSubmitting : false
    readonly property bool conflict: !!root.calendar && root.calendar.form === CalendarSection.Conflict

    PendingActionHeaderCard {
        objectName: "calendarHeader"
        title: root.calendar ? root.calendar.headerTitle : ""
        iconName: root.calendar ? root.calendar.headerIcon : ""
        subtitle: root.calendar ? root.calendar.headerSubtitle : ""
        status: root.calendar ? root.calendar.status : ""
    }
    ElegantCard {
        objectName: "calendarFacts"
        Layout.fillWidth: true
        padding: 16
        spacing: 8
        Text {
            objectName: "calendarEventTitle"
            Layout.fillWidth: true
            visible: !root.conflict
            text: root.calendar ? root.calendar.eventTitle : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(18, 600)
            color: AppTheme.txtPrimary
        }
        Repeater {
            model: root.calendar && !root.conflict ? root.calendar.facts : []
            delegate: CalendarKvRow {
                required property var modelData
                label: modelData.label
                value: modelData.value
            }
        }
        ElegantToneChip {
            objectName: "calendarConflictChip"
            visible: label.length > 0 && !root.conflict
            label: root.calendar ? root.calendar.conflictChip : ""
            tone: ElegantTone.Warning
        }
        ElegantSectionLabel {
            visible: root.conflict
            text: qsTr("Two events want the same slot")
        }
        ConflictEventRow {
            objectName: "newEventRow"
            visible: root.conflict
            event: root.calendar ? root.calendar.newEvent : ({})
        }
        ElegantDivider {
            Layout.fillWidth: true
            visible: root.conflict
        }
        ConflictEventRow {
            objectName: "existingEventRow"
            visible: root.conflict
            event: root.calendar ? root.calendar.existingEvent : ({})
        }
    }
    ElegantCard {
        Layout.fillWidth: true
        padding: 16
        spacing: 8
        ElegantSectionLabel { text: qsTr("What I am seeing") }
        Text {
            objectName: "calendarReasoning"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.calendar ? root.calendar.reasoning : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        Item {
            visible: !!root.calendar && root.calendar.reasoning.length > 0 && root.calendar.bullets.length > 0
            implicitHeight: 4
        }
        Repeater {
            model: root.calendar ? root.calendar.bullets : []
            delegate: ElegantBulletRow {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
            }
        }
        Text {
            objectName: "calendarFallback"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.calendar ? root.calendar.fallbackSentence : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
    }
    ElegantCard {
        Layout.fillWidth: true
        padding: 16
        spacing: 10
        ElegantSectionLabel { text: qsTr("What I would do next") }
        ElegantAdvisoryCard {
            objectName: "calendarAdvisory"
            Layout.fillWidth: true
            visible: !!root.calendar && root.calendar.advisory
            label: root.calendar ? root.calendar.advisoryLabel : ""
            body: root.calendar ? root.calendar.proposalText : ""
            tone: root.calendar ? root.calendar.proposalTone : ElegantTone.Neutral
        }
        ElegantToneChip {
            objectName: "suggestedActionChip"
            visible: !!root.calendar && !root.calendar.advisory
            label: root.calendar ? root.calendar.proposalText : ""
            tone: root.calendar ? root.calendar.proposalTone : ElegantTone.Neutral
            solid: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: !!root.calendar && root.calendar.draftMessage.length > 0
            spacing: 6
            Text {
                text: qsTr("What I'd send")
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                color: AppTheme.txtSecondary
            }
            BorderedText {
                objectName: "calendarDraftMessage"
                text: root.calendar ? root.calendar.draftMessage : ""
            }
        }
        CalendarKvRow {
            objectName: "alternativeTime"
            visible: value.length > 0
            label: qsTr("Alternative I drafted")
            value: root.calendar ? root.calendar.alternativeTime : ""
        }
    }
    CleanContainer {
        objectName: "calendarButtonBar"
        Layout.fillWidth: true
        visible: !root.processed && !!root.calendar && root.calendar.leader
        padding: 12
        Flow {
            id: bar
            Layout.fillWidth: true
            layoutDirection: Qt.RightToLeft
            spacing: 12
            // Right to left: the primary first, so it ends the row.
            Repeater {
                model: root.calendar ? root.calendar.buttonsFromEnd : []
                delegate: Item {
                    id: slot
                    required property var modelData
                    implicitWidth: slot.modelData.primary ? primary.implicitWidth : outline.implicitWidth
                    implicitHeight: 44
                    width: implicitWidth
                    height: implicitHeight
                    PrimaryButton {
                        id: primary
                        objectName: "calendarPrimaryButton"
                        visible: slot.modelData.primary
                        height: 44
                        text: root.busy ? qsTr("Sending...") : slot.modelData.label
                        enabled: !root.busy
                        onClicked: root.controller.actOnCalendar(slot.modelData.action)
                    }
                    CleanButton {
                        id: outline
                        objectName: "calendarButton_" + slot.modelData.action
                        visible: !slot.modelData.primary
                        anchors.verticalCenter: parent.verticalCenter
                        text: slot.modelData.label
                        variant: CleanButtonVariant.Outline
                        verticalPadding: 12
                        enabled: !root.busy
                        onClicked: root.controller.actOnCalendar(slot.modelData.action)
                    }
                }
            }
        }
    }
    CleanContainer {
        objectName: "supporterNotice"
        Layout.fillWidth: true
        visible: !root.processed && !!root.calendar && !root.calendar.leader
        padding: 16
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon {
                Layout.alignment: Qt.AlignTop
                name: "clock"
                size: 20
                color: AppTheme.txtSecondary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Draft sent to leader for approval")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(14, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Calendar decisions are leader-only in V1. They'll see your draft and confirm.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
    PendingActionProcessedCard {
        objectName: "calendarProcessedCard"
        visible: root.processed
        outcome: root.controller ? root.controller.outcome : PendingOutcome.None
        text: root.controller ? root.controller.processedText : ""
    }
}
