import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The form for a date of the user's own, in a bordered panel: the title (focused when the form
// opens), the date and recurrence pickers side by side, the optional note (one to three lines),
// and "Cancel" and "Add" at the end. The fields write every edit back through their signals; the
// recurrence field is the anchor the recurrence menu opens at.
Rectangle {
    id: root
    property string titleText
    property string noteText
    property string dateText
    property bool datePicked: false
    property string recurrenceLabel
    readonly property Item recurrenceAnchor: recurrenceField
    readonly property color accentBorder: AppTheme.accent
    signal titleEdited(string value)
    signal noteEdited(string value)
    signal pickDateClicked()
    signal pickRecurrenceClicked()
    signal cancelClicked()
    signal addClicked()

    function focusTitle() { titleField.forceActiveFocus() }

    implicitHeight: column.implicitHeight + 32
    radius: 8
    color: AppTheme.withOpacity(AppTheme.bgSecondary, 0.5)
    border.width: 1
    border.color: AppTheme.bdrLight

    Column {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 12

        TextField {
            id: titleField
            objectName: "formTitle"
            width: column.width
            placeholderText: "e.g. Store anniversary"
            text: root.titleText
            font: AppTheme.font(14, 400, 0)
            color: AppTheme.txtPrimary
            placeholderTextColor: AppTheme.txtTertiary
            onTextEdited: root.titleEdited(titleField.text)
            background: Rectangle {
                radius: 8
                color: AppTheme.bgCard
                border.width: titleField.activeFocus ? 1.3 : 1
                border.color: titleField.activeFocus ? root.accentBorder : AppTheme.bdrLight
            }
        }
        Row {
            width: column.width
            spacing: 12
            FormPickerField {
                objectName: "formDate"
                width: (column.width - 12) / 2
                text: root.dateText
                placeholder: !root.datePicked
                onClicked: root.pickDateClicked()
            }
            FormPickerField {
                id: recurrenceField
                objectName: "formRecurrence"
                width: (column.width - 12) / 2
                text: root.recurrenceLabel
                chevron: true
                onClicked: root.pickRecurrenceClicked()
            }
        }
        TextArea {
            id: noteField
            objectName: "formNote"
            width: column.width
            readonly property real linePx: noteField.font.pixelSize * 1.3
            implicitHeight: Math.min(Math.max(noteField.contentHeight, noteField.linePx), noteField.linePx * 3)
                            + noteField.topPadding + noteField.bottomPadding
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            placeholderText: "Add a note (optional)"
            text: root.noteText
            font: AppTheme.font(14, 400, 0)
            color: AppTheme.txtPrimary
            placeholderTextColor: AppTheme.txtTertiary
            onTextChanged: if (noteField.text !== root.noteText) root.noteEdited(noteField.text)
            background: Rectangle {
                radius: 8
                color: AppTheme.bgCard
                border.width: noteField.activeFocus ? 1.3 : 1
                border.color: noteField.activeFocus ? root.accentBorder : AppTheme.bdrLight
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            TextActionButton {
                objectName: "formCancel"
                text: "Cancel"
                onClicked: root.cancelClicked()
            }
            TextActionButton {
                objectName: "formAdd"
                text: "Add"
                textColor: AppTheme.accent
                onClicked: root.addClicked()
            }
        }
    }
}
