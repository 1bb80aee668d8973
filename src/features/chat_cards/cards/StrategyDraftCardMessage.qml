// The note dialog's body is a component that the kit's dialog instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// The transcript card of a strategy draft: the ratification card for a first-generation draft,
// the lock-in sheet for a second-generation one, or one italic line when the payload cannot be
// used. "Tweak something" asks for a note first; nothing goes out without one.
Item {
    id: root
    objectName: "strategyDraftCardMessage"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending

    StrategyDraftCardState {
        id: card
        chat: root.chat
        messageId: root.messageId
        interruptId: root.interruptId
        metadataJson: root.metadataJson
    }

    function askForNote() {
        if (card.busy) return
        noteDialog.active = true
        const dialog = noteDialog.item as ElegantConfirmDialog
        dialog.open()
    }

    implicitWidth: 200
    implicitHeight: card.cardForm === StrategyDraftCardState.Ratification ? ratification.implicitHeight
                  : card.cardForm === StrategyDraftCardState.Sheet ? sheet.implicitHeight : fallback.implicitHeight

    Text {
        id: fallback
        objectName: "strategyDraftFallback"
        visible: card.cardForm === StrategyDraftCardState.Fallback
        width: root.width
        text: card.fallbackText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.italic: true
        color: AppTheme.txtTertiary
    }

    StrategyDraftRatificationCard {
        id: ratification
        visible: card.cardForm === StrategyDraftCardState.Ratification
        width: root.width
        view: card.ratification
        busy: card.busy
        expanded: card.expandedBullets
        onLockInRequested: card.lockIn()
        onTweakRequested: root.askForNote()
        onBulletToggled: index => card.toggleBullet(index)
    }

    StrategyDraftV2Sheet {
        id: sheet
        visible: card.cardForm === StrategyDraftCardState.Sheet
        width: root.width
        view: card.sheet
        busy: card.busy
        onLockInRequested: (name, note) => card.lockInSheet(name, note)
        onTweakRequested: root.askForNote()
    }

    // Made for each prompt and dropped after it, so no note outlives its dialog.
    Loader {
        id: noteDialog
        active: false
        sourceComponent: ElegantConfirmDialog {
            id: dialog
            objectName: "refineNoteDialog"
            property string note
            title: "What should I change?"
            confirmLabel: "Send"
            cancelLabel: "Cancel"
            bodyWidget: ElegantTextField {
                objectName: "refineNoteField"
                hint: "e.g. drop the LinkedIn watch, add a daily news roll-up"
                minLines: 3
                maxLines: 6
                inputMethodHints: Qt.ImhNone
                autofocus: true
                onTextEdited: text => dialog.note = text
            }
            onFinished: result => {
                card.refine(result, dialog.note)
                noteDialog.active = false
            }
        }
    }
}
