#pragma once

// Review schedules in words: a five-field cron text ("minute hour day month weekday") read as
// one of a few friendly names, with the schedule in full words as a tooltip only for the
// schedules that have none. Pure: no clock, no locale.

#include <QString>

namespace cron_display {
constexpr const char* kCustom = "Custom schedule";
}

// Exactly one of "Monday mornings" .. "Sunday mornings", "Every morning", "First of the month",
// "Mid-month" or "Custom schedule". The trimmed text is looked up in a fixed table of morning
// schedules; beyond it, five fields whose day, month and weekday are "*" read "Every morning"
// only when the minute and hour are plain numbers and the hour is before noon ("30 7 * * *"),
// so a nightly or every-five-minutes schedule is not called a morning one.
QString cronToLabel(const QString& cron);
// What a "Custom schedule" is, in the words the routines use ("Every Tuesday at 10:00 AM",
// "On the 1st and 15th of each month at 5:30 PM"); the empty text when cronToLabel has a name
// for the schedule, and when the expression is not one those words can read (an expression is
// never shown to a person).
QString cronTooltip(const QString& cron);
