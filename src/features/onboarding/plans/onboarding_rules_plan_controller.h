#pragma once

// Behind the rules plan page ("/onboarding/rules-plan", "/_dev/rules-plan"): what the assistant
// will flag for the user (how much each matters, what it does, the streams), what it skips, its
// floor and its judge text. The user unticks rules, rewrites rows or the judge text through the
// row editor and locks the rules in; every row goes out with all its keys, as it stands. Before
// the user has chosen goals the page says so (a 409 on any read, a poll's included, which stops
// the polling).
//
// The flag rows and then the skip rows reach the view as one model, updated in place, so a
// toggle redraws one row and a list of 500 costs what is on screen.

#include "features/onboarding/plans/rules_table_page_controller.h"
#include "features/onboarding/plans/onboarding_rules_plan_api.h"
#include "features/onboarding/plans/plan_rows_model.h"

namespace rules_plan {

// A flag row editor's change: "condition", "matters", "action" (text), "streams" (its text
// entries, when a list) and "selected" (a flag).
void applyFlagPatch(RulesPlanFlagRow& row, const Json& patched);
// A skip row editor's change: "condition", "streams" and "selected" in the same way.
void applySkipPatch(RulesPlanSkipRow& row, const Json& patched);

} // namespace rules_plan

class OnboardingRulesPlanController : public RulesTablePageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The flag rows, then the skip rows: key ("flag:<index>", "skip:<index>"), kind (Kind), index
    // (within its list), rowKey, condition, mattersLabel, mattersTone, action, streams (labels),
    // selected, first and last (of its section), section (its label), locked.
    Q_PROPERTY(PlanRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString floorText READ floorText NOTIFY changed)
    Q_PROPERTY(int flagCount READ flagCount NOTIFY changed)
    Q_PROPERTY(int skipCount READ skipCount NOTIFY changed)
public:
    enum class Kind { Flag, Skip };
    Q_ENUM(Kind)
    explicit OnboardingRulesPlanController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingRulesPlanController() override;

    PlanRowsModel* rows() const { return m_rows; }
    // The floor labels joined by ", ".
    QString floorText() const { return m_floorLabels.join(QStringLiteral(", ")); }
    int flagCount() const { return int(m_flag.size()); }
    int skipCount() const { return int(m_skip.size()); }
    const QList<RulesPlanFlagRow>& flagRows() const { return m_flag; }
    const QList<RulesPlanSkipRow>& skipRows() const { return m_skip; }

    // The checkbox or the tap of the row at that index of its list (kind: a Kind), while not done.
    Q_INVOKABLE void toggleRow(int kind, int index);
    // A row the row editor changed (its RowPatchResult).
    Q_INVOKABLE void applyRowPatch(int kind, int index, const QVariant& result);

protected:
    void makeClients() override;
    QCoro::Task<PlanRead> readPlan() override;
    bool canCommit() const override { return true; }
    QCoro::Task<CommitEnd> sendCommit() override;
    bool hasFloorEntries() const override { return !m_floorLabels.isEmpty(); }
    QString lockedInPlain() const override { return QStringLiteral("Locked in. I'll follow these from here."); }
    QString lockedInDated() const override { return QStringLiteral(". I'll follow these from here."); }
    void sync() override;
    const char* tag() const override { return "[RulesPlan]"; }

private:
    // The view's map of one row; its place in the model.
    QVariantMap rowMap(Kind kind, int index) const;
    int modelIndex(Kind kind, int index) const { return kind == Kind::Flag ? index : int(m_flag.size()) + index; }
    // One row changed: that row of the model alone.
    void rowChanged(Kind kind, int index);

    std::unique_ptr<OnboardingRulesPlanApi> m_api;
    PlanRowsModel* m_rows;
    QStringList m_floorLabels;
    QList<RulesPlanFlagRow> m_flag;
    QList<RulesPlanSkipRow> m_skip;
};
