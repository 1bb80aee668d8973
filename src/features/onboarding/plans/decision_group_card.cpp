/*
 * Turns decision groups and their rows into the labels and property maps that a card shows. The
 * functions keep no state: lock, expansion and first position come in as arguments. A group's map
 * doesn't contain its rows, so rowMap has to be called for each row separately.
 */
#include "features/onboarding/plans/decision_group_card.h"

#include "features/onboarding/plans/rules_table_rules.h"

namespace decision_card {

// The minimum keeps a group shorter than the collapsed limit from claiming rows it doesn't have.
int shownCount(int total, bool expanded) { return expanded ? total : std::min(total, kCollapsedRows); }

QString moreLabel(int hidden)
{
    // An expanded group shows its total, which leaves 0 hidden and so an empty label.
    if (hidden <= 0) return {};
    return QString::number(hidden) + (hidden == 1 ? QStringLiteral(" more rule") : QStringLiteral(" more rules"));
}

QString countLabel(const DecisionGroupDto& group)
{
    // Counts the whole group, including rows hidden while it is collapsed.
    return QStringLiteral("%1 of %2").arg(group.tickedCount()).arg(group.rows.size());
}

// The prefix test is case-sensitive; rows of a matching group get an empty stream list.
bool hidesStreams(const QString& groupKey) { return groupKey.startsWith(QLatin1String("stream:")); }

QVariantMap rowMap(const DecisionRowDto& row, const QString& groupKey, bool locked, bool first)
{
    const rules_table::UrgencyChip chip = rules_table::urgencyChip(row.severity);
    return QVariantMap{{"key", row.rowKey},
                       {"condition", row.condition},
                       {"severityLabel", chip.label},
                       {"severityTone", chip.tone},
                       {"actions", row.actions},
                       {"streams", hidesStreams(groupKey) ? QStringList() : row.streams},
                       {"ticked", row.ticked},
                       {"editorDisabled", locked || !row.editable},
                       {"first", first}};
}

QVariantMap groupMap(const DecisionGroupDto& group, bool locked, bool expanded)
{
    const int total = int(group.rows.size());
    return QVariantMap{{"key", group.key},
                       {"title", group.title},
                       {"countLabel", countLabel(group)},
                       {"canRatify", !locked && total > 0},
                       {"moreLabel", moreLabel(total - shownCount(total, expanded))},
                       {"empty", total == 0},
                       {"locked", locked}};
}

} // namespace decision_card
