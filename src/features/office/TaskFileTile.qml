pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// One file of a task: its preview (the picture itself, the voice note's playing or paused
// glyph, a spreadsheet or a file glyph), its name, and the remove button while the pointer is
// over it. It reports; the page's controller decides.
Item {
    id: root
    property var tile: ({})
    signal opened()
    signal removeAsked()

    objectName: "fileTile_" + (root.tile.attachmentId ?? "")
    width: 120
    height: 112
    HoverHandler { id: hover }

    Rectangle {
        id: card
        width: parent.width
        height: 84
        radius: 10
        clip: true
        color: AppTheme.bgSecondary
        border.width: 1
        border.color: AppTheme.bdrLight
        TapHandler { onTapped: root.opened() }
        Image {
            anchors.fill: parent
            visible: root.tile.preview === "image"
            source: visible ? (root.tile.url ?? "") : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Icon {
            objectName: "fileGlyph_" + (root.tile.attachmentId ?? "")
            anchors.centerIn: parent
            visible: root.tile.preview !== "image"
            size: 28
            color: AppTheme.txtSecondary
            name: root.tile.preview === "audio" ? (root.tile.playing ? "pause" : "play")
                : root.tile.preview === "video" ? "play"
                : root.tile.preview === "spreadsheet" ? "fileSpreadsheet" : "file"
        }
    }
    Text {
        y: card.height + 6
        width: parent.width
        text: root.tile.fileName ?? ""
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        maximumLineCount: 1
        font: AppTheme.font(12)
        color: AppTheme.txtSecondary
    }
    ShellIconButton {
        objectName: "fileRemove_" + (root.tile.attachmentId ?? "")
        visible: hover.hovered
        x: parent.width - width - 4
        y: 4
        width: 24
        height: 24
        iconName: "close"
        iconSize: 12
        iconColor: AppTheme.txtPrimary
        tooltip: "Remove"
        onTapped: root.removeAsked()
    }
}
