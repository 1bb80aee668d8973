pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One short progress line for the persona's role at a time, changed every `interval` ms; nothing
// (no space) without lines. The dot pulses and the line cross-fades only while the strip shows.
Item {
    id: root
    objectName: "onboardingFlavorStrip"
    property string roleId
    property var lines: []
    property int interval: 4000
    // Made by the page's controller, which keeps it.
    required property OnboardingFlavorStripState lineRotation
    readonly property string currentLine: root.lineRotation.currentLine

    visible: root.lines.length > 0
    implicitWidth: row.implicitWidth + 32
    implicitHeight: root.visible ? row.implicitHeight + 16 : 0

    Binding { target: root.lineRotation; property: "roleId"; value: root.roleId }
    Binding { target: root.lineRotation; property: "lines"; value: root.lines }
    Binding { target: root.lineRotation; property: "interval"; value: root.interval }
    Binding { target: root.lineRotation; property: "shown"; value: root.visible }
    Component.onCompleted: root.lineRotation.start()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Rectangle {
            id: dot
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: AppTheme.accent
            SequentialAnimation on opacity {
                running: root.visible
                loops: Animation.Infinite
                NumberAnimation { from: 0.45; to: 0.45 * 0.35; duration: 1200; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 0.45 * 0.35; to: 0.45; duration: 1200; easing.type: Easing.InOutQuad }
            }
        }
        Text {
            id: line
            objectName: "flavorLine"
            width: Math.min(implicitWidth, Math.max(0, root.width - 46))
            text: root.lineRotation.currentLine
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: line.italicFont
            readonly property font italicFont: {
                const f = AppTheme.font(13, 400, 0.2)
                f.italic = true
                return f
            }
            color: AppTheme.txtSecondary
            Behavior on text {
                enabled: root.visible
                SequentialAnimation {
                    NumberAnimation { target: line; property: "opacity"; to: 0; duration: 140; easing.type: Easing.InQuad }
                    PropertyAction {}
                    NumberAnimation { target: line; property: "opacity"; to: 1; duration: 140; easing.type: Easing.OutQuad }
                }
            }
        }
    }
}
