#pragma once

// A routine's schedule in words: a fixed interval in minutes ("Every 2 hours") or a daily or
// weekly five-field cron with a fixed minute and hour ("Every Monday at 8:00 AM", "Weekdays at
// 9:00 AM"); anything else is "On a custom schedule". Pure: no clock, no locale.

#include <QString>

#include <optional>

// An interval above 0 wins over the cron; a missing or blank cron, or one the rules cannot
// read, gives "On a custom schedule". Never empty.
QString cadenceLabel(const std::optional<QString>& cronExpression, const std::optional<int>& intervalMinutes);

namespace cadence_label {
// "Every day", "Every 3 days", "Every hour", "Every 2 hours", "Every minute", "Every 90 minutes".
QString intervalLabel(int minutes);
// The trimmed cron's words, or nothing.
std::optional<QString> cronLabel(const QString& cron);
// "Monday" for "1", "mon" or "MON" ("0", "7" and "SUN" are Sunday); nothing for another field.
std::optional<QString> weekdayName(const QString& field);
// A twelve-hour time: 0 and 0 give "12:00 AM", 18 and 5 "6:05 PM".
QString formatTime(int hour, int minute);
} // namespace cadence_label
