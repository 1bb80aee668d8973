/*
 * Holds the decisions list as rows whose display texts are worked out when a row is built, so that
 * reading a role does not compute labels again. setRules brings in the rules and rebuilds from the
 * first one that changed, setResponses replaces the options of one rule, and applyFilter marks
 * rows as shown or not without removing them. Views learn of changes through the row signals and
 * through dataChanged with just the roles affected.
 */
#include "features/decisions/decision_rows_model.h"

#include "features/decisions/decision_display.h"

DecisionRowsModel::DecisionRowsModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_roles{{RuleIdRole, "ruleId"},
              {ConditionRole, "condition"},
              {ActiveRole, "active"},
              {StatusNoteRole, "statusNote"},
              {ScopeLabelRole, "scopeLabel"},
              {ImportanceLabelRole, "importanceLabel"},
              {ImportanceCriticalRole, "importanceCritical"},
              {ActionLabelRole, "actionLabel"},
              {ResponsesRole, "responses"},
              {ShownRole, "shown"}}
{
}

QString DecisionRowsModel::statusNote(DecisionStatus status)
{
    // Each rule names its own status; only active rules go without a note.
    switch (status.value()) {
    case DecisionStatus::ACTIVE: return {};
    case DecisionStatus::PAUSED: return QStringLiteral("  (paused)");
    case DecisionStatus::COMPLETED: return QStringLiteral("  (completed)");
    case DecisionStatus::ARCHIVED: return QStringLiteral("  (archived)");
    }
    return {};
}

// The responses are passed apart from the rule because an override may replace the rule's own
// actions; the action label follows them, not rule.actions. The counter goes up once for each row
// built.
DecisionRowsModel::Row DecisionRowsModel::makeRow(const Decision& rule, const QList<DecisionAction>& responses)
{
    ++m_labelComputations;
    Row r;
    r.rule = rule;
    r.responses = responses;
    r.statusNote = statusNote(rule.status);
    r.scopeLabel = decisionScopeLabel(rule.boundTo);
    r.importanceLabel = decisionImportanceLabel(rule.boundTo, rule.priority, rule.relevanceScore);
    r.actionLabel = decisionActionLabel(responses, rule.boundTo);
    return r;
}

// A valid parent means a row of this flat list, which has no children.
int DecisionRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(m_rows.size()); }

QVariant DecisionRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Row& r = m_rows.at(index.row());
    switch (role) {
    case RuleIdRole: return r.rule.id;
    case ConditionRole: return r.rule.condition;
    case ActiveRole: return r.rule.status == DecisionStatus::ACTIVE;
    case StatusNoteRole: return r.statusNote;
    case ScopeLabelRole: return r.scopeLabel;
    // A rule without an importance gives an empty string, and the comparison for the critical role
    // is then false.
    case ImportanceLabelRole: return r.importanceLabel.value_or(QString());
    case ImportanceCriticalRole: return r.importanceLabel == QStringLiteral("Critical");
    case ActionLabelRole: return r.actionLabel;
    case ResponsesRole: {
        QVariantList list;
        for (const DecisionAction& a : r.responses) {
            list.append(QVariantMap{{QStringLiteral("prose"), a.prose},
                                    {QStringLiteral("relevance"), QStringLiteral("Relevance %1/10").arg(a.relevanceScore)}});
        }
        return list;
    }
    case ShownRole: return r.shown;
    default: return {};
    }
}

QHash<int, QByteArray> DecisionRowsModel::roleNames() const { return m_roles; }

void DecisionRowsModel::setRules(const QList<Decision>& rules, const QHash<QString, QList<DecisionAction>>& overrides)
{
    const auto responsesOf = [&overrides](const Decision& d) { return overrides.value(d.id, d.actions); };
    qsizetype kept = 0;
    // Counts the leading rows that are unchanged, by id and updatedAt. With rows A, B, C and a
    // newer B, kept is 1: B and C are removed and built again while A stays, with its shown flag.
    // Overrides are read for rebuilt rows alone; a kept row gets new responses through
    // setResponses.
    while (kept < m_rows.size() && kept < rules.size() && m_rows.at(kept).rule.id == rules.at(kept).id
           && m_rows.at(kept).rule.updatedAt == rules.at(kept).updatedAt) {
        ++kept;
    }
    if (kept < m_rows.size()) {
        // The last index is inclusive, hence the minus one, and the rows must change between the
        // begin and end calls or attached views lose step with the model.
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(m_rows.size() - 1));
        m_rows.resize(kept);
        endRemoveRows();
    }
    if (kept < rules.size()) {
        beginInsertRows({}, static_cast<int>(kept), static_cast<int>(rules.size() - 1));
        for (qsizetype i = kept; i < rules.size(); ++i) m_rows.append(makeRow(rules.at(i), responsesOf(rules.at(i))));
        endInsertRows();
    }
}

void DecisionRowsModel::setResponses(const QString& ruleId, const QList<DecisionAction>& responses)
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        // Equal responses are skipped, so repeating a call sends no signal.
        if (r.rule.id != ruleId || r.responses == responses) continue;
        r.responses = responses;
        // Scope and importance do not depend on the responses, so this is the one label to renew.
        r.actionLabel = decisionActionLabel(responses, r.rule.boundTo);
        const QModelIndex at = index(static_cast<int>(i));
        Q_EMIT dataChanged(at, at, {ActionLabelRole, ResponsesRole});
    }
}

int DecisionRowsModel::applyFilter(const std::function<bool(const Decision&)>& matches)
{
    int shown = 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        // An empty function matches every row, which clears the filter.
        const bool now = !matches || matches(r.rule);
        if (now) ++shown;
        // The row is counted before this check, so the returned total includes rows whose flag did
        // not change.
        if (now == r.shown) continue;
        r.shown = now;
        const QModelIndex at = index(static_cast<int>(i));
        Q_EMIT dataChanged(at, at, {ShownRole});
    }
    return shown;
}

// The pointer leads into m_rows and may dangle once setRules changes the list, so it should not be
// kept. Null means that no row has this id.
const DecisionRowsModel::Row* DecisionRowsModel::row(const QString& ruleId) const
{
    for (const Row& r : m_rows) {
        if (r.rule.id == ruleId) return &r;
    }
    return nullptr;
}
