import QtQuick
import Morvane

// "Contact us" in the top bars of the sign-in and onboarding frames: opens the contact page over
// the current one, or, with `customAction`, only reports the press.
ShellIconButton {
    id: root
    objectName: "helpAction"
    property bool customAction: false
    signal triggered()
    iconName: "help"
    iconSize: 22
    tooltip: "Contact us"
    onTapped: {
        if (root.customAction) root.triggered()
        else TopBarNavigation.contact()
    }
}
