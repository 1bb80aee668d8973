/*
 * Works out page widths and picks stable colours, and passes icon and version lookups on to other
 * code. A key's colour comes from its hash, reduced to one of twelve slots.
 */
#include "theme/ui/layout_helpers.h"

#include "app/app_version.h"
#include "utils/provider_icons.h"

#include <array>

namespace layout {

bool isExpanded(double width) { return width >= kExpandedWidth; }

double centeredContentWidth(double available, double maxWidth, double margin)
{
    // The margin comes off both sides: 1000 with a margin of 96 gives 808, and 1600 gives 1408,
    // cut to a maxWidth of 1280.
    const double inner = available - 2 * margin;
    if (inner <= 0) return maxWidth;
    return std::clamp(inner, 0.0, maxWidth);
}

std::optional<QString> providerIconAsset(const QString& provider, const std::optional<QString>& fallback)
{
    return ::providerIconAsset(provider, fallback);
}

quint32 paletteHash(const QString& key)
{
    quint32 h = 0;
    // "ab" gives 97, then 97 x 31 + 98 = 3105, which lands in slot 9.
    for (const char32_t cp : key.toUcs4()) h = (h * 31u + cp) & 0x7FFFFFFFu;
    return h;
}

QColor stripPaletteColor(int slot)
{
    static constexpr std::array<quint32, 12> palette{0xFF130303, 0xFFE53935, 0xFFFB8C00, 0xFFFFB300,
                                                     0xFF7CB342, 0xFF43A047, 0xFF00897B, 0xFF00ACC1,
                                                     0xFF1E88E5, 0xFF3949AB, 0xFF8E24AA, 0xFFD81B60};
    const int n = int(palette.size());
    // The second modulo brings a negative slot into range: -1 stays -1, then becomes 11.
    return QColor::fromRgba(palette[std::size_t(((slot % n) + n) % n)]);
}

QColor stripColorFor(const QString& key) { return stripPaletteColor(int(paletteHash(key) % 12u)); }

} // namespace layout

QString PageLayout::providerIconAsset(const QString& provider, const QString& fallback)
{
    return layout::providerIconAsset(provider, fallback.isEmpty() ? std::nullopt : std::optional<QString>(fallback))
        .value_or(QString());
}

QString PageLayout::appVersionDisplay() { return AppVersion::displayString(); }
