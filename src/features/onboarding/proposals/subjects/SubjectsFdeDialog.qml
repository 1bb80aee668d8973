import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// Asks which tool the team should set up for a subject. `finished` gives the field's text for
// "Confirm", false for "Not now" and undefined for a tap outside. Each opening starts with an
// empty field.
ElegantDialogBase {
    id: root
    property string label
    onAboutToShow: tool.text = ""

    ElegantDialogTitle {
        objectName: "fdeTitle"
        text: "Which tool do you use for " + root.label + "?"
    }
    ElegantDialogBody {
        Layout.topMargin: 12
        text: "Our team will reach out and get it set up for you."
    }
    ElegantTextField {
        id: tool
        objectName: "fdeToolField"
        Layout.fillWidth: true
        Layout.topMargin: 16
        hint: "Tool name (optional)"
        autofocus: true
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 12
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "fdeNotNow"
            text: "Not now"
            onClicked: root.finish(false)
        }
        PrimaryButton {
            objectName: "fdeConfirm"
            text: "Confirm"
            onClicked: root.finish(tool.text)
        }
    }
}
