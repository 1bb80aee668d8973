pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat
import Morvane.Composer

// The narrow-window input bar: a panel across the bottom with the optional mode toggle, the
// staged attachments, the input row (attach, field or dictation meter, round send button) and
// the disclaimer. Only the send button sends. All rules live in the controller.
Rectangle {
    id: root
    // Made by the bar's host in C++, which keeps it (its text and files outlive the bar).
    required property HomeStyleInputBarController controller
    property string hintText
    property bool showAttachButton: true
    property bool showDisclaimer: false
    property string disclaimerText
    // The composer's mode toggle at the top of the bar.
    property bool showModeToggle: false
    property int mode: 1
    signal modeChosen(int mode)
    property bool autofocus: false
    // The attach sources; each is asked for only while fewer than ten files are staged.
    signal galleryRequested()
    signal cameraRequested()
    signal documentRequested()

    // The host moves the focus into the field and out of it.
    function focusField() { field.forceActiveFocus() }
    function releaseField() { field.focus = false }

    implicitHeight: content.implicitHeight + 32
    color: AppTheme.bgCard
    radius: 24

    // Square bottom corners under the rounded panel.
    Rectangle {
        id: topLeftRadiusHack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 24
        color: AppTheme.bgCard
    }

    Column {
        id: content
        x: 20
        y: 8
        width: root.width - 40
        spacing: 0

        Item {
            visible: root.showModeToggle
            width: parent.width
            height: visible ? innerToggle.implicitHeight + 8 : 0
            ComposerModeToggle {
                id: innerToggle
                anchors.horizontalCenter: parent.horizontalCenter
                mode: root.mode
                onModeChosen: mode => root.modeChosen(mode)
            }
        }

        ListView {
            objectName: "attachmentStrip"
            visible: count > 0
            width: parent.width
            height: visible ? 88 : 0
            orientation: ListView.Horizontal
            spacing: 8
            model: root.controller.attachments
            delegate: Item {
                id: tile
                required property var modelData
                width: 76
                height: 76
                Rectangle {
                    y: 4
                    width: 72
                    height: 72
                    radius: 8
                    clip: true
                    color: AppTheme.bgSecondary
                    border.width: 1
                    border.color: tile.modelData.status === AttachmentTile.Error ? AppTheme.attachmentErrorBorder : AppTheme.bdrLight
                    Image {
                        id: picture
                        anchors.fill: parent
                        visible: tile.modelData.fileType === AttachmentTile.Image && status === Image.Ready
                        source: tile.modelData.fileType === AttachmentTile.Image ? tile.modelData.imageUrl : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    Column {
                        anchors.centerIn: parent
                        visible: !picture.visible
                        spacing: 4
                        Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            size: 28
                            name: tile.modelData.fileType === AttachmentTile.Image ? "image"
                                : tile.modelData.fileType === AttachmentTile.Video ? "video"
                                : tile.modelData.fileType === AttachmentTile.Audio ? "music" : "file"
                            color: tile.modelData.fileType === AttachmentTile.Image ? AppTheme.fileImageClr
                                 : tile.modelData.fileType === AttachmentTile.Video ? AppTheme.fileVideoClr
                                 : tile.modelData.fileType === AttachmentTile.Audio ? AppTheme.fileAudioClr : AppTheme.neutralGrey
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tile.modelData.extension
                            textFormat: Text.PlainText
                            font: AppTheme.font(9, 600)
                            color: AppTheme.txtSecondary
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: tile.modelData.status === AttachmentTile.Uploading
                        color: AppTheme.withOpacity(AppTheme.black, 0.5)
                        CircularLoader { anchors.centerIn: parent; size: 24; color: AppTheme.white }
                    }
                    Rectangle {
                        visible: tile.modelData.status === AttachmentTile.Error
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
                        height: 14
                        radius: 3
                        color: AppTheme.schemeError
                        Text {
                            anchors.centerIn: parent
                            text: "Failed"
                            color: AppTheme.white
                            font: AppTheme.font(9, 600)
                        }
                    }
                }
                Rectangle {
                    objectName: "removeAttachment"
                    x: 72 - 16
                    y: 0
                    width: 20
                    height: 20
                    radius: 10
                    color: AppTheme.txtPrimary
                    Icon { anchors.centerIn: parent; name: "close"; size: 12; color: AppTheme.white }
                    TapHandler { onTapped: root.controller.removeAttachment(tile.modelData.id) }
                }
            }
        }

        Row {
            width: parent.width
            spacing: 8
            Icon {
                objectName: "attachButton"
                visible: root.showAttachButton
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 11
                name: "paperclip"
                size: 22
                rotation: -45
                color: root.controller.enabled ? AppTheme.txtTertiary : AppTheme.bdrMedium
                TapHandler {
                    enabled: root.controller.enabled
                    onTapped: attachSheet.open()
                }
            }
            Item {
                width: parent.width - 44 - (root.showAttachButton ? 30 : 0) - 8
                height: root.controller.showWaveform ? 44 : Math.max(44, Math.min(120, field.implicitHeight))
                VoiceDictationWaveform {
                    objectName: "dictationWaveform"
                    service: root.controller.dictationService
                    visible: root.controller.showWaveform
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 24
                }
                ScrollView {
                    anchors.fill: parent
                    visible: !root.controller.showWaveform
                    TextArea {
                        id: field
                        objectName: "inputField"
                        text: root.controller.text
                        placeholderText: root.hintText
                        placeholderTextColor: AppTheme.txtTertiary
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(16)
                        wrapMode: TextEdit.Wrap
                        enabled: root.controller.enabled
                        focus: root.autofocus
                        background: null
                        onTextChanged: if (text !== root.controller.text) root.controller.text = text
                        onCursorPositionChanged: root.controller.setSelection(cursorPosition, selectionStart, selectionEnd)
                        Keys.onPressed: event => {
                            event.accepted = root.controller.handleKey(event.key, event.modifiers, event.isAutoRepeat)
                        }
                        TapHandler {
                            acceptedButtons: Qt.RightButton
                            onTapped: contextMenu.popup()
                        }
                        Menu {
                            id: contextMenu
                            MenuItem { text: "Copy"; enabled: field.selectedText !== ""; onTriggered: field.copy() }
                            MenuItem { text: "Paste"; onTriggered: root.controller.paste() }
                            MenuItem { text: "Select all"; onTriggered: field.selectAll() }
                            MenuItem { objectName: "pasteImageItem"; text: "Paste image"; onTriggered: root.controller.pasteImage() }
                        }
                        Connections {
                            target: root.controller
                            function onCaretRequested(position) { field.cursorPosition = position }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "sendButton"
                anchors.bottom: parent.bottom
                width: 44
                height: 44
                radius: 22
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: root.controller.sendAccent ? AppTheme.schemePrimary : AppTheme.neutralGreyLight }
                    GradientStop { position: 1; color: root.controller.sendAccent ? AppTheme.schemeSecondary : AppTheme.neutralGrey }
                }
                Icon {
                    id: sendIcon
                    anchors.centerIn: parent
                    visible: root.controller.sendContent !== InputBarController.Loading && root.controller.sendContent !== InputBarController.Uploading
                                 && root.controller.sendContent !== InputBarController.DictationBusy
                    size: 20
                    color: AppTheme.onAccent
                    name: root.controller.sendIcon
                }
                CircularLoader {
                    anchors.centerIn: parent
                    visible: !sendIcon.visible
                    size: root.controller.sendContent === InputBarController.Loading ? 20 : 18
                    color: AppTheme.white
                }
                TapHandler { onTapped: root.controller.pressSend() }
            }
        }

        Text {
            visible: root.showDisclaimer
            width: parent.width
            topPadding: 6
            text: root.disclaimerText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: AppTheme.font(11)
            color: AppTheme.txtTertiary
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }

    Popup {
        id: attachSheet
        objectName: "attachSheet"
        parent: Overlay.overlay
        modal: true
        width: parent ? parent.width : 360
        y: parent ? parent.height - height : 0
        padding: 20
        background: Rectangle { color: AppTheme.bgCard; radius: 24 }
        contentItem: Column {
            spacing: 12
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 4; radius: 2; color: AppTheme.bdrMedium }
            Text { text: root.controller.appName; textFormat: Text.PlainText; font: AppTheme.font(20, 600); color: AppTheme.txtPrimary }
            Text { text: "All Photos"; font: AppTheme.font(16); color: AppTheme.lavender }
            Repeater {
                model: [
                    { title: "Choose from library", subtitle: "Select photos or videos", icon: "images", source: "gallery" },
                    { title: "Take photo", subtitle: "Capture a new photo", icon: "camera", source: "camera" },
                    { title: "Choose document", subtitle: "PDF, Word, Excel, etc.", icon: "fileText", source: "document" }
                ]
                delegate: Row {
                    id: option
                    required property var modelData
                    spacing: 12
                    Rectangle {
                        width: 48; height: 48; radius: 8
                        color: AppTheme.bgSecondary
                        Icon { anchors.centerIn: parent; name: option.modelData.icon; size: 24 }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        Text { text: option.modelData.title; font: AppTheme.font(17, 500); color: AppTheme.txtPrimary }
                        Text { text: option.modelData.subtitle; font: AppTheme.font(14); color: AppTheme.txtSecondary }
                    }
                    TapHandler {
                        onTapped: {
                            attachSheet.close()
                            if (!root.controller.mayAttach()) return
                            if (option.modelData.source === "gallery") root.galleryRequested()
                            else if (option.modelData.source === "camera") root.cameraRequested()
                            else root.documentRequested()
                        }
                    }
                }
            }
        }
    }
}
