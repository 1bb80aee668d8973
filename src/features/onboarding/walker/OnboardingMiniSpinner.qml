import QtQuick
import Morvane
import Morvane.Onboarding

// The busy mark inside the onboarding question card's primary buttons: an 18 px spinner with a
// 2 px stroke in near-white at 85 %.
CircularLoader {
    objectName: "onboardingMiniSpinner"
    size: 18
    strokeWidth: 2
    color: AppTheme.withOpacity(AppTheme.schemeOnPrimary, 0.85)
}
