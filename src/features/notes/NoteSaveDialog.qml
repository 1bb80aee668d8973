pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The note's details, asked for when it is saved without a title: the title (prefilled), the
// tags as one comma-separated line and the private switch. "Save Note" reports the fields as
// typed (the controller trims and splits them); "Cancel" or a tap outside reports nothing.
// A plain dialog: it does not hide the floating composer.
ElegantDialogBase {
    id: root
    objectName: "noteSaveDialog"
    counted: false
    signal saved(string title, string tagsText, bool isPrivate)
    signal cancelled()

    function ask(title, tagsText, isPrivate) {
        titleField.text = title
        tagsField.text = tagsText
        privateSwitch.value = isPrivate
        root.open()
    }

    onOpened: titleField.editor.forceActiveFocus()
    onFinished: result => {
        if (result === true) root.saved(titleField.text, tagsField.text, privateSwitch.value)
        else root.cancelled()
    }

    ElegantDialogTitle { text: qsTr("Note Details") }
    ElegantTextField {
        id: titleField
        objectName: "noteTitleField"
        Layout.fillWidth: true
        Layout.topMargin: 16
        label: qsTr("Title")
        hint: qsTr("Enter note title")
    }
    ElegantTextField {
        id: tagsField
        objectName: "noteTagsField"
        Layout.fillWidth: true
        Layout.topMargin: 12
        label: qsTr("Tags (comma separated)")
        hint: qsTr("work, ideas, important")
    }
    ElegantSwitch {
        id: privateSwitch
        objectName: "notePrivateSwitch"
        Layout.fillWidth: true
        Layout.topMargin: 12
        label: qsTr("Private note")
        onToggled: v => privateSwitch.value = v
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "noteSaveCancel"
            text: qsTr("Cancel")
            onClicked: root.finish(false)
        }
        PrimaryButton {
            objectName: "noteSaveConfirm"
            text: qsTr("Save Note")
            onClicked: root.finish(true)
        }
    }
}
