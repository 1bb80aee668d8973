/*
 * Keeps the page's single editable copy of the plan in m_plan and derives both the view's models
 * and the commit from it. readPlan delivers a finished plan through a closure that stores it. The
 * user's actions then look up rows by key, change them in place and call touch(). sync rebuilds
 * the model contents from m_plan, and sendCommit builds its body from the same rows. makeClients
 * has to run before either request, because both dereference m_api.
 */
#include "features/onboarding/plans/onboarding_decisions_plan_controller.h"

#include "utils/json.h"
#include "features/onboarding/plans/decision_group_card.h"
#include "features/onboarding/plans/plan_rows_model.h"

namespace decisions_plan {

// Each key is applied on its own, and one that is absent leaves its field alone. Setting edited is
// what makes toCommitJson include the condition and actions. A patch with just a new severity
// therefore sends the current condition and actions, while the severity itself changes only on
// this page.
void applyPatch(DecisionRowDto& row, const Json& patched)
{
    if (const auto condition = rules_table::patchedText(patched, "condition")) row.condition = *condition;
    if (const auto severity = rules_table::patchedText(patched, "severity")) row.severity = *severity;
    if (const auto streams = rules_table::patchedList(patched, "streams")) row.streams = *streams;
    if (const auto actions = rules_table::patchedList(patched, "actions")) row.actions = *actions;
    if (const auto ticked = rules_table::patchedFlag(patched, "ticked")) row.ticked = *ticked;
    row.edited = true;
}

// Unticked rows are included with their false tick, and a group without rows still gets an entry
// with an empty list. Titles are left out; the key identifies the group.
Json commitGroups(const DecisionsPlanResponse& plan)
{
    Json groups = Json::array();
    for (const DecisionGroupDto& group : plan.groups) {
        Json rows = Json::array();
        for (const DecisionRowDto& row : group.rows) rows.push_back(row.toCommitJson());
        Json entry = Json::object();
        entry["key"] = json::toStd(group.key);
        entry["rows"] = std::move(rows);
        groups.push_back(std::move(entry));
    }
    return groups;
}

QString floorCount(int items)
{
    if (items <= 0) return {};
    return QString::number(items) + (items == 1 ? QStringLiteral(" thing") : QStringLiteral(" things"));
}

} // namespace decisions_plan

namespace {
// These names have to match the keys of the maps that sync builds. "rows" is inserted there by
// hand, since it holds the group's row model.
const QByteArrayList kDecisionGroupRoles{"key", "title", "countLabel", "canRatify", "moreLabel", "empty", "locked", "rows"};
const QByteArrayList kDecisionRowRoles{"key", "condition", "severityLabel", "severityTone", "actions",
                                       "streams", "ticked", "editorDisabled", "first"};
} // namespace

// The group model is created once and owned through its Qt parent, so the constant groups property
// keeps the same pointer while the contents change.
OnboardingDecisionsPlanController::OnboardingDecisionsPlanController(AppServices& services, QObject* parent)
    : RulesTablePageController(services, parent)
    , m_groups(new PlanRowsModel(kDecisionGroupRoles, this))
{
}

OnboardingDecisionsPlanController::~OnboardingDecisionsPlanController() = default;

QString OnboardingDecisionsPlanController::degradedReason() const
{
    return m_plan ? m_plan->degradedReason.value_or(QString()) : QString();
}

bool OnboardingDecisionsPlanController::floorShown() const
{
    return m_plan && (!m_plan->floorLabel.isEmpty() || !m_plan->floorItems.isEmpty());
}

QString OnboardingDecisionsPlanController::floorLabel() const
{
    // Covers both a plan not yet read and one whose floor has items but no label.
    const QString label = m_plan ? m_plan->floorLabel : QString();
    return label.isEmpty() ? QStringLiteral("I will always") : label;
}

QString OnboardingDecisionsPlanController::floorCount() const
{
    // The namespace must be spelled out, because inside the class the plain name finds this
    // member, which takes no argument.
    return decisions_plan::floorCount(m_plan ? int(m_plan->floorItems.size()) : 0);
}

QString OnboardingDecisionsPlanController::commitLabel() const
{
    // Counts ticked rows only, although the commit sends the unticked ones too.
    return QStringLiteral("Lock in these rules (%1)").arg(m_plan ? m_plan->tickedRowCount() : 0);
}

void OnboardingDecisionsPlanController::makeClients() { m_api = std::make_unique<OnboardingDecisionsPlanApi>(engine()); }

QCoro::Task<RulesTablePageController::PlanRead> OnboardingDecisionsPlanController::readPlan()
{
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine frame, whereas captures would die with the temporary lambda while the request
    // is still waiting.
    return [](QPointer<OnboardingDecisionsPlanController> self, OnboardingDecisionsPlanApi api) -> QCoro::Task<PlanRead> {
        auto reading = api.getDecisionsPlan();
        DecisionsPlanResponse plan = co_await std::move(reading);
        PlanRead read;
        read.kind = plan.generating ? ReadKind::Generating : ReadKind::Ready;
        // A plan still being generated gets no take closure, so whatever m_plan holds stays as it
        // is.
        if (!plan.generating) {
            read.take = [self, plan = std::move(plan)] {
                // The closure runs after the read and the controller may be gone by then; the
                // QPointer turns null in that case.
                if (!self) return;
                // Replaces the whole plan, dropping local ticks and rewrites and invalidating any
                // row or group pointer taken earlier.
                self->m_plan = plan;
                self->takeCommon(plan.judgeText, plan.committedAt, plan.degraded);
            };
        }
        co_return read;
    }(QPointer(this), *m_api);
}

