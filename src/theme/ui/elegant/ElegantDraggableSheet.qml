pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A resizable sheet that snaps between heights (fractions of the window) and closes when
// dragged or flung low. Drags on the chrome resize it; the content fills the rest. Content with
// a main scrolling list hands it over as `scrollTarget`: the list then scrolls only at the
// largest size, and a downward drag with the list at its start moves the sheet (SheetDragArea).
ElegantSheetBase {
    id: root
    property alias initialSize: model.initialSize
    property alias maxSize: model.maxSize
    readonly property alias model: model
    property alias scrollTarget: dragArea.scrollTarget
    readonly property real keyboardHeight: dragArea.keyboardHeight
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
        onDragStarted: settle.stop()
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

    contentItem: SheetDragArea {
        id: dragArea
        objectName: "sheetDragArea"
        model: model
        windowHeight: root.windowHeight
        RoundedBox {
            anchors.fill: parent
            topLeftRadius: 16
            topRightRadius: 16
            bottomLeftRadius: 0
            bottomRightRadius: 0
            color: AppTheme.bgCard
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
