#pragma once

// The briefing view's small rules, pure and testable on their own: the palette slot of a module
// id, the slots given to the modules of a briefing in order, the "… ago" text of a report's time
// and the horizon label of a goal. Times are compared with the `now` the caller passes.

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace briefing {

constexpr int kPaletteSlots = 12;

// h = (h * 31 + c) mod 2^31 over the id's code points (a surrogate pair is one code point).
qint64 paletteHash(const QString& id);
// The palette slot of each module id, in order of first appearance: the hash's slot, or the next
// free one; once all slots are used the set starts afresh with the last slot kept, so the 13th
// module never shares the 12th's colour.
QHash<QString, int> assignModuleSlots(const QStringList& moduleIds);
// The module colour as text, an icon or a tab's label over the dark theme's cards: the theme's
// dark-mode accent, lifted to a readable lightness where it stays dark (the palette's first
// slot is near black). The light theme draws the palette colour itself.
QColor moduleTextColorDark(const QColor& moduleColor);
// "just now" (under a minute, or in the future), then minutes, hours, days, weeks (7 to 29
// days), months (30 to 364 days) and years, each "<n> <unit>[s] ago".
QString relativeTime(const QDateTime& at, const QDateTime& now);
// "<n>d to go", "today" or "overdue <n>d" for the whole days to the horizon (truncated toward
// zero); none when the text is missing, empty or not a date and time.
std::optional<QString> horizonLabel(const std::optional<QString>& horizonEnd, const QDateTime& now);
// The whole days from now to the horizon, truncated toward zero; none where horizonLabel has none.
std::optional<qint64> horizonDays(const std::optional<QString>& horizonEnd, const QDateTime& now);

} // namespace briefing
