// The pieces are components the list view makes; Qt 6.4 cannot instantiate bound components
// outside their creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat
import Morvane.SidePanel

// The buffer's live text rendered through the app's markdown renderer on a document sheet (the
// sheet of DocumentSheet: centred, at most 800 wide, 24 around it, the text 56 in at the sides,
// 48 above and 64 below, filling at least the visible height). The text is rendered in pieces
// of whole top-level blocks in a list view, which makes only the pieces in sight, so a long
// document opens as fast as a short one. The list is the sheet's scroll.
ScrollView {
    id: root
    property MarkdownBuffer buffer: null
    readonly property Flickable flickable: preview
    readonly property real pageWidth: sheetWidth - 112
    readonly property real sheetWidth: Math.min(800, root.width - 48)
    readonly property real sheetX: Math.max(24, (root.width - root.sheetWidth) / 2)

    implicitWidth: 480
    implicitHeight: 640
    clip: true

    ListView {
        id: preview
        objectName: "markdownPreview"
        // The whole text shown.
        readonly property string markdown: pieces.markdown
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 800
        model: MarkdownPiecesModel {
            id: pieces
            markdown: root.buffer && root.buffer.textController ? root.buffer.textController.text : ""
        }

        BoxShadow {
            id: sheetShadow
            z: -1
            x: root.sheetX
            y: preview.originY + 24
            width: root.sheetWidth
            height: Math.max(preview.contentHeight - 48, preview.height - 48, 0)
            radius: 8
            shadows: AppTheme.shadowThemed
        }
        Rectangle {
            objectName: "documentSheet"
            z: -1
            x: sheetShadow.x
            y: sheetShadow.y
            width: sheetShadow.width
            height: sheetShadow.height
            radius: 8
            color: AppTheme.documentCanvas
            border.width: 0.5
            border.color: AppTheme.bdrHairline
        }

        // The first piece carries the sheet's top, the last its bottom; the pieces between are
        // set apart as one document sets the blocks on either side of each cut.
        delegate: Item {
            id: piece
            required property string markdown
            required property real gapBefore
            required property int index
            readonly property real sheetTop: piece.index === 0 ? 72 : piece.gapBefore
            width: preview.width
            height: text.implicitHeight + piece.sheetTop + (piece.index === pieces.count - 1 ? 88 : 0)
            MarkdownMessageText {
                id: text
                x: root.sheetX + 56
                y: piece.sheetTop
                width: root.pageWidth
                variant: MarkdownTextItem.Digest
                markdown: piece.markdown
            }
        }
    }
}
