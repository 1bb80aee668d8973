/*
 * Keeps one record per rule and drives that rule's requests from a single coroutine. want() starts
 * run() when the rule is idle and otherwise parks the edit in the record; run() sends, awaits and
 * takes the next parked edit until none is left, then reports through m_settled. The shared
 * m_alive flag tells a resumed coroutine whether the sequencer still exists.
 */
#include "features/decisions/decision_save_sequencer.h"

#include "utils/async.h"

DecisionEdit DecisionEdit::ofPriority(DecisionPriority priority)
{
    DecisionEdit edit;
    edit.kind = Kind::priority;
    edit.priority = priority;
    return edit;
}

DecisionEdit DecisionEdit::ofBoundTo(QStringList boundTo)
{
    DecisionEdit edit;
    edit.kind = Kind::boundTo;
    edit.boundTo = std::move(boundTo);
    return edit;
}

DecisionEdit DecisionEdit::ofActions(QList<DecisionAction> actions)
{
    DecisionEdit edit;
    edit.kind = Kind::actions;
    edit.actions = std::move(actions);
    return edit;
}

DecisionSaveSequencer::DecisionSaveSequencer(Send send, Settled settled)
    : m_send(std::move(send))
    , m_settled(std::move(settled))
{
}

DecisionSaveSequencer::~DecisionSaveSequencer() { *m_alive = false; }

void DecisionSaveSequencer::want(const QString& ruleId, DecisionEdit edit, const Decision& confirmed, Done done)
{
    auto it = m_rules.find(ruleId);
    if (it == m_rules.end()) {
        it = m_rules.insert(ruleId, Rule{});
        it->confirmed = confirmed;
    }
    Rule& rule = *it;
    Pending pending{std::move(edit), {}};
    if (done) pending.done.append(std::move(done));
    if (rule.inFlight) {
        // The replacing edit keeps the older one's place and callbacks: with a save in flight,
        // boundTo A, priority B, then boundTo C leave C, B waiting.
        for (Pending& waiting : rule.waiting) {
            if (waiting.edit.kind != pending.edit.kind) continue;
            waiting.edit = std::move(pending.edit);
            waiting.done.append(pending.done);
            return;
        }
        rule.waiting.append(std::move(pending));
        return;
    }
    rule.refused.clear();
    rule.inFlight = true;
    detach(run(ruleId, std::move(pending)), QStringLiteral("DecisionSaveSequencer"));
}

bool DecisionSaveSequencer::isSaving(const QString& ruleId) const
{
    const auto it = m_rules.constFind(ruleId);
    return it != m_rules.constEnd() && it->inFlight;
}

QCoro::Task<void> DecisionSaveSequencer::run(QString ruleId, Pending pending)
{
    const std::shared_ptr<bool> alive = m_alive;
    for (;;) {
        auto task = m_send(ruleId, pending.edit);
        const std::optional<Decision> reply = co_await std::move(task);
        if (!*alive) co_return;
        // Looked up again after each await, because a want() for another rule may have rehashed
        // m_rules meanwhile.
        Rule& rule = m_rules[ruleId];
        const DecisionEdit::Kind kind = pending.edit.kind;
        rule.refused.removeAll(kind);
        if (reply) rule.confirmed = *reply;
        else rule.refused.append(kind);
        const QList<Done> done = pending.done;
        // inFlight stays true here, so a callback that calls want() queues its edit instead of
        // starting a second run.
        if (!rule.waiting.isEmpty()) {
            pending = rule.waiting.takeFirst();
            for (const Done& d : done) d(reply.has_value());
            if (!*alive) co_return;
            continue;
        }
        // Cleared before m_settled, so a want() made from that handler starts a new run.
        rule.inFlight = false;
        const Outcome outcome{kind, reply, rule.confirmed, rule.refused};
        rule.refused.clear();
        m_settled(ruleId, outcome);
        if (!*alive) co_return;
        for (const Done& d : done) d(reply.has_value());
        co_return;
    }
}
