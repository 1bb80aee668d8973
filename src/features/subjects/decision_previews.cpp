/*
 * Turns the first count decisions into maps of display values, in the order given. Two helpers
 * pick the English label for a status and a priority, and decisionPreviewRows sets those labels
 * beside the decision's own texts.
 */
#include "features/subjects/decision_previews.h"

#include <QVariantMap>

namespace {

QString decisionPreviewStatus(DecisionStatus status)
{
    switch (status.value()) {
    case DecisionStatus::ACTIVE: return QStringLiteral("Active");
    case DecisionStatus::PAUSED: return QStringLiteral("Paused");
    case DecisionStatus::COMPLETED: return QStringLiteral("Completed");
    case DecisionStatus::ARCHIVED: return QStringLiteral("Archived");
    }
    // A value that matches no case gives an empty label.
    return {};
}

QString decisionPreviewPriority(DecisionPriority priority)
{
    switch (priority.value()) {
    case DecisionPriority::LOW: return QStringLiteral("Low");
    case DecisionPriority::MEDIUM: return QStringLiteral("Medium");
    case DecisionPriority::HIGH: return QStringLiteral("High");
    case DecisionPriority::CRITICAL: return QStringLiteral("Urgent");
    }
    // As with the status, a priority outside the four cases gives an empty label.
    return {};
}

} // namespace

QVariantList decisionPreviewRows(const QList<Decision>& decisions, qsizetype count)
{
    QVariantList out;
    // A list shorter than count is taken whole: with count 2, five decisions give two rows and a
    // single decision gives one.
    for (const Decision& decision : decisions.mid(0, count)) {
        out << QVariantMap{{QStringLiteral("id"), decision.id},
                           {QStringLiteral("status"), decisionPreviewStatus(decision.status)},
                           {QStringLiteral("statusActive"), decision.status == DecisionStatus::ACTIVE},
                           {QStringLiteral("priority"), decisionPreviewPriority(decision.priority)},
                           {QStringLiteral("description"), decision.description},
                           {QStringLiteral("condition"), decision.conditionPreview()},
                           {QStringLiteral("action"), decision.actionPreview()}};
    }
    return out;
}
