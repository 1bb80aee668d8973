#pragma once

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>

#include <optional>

enum class GoalStatus { pending, active, offPace, onPace, achieved, abandoned };

// An outcome the leader drives toward, as far as a link to it in chat shows it.
struct Goal {
    QString id;
    QString name;
    GoalStatus status = GoalStatus::pending;
    std::optional<QDateTime> horizonEnd;

    // Lower-cased wire text; the hyphenated forms are accepted; anything else is pending.
    static GoalStatus statusFromWire(const std::optional<QString>& wire);
    // "name" of another kind than text fails (json::TypeError); dates are read leniently.
    static Goal fromJson(const Json& json);
};
