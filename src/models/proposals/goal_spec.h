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
    QString label() const; // "higher is better", "lower is better"
    MORVANE_WIRE_ENUM(GoalMetricDirection)
};

class GoalTargetKind {
public:
    enum Value { numeric, qualitative };
    static GoalTargetKind fromWire(const std::optional<QString>& text); // falls back to numeric
    QString label() const; // "Numeric", "Qualitative"
    MORVANE_WIRE_ENUM(GoalTargetKind)
};

class GoalHorizonKind {
public:
    enum Value { window, ongoing, lifespanOfAnchor };
    static GoalHorizonKind fromWire(const std::optional<QString>& text); // falls back to ongoing
    QString label() const; // "Window", "Ongoing", "Lifespan of anchor"
    MORVANE_WIRE_ENUM(GoalHorizonKind)
};

// A date-time of a goal as the server wrote it, read by the one lenient reader of goal dates: a
// non-empty ISO-8601 text that parses (anything else gives none). A zone designator or offset
// gives a UTC value, no zone a local one. Digits beyond the milliseconds are kept in micros, so
// that what was read is written back unchanged.
struct GoalTime {
    QDateTime at;
    int micros = 0; // 0 to 999, beyond at's milliseconds

    static std::optional<GoalTime> read(const Json& obj, std::string_view key);
    // ISO-8601 with milliseconds (and the microseconds when not zero), "Z" for UTC values and no
    // zone for local ones.
    QString wire() const;
    bool operator==(const GoalTime&) const = default;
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

// One open question of the assistant about a drafted goal.
struct GoalProposalAmbiguity {
    QString field; // the spec field it concerns
    QString question;
    std::optional<QString> suggestion;
    // "field" and "question" take any value's text form; "suggestion" must be text or null.
    static GoalProposalAmbiguity fromJson(const Json& obj);
};

// A drafted goal with the assistant's reasoning, open questions and the prerequisites it needs
// before it can track itself. The payload uses snake_case keys.
struct GoalProposal {
    struct SubjectToCreate {
        QString kind;
        QString name;
    };
    struct SourceToDiscover {
        QString intent;
        std::optional<QString> streamId;
    };

    GoalSpec proposal;
    QList<GoalProposalAmbiguity> ambiguities;
    QList<SubjectToCreate> subjectsToCreate;
    QList<SourceToDiscover> sourceAdaptersToDiscover;
    std::optional<QString> reasoning;
    std::optional<QString> treeId;

    // A spec of its own with no lists, reasoning or tree id.
    static GoalProposal fromSpec(GoalSpec spec);
    // No "proposal" map gives the default spec. Throws json::TypeError for a value of the wrong
    // kind ("ambiguities" or a prerequisite list that is no list, "prerequisites" no map,
    // "reasoning", "tree_id" or "stream_id" no text, and the spec's own cases).
    static GoalProposal fromJson(const Json& obj);
    bool hasPrerequisites() const { return !subjectsToCreate.isEmpty() || !sourceAdaptersToDiscover.isEmpty(); }
};
