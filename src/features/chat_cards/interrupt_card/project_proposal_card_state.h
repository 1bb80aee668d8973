#pragma once

// One proposed project as the person has it so far: the typed name and edit mode. Its brief,
// target date and starting members are shown as proposed. Made once per card.

#include "features/chat/chat_payloads/routine_sequence_project_payloads.h"
#include "features/chat_cards/interrupt_card/editable_proposal_card_state.h"

#include <QVariantList>

class ProjectProposalCardState : public EditableProposalCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString reasoning READ reasoning CONSTANT)
    Q_PROPERTY(QString brief READ brief CONSTANT)
    Q_PROPERTY(QString targetDateText READ targetDateText CONSTANT)
    Q_PROPERTY(QVariantList members READ members CONSTANT)
    Q_PROPERTY(QStringList ambiguities READ ambiguities CONSTANT)
public:
    explicit ProjectProposalCardState(ProjectProposalPayloadV1 proposal, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString heading() const { return QStringLiteral("Here's a project I'd set up for you"); }
    QString heroTitle() const { return m_name.trimmed(); }
    QString reasoning() const { return m_proposal.reasoning.value_or(QString()).trimmed(); }
    QString brief() const { return m_proposal.spec.brief.value_or(QString()).trimmed(); }
    // An ISO-8601 date or time as "5 Jan 2026"; any other text as sent; empty when blank.
    QString targetDateText() const;
    // Each starting member as {"name", "kindLabel", "icon"}, in order.
    QVariantList members() const;
    QStringList ambiguities() const { return questionsOf(m_proposal.ambiguities); }

    Q_INVOKABLE void setName(const QString& text) { setText(m_name, text); }

    // The proposed project with the name trimmed; everything else as proposed.
    ProjectProposalSpec editedSpec() const { return m_proposal.spec.copyWith(m_name.trimmed()); }

private:
    ProjectProposalPayloadV1 m_proposal;
    QString m_name;
};
