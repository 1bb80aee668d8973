#pragma once

// What a goal card of the goals page shows, as pure functions of the records: the goal's status
// chip, and for each strategy inside the card its title, its chip (with the goals page's own tone
// rule, which tells a proposal from a plain draft), the goals it also serves and its last review.

#include "models/goal.h"
#include "models/strategy.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace goal_cards {

// The kit tone (ElegantTone) of a goal status: off pace warning, on pace and achieved success,
// abandoned critical, pending and active neutral.
int statusTone(GoalStatus status);
// The status the card shows beside its window: a window goal whose end has passed reads
// "Off pace" where it was on pace, active or pending (goalStatusBesideHorizon), so the chip never
// says "On pace" beside a window that is over. Other horizons and other statuses as they are.
GoalStatus shownStatus(const Goal& goal, const QDateTime& now);
// "(Untitled goal)" for an empty name.
QString goalTitle(const Goal& goal);
// "On <anchor>" when the trimmed anchor name is not empty, else "".
QString anchorLine(const Goal& goal);
// "<target> · <horizon>".
QString targetLine(const Goal& goal);

// "Strategy proposed — review" for a proposal, else the name or "(Untitled strategy)".
QString strategyTitle(const Strategy& strategy);
// ACTIVE and ACHIEVED success, PAUSED warning, ABANDONED critical, a pending proposal info,
// anything else (a pending draft that is no proposal, SUPERSEDED) neutral.
int strategyTone(const Strategy& strategy);
// The names of the other goals the strategy serves, as far as they are known and not empty:
// none, "A", "A, B" or "A, B +<n> more".
std::optional<QString> alsoServes(const Strategy& strategy, const QString& cardGoalId, const QHash<QString, QString>& namesById);
// "Reviewed <relative time> · <verdict>" when both the time and the verdict are known.
std::optional<QString> reviewedLabel(const Strategy& strategy, const QDateTime& now);
int reviewedTone(const Strategy& strategy);

// One strategy card of a goal card, as the view reads it: "strategyId", "title", "chipLabel",
// "chipTone", "alsoServes" ("" when none), "reviewed" ("" when none), "reviewedTone".
QVariantMap strategyCard(const Strategy& strategy, const QString& cardGoalId, const QHash<QString, QString>& namesById,
                         const QDateTime& now);

// The opening message of a Strategize session: "Help me build a strategy for: <trimmed name>."
// or, for a blank name, "Help me build a strategy for this goal.".
QString strategizePrompt(const QString& goalName);

// "2 Active, 1 Off pace": how often each label occurs, in the order the labels first occur.
QString countsInFirstSeenOrder(const QStringList& labels);

} // namespace goal_cards
