import QtQuick
import Morvane

// Shows or hides the developer console; tinted while the console is shown.
ShellIconButton {
    objectName: "terminalToggleAction"
    iconName: "terminal"
    iconColor: ShellChromeState.consoleVisible ? "#FF6A3D94" : AppTheme.txtSecondary
    tooltip: WindowMenus.consoleTooltip(ShellChromeState.consoleVisible)
    onTapped: ShellChromeState.toggleConsole()
}
