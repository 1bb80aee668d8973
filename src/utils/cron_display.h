#pragma once

// Review schedules in words: a five-field cron text ("minute hour day month weekday") read as
// one of a few friendly names, with the raw expression as a tooltip only for the schedules that
// have none. Pure: no clock, no locale.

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
// The trimmed expression when cronToLabel calls it "Custom schedule", else the empty text.
QString cronTooltip(const QString& cron);
