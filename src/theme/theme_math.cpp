/*
 * Converts colours between RGB and HSL and derives overlays and accent variants from them.
 * accentAdapted() makes the round trip through toHsl() and fromHsl(), and the tint and text
 * variants then replace the alpha of its result. Hue is in degrees from 0 to below 360; the other
 * parts run from 0 to 1.
 */
#include "theme/theme_math.h"

#include <algorithm>
#include <cmath>

namespace theme {

QColor argb(quint32 value) { return QColor::fromRgba(value); }

Hsl toHsl(const QColor& color)
{
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    Hsl out;
    out.alpha = color.alpha() / 255.0;
    out.lightness = (max + min) / 2.0;
    // White would divide by zero and is caught here. Black gives 0 / 0, and the finite check below
    // resets that NaN to 0.
    out.saturation = out.lightness == 1.0
        ? 0.0
        : std::clamp(delta / (1.0 - std::abs(2.0 * out.lightness - 1.0)), 0.0, 1.0);
    if (delta == 0.0 || !std::isfinite(out.saturation)) {
        out.hue = 0;
        if (!std::isfinite(out.saturation)) out.saturation = 0;
    } else if (max == r) {
        out.hue = 60.0 * std::fmod((g - b) / delta, 6.0);
    } else if (max == g) {
        out.hue = 60.0 * ((b - r) / delta + 2.0);
    } else {
        out.hue = 60.0 * ((r - g) / delta + 4.0);
    }
    // fmod() keeps the sign, so reds leaning to blue come out negative: r 1, g 0, b 0.5 gives -30,
    // which becomes 330.
    if (out.hue < 0) out.hue += 360.0;
    return out;
}

QColor fromHsl(const Hsl& hsl)
{
    const double chroma = (1.0 - std::abs(2.0 * hsl.lightness - 1.0)) * hsl.saturation;
    const double h = hsl.hue / 60.0;
    const double secondary = chroma * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    const double match = hsl.lightness - chroma / 2.0;
    double r = 0, g = 0, b = 0;
    if (h < 1) {
        r = chroma, g = secondary;
    } else if (h < 2) {
        r = secondary, g = chroma;
    } else if (h < 3) {
        g = chroma, b = secondary;
    } else if (h < 4) {
        g = secondary, b = chroma;
    } else if (h < 5) {
        r = secondary, b = chroma;
    } else {
        r = chroma, b = secondary;
    }
    auto channel = [match](double v) {
        return std::clamp(static_cast<int>(std::lround((v + match) * 255.0)), 0, 255);
    };
    return QColor(channel(r), channel(g), channel(b),
                  std::clamp(static_cast<int>(std::lround(hsl.alpha * 255.0)), 0, 255));
}

QColor withOpacity(const QColor& color, double opacity)
{
    QColor out = color;
    out.setAlpha(std::clamp(static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0)), 0, 255));
    return out;
}

QColor subtleOverlay(bool dark, double opacity)
{
    // Dark mode adds 0.03, so 0.05 becomes 0.08 there.
    return dark ? withOpacity(Qt::white, opacity + 0.03) : withOpacity(Qt::black, opacity);
}

QColor accentAdapted(bool dark, const QColor& color)
{
    if (!dark) return color;
    Hsl hsl = toHsl(color);
    hsl.saturation = std::clamp(hsl.saturation * 0.8, 0.0, 1.0);
    // The cap keeps light accents short of white: 0.5 rises to 0.65, but 0.8 stops at 0.9.
    hsl.lightness = std::clamp(hsl.lightness + 0.15, 0.0, 0.9);
    return fromHsl(hsl);
}

QColor accentBgTint(bool dark, const QColor& color)
{
    // Replaces the colour's own alpha: 0.15 becomes 38 of 255, 0.12 becomes 31.
    return withOpacity(accentAdapted(dark, color), dark ? 0.15 : 0.12);
}

QColor accentText(bool dark, const QColor& color) { return withOpacity(accentAdapted(dark, color), 1.0); }

} // namespace theme
