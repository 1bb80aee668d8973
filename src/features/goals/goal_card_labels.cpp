/*
 * Turns goal and strategy records into the texts and tones of a goal card. strategyCard gathers
 * the strategy helpers into one map for the view, while the goal helpers are called one by one.
 * Nothing is stored, and the current time is passed in, so the same arguments give the same card.
 * Missing values become fallback titles, empty strings or the neutral tone.
 */
#include "features/goals/goal_card_labels.h"

#include "theme/ui/kit_enums.h"
#include "utils/format_utils.h"

#include <QStringList>

namespace goal_cards {

int statusTone(GoalStatus status)
{
    switch (status.value()) {
    case GoalStatus::offPace: return ElegantTone::Warning;
    case GoalStatus::onPace:
    case GoalStatus::achieved: return ElegantTone::Success;
    case GoalStatus::abandoned: return ElegantTone::Critical;
    case GoalStatus::pending:
    case GoalStatus::active: break;
    }
    return ElegantTone::Neutral;
}

QString goalTitle(const Goal& goal) { return goal.name.isEmpty() ? QStringLiteral("(Untitled goal)") : goal.name; }

QString anchorLine(const Goal& goal)
{
    const QString anchor = goal.anchorSubjectName.value_or(QString()).trimmed();
    return anchor.isEmpty() ? QString() : QStringLiteral("On ") + anchor;
}

GoalStatus shownStatus(const Goal& goal, const QDateTime& now)
{
    // An invalid end has to be ruled out here, because secsTo() returns 0 for it and the goal
    // would be judged as if its window ended now.
    if (goal.horizonKind != GoalHorizonKind::window || !goal.horizonEnd || !goal.horizonEnd->at.isValid()) return goal.status;
    // Integer division drops the part day toward zero: an end 30 hours ahead is 108000 / 86400 =
    // 1, one 30 hours ago is -1, and one less than a day away on either side is 0.
    const qint64 days = now.secsTo(goal.horizonEnd->at) / 86400;
    return GoalStatus::fromWire(goalStatusBesideHorizon(goal.status.wire(), days));
}

QString targetLine(const Goal& goal) { return goal.targetLabel() + QStringLiteral(" · ") + goal.horizonLabel(); }

QString strategyTitle(const Strategy& strategy)
{
    // Tested before the name, so a proposal shows this text even when it has a name.
    if (strategy.isProposal()) return QStringLiteral("Strategy proposed — review");
    return strategy.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : strategy.name;
}

int strategyTone(const Strategy& strategy)
{
    switch (strategy.status.value()) {
    case StrategyStatus::active:
    case StrategyStatus::achieved: return ElegantTone::Success;
    case StrategyStatus::paused: return ElegantTone::Warning;
    case StrategyStatus::abandoned: return ElegantTone::Critical;
    // The only status where being a proposal changes the tone.
    case StrategyStatus::pending: return strategy.isProposal() ? ElegantTone::Info : ElegantTone::Neutral;
    case StrategyStatus::superseded: break;
    }
    return ElegantTone::Neutral;
}

std::optional<QString> alsoServes(const Strategy& strategy, const QString& cardGoalId, const QHash<QString, QString>& namesById)
{
    QStringList names;
    for (const QString& id : strategy.goalIds) {
        if (id == cardGoalId) continue;
        // value() gives an empty string for an id the map lacks, so unknown goals and nameless
        // ones are skipped alike. The names keep the order of goalIds.
        const QString name = namesById.value(id);
        if (!name.isEmpty()) names.append(name);
    }
    if (names.isEmpty()) return std::nullopt;
    if (names.size() <= 2) return names.join(QStringLiteral(", "));
    // The rest counts only the names collected above, not the skipped ids: A, B, C and D give "A,
    // B +2 more".
    return names.mid(0, 2).join(QStringLiteral(", ")) + QStringLiteral(" +") + QString::number(names.size() - 2)
        + QStringLiteral(" more");
}

namespace {

const char* verdictText(StrategyReviewVerdict verdict)
{
    switch (verdict.value()) {
    case StrategyReviewVerdict::onTrack: return "on track";
    case StrategyReviewVerdict::offPace: return "off pace";
    case StrategyReviewVerdict::failing: return "needs attention";
    case StrategyReviewVerdict::achieved: return "reached the goal";
    }
    // Reached only for a value outside the cases above; the label then ends after the separator.
    return "";
}

} // namespace

std::optional<QString> reviewedLabel(const Strategy& strategy, const QDateTime& now)
{
    // Both are needed, since the label joins the time and the verdict; with either one missing
    // there is no label at all.
    if (!strategy.lastReviewVerdict || !strategy.lastReviewedAt) return std::nullopt;
    return QStringLiteral("Reviewed ") + formatRelativeTime(strategy.lastReviewedAt, now) + QStringLiteral(" · ")
        + QLatin1String(verdictText(*strategy.lastReviewVerdict));
}

int reviewedTone(const Strategy& strategy)
{
    // Depends on the verdict alone, so a strategy with a verdict but no review time has a tone
    // although its label is empty.
    if (!strategy.lastReviewVerdict) return ElegantTone::Neutral;
    switch (strategy.lastReviewVerdict->value()) {
    case StrategyReviewVerdict::onTrack:
    case StrategyReviewVerdict::achieved: return ElegantTone::Success;
    case StrategyReviewVerdict::offPace: return ElegantTone::Warning;
    case StrategyReviewVerdict::failing: return ElegantTone::Critical;
    }
    return ElegantTone::Neutral;
}

QVariantMap strategyCard(const Strategy& strategy, const QString& cardGoalId, const QHash<QString, QString>& namesById,
                         const QDateTime& now)
{
    // The optional texts are flattened to empty strings, so the view tests for emptiness and every
    // key is present in every card.
    return {{QStringLiteral("strategyId"), strategy.id},
            {QStringLiteral("title"), strategyTitle(strategy)},
            {QStringLiteral("chipLabel"), strategy.status.label()},
            {QStringLiteral("chipTone"), strategyTone(strategy)},
            {QStringLiteral("alsoServes"), alsoServes(strategy, cardGoalId, namesById).value_or(QString())},
            {QStringLiteral("reviewed"), reviewedLabel(strategy, now).value_or(QString())},
            {QStringLiteral("reviewedTone"), reviewedTone(strategy)}};
}

QString strategizePrompt(const QString& goalName)
{
    const QString name = goalName.trimmed();
    if (name.isEmpty()) return QStringLiteral("Help me build a strategy for this goal.");
    return QStringLiteral("Help me build a strategy for: ") + name + QLatin1Char('.');
}

QString countsInFirstSeenOrder(const QStringList& labels)
{
    // QHash keeps no order, so the first occurrences are recorded in a list of their own.
    QStringList order;
    QHash<QString, int> counts;
    for (const QString& label : labels) {
        // Must come before the count is raised, because counts[label] inserts a missing label.
        // Active, Off pace, Active gives the order Active, Off pace and the text "2 Active, 1 Off
        // pace"; no labels give an empty string.
        if (!counts.contains(label)) order.append(label);
        ++counts[label];
    }
    QStringList parts;
    for (const QString& label : order) parts.append(QString::number(counts.value(label)) + QLatin1Char(' ') + label);
    return parts.join(QStringLiteral(", "));
}

} // namespace goal_cards
