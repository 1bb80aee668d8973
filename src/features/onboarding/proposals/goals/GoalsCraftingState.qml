import QtQuick
import Morvane
import Morvane.Onboarding

// While the server drafts personalised goals: the line and a pill a light highlight sweeps
// across (1.6 s, ease in and out). The sweep runs only while the view is shown.
Column {
    id: root
    objectName: "goalsCrafting"
    property real sweep
    spacing: 20
    topPadding: 64

    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Reading everything I have learned about you to draft goals worth chasing. Give me a moment."
        textFormat: Text.PlainText
        font: AppTheme.bodyLarge
        color: AppTheme.txtSecondary
    }
    Rectangle {
        objectName: "craftingPill"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200
        height: 4
        radius: 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.shimmerBg }
            GradientStop { position: Math.max(0, Math.min(1, root.sweep - 0.3)); color: AppTheme.shimmerBg }
            GradientStop { position: Math.max(0, Math.min(1, root.sweep)); color: AppTheme.shimmerHl }
            GradientStop { position: Math.max(0, Math.min(1, root.sweep + 0.3)); color: AppTheme.shimmerBg }
            GradientStop { position: 1; color: AppTheme.shimmerBg }
        }
    }
    NumberAnimation on sweep {
        objectName: "craftingSweep"
        running: root.visible
        from: 0
        to: 1
        duration: 1600
        easing.type: Easing.InOutQuad
        loops: Animation.Infinite
    }
}
