import QtQuick
import Morvane
import Morvane.Onboarding

// The setup progress strip under the onboarding top bar: the greeting (and the page's aside),
// "Setup progress" with the counts, and the bar filled completed of total. Given a progress it
// shows that; otherwise it reads the walker's once itself. Hidden, taking no space, until it is
// ready and while the total is 0 (a failed read stays hidden).
Item {
    id: root
    objectName: "onboardingProgressStrip"
    property bool hasProgress: false
    property int progressCompleted: 0
    property int progressTotal: 0
    property string hint
    // Made by the page's controller, which keeps it.
    required property OnboardingProgressStripController controller
    readonly property OnboardingProgressStripController strip: root.controller

    visible: root.strip.shown
    implicitWidth: 480
    implicitHeight: root.strip.shown ? column.implicitHeight + 16 : 0
    height: root.implicitHeight

    Binding { target: root.strip; property: "progressGiven"; value: root.hasProgress; restoreMode: Binding.RestoreNone }
    Binding { target: root.strip; property: "givenCompleted"; value: root.progressCompleted; restoreMode: Binding.RestoreNone }
    Binding { target: root.strip; property: "givenTotal"; value: root.progressTotal; restoreMode: Binding.RestoreNone }
    Binding { target: root.strip; property: "hint"; value: root.hint; restoreMode: Binding.RestoreNone }
    // Shown: the read starts (once, and only without a progress).
    Component.onCompleted: root.strip.start()

    Column {
        id: column
        x: 24
        y: 8
        width: Math.max(0, root.width - 48)

        Text {
            objectName: "onboardingGreeting"
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.strip.greeting
            textFormat: Text.PlainText
            font: AppTheme.font(15, 500, 0.1)
            color: AppTheme.txtPrimary
        }
        Item { visible: root.strip.aside.length > 0; width: 1; height: 4 }
        Text {
            id: asideLine
            objectName: "onboardingAside"
            visible: root.strip.aside.length > 0
            width: column.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.strip.aside
            textFormat: Text.PlainText
            font: asideLine.italicFont
            readonly property font italicFont: {
                const f = AppTheme.font(13, 400, 0.2)
                f.italic = true
                return f
            }
            color: AppTheme.txtSecondary
        }
        Item { width: 1; height: 12 }
        Item {
            width: column.width
            height: Math.max(caption.implicitHeight, count.implicitHeight)
            Text {
                id: caption
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Setup progress"
                textFormat: Text.PlainText
                font: AppTheme.font(12, 400, 0.2)
                color: AppTheme.txtSecondary
            }
            Text {
                id: count
                objectName: "onboardingProgressLabel"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.strip.countText
                textFormat: Text.PlainText
                font: AppTheme.font(12, 600, 0.2)
                color: AppTheme.schemePrimary
            }
        }
        Item { width: 1; height: 8 }
        Rectangle {
            id: track
            objectName: "onboardingProgressTrack"
            width: column.width
            height: 6
            radius: 3
            color: AppTheme.onboardingTrack
            clip: true
            Rectangle {
                objectName: "onboardingProgressFill"
                width: track.width * root.strip.fraction
                height: track.height
                radius: 3
                visible: width > 0
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: AppTheme.schemePrimary }
                    GradientStop { position: 1; color: AppTheme.schemeSecondary }
                }
                Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            }
        }
    }
}
