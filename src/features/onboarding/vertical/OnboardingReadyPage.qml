pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The vertical flow's hand-off: to the walker's background setup for an individual politician,
// to the stub landing for everyone else.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property OnboardingReadyController controller

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: true
        showSkip: true
        backAction: () => root.controller.back()

        Flickable {
            id: scroller
            objectName: "readyScroll"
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

                Text {
                    objectName: "readyTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.title
                    textFormat: Text.PlainText
                    font: AppTheme.font(30, 700, 0)
                    lineHeight: 1.2
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 12 }
                Text {
                    objectName: "readyBody"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.body
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 400, 0.1)
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 32 }
                PrimaryButton {
                    objectName: "readyButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 44
                    borderRadius: 8
                    text: root.controller.buttonLabel
                    enabled: !root.controller.starting
                    onClicked: root.controller.start()
                }
            }
        }
    }
}
