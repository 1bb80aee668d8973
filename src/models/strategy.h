#pragma once

#include "utils/json_fwd.h"

#include <QString>

#include <optional>

enum class StrategyStatus { pending, active, paused, achieved, abandoned, superseded };

// The assistant's plan for reaching goals, as far as a link to it in chat shows it.
struct Strategy {
    QString id;
    QString name;
    StrategyStatus status = StrategyStatus::pending;

    // Upper-cased wire text; null and unknown texts are pending.
    static StrategyStatus statusFromWire(const std::optional<QString>& wire);
    static Strategy fromJson(const Json& json);
};
