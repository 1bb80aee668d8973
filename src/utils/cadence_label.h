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
// cronLabel's words, or for a fixed minute and hour on listed days of every month
// ("30 17 1,15 * *") "On the 1st and 15th of each month at 5:30 PM"; nothing for another cron.
std::optional<QString> scheduleWords(const QString& cron);
// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "22nd", "31st".
QString ordinal(int n);
// "Monday" for "1", "mon" or "MON" ("0", "7" and "SUN" are Sunday); nothing for another field.
std::optional<QString> weekdayName(const QString& field);
// A twelve-hour time: 0 and 0 give "12:00 AM", 18 and 5 "6:05 PM".
QString formatTime(int hour, int minute);
} // namespace cadence_label
