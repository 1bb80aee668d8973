pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// A developer page that runs the interview of any step and substep (from the query).
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property OnboardingQAPageController controller

    PageTopBar {
        id: bar
        width: parent.width
        title: "Onboarding Q&A — Dev Preview"
        showBack: true
    }
    Flickable {
        id: scroller
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ThinScrollBar {}

        Column {
            id: column
            y: 24
            width: Math.min(scroller.width - 32, 640)
            x: (scroller.width - width) / 2
            spacing: 16
            Text {
                objectName: "qaTestingLine"
                width: parent.width
                text: root.controller.testingLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtSecondary
            }
            OnboardingQACard {
                width: parent.width
                controller: root.controller.card
            }
            Text {
                width: parent.width
                text: "Cold-start: 10-30s while preflight research runs (orchestrate + extraction). Later turns: ~2s."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtTertiary
            }
        }
    }
}
