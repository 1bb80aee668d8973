#pragma once

#include <QPalette>

class AppTheme;
class QQuickWindow;

// The look of the stock Qt Quick Controls (TextField, CheckBox, Switch, ComboBox, ScrollBar,
// ToolTip, Button...) wherever a page uses them directly instead of a kit component.
//
// The controls are drawn by the Basic style (chosen in qtquickcontrols2.conf, so every
// platform looks the same), which paints from the palette alone: base is a text field's fill,
// mid its 1 px border, highlight its 2 px focus border and the selection, dark the checked
// switch and highlighted button, button/buttonText the elevated button, toolTipBase/toolTipText
// the tooltip. The palette is built from the theme's values of one mode and set on every Qt
// Quick window (controls inherit the window's palette; the application palette alone does not
// reach them) and as the application palette; it follows each change of the theme mode.
namespace ControlsPalette {

QPalette build(bool dark);

// Sets every role of `palette` on the window's palette, in all three colour groups.
void applyTo(QQuickWindow* window, const QPalette& palette);

// Installs the palette of the theme's mode (and the theme's font family as the application
// font) and keeps the palette in step with that theme's mode, in place of the one an earlier
// install followed. Call after the application object.
void install(AppTheme& theme);

} // namespace ControlsPalette
