#pragma once

#include "utils/json_fwd.h"

#include <QString>

// One ready-made goal of the goal library. Every field takes any value's text form, empty when
// missing.
struct GoalLibraryEntry {
    QString tag; // the entry's identifier
    QString title;
    QString summary;
    QString category;
    QString metricLabel;
    QString targetHint;
    QString intent; // what the assistant is told when the user picks the entry

    static GoalLibraryEntry fromJson(const Json& json);
    bool operator==(const GoalLibraryEntry&) const = default;
};
