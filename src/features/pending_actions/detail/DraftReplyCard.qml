import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// "My drafted reply": an editor in the composer's "You" mode on an open record (disabled while
// a new draft is on its way), else the draft read-only. What it holds is what an approve sends.
ContentBox {
    id: root
    property PendingDraftComposer composer: null
    readonly property string draft: root.composer ? root.composer.draftText : ""

    title: qsTr("My drafted reply")

    ElegantTextField {
        objectName: "draftEditor"
        Layout.fillWidth: true
        visible: !!root.composer && root.composer.draftEditable
        hint: qsTr("Edit the draft…")
        minLines: 4
        maxLines: 16
        enabled: !!root.composer && !root.composer.regenerating
        text: root.draft
        onTextEdited: text => root.composer.draftText = text
    }
    BorderedText {
        objectName: "draftReadOnly"
        visible: !root.composer || !root.composer.draftEditable
        text: root.draft.length > 0 ? root.draft : qsTr("(no draft text)")
        dimmed: root.draft.length === 0
    }
}
