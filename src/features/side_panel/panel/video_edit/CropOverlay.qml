pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.SidePanel

// The crop rectangle over the preview in crop mode: the outside dimmed, a white outline with a
// thirds grid, the rectangle to drag whole and a handle on each corner. The rectangle is the
// editor's crop in fractions of this box; the drags' limits are the editor model's.
Item {
    id: root
    property VideoEditorModel editor: null
    property color accent: AppTheme.accent
    readonly property rect fractions: root.editor ? root.editor.cropRect : Qt.rect(0, 0, 1, 1)
    readonly property real cropL: root.fractions.x * root.width
    readonly property real cropT: root.fractions.y * root.height
    readonly property real cropR: (root.fractions.x + root.fractions.width) * root.width
    readonly property real cropB: (root.fractions.y + root.fractions.height) * root.height
    readonly property color dim: AppTheme.withOpacity(AppTheme.black, 0.45)

    Item {
        anchors.fill: parent
        visible: root.width > 0 && root.height > 0

        // Dimmed outside.
        Rectangle { x: 0; y: 0; width: root.width; height: root.cropT; color: root.dim }
        Rectangle { x: 0; y: root.cropB; width: root.width; height: root.height - root.cropB; color: root.dim }
        Rectangle { x: 0; y: root.cropT; width: root.cropL; height: root.cropB - root.cropT; color: root.dim }
        Rectangle { x: root.cropR; y: root.cropT; width: root.width - root.cropR; height: root.cropB - root.cropT; color: root.dim }

        Rectangle {
            objectName: "cropRect"
            x: root.cropL
            y: root.cropT
            width: root.cropR - root.cropL
            height: root.cropB - root.cropT
            color: AppTheme.transparent
            border.color: AppTheme.white
            border.width: 1.5
            Repeater {
                model: 2
                delegate: Item {
                    id: third
                    required property int index
                    anchors.fill: parent
                    Rectangle {
                        x: parent.width * (third.index + 1) / 3
                        width: 0.75
                        height: parent.height
                        color: AppTheme.withOpacity(AppTheme.white, 0.35)
                    }
                    Rectangle {
                        y: parent.height * (third.index + 1) / 3
                        width: parent.width
                        height: 0.75
                        color: AppTheme.withOpacity(AppTheme.white, 0.35)
                    }
                }
            }
            MouseArea {
                id: body
                objectName: "cropBody"
                property point last
                anchors.fill: parent
                cursorShape: Qt.SizeAllCursor
                preventStealing: true
                onPressed: mouse => body.last = body.mapToItem(root, mouse.x, mouse.y)
                onPositionChanged: mouse => {
                    const at = body.mapToItem(root, mouse.x, mouse.y)
                    root.editor.dragCrop(at.x - body.last.x, at.y - body.last.y, root.width, root.height)
                    body.last = at
                }
            }
        }
        Repeater {
            model: 4
            delegate: MouseArea {
                id: corner
                required property int index
                readonly property bool isLeft: corner.index % 2 === 0
                readonly property bool isTop: corner.index < 2
                property point last
                objectName: "cropCorner" + (corner.isTop ? "Top" : "Bottom") + (corner.isLeft ? "Left" : "Right")
                x: (corner.isLeft ? root.cropL : root.cropR) - 11
                y: (corner.isTop ? root.cropT : root.cropB) - 11
                width: 22
                height: 22
                cursorShape: Qt.OpenHandCursor
                preventStealing: true
                onPressed: mouse => corner.last = corner.mapToItem(root, mouse.x, mouse.y)
                onPositionChanged: mouse => {
                    const at = corner.mapToItem(root, mouse.x, mouse.y)
                    root.editor.dragCropCorner(corner.isLeft, corner.isTop, at.x - corner.last.x, at.y - corner.last.y,
                                               root.width, root.height)
                    corner.last = at
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    radius: 6
                    color: AppTheme.white
                    border.color: root.accent
                    border.width: 2
                }
            }
        }
    }
}
