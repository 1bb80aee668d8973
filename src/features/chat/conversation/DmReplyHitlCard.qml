pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// A drafted reply of a direct-message thread: while it waits, a bubble with the draft and
// "Approve" / "Decline"; once decided, expired or replaced, a one-line outcome that expands to
// the draft. `snapshot` is the cell's pending action ({ id, status, payload }); the card keeps
// no state of its own and reports the person's answer through its signals.
Item {
    id: root
    objectName: "dmReplyHitlCard"
    property var snapshot
    property bool dimmed: false
    signal approveRequested()
    signal declineRequested()

    readonly property var view: DmReplyCards.describe(root.snapshot)
    readonly property bool pendingForm: root.view.valid === true && root.view.pending === true
    readonly property color accent: AppTheme.accent

    implicitWidth: 360
    implicitHeight: root.view.valid !== true ? 0 : root.pendingForm ? pendingBubble.implicitHeight : resolved.implicitHeight

    component QuoteBlock: RowLayout {
        id: quote
        property string text
        property color barColor
        property color textColor
        property int lines: 0
        spacing: 10
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 2
            color: quote.barColor
        }
        Text {
            objectName: "quoteText"
            Layout.fillWidth: true
            text: quote.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: quote.lines > 0 ? quote.lines : 100000
            elide: quote.lines > 0 ? Text.ElideRight : Text.ElideNone
            font: AppTheme.font(14)
            color: quote.textColor
        }
    }
    component ActionPill: Rectangle {
        id: pill
        property string label
        property bool primary: false
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: 40
        radius: 20
        color: pill.primary ? root.accent : AppTheme.transparent
        border.width: pill.primary ? 0 : 1
        border.color: AppTheme.hitlBorderColor
        InkRipple { id: pillRipple; radius: 20 }
        Text {
            anchors.centerIn: parent
            text: pill.label
            textFormat: Text.PlainText
            font: AppTheme.font(14, 600)
            color: pill.primary ? AppTheme.white : AppTheme.hitlHeaderColor
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => pillRipple.start(mouse.x, mouse.y)
            onClicked: pill.tapped()
        }
    }

    ElegantCard {
        id: pendingBubble
        objectName: "dmReplyPending"
        visible: root.pendingForm
        width: root.width
        padding: 16
        spacing: 12
        accent: root.accent
        opacity: root.dimmed ? 0.55 : 1
        Behavior on opacity { NumberAnimation { duration: 180 } }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ElegantSectionLabel {
                Layout.fillWidth: true
                text: "Proposed reply"
            }
            ElegantToneChip {
                objectName: "dmReplyRecipient"
                label: String(root.view.recipient) + " · " + String(root.view.channel)
                tone: ElegantTone.Neutral
            }
        }
        QuoteBlock {
            objectName: "dmReplyDraft"
            visible: String(root.view.draftText || "").length > 0
            Layout.fillWidth: true
            text: String(root.view.draftText || "")
            barColor: AppTheme.withOpacity(root.accent, 0.35)
            textColor: AppTheme.withOpacity(AppTheme.txtPrimary, 0.88)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            ActionPill {
                objectName: "dmReplyApprove"
                label: "Approve"
                primary: true
                onTapped: root.approveRequested()
            }
            ActionPill {
                objectName: "dmReplyDecline"
                label: "Decline"
                onTapped: root.declineRequested()
            }
        }
    }

    ColumnLayout {
        id: resolved
        objectName: "dmReplyResolved"
        property bool open: false
        visible: root.view.valid === true && !root.pendingForm
        width: root.width
        spacing: 6
        Item {
            Layout.fillWidth: true
            implicitHeight: resolvedRow.implicitHeight + 12
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: resolved.open = !resolved.open
            }
            RowLayout {
                id: resolvedRow
                y: 6
                width: parent.width
                spacing: 8
                Text {
                    objectName: "dmReplyMark"
                    text: String(root.view.mark || "")
                    textFormat: Text.PlainText
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
                Text {
                    objectName: "dmReplySentence"
                    Layout.fillWidth: true
                    text: String(root.view.sentence || "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
                Icon { name: resolved.open ? "chevronUp" : "chevronDown"; size: 12; color: AppTheme.txtTertiary }
            }
        }
        QuoteBlock {
            objectName: "dmReplyResolvedDraft"
            visible: resolved.open && String(root.view.draftText || "").length > 0
            Layout.fillWidth: true
            text: String(root.view.draftText || "")
            lines: 5
            barColor: AppTheme.withOpacity(AppTheme.txtTertiary, 0.4)
            textColor: AppTheme.txtTertiary
        }
    }
}
