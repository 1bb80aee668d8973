/*
 * Small pure rules behind the briefing: palette slots for modules, and wording for past times and
 * goal horizons. Times are compared with a `now` from the caller, so equal input gives equal text.
 */
#include "features/home/briefing/briefing_rules.h"

#include "theme/theme_math.h"

#include "theme/ui/layout_helpers.h"
#include "utils/json.h"

#include <QSet>

namespace briefing {

// The kit's strip palette hashes the same way: (h * 31 + c) mod 2^31 over the code points.
qint64 paletteHash(const QString& id) { return qint64(layout::paletteHash(id)); }

QHash<QString, int> assignModuleSlots(const QStringList& moduleIds)
{
    QHash<QString, int> out;
    QSet<int> used;
    for (const QString& id : moduleIds) {
        if (out.contains(id)) continue;
        int slot = int(paletteHash(id) % kPaletteSlots);
        // Takes the next free slot, wrapping at the end: a hash of 27 gives slot 3, and with 3 and
        // 4 taken the module gets 5.
        for (int tries = 0; used.contains(slot) && tries < kPaletteSlots; ++tries) slot = (slot + 1) % kPaletteSlots;
        used.insert(slot);
        out.insert(id, slot);
        // Once all slots are used a new round begins. The slot just given stays blocked, so the
        // thirteenth module can't get the twelfth's colour.
        if (used.size() == kPaletteSlots) {
            used.clear();
            used.insert(slot);
        }
    }
    return out;
}

QString relativeTime(const QDateTime& at, const QDateTime& now)
{
    const qint64 seconds = at.secsTo(now);
    // Times in the future give negative seconds and also read "just now".
    if (seconds < 60) return QStringLiteral("just now");
    const auto text = [](qint64 n, const char* unit) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" ago");
    };
    if (seconds < 3600) return text(seconds / 60, "minute");
    if (seconds < 86400) return text(seconds / 3600, "hour");
    const qint64 days = seconds / 86400;
    if (days <= 6) return text(days, "day");
    // Units are whole and rounded down: 13 days is "1 week ago", 29 days "4 weeks ago".
    if (days <= 29) return text(days / 7, "week");
    if (days <= 364) return text(days / 30, "month");
    return text(days / 365, "year");
}

std::optional<qint64> horizonDays(const std::optional<QString>& horizonEnd, const QDateTime& now)
{
    if (!horizonEnd || horizonEnd->isEmpty()) return std::nullopt;
    const std::optional<QDateTime> end = json::parseIsoTime(*horizonEnd);
    if (!end || !end->isValid()) return std::nullopt;
    return now.secsTo(*end) / 86400; // truncated toward zero
}

// Because horizonDays truncates toward zero, an end 23 hours ahead and one 23 hours past both read
// "today"; 50 hours past reads "overdue 2d".
std::optional<QString> horizonLabel(const std::optional<QString>& horizonEnd, const QDateTime& now)
{
    const std::optional<qint64> left = horizonDays(horizonEnd, now);
    if (!left) return std::nullopt;
    const qint64 days = *left;
    if (days > 0) return QString::number(days) + QStringLiteral("d to go");
    if (days == 0) return QStringLiteral("today");
    return QStringLiteral("overdue ") + QString::number(-days) + QStringLiteral("d");
}

// Lightness is only ever raised: 0.45 becomes 0.6, while 0.7 keeps the theme's adapted colour.
QColor moduleTextColorDark(const QColor& moduleColor)
{
    constexpr double kReadable = 0.6;
    const QColor adapted = theme::accentText(true, moduleColor);
    theme::Hsl hsl = theme::toHsl(adapted);
    if (hsl.lightness >= kReadable) return adapted;
    hsl.lightness = kReadable;
    return theme::fromHsl(hsl);
}

} // namespace briefing
