// qmllint disable unqualified
// Its body is drawn by a Loader from a component of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import Morvane

// A preview row's details: they cross-fade in and out under the row's head, and are made when
// the row first opens (kept while they fade out).
Item {
    id: root
    required property TilePreviewRow row
    objectName: "rowExpansion"
    y: root.row.headHeight
    width: root.row.width
    visible: opacity > 0
    opacity: root.row.expanded ? 1 : 0
    height: root.row.expanded ? body.implicitHeight : 0
    clip: true
    Behavior on opacity { NumberAnimation { duration: 200 } }
    Behavior on height { NumberAnimation { duration: 200 } }
    Loader {
        id: body
        width: parent.width
        active: root.row.expanded || root.opacity > 0
        sourceComponent: TileExpansionBody {
            blocks: root.row.blocks
            indent: root.row.textsX
            accent: root.row.accent
        }
    }
}
