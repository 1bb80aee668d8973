import QtQuick
import Morvane
import Morvane.Onboarding

// The onboarding frame's options: skip for now, don't show again, or mark it finished.
ShellIconButton {
    id: root
    objectName: "onboardingSkipAction"
    iconName: "moreVertical"
    tooltip: "Onboarding options"
    enabled: !skip.busy
    onTapped: menu.show()

    OnboardingSkipController {
        id: skip
        objectName: "onboardingSkipController"
    }
    ElegantPopup {
        id: menu
        objectName: "onboardingSkipMenu"
        anchorItem: root
        align: PopupAlign.End
        items: skip.menu
        onSelected: value => skip.choose(value)
    }
}
