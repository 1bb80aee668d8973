import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The active goal in one row: the watch mark for a watch goal, its name (one line, semibold),
// its status chip and, unless the goal is ratified or skipped, "Skip for now".
RowLayout {
    id: root
    objectName: "activeGoalLabel"
    property string name
    property bool vigilance: false
    property int mark: OnboardingStrategizeController.ReadyToPlan
    property string statusLabel
    property bool canSkip: false
    signal skipClicked()

    spacing: 8
    Icon {
        visible: root.vigilance
        Layout.rightMargin: -4
        name: "eye"
        size: 14
        color: AppTheme.accent
    }
    Text {
        objectName: "activeGoalName"
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        elide: Text.ElideRight
        maximumLineCount: 1
        text: root.name
        textFormat: Text.PlainText
        font: AppTheme.font(14, 600, 0)
        color: AppTheme.txtPrimary
    }
    ElegantToneChip {
        objectName: "activeGoalChip"
        label: root.statusLabel
        tone: root.mark === OnboardingStrategizeController.LockedIn ? ElegantTone.Success
            : root.mark === OnboardingStrategizeController.SkippedGoal ? ElegantTone.Warning
            : root.mark === OnboardingStrategizeController.PlanningGoal ? ElegantTone.Info : ElegantTone.Neutral
    }
    Item { Layout.fillWidth: true }
    TextActionButton {
        objectName: "skipForNow"
        visible: root.canSkip
        text: "Skip for now"
        font: AppTheme.font(12, 500, 0)
        horizontalPadding: 8
        verticalPadding: 4
        onClicked: root.skipClicked()
    }
}
