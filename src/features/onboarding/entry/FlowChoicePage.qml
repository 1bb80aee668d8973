pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The choice between the new (portfolio) onboarding and the existing one, in the onboarding
// frame without a back arrow.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property FlowChoiceController controller

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        showSkip: true

        Flickable {
            id: scroller
            objectName: "flowChoiceScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, column.implicitHeight + 48)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: column
                width: Math.min(scroller.width - 48, 520)
                x: (scroller.width - width) / 2
                y: Math.max(24, (scroller.height - column.implicitHeight) / 2)
                spacing: 0

                Text {
                    objectName: "flowChoiceHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Welcome back"
                    textFormat: Text.PlainText
                    font: AppTheme.font(30, 700, 0)
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 12 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "We're prototyping a new onboarding flow on this build. Pick which one you'd like to try."
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 400, 0.1)
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 32 }
                ChoiceCard {
                    objectName: "tryNewFlow"
                    width: parent.width
                    title: "Try the new flow"
                    description: "Walk through the new portfolio-based onboarding"
                    icon: "sparkles"
                    accent: AppTheme.portfolioAccent
                    layout: ChoiceCardLayout.Horizontal
                    onTapped: root.controller.tryNewFlow()
                }
                Item { width: 1; height: 12 }
                ChoiceCard {
                    objectName: "useExistingFlow"
                    width: parent.width
                    title: "Use the existing flow"
                    description: "Continue with the current onboarding as it is today"
                    icon: "history"
                    accent: AppTheme.txtSecondary
                    layout: ChoiceCardLayout.Horizontal
                    onTapped: root.controller.useExistingFlow()
                }
            }
        }
    }
}
