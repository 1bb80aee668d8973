/*
 * Holds the wording and edited result of a check-in card. Name and action are edited as copies,
 * and editedSpec() merges them, trimmed, into a copy of the proposal.
 */
#include "features/chat_cards/interrupt_card/routine_proposal_card_state.h"

RoutineProposalCardState::RoutineProposalCardState(RoutineProposalPayloadV1 proposal, QObject* parent)
    : EditableProposalCardState(parent)
    , m_proposal(std::move(proposal))
    , m_name(m_proposal.spec.name)
    , m_action(m_proposal.spec.action)
{
}

QString RoutineProposalCardState::heading() const
{
    return adjusting() ? QStringLiteral("I'd rather adjust a check-in you already have running")
                       : QStringLiteral("Here's a check-in I'd schedule for you");
}

QString RoutineProposalCardState::heroTitle() const
{
    const QString name = m_name.trimmed();
    if (!adjusting()) return name;
    // The name is trimmed before the test, so one made only of spaces also falls back to the
    // running check-in's name.
    const QString shown = name.isEmpty() ? m_proposal.existingRoutineName.value_or(QString()).trimmed() : name;
    return shown.isEmpty() ? QString() : QStringLiteral("Adjusting: ") + shown;
}

RoutineProposalSpecV1 RoutineProposalCardState::editedSpec() const
{
    return m_proposal.spec.copyWith(m_name.trimmed(), m_action.trimmed());
}
