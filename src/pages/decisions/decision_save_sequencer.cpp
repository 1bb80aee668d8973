/*
 * Saves each rule's actions one request at a time and keeps only the newest list wanted meanwhile.
 * want() starts a run() loop for an idle rule or parks the list for the running one. The loop
 * reports through the settled callback once nothing waits.
 */
#include "pages/decisions/decision_save_sequencer.h"

#include "utils/async.h"

DecisionSaveSequencer::DecisionSaveSequencer(Send send, Settled settled)
    : m_send(std::move(send))
    , m_settled(std::move(settled))
{
}

DecisionSaveSequencer::~DecisionSaveSequencer() { *m_alive = false; }

void DecisionSaveSequencer::want(const QString& ruleId, QList<DecisionAction> actions, const QList<DecisionAction>& confirmed)
{
    auto it = m_rules.find(ruleId);
    if (it == m_rules.end()) {
        // The caller's confirmed list counts only for a rule not seen before; afterwards the
        // replies keep it current.
        it = m_rules.insert(ruleId, Rule{});
        it->confirmed = confirmed;
    }
    if (it->inFlight) {
        // With A on its way, wanting B and then C sends A and C; B is overwritten.
        it->waiting = std::move(actions);
        return;
    }
    // Set before run(), which may finish without ever suspending and clears the flag itself.
    it->inFlight = true;
    detach(run(ruleId, std::move(actions)), QStringLiteral("DecisionSaveSequencer"));
}

bool DecisionSaveSequencer::isSaving(const QString& ruleId) const
{
    const auto it = m_rules.constFind(ruleId);
    return it != m_rules.constEnd() && it->inFlight;
}

QCoro::Task<void> DecisionSaveSequencer::run(QString ruleId, QList<DecisionAction> actions)
{
    // This copy keeps the flag readable after the sequencer is destroyed.
    const std::shared_ptr<bool> alive = m_alive;
    for (;;) {
        auto task = m_send(ruleId, actions);
        const std::optional<Decision> reply = co_await std::move(task);
        if (!*alive) co_return;
        // Looked up after the await because inserting other rules meanwhile can invalidate an
        // older reference.
        Rule& rule = m_rules[ruleId];
        if (reply) rule.confirmed = reply->actions;
        if (rule.waiting) {
            actions = std::move(*rule.waiting);
            rule.waiting.reset();
            continue;
        }
        // Cleared before the callback, so a want() made inside it starts a new save instead of
        // waiting for a loop that is ending.
        rule.inFlight = false;
        const QList<DecisionAction> confirmed = rule.confirmed;
        m_settled(ruleId, reply, confirmed);
        co_return;
    }
}
