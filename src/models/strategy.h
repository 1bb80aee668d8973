#pragma once

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A strategy's lifecycle; the server moves it.
class StrategyStatus {
public:
    enum Value { pending, active, paused, achieved, abandoned, superseded };
    // Upper-cased, then matched to the wire form; none and unknown texts are pending.
    static StrategyStatus fromWire(const std::optional<QString>& text);
    QString label() const; // "Draft", "Running", "Paused", "Reached the goal", "Stopped", "Replaced"
    // The kit tone name of its status chip: "info", "success", "warning", "critical", "neutral".
    QString toneName() const;
    MORVANE_WIRE_ENUM(StrategyStatus)
};

// The verdict of a strategy's last review.
class StrategyReviewVerdict {
public:
    enum Value { onTrack, offPace, failing, achieved };
    // Upper-cased, then matched; none and unknown texts give none.
    static std::optional<StrategyReviewVerdict> fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(StrategyReviewVerdict)
};

// A goal, subject or playbook as the server expanded it into a strategy.
struct StrategyReference {
    QString id;
    QString name;
    static StrategyReference fromJson(const Json& json);
    bool operator==(const StrategyReference&) const = default;
};

// The assistant's plan for reaching goals. Reading is forgiving: wrong kinds become defaults and
// never fail.
struct Strategy {
    QString id;
    QString name;
    QString narrative;
    StrategyStatus status = StrategyStatus::pending;
    std::optional<QString> parentStrategyId;
    QStringList goalIds;
    QStringList subjectIds;
    QStringList playbookIds;
    std::optional<qint64> expectedTimeToFirstSignalMin;
    std::optional<qint64> expectedTimeToOutcomeMin;
    std::optional<QString> reviewCronSchedule;
    std::optional<QDateTime> proposedAt; // each date keeps its own zone
    std::optional<QDateTime> activatedAt;
    std::optional<QDateTime> lastReviewedAt;
    std::optional<StrategyReviewVerdict> lastReviewVerdict;
    // Absent when the reply carried no "hydrated" list for them, which differs from empty.
    std::optional<QList<StrategyReference>> goalRefs;
    std::optional<QList<StrategyReference>> subjectRefs;
    std::optional<QList<StrategyReference>> playbookRefs;

    // Proposed and not yet activated.
    bool isProposal() const { return proposedAt && !activatedAt; }

    static Strategy fromJson(const Json& json);
};

// A subject that a proposed strategy would start watching. Each field any value's text form.
struct ProposedSubject {
    QString name;
    QString kind;
    QString reason;
    static ProposedSubject fromJson(const Json& json);
};

// A proposed strategy competes with an existing one.
struct CompetitionWarning {
    QString strategyId;
    QString reason;
    static CompetitionWarning fromJson(const Json& json);
};
