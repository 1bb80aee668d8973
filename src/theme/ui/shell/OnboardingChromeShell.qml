pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The onboarding frame: a top row with the back control (while `showBack`), the progress strip
// and the onboarding options (the window's caption strip behind it drags the window), and below
// it the content, centred, at most 1008 wide with a 24 inset, scrolling vertically.
Item {
    id: root
    property bool showBack: false
    property bool showSkip: true
    // The progress strip in the top row: shown once there is progress to show.
    property bool showProgress: false
    property int progressCompleted: 0
    property int progressTotal: 0
    default property alias content: contentColumn.data
    signal back()

    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
    }

    Item {
        id: topRow
        objectName: "onboardingChromeTop"
        width: parent.width
        height: 56

        ShellIconButton {
            objectName: "onboardingBack"
            visible: root.showBack
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrowLeft"
            tooltip: "Back"
            onTapped: root.back()
        }
        OnboardingProgressStrip {
            visible: root.showProgress
            anchors.centerIn: parent
            width: Math.min(parent.width - 400, 480)
            completed: root.progressCompleted
            total: root.progressTotal
        }
        OnboardingSkipAction {
            visible: root.showSkip
            anchors.right: parent.right
            // The window's caption buttons take the top-right 138 px.
            anchors.rightMargin: 146
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Flickable {
        id: scroller
        objectName: "onboardingContentScroll"
        anchors.top: topRow.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: contentColumn.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ThinScrollBar {}

        Column {
            id: contentColumn
            objectName: "onboardingContent"
            y: 24
            width: Math.min(scroller.width - 48, 1008)
            x: (scroller.width - width) / 2
        }
    }
}
