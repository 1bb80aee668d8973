pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The step-list onboarding: a top bar with the options menu, then loading, the error with "Try
// Again", or the progress and the card of the step that needs attention (or the all-complete
// panel). The controller follows the server and moves on to the summary.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property OnboardingPageController controller
    Component.onCompleted: root.controller.start()

    PageTopBar {
        id: bar
        width: parent.width
        showBack: false
        trailing: ShellIconButton {
            id: optionsButton
            objectName: "onboardingOptions"
            iconName: "more"
            tooltip: "Onboarding options"
            onTapped: optionsMenu.show()
        }
    }
    ElegantPopup {
        id: optionsMenu
        objectName: "onboardingOptionsMenu"
        anchorItem: optionsButton
        align: PopupAlign.End
        items: [{ value: "skip_now", label: "Skip for now", icon: "skipForward" },
                { value: "dont_show", label: "Don't show again", icon: "eyeOff" }]
        onSelected: value => root.controller.chooseOption(value)
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Item {
            objectName: "onboardingLoading"
            visible: root.controller.view === OnboardingPageController.Loading
            anchors.fill: parent
            OnboardingSkeleton { anchors.fill: parent }
            Row {
                y: 20
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                CircularLoader { size: 16; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: "Loading onboarding…"
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        Column {
            objectName: "onboardingError"
            visible: root.controller.view === OnboardingPageController.Error
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 480)
            spacing: 12
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
                radius: 32
                color: AppTheme.errorBg
                Icon { anchors.centerIn: parent; name: "circleAlert"; size: 30; color: AppTheme.criticalRed }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Something went wrong"
                textFormat: Text.PlainText
                font: AppTheme.font(20, 600, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "onboardingErrorText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.controller.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            PrimaryButton {
                objectName: "onboardingTryAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Try Again"
                iconName: "refresh"
                onClicked: root.controller.tryAgain()
            }
        }

        Flickable {
            id: scroller
            objectName: "onboardingContent"
            visible: root.controller.view === OnboardingPageController.Content
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 24
                width: Math.min(scroller.width - 32, 640)
                x: (scroller.width - width) / 2
                spacing: 24

                OnboardingProgress {
                    visible: root.controller.hasProgress
                    width: parent.width
                    percentText: root.controller.percentText
                    fraction: root.controller.barFraction
                    chips: root.controller.chips
                }
                OnboardingStepCard {
                    visible: root.controller.hasCard
                    width: parent.width
                    card: root.controller.card
                    field: root.controller.stepField
                    busy: root.controller.busy
                    submitAllowed: root.controller.submitAllowed
                    twitterPicked: root.controller.twitterPicked
                    linkedinPicked: root.controller.linkedinPicked
                    onSubmitted: text => root.controller.submit(text)
                    onSkipClicked: root.controller.skip()
                    onRetryClicked: root.controller.retry()
                    onPlatformToggled: platform => root.controller.togglePlatform(platform)
                    onLinkedinNameEdited: text => root.controller.setLinkedinUsername(text)
                }
                Column {
                    objectName: "onboardingAllComplete"
                    visible: root.controller.allComplete
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 64
                        height: 64
                        radius: 32
                        color: AppTheme.successBg
                        Icon { anchors.centerIn: parent; name: "check"; size: 30; color: AppTheme.successClr }
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "All steps complete!"
                        textFormat: Text.PlainText
                        font: AppTheme.font(20, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Taking you to your dashboard..."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }
}
