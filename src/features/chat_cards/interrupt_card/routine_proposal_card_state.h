#pragma once

// One proposed check-in (a new one, or an adjustment of one that runs) as the person has it so
// far: the typed name and action and edit mode. Made once per card; the read view and Approve
// both come from editedSpec().

#include "features/chat/chat_payloads/routine_sequence_project_payloads.h"
#include "features/chat_cards/interrupt_card/editable_proposal_card_state.h"

class RoutineProposalCardState : public EditableProposalCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString action READ action NOTIFY changed)
    Q_PROPERTY(bool adjusting READ adjusting CONSTANT)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString reasoning READ reasoning CONSTANT)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)
    Q_PROPERTY(QString cadenceLabel READ cadenceLabel CONSTANT)
    Q_PROPERTY(QString intent READ intent CONSTANT)
    Q_PROPERTY(QString adjustmentNote READ adjustmentNote CONSTANT)
    Q_PROPERTY(QStringList ambiguities READ ambiguities CONSTANT)
public:
    explicit RoutineProposalCardState(RoutineProposalPayloadV1 proposal, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString action() const { return m_action; }
    bool adjusting() const { return m_proposal.adjustsExisting(); }
    QString heading() const;
    // A new check-in: its name. An adjustment: "Adjusting: " and the name, or the running
    // check-in's name while the name is blank; empty when both are.
    QString heroTitle() const;
    QString reasoning() const { return m_proposal.reasoning.value_or(QString()).trimmed(); }
    QString actionText() const { return editedSpec().action; }
    // The schedule in words, as sent (the card does not change it).
    QString cadenceLabel() const { return editedSpec().cadenceLabel.trimmed(); }
    QString intent() const { return m_proposal.spec.intent.trimmed(); }
    QString adjustmentNote() const { return m_proposal.adjustmentNote.value_or(QString()).trimmed(); }
    QStringList ambiguities() const { return questionsOf(m_proposal.ambiguities); }

    Q_INVOKABLE void setName(const QString& text) { setText(m_name, text); }
    Q_INVOKABLE void setAction(const QString& text) { setText(m_action, text); }

    // The proposed check-in with name and action trimmed; an adjustment's action, which the
    // card does not show, goes out as proposed. Schedule, intent and time zone as proposed.
    RoutineProposalSpecV1 editedSpec() const;

private:
    RoutineProposalPayloadV1 m_proposal;
    QString m_name;
    QString m_action;
};
