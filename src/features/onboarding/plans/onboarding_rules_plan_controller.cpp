/*
 * Holds the flag and skip rows of the rules plan, feeds them to the view as one flat model and
 * turns page events into edits and a commit. The base class drives the flow through the overrides:
 * makeClients creates the client, readPlan reports what a read found together with a step that
 * stores it, and sendCommit sends the rows and reports how that ended. m_flag and m_skip are the
 * source of truth, and the model is derived from them. sync rebuilds the whole model, while a
 * toggle or an editor's patch changes one row in its list and then refreshes that row alone.
 */
#include "features/onboarding/plans/onboarding_rules_plan_controller.h"

#include "theme/ui/kit_enums.h"
#include "utils/json.h"

namespace rules_plan {

// A field for which the helper finds nothing keeps its value, so a patch may carry only what
// changed. The row's key is not patched, so the commit still names the row the server sent.
void applyFlagPatch(RulesPlanFlagRow& row, const Json& patched)
{
    if (const auto condition = rules_table::patchedText(patched, "condition")) row.condition = *condition;
    if (const auto matters = rules_table::patchedText(patched, "matters")) row.matters = *matters;
    if (const auto streams = rules_table::patchedList(patched, "streams")) row.streams = *streams;
    if (const auto action = rules_table::patchedText(patched, "action")) row.action = *action;
    // The condition tests whether a flag was found, not what it says, so a patch with "selected":
    // false does untick the row.
    if (const auto selected = rules_table::patchedFlag(patched, "selected")) row.selected = *selected;
}

// Skip rows have no urgency or action, so such keys in a patch are simply not looked at.
void applySkipPatch(RulesPlanSkipRow& row, const Json& patched)
{
    if (const auto condition = rules_table::patchedText(patched, "condition")) row.condition = *condition;
    if (const auto streams = rules_table::patchedList(patched, "streams")) row.streams = *streams;
    if (const auto selected = rules_table::patchedFlag(patched, "selected")) row.selected = *selected;
}

} // namespace rules_plan

namespace {

using RulesKind = OnboardingRulesPlanController::Kind;

// These names have to match the keys that rulesRowMap fills in; a role added here needs its entry
// there as well.
const QByteArrayList kRulesRowRoles{"key",     "kind",   "index",   "rowKey", "condition", "mattersLabel", "mattersTone",
                                    "action",  "streams", "selected", "first", "last",      "section",      "locked"};

QStringList rulesStreamLabels(const QStringList& streams)
{
    QStringList out;
    for (const QString& stream : streams) out << rules_table::streamLabel(stream);
    return out;
}

// Builds what both kinds share, with an empty label, neutral tone and empty action that rowMap
// overwrites for flag rows. "key" joins the kind and the index, so flag 2 and skip 2 stay distinct
// as "flag:2" and "skip:2", while "rowKey" is the server's own key. With a count of 3, index 0 is
// first and index 2 is last; a single row is both.
QVariantMap rulesRowMap(RulesKind kind, int index, int count, const QString& rowKey, const QString& condition,
                        const QStringList& streams, bool selected, bool locked)
{
    const bool flag = kind == RulesKind::Flag;
    return QVariantMap{{"key", (flag ? QStringLiteral("flag:") : QStringLiteral("skip:")) + QString::number(index)},
                       {"kind", int(kind)},
                       {"index", index},
                       {"rowKey", rowKey},
                       {"condition", condition},
                       {"mattersLabel", QString()},
                       {"mattersTone", int(ElegantTone::Neutral)},
                       {"action", QString()},
                       {"streams", rulesStreamLabels(streams)},
                       {"selected", selected},
                       {"first", index == 0},
                       {"last", index == count - 1},
                       {"section", flag ? QStringLiteral("Flag for you") : QStringLiteral("Skip for you")},
                       {"locked", locked}};
}

} // namespace

OnboardingRulesPlanController::OnboardingRulesPlanController(AppServices& services, QObject* parent)
    : RulesTablePageController(services, parent)
    , m_rows(new PlanRowsModel(kRulesRowRoles, this))
{
}

OnboardingRulesPlanController::~OnboardingRulesPlanController() = default;

// Has to run before readPlan and sendCommit, as both dereference m_api.
void OnboardingRulesPlanController::makeClients() { m_api = std::make_unique<OnboardingRulesPlanApi>(engine()); }

// The lambda captures nothing and takes what it needs as parameters. Captures would live in the
// temporary lambda object, which is gone once this function returns, while parameters are moved
// into the coroutine's frame. The api is passed as a copy, so the read does not depend on m_api
// while it waits.
QCoro::Task<RulesTablePageController::PlanRead> OnboardingRulesPlanController::readPlan()
{
    return [](QPointer<OnboardingRulesPlanController> self, OnboardingRulesPlanApi api) -> QCoro::Task<PlanRead> {
        PlanRead read;
        try {
            auto reading = api.getRulesPlan();
            RulesPlanData plan = co_await std::move(reading);
            read.kind = plan.generating ? ReadKind::Generating : ReadKind::Ready;
            if (!plan.generating) {
                // The plan is not stored here but packed into a step for the caller to run, so a
                // read whose step is not run leaves the page's rows alone. The controller may have
                // been destroyed in the meantime, hence the check on the guarded pointer. While
                // the plan is still generating no step is set.
                read.take = [self, plan = std::move(plan)] {
                    if (!self) return;
                    self->m_floorLabels = plan.floorLabels;
                    self->m_flag = plan.flag;
                    self->m_skip = plan.skip;
                    self->takeCommon(plan.judgeText, plan.committedAt, plan.degraded);
                };
            }
        } catch (const RulesPlanNoGoalsException&) {
            // Having no goals yet is an outcome the page shows, not an error; other exceptions
            // pass through to whoever awaits the read.
            read.kind = ReadKind::NoGoals;
        }
        co_return read;
    }(QPointer(this), *m_api);
}

