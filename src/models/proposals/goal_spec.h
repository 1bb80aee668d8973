#pragma once

// A goal as the assistant drafts it: the part a person may shape before the goal exists (no id,
// status or progress). It travels inside goal proposals and is written back, edited, when the
// person approves.

#include "utils/json_enum.h"
#include "utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class GoalMetricDirection {
public:
    enum Value { higherIsBetter, lowerIsBetter };
    // Lower-cased first; the hyphenated forms are accepted; anything else gives higherIsBetter.
    static GoalMetricDirection fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(GoalMetricDirection)
};

class GoalTargetKind {
public:
    enum Value { numeric, qualitative };
    static GoalTargetKind fromWire(const std::optional<QString>& text); // falls back to numeric
    MORVANE_WIRE_ENUM(GoalTargetKind)
};

class GoalHorizonKind {
public:
    enum Value { window, ongoing, lifespanOfAnchor };
    static GoalHorizonKind fromWire(const std::optional<QString>& text); // falls back to ongoing
    MORVANE_WIRE_ENUM(GoalHorizonKind)
};

struct GoalSpec {
    QString name;
    QString anchorSubjectId;
    QStringList touches;
    std::optional<QString> parentGoalId;
    QString metricName;
    std::optional<QString> metricUnit;
    GoalMetricDirection metricDirection = GoalMetricDirection::higherIsBetter;
    GoalTargetKind targetKind = GoalTargetKind::numeric;
    std::optional<double> targetValue;
    std::optional<QString> targetDescription;
    GoalHorizonKind horizonKind = GoalHorizonKind::ongoing;
    std::optional<QDateTime> horizonStart;
    std::optional<QDateTime> horizonEnd;
    std::optional<QString> derivationRaw;
    std::optional<Json> derivation; // a map when set
    std::optional<QString> updatesGoalId;

    // Throws json::TypeError when a key holds a value of the wrong kind.
    static GoalSpec fromJson(const Json& obj);
    Json toJson() const;

    // An absent value keeps the current one, so this never clears an optional field.
    struct Changes {
        std::optional<QString> name;
        std::optional<QString> metricName;
        std::optional<QString> metricUnit;
        std::optional<GoalMetricDirection> metricDirection;
        std::optional<GoalTargetKind> targetKind;
        std::optional<double> targetValue;
        std::optional<QString> targetDescription;
        std::optional<GoalHorizonKind> horizonKind;
    };
    GoalSpec copyWith(const Changes& changes) const;

    bool operator==(const GoalSpec&) const;
};
