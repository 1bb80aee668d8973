import QtQuick
import Morvane
import Morvane.SidePanel

// While an image loads: a small accent ring, filled to `progress` when one is known (0..1) and
// turning without one (below 0), over "Loading image…".
Item {
    id: root
    property real progress: -1
    readonly property bool determinate: root.progress >= 0

    objectName: "imageSkeleton"
    Column {
        anchors.centerIn: parent
        spacing: 12
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
            LoaderArc {
                objectName: "imageSkeletonRing"
                anchors.fill: parent
                color: AppTheme.accent
                fraction: root.determinate ? root.progress : -1
                NumberAnimation on value {
                    running: root.visible && !root.determinate
                    from: 0; to: 1; duration: 1200; loops: Animation.Infinite
                }
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Loading image…"
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
    }
}
