import QtQuick
import Morvane

// The frameless window's caption, laid over every page: the minimise, maximise or restore and
// close buttons in the top-right 138 x 52, and, while the shell's top bar is not on screen, a
// drag strip over the rest of the top 52 px (drag moves the window, a double click maximises
// or restores it).
Item {
    id: root
    objectName: "captionOverlay"
    property alias controller: caption

    WindowCaptionController {
        id: caption
        objectName: "captionController"
        window: root.Window.window
    }

    // Only a place: the controller watches the window's mouse events in it without taking
    // them, so the page's own controls under the strip still work.
    Item {
        id: strip
        objectName: "captionDragStrip"
        visible: !ShellChromeState.shellTopBarMounted
        x: 0
        y: 0
        width: Math.max(0, root.width - 138)
        height: 52
    }
    Binding {
        target: caption
        property: "dragStrip"
        value: strip.mapToItem(null, 0, 0, strip.width, strip.height)
    }
    Binding {
        target: caption
        property: "dragStripEnabled"
        value: strip.visible
    }

    Row {
        objectName: "captionButtons"
        anchors.top: parent.top
        anchors.right: parent.right
        height: 52
        CaptionButton {
            objectName: "captionMinimize"
            iconName: "minus"
            onTapped: caption.minimize()
        }
        CaptionButton {
            objectName: "captionMaximize"
            iconName: caption.maximized ? "copy" : "square"
            onTapped: caption.toggleMaximized()
        }
        CaptionButton {
            objectName: "captionClose"
            iconName: "close"
            isClose: true
            onTapped: caption.close()
        }
    }
}
