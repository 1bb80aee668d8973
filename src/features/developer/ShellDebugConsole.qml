import QtQuick
import Morvane
import Morvane.Developer

// The developer console as the windows show it: closing and resizing go to the shell's chrome
// state. A file of its own, loaded when the console is first shown.
DebugConsole {
    model: ShellChromeState.consoleModel as DebugConsoleModel
    onCloseRequested: ShellChromeState.toggleConsole()
    onResized: h => ShellChromeState.consoleHeight = h
}
