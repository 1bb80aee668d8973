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

    // Made by the installed cards for this row; it reads the row's values given here.
    required property StrategyDraftCardState cardState
    Binding { target: root.cardState; property: "chat"; value: root.chat }
    Binding { target: root.cardState; property: "messageId"; value: root.messageId }
    Binding { target: root.cardState; property: "interruptId"; value: root.interruptId }
    Binding { target: root.cardState; property: "metadataJson"; value: root.metadataJson }

    function askForNote() {
        if (root.cardState.busy) return
        noteDialog.active = true
        const dialog = noteDialog.item as ElegantConfirmDialog
        dialog.open()
    }

    implicitWidth: 200
    implicitHeight: root.cardState.cardForm === StrategyDraftCardState.Ratification ? ratification.implicitHeight
                  : root.cardState.cardForm === StrategyDraftCardState.Sheet ? sheet.implicitHeight : fallback.implicitHeight

    Text {
        id: fallback
        objectName: "strategyDraftFallback"
        visible: root.cardState.cardForm === StrategyDraftCardState.Fallback
        width: root.width
        text: root.cardState.fallbackText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.italic: true
        color: AppTheme.txtTertiary
    }

    StrategyDraftRatificationCard {
        id: ratification
        visible: root.cardState.cardForm === StrategyDraftCardState.Ratification
        width: root.width
        view: root.cardState.ratification
        busy: root.cardState.busy
        expanded: root.cardState.expandedBullets
        onLockInRequested: root.cardState.lockIn()
        onTweakRequested: root.askForNote()
        onBulletToggled: index => root.cardState.toggleBullet(index)
    }

    StrategyDraftV2Sheet {
        id: sheet
        visible: root.cardState.cardForm === StrategyDraftCardState.Sheet
        width: root.width
        view: root.cardState.sheet
        card: root.cardState
        busy: root.cardState.busy
        onLockInRequested: (name, note) => root.cardState.lockInSheet(name, note)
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
                root.cardState.refine(result, dialog.note)
                noteDialog.active = false
            }
        }
    }
}
