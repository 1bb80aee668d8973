#pragma once

// One proposed follow-up plan as the person has it so far: the typed name and edit mode. Its
// steps, description and stop rule are shown as proposed. Made once per card.

#include "features/chat/chat_payloads/routine_sequence_project_payloads.h"
#include "features/chat_cards/interrupt_card/editable_proposal_card_state.h"

#include <QVariantList>

class SequenceProposalCardState : public EditableProposalCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString reasoning READ reasoning CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QVariantList steps READ steps CONSTANT)
    Q_PROPERTY(QString stopOnReplyText READ stopOnReplyText CONSTANT)
    Q_PROPERTY(QStringList ambiguities READ ambiguities CONSTANT)
public:
    explicit SequenceProposalCardState(SequenceProposalPayloadV1 proposal, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString heading() const { return QStringLiteral("Here's a follow-up plan I'd set up for you"); }
    QString heroTitle() const { return m_name.trimmed(); }
    QString reasoning() const { return m_proposal.reasoning.value_or(QString()).trimmed(); }
    QString description() const { return m_proposal.spec.description.value_or(QString()).trimmed(); }
    // Each step as {"label", "brief"}, in the order received; the label is the step's cadence
    // label, else "Day " and its day offset.
    QVariantList steps() const;
    QString stopOnReplyText() const;
    QStringList ambiguities() const { return questionsOf(m_proposal.ambiguities); }

    Q_INVOKABLE void setName(const QString& text) { setText(m_name, text); }

    // The proposed plan with the name trimmed; everything else as proposed.
    SequenceProposalSpecV1 editedSpec() const { return m_proposal.spec.copyWith(m_name.trimmed()); }

private:
    SequenceProposalPayloadV1 m_proposal;
    QString m_name;
};
