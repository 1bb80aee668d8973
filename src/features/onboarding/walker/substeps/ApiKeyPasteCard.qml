pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// An API key pasted or typed: obscured until revealed, in a monospace one-line field, with the
// reveal and paste buttons beside it, and "Save", which commits the trimmed key. The key stays
// in the field alone.
DecoratedBox {
    id: root
    objectName: "apiKeyPasteCard"
    // Set by the walker page when it loads the card.
    property ApiKeyPasteCardState cardState: null
    property bool revealed: false

    implicitWidth: 560
    implicitHeight: column.implicitHeight + 48

    function paste() {
        if (!root.cardState) return
        const text = root.cardState.pastedText()
        if (text.length === 0) return
        field.text = text
        field.cursorPosition = text.length
    }

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 12

        Text {
            objectName: "apiKeyTitle"
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.title : ""
            textFormat: Text.PlainText
            font: AppTheme.font(17, 600, 0.1)
            color: AppTheme.txtPrimary
        }
        Text {
            visible: text.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.rationale : ""
            textFormat: Text.PlainText
            font: AppTheme.font(13, 400, 0.2)
            color: AppTheme.txtSecondary
        }

        Rectangle {
            width: column.width
            height: 52
            radius: 16
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.bdrLight

            TextField {
                id: field
                objectName: "api-key-field"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 16 - buttons.width - 12
                background: null
                padding: 0
                placeholderText: root.cardState ? root.cardState.placeholder : ""
                placeholderTextColor: AppTheme.txtTertiary
                color: AppTheme.txtPrimary
                font.family: "monospace"
                font.pixelSize: 14
                echoMode: root.revealed ? TextInput.Normal : TextInput.Password
                passwordCharacter: "•"
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                selectByMouse: true
            }
            Row {
                id: buttons
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                ShellIconButton {
                    objectName: "api-key-reveal-toggle"
                    iconName: root.revealed ? "eyeOff" : "eye"
                    tooltip: root.revealed ? "Hide" : "Reveal"
                    onTapped: root.revealed = !root.revealed
                }
                ShellIconButton {
                    objectName: "api-key-paste"
                    iconName: "copy"
                    tooltip: "Paste from clipboard"
                    onTapped: root.paste()
                }
            }
        }

        PrimaryButton {
            objectName: "apiKeySave"
            anchors.right: parent.right
            height: 44
            borderRadius: 8
            text: "Save"
            enabled: field.text.trim().length > 0
            onClicked: if (root.cardState) root.cardState.save(field.text)
        }
    }
}
