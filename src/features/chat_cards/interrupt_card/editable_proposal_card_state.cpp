/*
 * Provides what editable cards share: an edit-mode toggle and a text setter that both announce
 * themselves through changed(), and a filter for open questions.
 */
#include "features/chat_cards/interrupt_card/editable_proposal_card_state.h"

void EditableProposalCardState::toggleEditing()
{
    m_editing = !m_editing;
    Q_EMIT changed();
}

void EditableProposalCardState::setText(QString& field, const QString& text)
{
    if (field == text) return;
    field = text;
    Q_EMIT changed();
}

QStringList EditableProposalCardState::questionsOf(const QList<ProposalAmbiguity>& ambiguities)
{
    QStringList out;
    for (const ProposalAmbiguity& ambiguity : ambiguities) {
        // Trimming serves the test only; a kept question is passed on unchanged.
        if (!ambiguity.question.trimmed().isEmpty()) out.append(ambiguity.question);
    }
    return out;
}
