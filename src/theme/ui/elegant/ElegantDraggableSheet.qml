pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A resizable sheet that snaps between heights (fractions of the window) and closes when
// dragged or flung low. Drags on the chrome resize it; the content fills the rest. Content with
// a main scrolling list hands it over as `scrollTarget`: the list then scrolls only at the
// largest size, and a downward drag with the list at its start moves the sheet (SheetDragArea).
ElegantSheetBase {
    id: root
    property alias initialSize: sheetModel.initialSize
    property alias maxSize: sheetModel.maxSize
    readonly property alias model: sheetModel
    property alias scrollTarget: dragArea.scrollTarget
    readonly property real keyboardHeight: dragArea.keyboardHeight
    default property alias body: holder.data

    maxWidth: 560
    scrim: true
    dragToClose: false
    sheetHeight: sheetModel.size * root.windowHeight
    y: root.windowHeight - height - root.keyboardHeight + root.dragOffset

    DraggableSheetModel {
        id: sheetModel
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
        target: sheetModel
        property: "size"
        duration: 250
        easing.type: Easing.OutCubic
    }
    onAboutToShow: sheetModel.reset()

    contentItem: SheetDragArea {
        id: dragArea
        objectName: "sheetDragArea"
        model: sheetModel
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
