/*
 * Holds one proposed strategy and the host's two actions, and derives the card's texts from them
 * on each read. The single changed() signal covers every property, so whatever alters the
 * strategy, the permission or the accepting flag has to emit it. accept() checks the permission
 * and starts runAccept() detached; runAccept() holds the flag up while the host's action runs,
 * which blocks a second accept and also skip().
 */
#include "features/goals/strategies/strategy_proposal_card_controller.h"

#include "utils/async.h"
#include "features/goals/strategies/strategy_display.h"

#include <QPointer>

StrategyProposalCardController::StrategyProposalCardController(Strategy strategy, AcceptAction accept, SkipAction skip,
                                                     bool canManage, QObject* parent)
    : QObject(parent)
    , m_strategy(std::move(strategy))
    , m_accept(std::move(accept))
    , m_skip(std::move(skip))
    , m_canManage(canManage)
{
}

// Leaves the accepting flag alone, so an accept under way goes on when the strategy is replaced.
void StrategyProposalCardController::setStrategy(Strategy strategy)
{
    m_strategy = std::move(strategy);
    Q_EMIT changed();
}

void StrategyProposalCardController::setCanManage(bool canManage)
{
    if (m_canManage == canManage) return;
    m_canManage = canManage;
    Q_EMIT changed();
}

QString StrategyProposalCardController::title() const
{
    return m_strategy.name.isEmpty() ? QStringLiteral("(Untitled strategy)") : m_strategy.name;
}

QString StrategyProposalCardController::narrative() const
{
    return m_strategy.narrative.isEmpty() ? QStringLiteral("I'll fill the play in once you share more.") : m_strategy.narrative;
}

QStringList StrategyProposalCardController::scopeChips() const
{
    using strategy_display::countOf;
    // Zero counts stay in, so there are always three chips, in this order, such as "2 goals", "1
    // subject", "0 playbooks".
    return {countOf(m_strategy.goalIds.size(), QStringLiteral("goal"), QStringLiteral("goals")),
            countOf(m_strategy.subjectIds.size(), QStringLiteral("subject"), QStringLiteral("subjects")),
            countOf(m_strategy.playbookIds.size(), QStringLiteral("playbook"), QStringLiteral("playbooks"))};
}

bool StrategyProposalCardController::hasCadence() const { return strategy_display::hasCadence(m_strategy); }

QStringList StrategyProposalCardController::cadenceLines() const
{
    QStringList out;
    // Keeps the text alone; the tooltip of a schedule line is dropped here.
    for (const strategy_display::CadenceLine& line : strategy_display::cadenceLines(m_strategy, QStringLiteral("Review on ")))
        out << line.text;
    return out;
}

QString StrategyProposalCardController::acceptLabel() const
{
    return m_accepting ? QStringLiteral("Starting…") : QStringLiteral("Accept and run this");
}

void StrategyProposalCardController::accept()
{
    if (m_accepting || !m_canManage) return;
    detach(runAccept(), QStringLiteral("[StrategyProposalCard] accept"));
}

void StrategyProposalCardController::skip()
{
    if (m_accepting || !m_canManage || !m_skip) return;
    m_skip();
}

// Can be called without accept(), so it tests the accepting flag itself; the permission is tested
// only in accept(). Without an accept action it ends at once and emits nothing.
QCoro::Task<void> StrategyProposalCardController::runAccept()
{
    if (m_accepting || !m_accept) co_return;
    QPointer<StrategyProposalCardController> self(this);
    m_accepting = true;
    Q_EMIT changed();
    // Copied: the host may drop this card (and its action) while the action runs.
    const AcceptAction action = m_accept;
    try {
        auto run = action();
        co_await std::move(run);
    } catch (...) {
        // The card may have been deleted during the await, so members are touched only while self
        // is set. The exception goes on to the awaiting caller either way.
        if (self) {
            m_accepting = false;
            Q_EMIT changed();
        }
        throw;
    }
    if (!self) co_return;
    m_accepting = false;
    Q_EMIT changed();
}
