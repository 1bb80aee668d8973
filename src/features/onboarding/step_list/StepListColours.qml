import QtQuick
import Morvane
import Morvane.Onboarding

// Made by each view that needs it. The theme's colour of each step-list tone (StepListLook.Tone), its pale fill and its light
// border.
QtObject {
    function colour(tone: int): color {
        switch (tone) {
        case StepListLook.Accent: return AppTheme.schemePrimary
        case StepListLook.Success: return AppTheme.successClr
        case StepListLook.Error: return AppTheme.criticalRed
        case StepListLook.Info: return AppTheme.infoBlue
        case StepListLook.Warning: return AppTheme.warningClr
        case StepListLook.Tertiary: return AppTheme.txtTertiary
        default: return AppTheme.txtSecondary
        }
    }
    function fill(tone: int): color {
        if (tone === StepListLook.Secondary || tone === StepListLook.Tertiary) return AppTheme.bgSecondary
        return AppTheme.withOpacity(colour(tone), tone === StepListLook.Accent ? 0.08 : 0.06)
    }
    function border(tone: int): color {
        if (tone === StepListLook.Secondary || tone === StepListLook.Tertiary) return AppTheme.bdrNeutral
        return AppTheme.withOpacity(colour(tone), tone === StepListLook.Accent ? 0.25 : 0.16)
    }
}
