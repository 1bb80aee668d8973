import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The one-line field for a goal in plain words: Enter and "Add" (always enabled) both add it.
RowLayout {
    id: root
    property string text
    signal edited(string text)
    signal added()

    spacing: 8
    ElegantTextField {
        objectName: "addGoalField"
        Layout.fillWidth: true
        hint: "Add your own goal in plain words"
        text: root.text
        onTextEdited: value => root.edited(value)
        onFieldSubmitted: root.added()
    }
    TextActionButton {
        objectName: "addGoalButton"
        iconName: "plus"
        text: "Add"
        onClicked: root.added()
    }
}
