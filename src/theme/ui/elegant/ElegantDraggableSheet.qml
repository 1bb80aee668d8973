pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// A resizable sheet that snaps between heights (fractions of the window) and closes when
// dragged or flung low. Drags on the chrome resize it; the content fills the rest (a Flickable
// in it scrolls on its own).
ElegantSheetBase {
    id: root
    property alias initialSize: model.initialSize
    property alias maxSize: model.maxSize
    readonly property alias model: model
    property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    default property alias body: holder.data

    maxWidth: 560
    scrim: true
    dragToClose: false
    sheetHeight: model.size * root.windowHeight
    y: root.windowHeight - height - root.keyboardHeight + root.dragOffset

    DraggableSheetModel {
        id: model
        onAnimateTo: target => {
            settle.to = target
            settle.restart()
        }
        onCloseRequested: {
            settle.stop()
            root.close()
        }
    }
    NumberAnimation {
        id: settle
        target: model
        property: "size"
        duration: 250
        easing.type: Easing.OutCubic
    }
    onAboutToShow: model.reset()

    contentItem: Item {
        RoundedBox {
            anchors.fill: parent
            topLeftRadius: 16
            topRightRadius: 16
            bottomLeftRadius: 0
            bottomRightRadius: 0
            color: AppTheme.bgCard
        }
        DragVelocityTracker { id: tracker }
        MouseArea {
            objectName: "sheetDragArea"
            anchors.fill: parent
            preventStealing: true
            property real lastY: 0
            onPressed: mouse => {
                settle.stop()
                lastY = mapToItem(null, 0, mouse.y).y
                tracker.reset()
                tracker.add(lastY, Date.now())
            }
            onPositionChanged: mouse => {
                const y = mapToItem(null, 0, mouse.y).y
                tracker.add(y, Date.now())
                model.dragBy(y - lastY, root.windowHeight)
                lastY = y
            }
            onReleased: model.release(tracker.velocity())
        }
        ElegantSheetHandle { width: parent.width }
        Item {
            id: holder
            y: 16
            width: parent.width
            height: parent.height - 16
            clip: true
        }
    }
}
