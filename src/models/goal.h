#pragma once

#include "models/proposals/goal_spec.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Where a goal stands; the server moves it as progress comes in.
class GoalStatus {
public:
    enum Value { pending, active, offPace, onPace, achieved, abandoned };
    // Lower-cased first; the hyphenated forms are accepted; anything else, and none, is pending.
    static GoalStatus fromWire(const std::optional<QString>& text);
    QString label() const; // "Pending", "Active", "Off pace", "On pace", "Achieved", "Abandoned"
    MORVANE_WIRE_ENUM(GoalStatus)
};

// The status word a goal row shows beside its days to the horizon. Once the horizon has passed
// (days below 0) a goal that is "on_pace", "active" or "pending" is behind, so it reads
// "off_pace" and its status agrees with the "overdue" shown beside it. Every other word
// (achieved, abandoned, off_pace, one the client does not know) is kept, and so is every word
// when the days are unknown. Compared lower-cased; a word that is kept comes back unchanged.
QString goalStatusBesideHorizon(const QString& status, std::optional<qint64> daysToHorizon);

// An outcome the leader drives toward: a named metric with a direction, a target (a number or a
// described outcome), a horizon and a status. Fields in the order of the wire form.
struct Goal {
    QString id;
    QString userId;
    QString anchorSubjectId;
    std::optional<QString> anchorSubjectName;
    QStringList touches;
    std::optional<QString> parentGoalId;
    QString name;
    QString metricName;
    std::optional<QString> metricUnit;
    GoalMetricDirection metricDirection = GoalMetricDirection::higherIsBetter;
    GoalTargetKind targetKind = GoalTargetKind::numeric;
    std::optional<double> targetValue;
    std::optional<QString> targetDescription;
    GoalHorizonKind horizonKind = GoalHorizonKind::ongoing;
    std::optional<GoalTime> horizonStart;
    std::optional<GoalTime> horizonEnd;
    std::optional<QString> derivationRaw;
    GoalStatus status = GoalStatus::pending;
    std::optional<double> currentValue;
    std::optional<double> projectedAttainment;
    std::optional<GoalTime> lastAttainmentAt;
    std::optional<GoalTime> lastTransitionAt;
    GoalTime authoredAt;
    GoalTime updatedAt;
    std::optional<GoalTime> deletedAt;

    // The three ids take any value's text form; the other text keys fail on another kind, and
    // so do numbers (json::TypeError). Dates are read leniently (GoalTime::read); a missing
    // authoredAt or updatedAt is now (the caller's time) in local time. Unknown enumeration
    // texts fall back.
    static Goal fromJson(const Json& json, const QDateTime& now);
    // Keys in field order; the optional ones only when set (metricUnit and targetDescription also
    // when empty).
    Json toJson() const;

    // "Ongoing", "Lifespan of anchor", "Window", or "5 Mar 2026 → 30 Jun 2026" for a window with
    // both dates, each read in its own calendar fields, with English month names.
    QString horizonLabel() const;
    // "target 168", "target 2.50 %", "—", "target outcome: …".
    QString targetLabel() const;
};
