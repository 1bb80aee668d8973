#pragma once

#include <QColor>
#include <QString>

// The colour maths behind the theme, as pure functions of the mode so they can be tested
// without a window.
namespace theme {

struct Hsl {
    double hue = 0;        // degrees, 0..360
    double saturation = 0; // 0..1
    double lightness = 0;  // 0..1
    double alpha = 1;      // 0..1
};

Hsl toHsl(const QColor& color);
QColor fromHsl(const Hsl& hsl); // each 8-bit channel rounded

// The colour with its opacity replaced (not multiplied) by `opacity` (0..1).
QColor withOpacity(const QColor& color, double opacity);

// Hover, pressed and disabled tints: white at opacity + 0.03 in dark mode, black at opacity
// in light mode.
QColor subtleOverlay(bool dark, double opacity);

// Dark mode: saturation x 0.8 (clamped to 0..1), lightness + 0.15 (clamped to 0..0.9), the
// opacity kept. Light mode: the colour unchanged.
QColor accentAdapted(bool dark, const QColor& color);
// accentAdapted at 15 % (dark) or 12 % (light) opacity.
QColor accentBgTint(bool dark, const QColor& color);
// accentAdapted at full opacity.
QColor accentText(bool dark, const QColor& color);

QColor argb(quint32 value);

} // namespace theme
