#pragma once

// What a plan sheet card shows of its rows and questions, as pure rules over the records: the
// reminder ladder's lines, the choice chips, whether a binding is settled, a routine's wording, a
// content pillar's text and goals, the goal chips under a title, the locked-in line, a threshold
// entry, and a budget question's seed and answer.

#include "features/onboarding/plans/onboarding_plan_sheet_api.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace plan_sheet {

// A row's value as text: text as it is, numbers and flags in their JSON form, "" for null.
QString valueText(const Json& value);

// One step of a ladder ("3|WhatsApp|firm" -> "Day 3: a firmer nudge by WhatsApp"); "" when the
// step has no day.
QString ladderStepLine(const QString& step);
// The lines of a ladder's steps, the params' keys in plain text order.
QStringList ladderLines(const std::optional<Json>& params);

struct Chip {
    QString text;
    bool selected = false;
    bool tappable = false;
};
// The current value, then the row key's alternatives (any equal to the value, case aside, left
// out); a chip is tappable when the value is editable and it is not the selected one.
QList<Chip> choiceChips(const PlanSheetRow& row);

// A binding names one account: not blank and without " or ".
bool bindingSettled(const QString& value);
// A routine: in a content plan "a|b|c" reads "On b: c"; elsewhere the first letter capitalised.
QString routineText(const QString& value, bool contentPlan);

struct TextRow {
    QString text;
    // Goals of a content pillar other than the sheet's own.
    QStringList goalIds;
};
TextRow textRow(const PlanSheetRow& row, const PlanSheet& sheet);

// The names of the sheet's goals that are known and differ from its title (trimmed, case aside).
QStringList titleGoalNames(const PlanSheet& sheet, const QHash<QString, QString>& names);
// The known names of the ids, in order.
QStringList goalNames(const QStringList& ids, const QHash<QString, QString>& names);

// "Locked in on 5 Mar." in local time; "Locked in." when there is no time or it does not parse.
QString lockedInLine(const std::optional<QString>& approvedAt);

// A typed threshold: a whole number of 0 or more, else none.
std::optional<qint64> thresholdEntry(const QString& text);

// A budget question's choice seeded from its answer: yes (with the amount after the first ":"),
// not for now ("no"), or none.
struct BudgetSeed {
    std::optional<bool> yes;
    QString amount;
};
BudgetSeed seedBudget(const std::optional<QString>& answer);
// The answer sent: "no", "yes", or "yes:" and the digits of the amount before its first ".".
QString budgetAnswer(bool yes, const QString& amount);

} // namespace plan_sheet
