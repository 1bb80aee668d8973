pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The trim bar: the track, the kept range and the playhead, a tap that seeks into the kept
// range and two grips that move its ends. The rules (200 ms at least, the seek's clamp) are the
// editor model's.
Item {
    id: root
    property VideoEditorModel editor: null
    property color accent: AppTheme.accent
    readonly property real duration: root.editor ? root.editor.durationMs : 0

    implicitHeight: 40
    visible: root.duration >= 1

    function toPx(ms: real): real { return root.duration > 0 ? ms / root.duration * root.width : 0 }

    Rectangle {
        objectName: "trimTrack"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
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
        x: (root.editor ? root.editor.positionFraction : 0) * root.width - 1
        width: 2
        height: 20
        color: root.accent
    }
    MouseArea {
        objectName: "trimTapArea"
        anchors.fill: parent
        onPressed: mouse => root.editor.tapBar(mouse.x, root.width)
    }
    Repeater {
        model: 2
        delegate: MouseArea {
            id: grip
            required property int index
            readonly property bool isStart: grip.index === 0
            property real lastX: 0
            objectName: grip.isStart ? "trimStartGrip" : "trimEndGrip"
            x: (root.editor ? root.toPx(grip.isStart ? root.editor.startMs : root.editor.endMs) : 0) - 7
            width: 14
            height: root.height
            cursorShape: Qt.SizeHorCursor
            preventStealing: true
            onPressed: mouse => grip.lastX = grip.mapToItem(root, mouse.x, 0).x
            onPositionChanged: mouse => {
                const at = grip.mapToItem(root, mouse.x, 0).x
                const dx = at - grip.lastX
                grip.lastX = at
                if (grip.isStart) root.editor.dragStartGrip(dx, root.width)
                else root.editor.dragEndGrip(dx, root.width)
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
