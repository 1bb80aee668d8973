import QtQuick
import Morvane
import Morvane.Onboarding

// The footer's line for its state, then "Continue", or a spinner with "Saving..." while the
// commit runs (before and after a time-out alike).
Column {
    id: root
    property int footer: OnboardingGoalsController.NeedPick
    property string footerText
    property bool canContinue: false
    signal continueClicked()

    readonly property bool committing: root.footer === OnboardingGoalsController.Committing
                                       || root.footer === OnboardingGoalsController.Slow
    spacing: 8
    Text {
        objectName: "goalsFooterText"
        anchors.right: parent.right
        visible: root.footerText.length > 0
        text: root.footerText
        textFormat: Text.PlainText
        font: AppTheme.bodySmall
        color: AppTheme.txtTertiary
    }
    PrimaryButton {
        objectName: "goalsContinue"
        anchors.right: parent.right
        enabled: root.canContinue && !root.committing
        borderRadius: 8
        text: root.committing ? "" : "Continue"
        width: root.committing ? saving.implicitWidth + 48 : implicitWidth
        onClicked: root.continueClicked()
        Row {
            id: saving
            anchors.centerIn: parent
            visible: root.committing
            spacing: 8
            CircularLoader {
                objectName: "goalsSavingSpinner"
                anchors.verticalCenter: parent.verticalCenter
                size: 16
                strokeWidth: 2
                color: AppTheme.white
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Saving..."
                font: AppTheme.labelLarge
                color: AppTheme.white
            }
        }
    }
}
