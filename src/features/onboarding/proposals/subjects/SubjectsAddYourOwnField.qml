import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The one-line "Add your own" field: Enter and "Add" both add its text.
RowLayout {
    id: root
    property string text
    signal edited(string text)
    signal added()

    spacing: 8
    ElegantTextField {
        objectName: "addYourOwnField"
        Layout.fillWidth: true
        hint: "Add your own"
        text: root.text
        onTextEdited: value => root.edited(value)
        onFieldSubmitted: root.added()
    }
    TextActionButton {
        objectName: "addYourOwnButton"
        iconName: "plus"
        text: "Add"
        onClicked: root.added()
    }
}
