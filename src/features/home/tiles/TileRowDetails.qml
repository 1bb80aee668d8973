// qmllint disable unqualified
// Its body is drawn by a Loader from a component of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import Morvane
import Morvane.Home

// A preview row's details: they cross-fade in and out under the row's head, and are made when
// the row first opens (kept while they fade out).
Item {
    id: root
    // The row it belongs to, which makes it with itself here (none while a file is built alone).
    property TileRowView row: null
    objectName: "rowExpansion"
    y: root.row ? root.row.headHeight : 0
    width: root.row ? root.row.width : 0
    visible: opacity > 0
    readonly property bool expanded: root.row !== null && root.row.expanded
    opacity: root.expanded ? 1 : 0
    height: root.expanded ? body.implicitHeight : 0
    clip: true
    Behavior on opacity { NumberAnimation { duration: 200 } }
    Behavior on height { NumberAnimation { duration: 200 } }
    Loader {
        id: body
        width: parent.width
        active: root.expanded || root.opacity > 0
        sourceComponent: TileExpansionBody {
            blocks: root.row.blocks
            indent: root.row.textsX
            accent: root.row.accent
        }
    }
}
