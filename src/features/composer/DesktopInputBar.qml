pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.Chat
import Morvane.Composer

// The wide-window input bar: staged attachments, the growing text field (or the dictation
// meter while recording) and a row with the attach and send buttons. All rules live in the
// controller.
Item {
    id: root
    // Made by the bar's host in C++, which keeps it (its text and files outlive the bar).
    required property DesktopInputBarController controller
    property string hintText
    property real horizontalMargin: 16
    property bool showAttachButton: true
    property bool youMode: false
    property bool autofocus: false
    property bool hasLibraryPicker: false
    signal attachRequested()
    signal pickFromLibraryRequested()

    // The host moves the focus into the field and out of it.
    function focusField() { field.forceActiveFocus() }
    function releaseField() { field.focus = false }

    implicitHeight: card.implicitHeight + 16

    Rectangle {
        id: card
        objectName: "desktopInputBarCard"
        x: root.horizontalMargin
        y: 12
        width: root.width - 2 * root.horizontalMargin
        implicitHeight: column.implicitHeight + 16
        radius: 16
        color: AppTheme.bgCard
        border.width: root.youMode ? 1 : 0.5
        border.color: root.youMode ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.3)
                                   : Qt.rgba(AppTheme.bdrNeutral.r, AppTheme.bdrNeutral.g, AppTheme.bdrNeutral.b, 0.2)

        Column {
            id: column
            x: 12
            y: 8
            width: card.width - 24
            spacing: 6

            // The staged files' strip, made while there are any (most bars never stage one).
            ShownPart {
                id: stagedFiles
                width: parent.width
                wanted: root.controller.attachments.length > 0
                visible: stagedFiles.wanted
                part: ListView {
                    objectName: "attachmentStrip"
                    width: stagedFiles.width
                    height: 60
                    orientation: ListView.Horizontal
                    spacing: 8
                    model: root.controller.attachments
                    delegate: Item {
                        id: tile
                        required property var modelData
                        width: 60
                        height: 60
                        Rectangle {
                            width: 56
                            height: 56
                            y: 4
                            radius: 8
                            color: AppTheme.bgSecondary
                            clip: true
                            Image {
                                anchors.fill: parent
                                visible: tile.modelData.isImage
                                source: tile.modelData.isImage ? tile.modelData.imageUrl : ""
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                            }
                            Icon {
                                anchors.centerIn: parent
                                visible: tile.modelData.status === AttachmentTile.Error
                                name: "circleAlert"
                                color: AppTheme.schemeError
                            }
                            Text {
                                anchors.centerIn: parent
                                visible: tile.modelData.status !== AttachmentTile.Error && !tile.modelData.isImage
                                text: tile.modelData.extension !== "" ? tile.modelData.extension : tile.modelData.fileName.toUpperCase()
                                textFormat: Text.PlainText
                                font: AppTheme.font(10, 600)
                                color: AppTheme.txtSecondary
                                elide: Text.ElideRight
                                width: 50
                                horizontalAlignment: Text.AlignHCenter
                            }
                            CircularLoader {
                                anchors.centerIn: parent
                                visible: tile.modelData.isImage && tile.modelData.status === AttachmentTile.Uploading
                            }
                        }
                        Rectangle {
                            objectName: "removeAttachment"
                            x: 56 - 16
                            y: 2
                            width: 18
                            height: 18
                            radius: 9
                            color: AppTheme.txtPrimary
                            Icon { anchors.centerIn: parent; name: "close"; size: 12; color: AppTheme.bgCard }
                            TapHandler { onTapped: root.controller.removeAttachment(tile.modelData.id) }
                        }
                    }
                }
            }

            Item {
                id: fieldArea
                // The field grows with its text up to this height, then scrolls.
                readonly property real tallest: 150
                width: parent.width
                height: root.controller.showWaveform ? 28 : Math.min(fieldArea.tallest, Math.max(field.implicitHeight, hint.implicitHeight + field.topPadding + field.bottomPadding))
                // The dictation meter, made while it shows.
                ShownPart {
                    anchors.fill: parent
                    wanted: root.controller.showWaveform
                    visible: root.controller.showWaveform
                    part: VoiceDictationWaveform {
                        objectName: "dictationWaveform"
                        service: root.controller.dictationService
                        anchors.fill: parent
                    }
                }
                // The field's text is drawn inside its padding and scrolls there; a press anywhere
                // on the field, padding included, reaches the text (the clip takes the flickable's
                // shape for input).
                Item {
                    id: fieldClip
                    x: field.leftPadding
                    y: field.topPadding
                    width: parent.width - field.leftPadding - field.rightPadding
                    height: parent.height - field.topPadding - field.bottomPadding
                    visible: !root.controller.showWaveform
                    clip: true
                    containmentMask: fieldScroll
                    Flickable {
                        id: fieldScroll
                        x: -fieldClip.x
                        y: -fieldClip.y
                        width: fieldClip.parent.width
                        height: fieldClip.parent.height
                        pixelAligned: true
                        contentWidth: width
                        contentHeight: field.implicitHeight
                        TextEdit {
                            id: field
                            objectName: "inputField"
                            width: fieldScroll.width
                            height: Math.max(fieldScroll.height, field.implicitHeight)
                            padding: 6
                            leftPadding: padding + 4
                            text: root.controller.text
                            color: AppTheme.txtPrimary
                            selectionColor: field.palette.highlight
                            selectedTextColor: field.palette.highlightedText
                            font: AppTheme.font(16)
                            wrapMode: TextEdit.Wrap
                            selectByMouse: true
                            activeFocusOnTab: true
                            enabled: root.controller.enabled
                            focus: root.autofocus
                            Accessible.role: Accessible.EditableText
                            Accessible.description: root.hintText
                            // Keeps the caret inside the visible rows as it moves or the text grows.
                            onCursorRectangleChanged: {
                                const top = field.cursorRectangle.y - field.topPadding
                                const bottom = field.cursorRectangle.y + field.cursorRectangle.height + field.bottomPadding
                                if (top < fieldScroll.contentY)
                                    fieldScroll.contentY = Math.max(0, top)
                                else if (bottom > fieldScroll.contentY + fieldScroll.height)
                                    fieldScroll.contentY = bottom - fieldScroll.height
                            }
                            Text {
                                id: hint
                                objectName: "inputFieldHint"
                                x: field.leftPadding
                                y: field.topPadding
                                width: field.width - (field.leftPadding + field.rightPadding)
                                height: field.height - (field.topPadding + field.bottomPadding)
                                text: root.hintText
                                font: field.font
                                color: AppTheme.txtTertiary
                                verticalAlignment: field.verticalAlignment
                                visible: !field.length && !field.preeditText
                                         && (!field.activeFocus || field.horizontalAlignment !== Qt.AlignHCenter)
                                elide: Text.ElideRight
                                renderType: field.renderType
                            }
                            onTextChanged: if (text !== root.controller.text) root.controller.text = text
                            onCursorPositionChanged: root.controller.setSelection(cursorPosition, selectionStart, selectionEnd)
                            onSelectionStartChanged: root.controller.setSelection(cursorPosition, selectionStart, selectionEnd)
                            onSelectionEndChanged: root.controller.setSelection(cursorPosition, selectionStart, selectionEnd)
                            Keys.onPressed: event => {
                                event.accepted = root.controller.handleKey(event.key, event.modifiers, event.isAutoRepeat)
                            }
                            Connections {
                                target: root.controller
                                function onCaretRequested(position) { field.cursorPosition = position }
                            }
                        }
                    }
                }
                // The scroll bar, made the first time the text outgrows the field.
                ShownPart {
                    id: fieldBar
                    width: parent.width
                    visible: fieldClip.visible
                    wanted: field.implicitHeight > fieldArea.tallest
                    part: ThinScrollBar {
                        objectName: "inputFieldScrollBar"
                        x: fieldBar.width - width
                        y: field.topPadding
                        height: fieldClip.height
                        Component.onCompleted: fieldScroll.T.ScrollBar.vertical = this
                    }
                }
            }

            Item {
                width: parent.width
                height: 36
                Icon {
                    id: attachButton
                    objectName: "attachButton"
                    visible: root.showAttachButton
                    anchors.verticalCenter: parent.verticalCenter
                    name: "paperclip"
                    size: 20
                    rotation: -45
                    color: root.controller.enabled ? AppTheme.txtSecondary : AppTheme.bdrMedium
                    T.ToolTip.visible: attachHover.hovered
                    T.ToolTip.text: root.hasLibraryPicker ? "Attach a document" : "Upload a new file"
                    HoverHandler { id: attachHover }
                    TapHandler {
                        enabled: root.controller.enabled
                        onTapped: {
                            if (root.hasLibraryPicker) {
                                if (!attachButton.menu) attachButton.menu = attachButton.makeMenu()
                                attachButton.menu.show()
                            } else if (root.controller.mayAttach()) {
                                root.attachRequested()
                            }
                        }
                    }
                    // With the library picker: a new upload or a document of the library
                    // (ComposerAttachMenu), made at the first tap and kept (most composers never
                    // open it). The popup's own parent is the window's overlay, so the button is
                    // named. Untyped: its type is not the bar's.
                    property var menu: null
                    function makeMenu(): var {
                        return Qt.createComponent("ComposerAttachMenu.qml").createObject(attachButton, { anchorItem: attachButton, bar: root })
                    }
                }
                Rectangle {
                    id: sendButton
                    objectName: "sendButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 32
                    width: Math.max(32, sendIcon.width + 28)
                    radius: 16
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: root.controller.sendAccent ? AppTheme.schemePrimary : AppTheme.neutralGreyLight }
                        GradientStop { position: 1; color: root.controller.sendAccent ? AppTheme.schemeSecondary : AppTheme.neutralGrey }
                    }
                    T.ToolTip.visible: sendHover.hovered && root.controller.sendTooltip !== ""
                    T.ToolTip.text: root.controller.sendTooltip
                    HoverHandler { id: sendHover }
                    Icon {
                        id: sendIcon
                        objectName: "sendIcon"
                        anchors.centerIn: parent
                        visible: root.controller.sendContent !== InputBarController.Loading && root.controller.sendContent !== InputBarController.Uploading
                                 && root.controller.sendContent !== InputBarController.DictationBusy
                        size: 16
                        color: AppTheme.onAccent
                        name: root.controller.sendIcon
                    }
                    // The spinner in place of the icon, made while it turns.
                    ShownPart {
                        anchors.centerIn: parent
                        wanted: !sendIcon.visible
                        visible: !sendIcon.visible
                        part: CircularLoader {
                            anchors.centerIn: parent
                        }
                    }
                    TapHandler { onTapped: root.controller.pressSend() }
                }
            }
        }
    }
}
