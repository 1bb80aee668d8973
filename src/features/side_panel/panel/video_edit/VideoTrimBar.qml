pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.SidePanel

// The trim bar: the track, the kept range and the playhead, a tap that seeks into the kept
// range and two grips that move its ends. The rules (200 ms at least, the seek's clamp) are the
// editor model's.
Item {
    id: root
    property VideoEditorModel editor: null
    property color accent: AppTheme.accent
    readonly property real duration: root.editor ? root.editor.durationMs : 0
    // The track stops half a grip short of each side, so a grip at the video's start or end
    // lies whole inside the bar (and the tray that clips it) and can be taken anywhere.
    readonly property real gripWidth: 14
    readonly property real inset: root.gripWidth / 2
    readonly property real trackWidth: Math.max(1, root.width - 2 * root.inset)

    implicitHeight: 40
    visible: root.duration >= 1

    function toPx(ms: real): real { return root.inset + (root.duration > 0 ? ms / root.duration * root.trackWidth : 0) }

    Rectangle {
        objectName: "trimTrack"
        anchors.verticalCenter: parent.verticalCenter
        x: root.inset
        width: root.trackWidth
        height: 8
        radius: 4
        color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.25)
    }
    Rectangle {
        objectName: "trimKept"
        anchors.verticalCenter: parent.verticalCenter
        x: root.editor ? root.toPx(root.editor.startMs) : 0
        width: root.editor ? root.toPx(root.editor.endMs) - x : 0
        height: 8
        radius: 4
        color: AppTheme.withOpacity(root.accent, 0.45)
    }
    Rectangle {
        objectName: "trimPlayhead"
        anchors.verticalCenter: parent.verticalCenter
        x: root.inset + (root.editor ? root.editor.positionFraction : 0) * root.trackWidth - 1
        width: 2
        height: 20
        color: root.accent
    }
    MouseArea {
        objectName: "trimTapArea"
        anchors.fill: parent
        onPressed: mouse => root.editor.tapBar(mouse.x - root.inset, root.trackWidth)
    }
    Repeater {
        model: 2
        delegate: MouseArea {
            id: grip
            required property int index
            readonly property bool isStart: grip.index === 0
            property real lastX: 0
            objectName: grip.isStart ? "trimStartGrip" : "trimEndGrip"
            x: (root.editor ? root.toPx(grip.isStart ? root.editor.startMs : root.editor.endMs) : root.inset) - root.inset
            width: root.gripWidth
            height: root.height
            cursorShape: Qt.SizeHorCursor
            preventStealing: true
            onPressed: mouse => grip.lastX = grip.mapToItem(root, mouse.x, 0).x
            onPositionChanged: mouse => {
                const at = grip.mapToItem(root, mouse.x, 0).x
                const dx = at - grip.lastX
                grip.lastX = at
                if (grip.isStart) root.editor.dragStartGrip(dx, root.trackWidth)
                else root.editor.dragEndGrip(dx, root.trackWidth)
            }
            Rectangle {
                anchors.centerIn: parent
                width: 5
                height: 26
                radius: 3
                color: root.accent
            }
        }
    }
}
