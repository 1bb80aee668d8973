pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The onboarding text form, top to bottom: the label, a bordered field (one line, or `lines`
// lines with wrapping), the note in small muted type, the extra content, and a right-aligned
// primary button with a spinner while busy. The button is enabled when the trimmed text is not
// empty, the form is not busy and submit is allowed; it reports the trimmed text through
// submitted(). The form follows its text only through `hasText`, which changes when the text
// turns empty or non-empty.
Column {
    id: root
    property string label
    property string hint
    property string note
    property int lines: 1
    property bool busy: false
    property string submitLabel: "Continue"
    property string initialText
    property bool submitAllowed: true
    default property alias extra: extraSlot.data
    // The form's text state, kept by the controller of the page that shows the form.
    required property OnboardingInputFieldModel field
    readonly property bool hasText: root.field.hasText

    signal submitted(string text)

    spacing: 8

    // A form made afresh starts from its initial text.
    Binding {
        target: root.field
        property: "text"
        value: root.initialText
        restoreMode: Binding.RestoreNone
    }

    Text {
        width: root.width
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14, 500, 0)
        color: AppTheme.txtPrimary
        visible: root.label.length > 0
    }
    Rectangle {
        width: root.width
        height: root.lines > 1 ? Math.max(root.lines * 22 + 20, area.implicitHeight + 4) : 44
        radius: 8
        color: AppTheme.bgCard
        border.width: 1
        border.color: (area.activeFocus || single.activeFocus) ? AppTheme.accent : AppTheme.bdrLight
        TextArea {
            id: area
            objectName: "inputFieldArea"
            visible: root.lines > 1
            anchors.fill: parent
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            readOnly: root.busy
            placeholderText: root.hint
            placeholderTextColor: AppTheme.txtTertiary
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
            background: null
            text: root.initialText
            onTextChanged: if (root.lines > 1) root.field.text = text
        }
        TextField {
            id: single
            objectName: "inputFieldLine"
            visible: root.lines <= 1
            anchors.fill: parent
            readOnly: root.busy
            placeholderText: root.hint
            placeholderTextColor: AppTheme.txtTertiary
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
            background: null
            text: root.initialText
            onTextChanged: if (root.lines <= 1) root.field.text = text
            onAccepted: if (submit.enabled) root.submitted(root.field.trimmed())
        }
    }
    Text {
        width: root.width
        visible: root.note.length > 0
        text: root.note
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.txtSecondary
    }
    Column {
        id: extraSlot
        width: root.width
    }
    Item {
        width: root.width
        height: submit.height
        PrimaryButton {
            id: submit
            objectName: "inputFieldSubmit"
            anchors.right: parent.right
            width: Math.max(implicitWidth, 120)
            text: root.busy ? "" : root.submitLabel
            enabled: root.field.hasText && !root.busy && root.submitAllowed
            onClicked: root.submitted(root.field.trimmed())
            CircularLoader {
                anchors.centerIn: parent
                visible: root.busy
                size: 20
                strokeWidth: 2
                color: AppTheme.onAccent
            }
        }
    }
}
