import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// The composer's status row in place of the input bar (the assistant drafting or working),
// from the composer's presentation. Loaded by its file the first time the composer shows it.
AiStatusRow {
    id: root
    property Composer composer: null
    readonly property ComposerPresentation presentation: root.composer ? root.composer.presentation : null
    objectName: "aiStatusRow"
    visible: root.presentation !== null && root.presentation.statusRow
    width: root.composer ? root.composer.width : 0
    height: root.visible ? root.implicitHeight : 0
    drafting: root.presentation !== null && root.presentation.drafting
    statusText: root.presentation ? root.presentation.statusText : ""
    detail: root.presentation ? root.presentation.statusDetail : ""
}
