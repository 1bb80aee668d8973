import QtQuick
import Morvane
import Morvane.Onboarding

// The onboarding frame's options: skip for now, don't show again, or mark it finished.
ShellIconButton {
    id: root
    objectName: "onboardingSkipAction"
    iconName: "moreVertical"
    tooltip: "Onboarding options"
    // Made by the page's controller; the frame hands it in.
    required property OnboardingSkipController skip
    enabled: !root.skip.busy
    onTapped: menu.show()

    ElegantPopup {
        id: menu
        objectName: "onboardingSkipMenu"
        anchorItem: root
        align: PopupAlign.End
        items: root.skip.menu
        onSelected: value => root.skip.choose(value)
    }
}
