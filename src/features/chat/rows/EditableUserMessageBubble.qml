pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat

// The user's sent message with its action row (copy, edit when allowed, the time), shown
// while the pointer is over the message, and the in-place editor that cuts the conversation
// at this message and sends the new text as a fresh turn.
Item {
    id: root
    objectName: "editableUserMessage"
    property QtObject chat
    property string messageId
    property string text
    property string timeLabel
    property bool canEdit: false
    // The editor's state, made for this message by the root's row parts.
    readonly property MessageEditState editState: ChatRowParts.editState(root)
    readonly property bool hovering: hover.hovered

    implicitHeight: root.editState.editing ? editor.height : readColumn.height

    Binding { target: root.editState; property: "chat"; value: root.chat }
    Binding { target: root.editState; property: "messageId"; value: root.messageId }
    Binding { target: root.editState; property: "content"; value: root.text }
    Connections {
        target: root.editState
        function onFocusRequested() { focusTimer.restart() }
    }
    // The field takes the focus once it is shown.
    Timer {
        id: focusTimer
        interval: 0
        onTriggered: field.forceActiveFocus()
    }

    HoverHandler { id: hover }

    Column {
        id: readColumn
        width: parent.width
        visible: !root.editState.editing
        spacing: 4
        UserMessageBubble {
            width: parent.width
            text: root.text
            canEdit: root.canEdit
            timeLabel: root.timeLabel
            showsTime: false
        }
        // Keeps its space while hidden, so nothing moves when it shows.
        Row {
            id: actions
            objectName: "userMessageActions"
            anchors.right: parent.right
            anchors.rightMargin: 4
            spacing: 0
            opacity: root.hovering ? 1 : 0
            enabled: root.hovering
            Behavior on opacity { NumberAnimation { duration: 120 } }
            MessageActionButton {
                id: copyButton
                objectName: "userCopyButton"
                visible: root.text.trim() !== ""
                // The tick, made for this button by the root's row parts.
                readonly property CopyFeedback copy: ChatRowParts.copyFeedback(copyButton)
                iconName: copyButton.copy.copied ? "check" : "copy"
                iconColor: copyButton.copy.copied ? AppTheme.schemePrimary : AppTheme.txtSecondary
                tooltip: copyButton.copy.copied ? qsTr("Copied") : qsTr("Copy message")
                onClicked: copyButton.copy.copy(root.text)
            }
            Item {
                width: 2
                height: 1
                visible: root.canEdit
            }
            MessageActionButton {
                objectName: "editMessageButton"
                visible: root.canEdit
                iconName: "pencil"
                tooltip: qsTr("Edit")
                onClicked: root.editState.startEdit()
            }
            Item {
                width: 6
                height: 1
            }
            Text {
                objectName: "userTimeLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.timeLabel
                textFormat: Text.PlainText
                font: AppTheme.font(12, 400)
                color: AppTheme.txtTertiary
            }
        }
    }

    BoxShadow {
        visible: root.editState.editing
        x: editor.x
        y: editor.y
        width: editor.width
        height: editor.height
        radius: 16
        shadows: [{ color: AppTheme.faintShadow, x: 0, y: 2, blur: 6, spread: 0 }]
    }
    Rectangle {
        id: editor
        objectName: "messageEditor"
        visible: root.editState.editing
        anchors.right: parent.right
        width: Math.max(220, Math.min(480, root.width))
        height: editColumn.implicitHeight + 24
        radius: 16
        color: AppTheme.chatBubbleUser
        border.width: 0.5
        border.color: Qt.rgba(AppTheme.warmBorderSubtleClr.r, AppTheme.warmBorderSubtleClr.g, AppTheme.warmBorderSubtleClr.b, 0.5)
        Column {
            id: editColumn
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 12
            ScrollView {
                width: parent.width
                height: Math.min(field.implicitHeight, field.font.pixelSize * 1.5 * 6 + 4)
                TextArea {
                    id: field
                    objectName: "messageEditorField"
                    text: root.editState.draft
                    onTextChanged: if (text !== root.editState.draft) root.editState.draft = text
                    enabled: !root.editState.submitting
                    wrapMode: TextArea.Wrap
                    textFormat: TextEdit.PlainText
                    font: AppTheme.font(16)
                    color: AppTheme.warmTextNearBlackClr
                    padding: 0
                    background: null
                    Keys.onPressed: event => {
                        if (root.editState.handleKey(event.key, event.modifiers)) event.accepted = true
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                TextActionButton {
                    objectName: "messageEditorCancel"
                    text: qsTr("Cancel")
                    font: AppTheme.font(14)
                    enabled: !root.editState.submitting
                    onClicked: root.editState.cancelEdit()
                }
                PrimaryButton {
                    objectName: "messageEditorSend"
                    text: qsTr("Send")
                    topBar: true
                    enabled: !root.editState.submitting
                    onClicked: root.editState.submit()
                }
            }
        }
    }
}
