#pragma once

// The rows of the decisions page: one per loaded rule, with every label computed once when the
// rule is loaded (and again only when its shown responses change), and whether the search and
// scope filter let it show. Loaded pages are appended; filters only flip "shown".

#include "models/decision.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DecisionRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role {
        RuleIdRole = Qt::UserRole + 1,
        ConditionRole,
        ActiveRole,
        StatusNoteRole,
        ScopeLabelRole,
        ImportanceLabelRole, // "" when the facts line leaves it out
        ImportanceCriticalRole,
        ActionLabelRole,
        ResponsesRole, // list of {"prose", "relevance"}
        ShownRole,
    };

    struct Row {
        Decision rule;
        QList<DecisionAction> responses; // the override when there is one, else the rule's own
        QString statusNote;
        QString scopeLabel;
        std::optional<QString> importanceLabel;
        QString actionLabel;
        bool shown = true;
    };

    explicit DecisionRowsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The whole loaded list; rows already held (same rule, same position) keep their labels.
    void setRules(const QList<Decision>& rules, const QHash<QString, QList<DecisionAction>>& overrides);
    // The responses shown for one rule changed.
    void setResponses(const QString& ruleId, const QList<DecisionAction>& responses);
    // Recomputes "shown" with the filter; returns how many rows show.
    int applyFilter(const std::function<bool(const Decision&)>& matches);

    const QList<Row>& rows() const { return m_rows; }
    const Row* row(const QString& ruleId) const;
    // How many label sets were computed since the model was made (for the benchmark).
    int labelComputations() const { return m_labelComputations; }

    static QString statusNote(DecisionStatus status);

private:
    Row makeRow(const Decision& rule, const QList<DecisionAction>& responses);
    QHash<int, QByteArray> m_roles;
    QList<Row> m_rows;
    int m_labelComputations = 0;
};
