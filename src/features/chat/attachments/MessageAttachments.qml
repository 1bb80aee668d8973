pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat

// The files attached to a user's message, above its text: one picture (at most 200 by 200)
// or one document chip alone, or a wrap of 80 by 80 thumbnails along the trailing edge. A tap
// opens the file: in the side panel on a wide window for a format it reads, else outside.
Item {
    id: root
    objectName: "messageAttachments"
    property QtObject chat
    property int row: -1
    property string messageId
    property string conversationId

    // Made for these tiles by the root's row parts.
    readonly property AttachmentTileActions actions: ChatRowParts.attachmentActions(root)
    Binding { target: root.actions; property: "panel"; value: AppRoot.artifactPanel }
    Binding { target: root.actions; property: "conversationId"; value: root.conversationId }
    readonly property var tiles: root.actions.tiles(root.chat, root.row, root.messageId)
    readonly property int windowWidth: root.Window.window ? root.Window.window.width : 0
    readonly property bool single: root.tiles.length === 1

    visible: root.tiles.length > 0
    readonly property bool singleImage: root.single && root.tiles[0].isImage === true
    implicitHeight: root.tiles.length === 0 ? 0 : root.singleImage ? singleFrame.height : root.single ? chip.height : wrap.implicitHeight

    Flow {
        id: wrap
        objectName: "attachmentThumbnails"
        visible: !root.single
        anchors.right: parent.right
        width: Math.min(root.width, root.tiles.length * 88)
        layoutDirection: Qt.RightToLeft
        spacing: 8
        Repeater {
            model: root.single ? [] : root.tiles
            delegate: Rectangle {
                id: thumb
                required property var modelData
                objectName: "attachmentThumbnail"
                width: 80
                height: 80
                radius: 12
                clip: true
                color: AppTheme.warmSurfaceClr
                border.width: 0.5
                border.color: AppTheme.bdrHairline
                AttachmentPicture {
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: thumb.modelData.isImage === true
                    tile: thumb.modelData
                }
                Column {
                    anchors.centerIn: parent
                    visible: thumb.modelData.isImage !== true
                    spacing: 4
                    Text {
                        objectName: "attachmentThumbnailIcon"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: String(thumb.modelData.icon)
                        textFormat: Text.PlainText
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 28
                        color: thumb.modelData.color.valid ? thumb.modelData.color : AppTheme.warmTextMutedClr
                    }
                    Text {
                        objectName: "attachmentThumbnailExtension"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: text.length > 0
                        text: String(thumb.modelData.extension)
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.bold: true
                        color: AppTheme.txtSecondary
                    }
                }
                TapHandler { onTapped: root.actions.open(thumb.modelData, root.windowWidth) }
            }
        }
    }

    Rectangle {
        id: singleFrame
        objectName: "attachmentImage"
        visible: root.singleImage
        anchors.right: parent.right
        readonly property var tile: root.singleImage ? root.tiles[0] : ({})
        implicitWidth: picture.shownWidth
        implicitHeight: picture.shownHeight
        width: implicitWidth
        radius: 12
        clip: true
        color: AppTheme.warmSurfaceClr
        AttachmentPicture {
            id: picture
            anchors.fill: parent
            tile: singleFrame.tile
            fitted: true
        }
        TapHandler { onTapped: root.actions.open(root.tiles[0], root.windowWidth) }
    }

    Rectangle {
        id: chip
        objectName: "attachmentDocumentChip"
        visible: root.single && !root.singleImage
        anchors.right: parent.right
        readonly property var tile: root.single ? root.tiles[0] : ({})
        implicitWidth: Math.min(root.width, chipRow.implicitWidth + 24)
        implicitHeight: chipRow.implicitHeight + 20
        width: implicitWidth
        radius: 12
        color: AppTheme.warmSurfaceClr
        border.width: 0.5
        border.color: AppTheme.bdrHairline
        Row {
            id: chipRow
            x: 12
            y: 10
            spacing: 10
            Text {
                objectName: "attachmentChipIcon"
                anchors.verticalCenter: parent.verticalCenter
                text: String(chip.tile.icon || "")
                textFormat: Text.PlainText
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 24
                color: chip.tile.color && chip.tile.color.valid ? chip.tile.color : AppTheme.warmTextMutedClr
            }
            Column {
                spacing: 2
                Text {
                    objectName: "attachmentChipName"
                    width: Math.min(implicitWidth, Math.max(80, root.width - 80))
                    text: String(chip.tile.fileName || "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 14
                    color: AppTheme.txtPrimary
                }
                Text {
                    text: String(chip.tile.sizeText || "")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: AppTheme.txtSecondary
                }
            }
        }
        TapHandler { onTapped: root.actions.open(root.tiles[0], root.windowWidth) }
    }
}
