pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// The narrow layout's menu of a piece: "Try again" (enabled only with a retry) and "Skip for
// now", in a popup anchored at the button and aligned to its end.
Item {
    id: root
    objectName: "pieceKebab"
    property bool retryAllowed: true
    readonly property alias menu: popup
    signal retryRequested()
    signal skipRequested()

    implicitWidth: 36
    implicitHeight: 36

    TextActionButton {
        id: button
        objectName: "pieceKebabButton"
        anchors.fill: parent
        horizontalPadding: 8
        iconName: "moreVertical"
        textColor: AppTheme.txtSecondary
        onClicked: popup.show()
    }
    ElegantPopup {
        id: popup
        objectName: "pieceKebabMenu"
        anchorItem: button
        align: PopupAlign.End
        items: [
            { value: "retry", label: "Try again", icon: "rotateCcw", enabled: root.retryAllowed },
            { value: "skip", label: "Skip for now", icon: "skipForward", enabled: true }
        ]
        onSelected: value => {
            if (value === "retry" && root.retryAllowed) root.retryRequested()
            else if (value === "skip") root.skipRequested()
        }
    }
}
