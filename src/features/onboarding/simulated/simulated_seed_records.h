#pragma once

// The parts of a persona fixture the simulated onboarding server edits row by row, as small
// records. Each fromSeed reads one fixture map strictly: a required key that is missing, or a
// value of another kind (a non-text element in a list of texts, a non-map element in a list of
// maps), throws json::TypeError; an optional key that is missing takes its default. Each toJson
// writes the record in the form of the matching plan reply, keys in a fixed order.

#include "features/onboarding/plans/onboarding_decisions_plan_api.h"
#include "features/onboarding/plans/onboarding_rules_plan_api.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace simulated_onboarding {

struct SeededGoal {
    QString goalId;
    QString title;
    QString nlIntent;
    QString metric;
    QString rationale;
    // "WATCH" or "MACHINERY".
    QString lane;
    bool picked = true;

    static SeededGoal fromSeed(const Json& seed);
};

// The decisions plan's groups and rows are the client's own records; the seed reads them
// strictly: a row's "rowKey" and a group's "key" must be there, and every element of a group's
// "rows" must be a map.
DecisionRowDto seededDecisionRow(const Json& seed);
DecisionGroupDto seededDecisionGroup(const Json& seed);

// A row of a tracking table: a watch row, or a date row of the "dates" section (which has a
// title, a date and a recurrence, and none of a watch row's source, identifier or cadence).
struct SeededTrackingRow {
    QString rowId;
    // What is watched; a date row's title, or empty.
    QString source;
    std::optional<QString> identifier;
    // Whole minutes; absent for the live channels.
    std::optional<int> cadenceMinutes;
    // Maps copied as they came.
    Json cadenceOptions = Json::array();
    QString why;
    bool ticked = true;
    bool automatic = false;
    std::optional<QString> title;
    std::optional<QString> date;
    std::optional<QString> recurrence;

    static SeededTrackingRow fromSeed(const Json& seed, bool isDateRow);
    Json toJson(bool isDateRow) const;
};

struct SeededTrackingSection {
    // "dates" marks the section of important dates.
    QString key;
    QString title;
    QStringList helpsWithGoalIds;
    QString helpsWithLine;
    // Absent: the section needs no connection and writes no "connect".
    std::optional<QString> connectMode;
    Json connectProviders = Json::array();
    QList<SeededTrackingRow> rows;
    // Absent: no add control and no "add".
    std::optional<QString> addKind;
    std::optional<QString> addPlaceholder;

    bool isDates() const { return key == QLatin1String("dates"); }
    static SeededTrackingSection fromSeed(const Json& seed);
    Json toJson() const;
};

// The rules plan's rows are the client's own records; the seed reads them strictly: "key",
// "condition", "matters" (a flag row's), "streams" and "action" (a flag row's) must be there.
RulesPlanFlagRow seededRulesFlagRow(const Json& seed);
RulesPlanSkipRow seededRulesSkipRow(const Json& seed);

struct SeededPlanSheet {
    QString sheetId;
    QString templateName;
    QString title;
    QStringList goalIds;
    QString strategyId;
    // Maps copied as they came.
    Json rows = Json::array();
    Json questions = Json::array();
    bool approved = false;
    std::optional<QString> approvedAt;

    static SeededPlanSheet fromSeed(const Json& seed);
    Json toJson() const;
};

// Reading helpers shared with the session, strict as above.
// A list of texts that must be there.
QStringList requiredSeedTextList(const Json& seed, const char* key);
// A copy of a list of maps; absent gives an empty list when not required.
Json seedMapList(const Json& seed, const char* key, bool required);

} // namespace simulated_onboarding