// The rows and the judge text are copied when this is called, so an edit made while the request
// runs does not change what is sent. As in readPlan, the lambda gets everything as parameters.
QCoro::Task<RulesTablePageController::CommitEnd> OnboardingRulesPlanController::sendCommit()
{
    return [](OnboardingRulesPlanApi api, QList<RulesPlanFlagRow> flag, QString judgeText,
              QList<RulesPlanSkipRow> skip) -> QCoro::Task<CommitEnd> {
        CommitEnd end;
        try {
            auto sending = api.commitRulesPlan(std::move(flag), std::move(judgeText), std::move(skip));
            const CommitRulesPlanResult result = co_await std::move(sending);
            end.kind = CommitKind::Saved;
            end.committedAt = result.committedAt;
        } catch (const RulesPlanConflictException&) {
            // The conflict carries no time, so committedAt stays unset in this outcome.
            end.kind = CommitKind::AlreadyCommitted;
        } catch (const RulesPlanValidationException& e) {
            end.kind = CommitKind::Refused;
            end.error = e.message();
        }
        co_return end;
    }(*m_api, m_flag, judgeText(), m_skip);
}

// The index must be valid for the list of that kind: sync loops within the bounds, and toggleRow
// and applyRowPatch check them first.
QVariantMap OnboardingRulesPlanController::rowMap(Kind kind, int index) const
{
    const bool locked = done();
    if (kind == Kind::Skip) {
        const RulesPlanSkipRow& row = m_skip.at(index);
        return rulesRowMap(Kind::Skip, index, int(m_skip.size()), row.key, row.condition, row.streams, row.selected, locked);
    }
    const RulesPlanFlagRow& row = m_flag.at(index);
    QVariantMap map = rulesRowMap(Kind::Flag, index, int(m_flag.size()), row.key, row.condition, row.streams, row.selected, locked);
    const rules_table::UrgencyChip chip = rules_table::urgencyChip(row.matters);
    map.insert(QStringLiteral("mattersLabel"), chip.label);
    map.insert(QStringLiteral("mattersTone"), chip.tone);
    map.insert(QStringLiteral("action"), row.action);
    return map;
}

// The order has to agree with modelIndex, which places a skip row after all flag rows: with 3 flag
// rows, skip row 1 is model row 4.
void OnboardingRulesPlanController::sync()
{
    QList<QVariantMap> rows;
    rows.reserve(m_flag.size() + m_skip.size());
    for (int i = 0; i < m_flag.size(); ++i) rows << rowMap(Kind::Flag, i);
    for (int i = 0; i < m_skip.size(); ++i) rows << rowMap(Kind::Skip, i);
    m_rows->setRows(std::move(rows));
}

// The place in the model is computed from the present size of m_flag, so it is right only while
// the lists have the lengths they had at the last sync. Toggles and patches keep those lengths.
void OnboardingRulesPlanController::rowChanged(Kind kind, int index)
{
    // Nothing of the page besides the row follows a row (its label is fixed), so only the row's
    // changed roles reach the view: the page's own bindings, every row's among them, stay put.
    m_rows->setRow(modelIndex(kind, index), rowMap(kind, index));
}

// The view passes the kind as a plain int; a value that is neither Flag nor Skip, or an index
// outside its list, falls through to the return without touching the model.
void OnboardingRulesPlanController::toggleRow(int kindValue, int index)
{
    const Kind kind = Kind(kindValue);
    if (!isOpen() || done()) return;
    if (kind == Kind::Flag && index >= 0 && index < m_flag.size())
        m_flag[index].selected = !m_flag[index].selected;
    else if (kind == Kind::Skip && index >= 0 && index < m_skip.size())
        m_skip[index].selected = !m_skip[index].selected;
    else
        return;
    rowChanged(kind, index);
}

// A result that holds no patched row, such as one from an editor closed without a change, is
// dropped before any list is looked at.
void OnboardingRulesPlanController::applyRowPatch(int kindValue, int index, const QVariant& result)
{
    const Kind kind = Kind(kindValue);
    const std::optional<Json> patched = rules_table::patchedRow(result);
    if (!isOpen() || !patched) return;
    if (kind == Kind::Flag && index >= 0 && index < m_flag.size())
        rules_plan::applyFlagPatch(m_flag[index], *patched);
    else if (kind == Kind::Skip && index >= 0 && index < m_skip.size())
        rules_plan::applySkipPatch(m_skip[index], *patched);
    else
        return;
    rowChanged(kind, index);
}
