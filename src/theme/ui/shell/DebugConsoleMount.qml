import QtQuick
import Morvane

// Places the developer console over the content it sits on: docked at the bottom at its own
// height from 600 px wide, over everything below that; nothing while it is hidden (the console
// is made when it is shown, as the full frame's console slot does). The panel itself comes from
// the feature that brings it.
Item {
    id: root
    objectName: "debugConsoleMount"
    readonly property rect place: ShellFrameLayout.consoleRect(ShellChromeState.consoleVisible, root.width,
                                                               root.height, ShellChromeState.consoleHeight)

    Loader {
        id: consoleLoader
        active: ShellChromeState.consoleVisible
        x: root.place.x
        y: root.place.y
        width: root.place.width
        height: root.place.height
        source: ShellChromeState.consolePanel
    }
    Binding {
        target: consoleLoader.item
        property: "resizable"
        value: ShellFrameLayout.consoleResizable(root.width)
    }
}
