import QtQuick
import Morvane

// Cycles the theme mode (system, light, dark); its glyph and tooltip name the current mode.
ShellIconButton {
    objectName: "themeToggleAction"
    iconName: AuthChrome.themeIcon
    tooltip: WindowMenus.themeTooltip(AuthChrome.themeModeName)
    onTapped: AuthChrome.cycleTheme()
}
