import QtQuick
import Morvane

// The small indeterminate spinner of panel headers.
Item {
    id: root
    property real size: 17
    property color color: AppTheme.txtSecondary
    implicitWidth: root.size
    implicitHeight: root.size

    LoaderArc {
        anchors.fill: parent
        color: root.color
        strokeWidth: 1.5
        track: false
        NumberAnimation on value { running: root.visible; from: 0; to: 1; duration: 900; loops: Animation.Infinite }
        RotationAnimation on rotation { running: root.visible; from: 0; to: 360; duration: 1400; loops: Animation.Infinite }
    }
}
