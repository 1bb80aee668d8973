/*
 * Prepares the rows and the stop rule that a follow-up plan card shows, reading both from the
 * stored proposal; only the name has an editable copy.
 */
#include "features/chat_cards/interrupt_card/sequence_proposal_card_state.h"

#include <QVariantMap>

SequenceProposalCardState::SequenceProposalCardState(SequenceProposalPayloadV1 proposal, QObject* parent)
    : EditableProposalCardState(parent)
    , m_proposal(std::move(proposal))
    , m_name(m_proposal.spec.name)
{
}

QVariantList SequenceProposalCardState::steps() const
{
    QVariantList out;
    for (const SequenceProposalStepV1& step : m_proposal.spec.steps) {
        // Trimming first lets a label of spaces count as missing: with an offset of 3, such a step
        // reads "Day 3".
        const QString cadence = step.cadenceLabel.trimmed();
        out.append(QVariantMap{
            {QStringLiteral("label"), cadence.isEmpty() ? QStringLiteral("Day %1").arg(step.offsetDays) : cadence},
            {QStringLiteral("brief"), step.brief.trimmed()}});
    }
    return out;
}

QString SequenceProposalCardState::stopOnReplyText() const
{
    return m_proposal.spec.stopOnReply ? QStringLiteral("Stops automatically when they reply.")
                                       : QStringLiteral("Keeps going even after they reply.");
}
