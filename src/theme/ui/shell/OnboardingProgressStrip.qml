import QtQuick
import Morvane

// How far the user is: a thin bar filled completed of total, with the count beside it.
Item {
    id: root
    objectName: "onboardingProgressStrip"
    property int completed: 0
    property int total: 0
    readonly property real fraction: root.total > 0 ? Math.max(0, Math.min(1, root.completed / root.total)) : 0

    implicitWidth: 320
    implicitHeight: 20

    Rectangle {
        id: track
        anchors.left: parent.left
        anchors.right: label.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: 4
        radius: 2
        color: AppTheme.bdrLight
        Rectangle {
            objectName: "onboardingProgressFill"
            width: track.width * root.fraction
            height: parent.height
            radius: 2
            color: AppTheme.accent
        }
    }
    Text {
        id: label
        objectName: "onboardingProgressLabel"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.completed + " of " + root.total
        textFormat: Text.PlainText
        font: AppTheme.font(12, 500, 0.2)
        color: AppTheme.txtSecondary
    }
}
