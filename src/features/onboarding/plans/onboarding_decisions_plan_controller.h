#pragma once

// Behind the decisions plan page ("/onboarding/decisions-plan"): the decision rules the
// assistant will follow, group by group (one card each), the floor of things it always does and
// the judge text. The user unticks what it should skip, ticks a whole group, rewrites rows or the
// judge text through the row editor and locks the plan in; every row goes out as it stands,
// ticked or not, with its rewritten condition and actions once the editor changed it.
//
// The groups reach the view through a model keyed by group key, each with a row model keyed by
// row key, updated in place, so a card keeps its expanded flag (until a reload) and a row its
// editor across every toggle and rewrite.

#include "features/onboarding/plans/rules_table_page_controller.h"
#include "features/onboarding/plans/onboarding_decisions_plan_api.h"
#include "features/onboarding/plans/plan_rows_model.h"

#include <QHash>
#include <QSet>

namespace decisions_plan {

// A row editor's change: "condition", "severity" (text), "streams", "actions" (their text
// entries, when a list) and "ticked" (a flag) replace the row's; the row counts as edited
// whether or not a key matched.
void applyPatch(DecisionRowDto& row, const Json& patched);
// The commit's "groups": {"key", "rows": every row's commit object} per group, in plan order.
Json commitGroups(const DecisionsPlanResponse& plan);
// "1 thing", "2 things"; empty without items.
QString floorCount(int items);

} // namespace decisions_plan

class OnboardingDecisionsPlanController : public RulesTablePageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // One row per group: key, title, countLabel, canRatify, moreLabel, empty, locked and rows
    // (the group's PlanRowsModel: key, condition, severityLabel, severityTone, actions, streams,
    // ticked, editorDisabled, first).
    Q_PROPERTY(PlanRowsModel* groups READ groups CONSTANT)
    Q_PROPERTY(bool noGroups READ noGroups NOTIFY changed)
    Q_PROPERTY(QString degradedReason READ degradedReason NOTIFY changed)
    Q_PROPERTY(bool floorShown READ floorShown NOTIFY changed)
    Q_PROPERTY(QString floorLabel READ floorLabel NOTIFY changed)
    Q_PROPERTY(QString floorCount READ floorCount NOTIFY changed)
    Q_PROPERTY(QStringList floorItems READ floorItems NOTIFY changed)
    Q_PROPERTY(bool commitShown READ commitShown NOTIFY changed)
    Q_PROPERTY(QString commitLabel READ commitLabel NOTIFY changed)
public:
    explicit OnboardingDecisionsPlanController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingDecisionsPlanController() override;

    PlanRowsModel* groups() const { return m_groups; }
    // The rows of the group of that key; null when there is none.
    PlanRowsModel* rowsOf(const QString& groupKey) const { return m_rowModels.value(groupKey); }
    bool noGroups() const { return m_plan && m_plan->groups.isEmpty(); }
    QString degradedReason() const;
    bool floorShown() const;
    QString floorLabel() const;
    QString floorCount() const;
    QStringList floorItems() const { return m_plan ? m_plan->floorItems : QStringList(); }
    bool commitShown() const { return !done() && m_plan && !m_plan->groups.isEmpty(); }
    QString commitLabel() const;
    const std::optional<DecisionsPlanResponse>& plan() const { return m_plan; }

    // The checkbox or the tap of a row (while not done).
    Q_INVOKABLE void toggleRow(const QString& groupKey, const QString& rowKey);
    // "These look right": every row of the group ticked.
    Q_INVOKABLE void ratifyGroup(const QString& groupKey);
    // The more-rules line: the group shows all its rows (until a reload).
    Q_INVOKABLE void expandGroup(const QString& groupKey);
    // A row the row editor changed (its RowPatchResult).
    Q_INVOKABLE void applyRowPatch(const QString& groupKey, const QString& rowKey, const QVariant& result);

protected:
    void makeClients() override;
    QCoro::Task<PlanRead> readPlan() override;
    // As the button: a plan without groups has nothing to lock in.
    bool canCommit() const override { return m_plan.has_value() && !m_plan->groups.isEmpty(); }
    QCoro::Task<CommitEnd> sendCommit() override;
    bool hasFloorEntries() const override { return m_plan && !m_plan->floorItems.isEmpty(); }
    QString lockedInPlain() const override { return QStringLiteral("Locked in. I'll follow these rules from here."); }
    QString lockedInDated() const override { return QStringLiteral(". I'll follow these rules from here."); }
    void sync() override;
    void reloading() override { m_expanded.clear(); }
    const char* tag() const override { return "[DecisionsPlan]"; }

private:
    DecisionGroupDto* groupOf(const QString& key);
    DecisionRowDto* rowOf(const QString& groupKey, const QString& rowKey);

    std::unique_ptr<OnboardingDecisionsPlanApi> m_api;
    std::optional<DecisionsPlanResponse> m_plan;
    PlanRowsModel* m_groups;
    QHash<QString, PlanRowsModel*> m_rowModels;
    QSet<QString> m_expanded;
};