QCoro::Task<RulesTablePageController::CommitEnd> OnboardingDecisionsPlanController::sendCommit()
{
    // The groups and judge text are built when the call is made, so edits during the request don't
    // alter what is sent. m_plan must be set here, which canCommit checks.
    return [](OnboardingDecisionsPlanApi api, Json groups, QString judgeText) -> QCoro::Task<CommitEnd> {
        try {
            auto sending = api.commitDecisionsPlan(std::move(groups), std::move(judgeText));
            const DecisionsPlanCommitResult result = co_await std::move(sending);
            CommitEnd saved;
            saved.kind = CommitKind::Saved;
            saved.committedAt = result.committedAt;
            // A conflict falls through to the AlreadyCommitted result below, as an outcome rather
            // than an error; other exceptions leave the coroutine.
            co_return saved;
        } catch (const DecisionsPlanConflictException&) {
        }
        CommitEnd already;
        already.kind = CommitKind::AlreadyCommitted;
        co_return already;
    }(*m_api, decisions_plan::commitGroups(*m_plan), judgeText());
}

void OnboardingDecisionsPlanController::sync()
{
    QList<QVariantMap> groupRows;
    const bool locked = done();
    if (m_plan) {
        for (const DecisionGroupDto& group : m_plan->groups) {
            // A reference into the hash: a new key inserts a null pointer, which the next line
            // fills. Later syncs find the same model, so the view's rows are updated instead of
            // replaced.
            PlanRowsModel*& rows = m_rowModels[group.key];
            if (!rows) rows = new PlanRowsModel(kDecisionRowRoles, this);
            const bool expanded = m_expanded.contains(group.key);
            // A collapsed group may show fewer rows than it has, but ticks, counts and the commit
            // still work on all of them.
            const int shown = decision_card::shownCount(int(group.rows.size()), expanded);
            QList<QVariantMap> rowMaps;
            for (int i = 0; i < shown; ++i) rowMaps << decision_card::rowMap(group.rows.at(i), group.key, locked, i == 0);
            rows->setRows(std::move(rowMaps));
            QVariantMap map = decision_card::groupMap(group, locked, expanded);
            map.insert(QStringLiteral("rows"), QVariant::fromValue(static_cast<QObject*>(rows)));
            groupRows << map;
        }
    }
    // Without a plan the list is empty, which clears the groups.
    m_groups->setRows(std::move(groupRows));
}

// The pointer leads into m_plan and lasts only until the plan is replaced, so callers use it at
// once and don't keep it. If a key occurs twice, the first group wins.
DecisionGroupDto* OnboardingDecisionsPlanController::groupOf(const QString& key)
{
    if (!m_plan) return nullptr;
    for (DecisionGroupDto& group : m_plan->groups)
        if (group.key == key) return &group;
    return nullptr;
}

// Searches only the named group, so equal row keys in different groups don't clash.
DecisionRowDto* OnboardingDecisionsPlanController::rowOf(const QString& groupKey, const QString& rowKey)
{
    DecisionGroupDto* group = groupOf(groupKey);
    if (!group) return nullptr;
    for (DecisionRowDto& row : group->rows)
        if (row.rowKey == rowKey) return &row;
    return nullptr;
}

// A toggle leaves edited unset, so the commit still sends just the key and the new tick. Unknown
// keys change nothing and skip touch().
void OnboardingDecisionsPlanController::toggleRow(const QString& groupKey, const QString& rowKey)
{
    if (!isOpen() || done()) return;
    if (DecisionRowDto* row = rowOf(groupKey, rowKey)) {
        row->ticked = !row->ticked;
        touch();
    }
}

// Only ever sets ticks; calling it on a fully ticked group changes no row.
void OnboardingDecisionsPlanController::ratifyGroup(const QString& groupKey)
{
    if (!isOpen() || done()) return;
    DecisionGroupDto* group = groupOf(groupKey);
    if (!group) return;
    for (DecisionRowDto& row : group->rows) row.ticked = true;
    touch();
}

void OnboardingDecisionsPlanController::expandGroup(const QString& groupKey)
{
    // There is no done() check, as expanding changes what is shown and not the plan. Unknown keys
    // are kept out of the set.
    if (!isOpen() || !groupOf(groupKey) || m_expanded.contains(groupKey)) return;
    m_expanded.insert(groupKey);
    touch();
}

// The row is found again by its keys, because a reload while the editor was open would have
// replaced the rows. A result that yields no patch leaves the row unedited.
void OnboardingDecisionsPlanController::applyRowPatch(const QString& groupKey, const QString& rowKey, const QVariant& result)
{
    if (!isOpen()) return;
    const std::optional<Json> patched = rules_table::patchedRow(result);
    if (!patched) return;
    if (DecisionRowDto* row = rowOf(groupKey, rowKey)) {
        decisions_plan::applyPatch(*row, *patched);
        touch();
    }
}
