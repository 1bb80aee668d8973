pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The interview page: in the onboarding frame with its back arrow and options, the heading, the
// question card of the route's step and substep, and "Continue to your workspace" once the card
// says the interview is done. Back and on both lead where the route said to return, when it did.
RoutedPage {
    id: root

    required property OnboardingQAPageController controller

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: true
        showSkip: true
        backAction: () => root.controller.goBack()

        Flickable {
            id: scroller
            objectName: "qaPageScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: column
                y: 32
                width: Math.min(scroller.width - 32, 640)
                x: (scroller.width - width) / 2
                spacing: 0

                Text {
                    width: parent.width
                    text: "Let's learn about your background"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(26, 700, 0)
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 8 }
                Text {
                    width: parent.width
                    text: "We've done some research already. Confirm or tell us more."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyLarge
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 24 }
                OnboardingQACard {
                    width: parent.width
                    controller: root.controller.card
                    onDone: root.controller.markDone()
                }
                Item { width: 1; height: 24 }
                PrimaryButton {
                    objectName: "qaContinueToWorkspace"
                    visible: root.controller.done
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Continue to your workspace"
                    onClicked: root.controller.goOn()
                }
            }
        }
    }
}
