pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A labelled on/off switch. It holds no state: a tap reports the opposite of `value` through
// `toggled`, and the switch moves only when the parent passes the new value.
Item {
    id: root
    property bool value: false
    property string label
    signal toggled(bool value)

    implicitWidth: 44 + 12 + label.implicitWidth
    implicitHeight: Math.max(40, label.implicitHeight)

    InkRipple { id: ripple; radius: 6 }
    Rectangle {
        id: track
        objectName: "switchTrack"
        width: 44
        height: 24
        radius: 12
        anchors.verticalCenter: parent.verticalCenter
        color: root.value ? AppTheme.accent : AppTheme.withOpacity(AppTheme.txtTertiary, 0.1)
        Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.OutQuad } }
        Item {
            objectName: "switchThumb"
            x: root.value ? 23 : 3
            y: 3
            width: 18
            height: 18
            Behavior on x { NumberAnimation { duration: 160; easing.type: Easing.OutQuad } }
            BoxShadow { anchors.fill: parent; radius: 9; shadows: FormControlRules.shadowOf(Qt.rgba(0, 0, 0, 0.12), 0, 1, 3) }
            Rectangle { anchors.fill: parent; radius: 9; color: AppTheme.white }
        }
    }
    // The label may shrink and wrap when the row is given less than its natural width.
    Text {
        id: label
        objectName: "switchLabel"
        x: 56
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.width - 56)
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(16, 400, 0.2)
        lineHeight: 1.55
        color: AppTheme.txtSecondary
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => ripple.start(mouse.x, mouse.y)
        onClicked: root.toggled(!root.value)
    }
}
