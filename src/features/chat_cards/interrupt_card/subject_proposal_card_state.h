#pragma once

// One proposed subject as the person has it so far: the typed name and aliases, the chosen
// category and edit mode. Made once per card; the read view and Approve both come from
// editedSpec().

#include "models/proposals/subject_spec.h"
#include "features/chat_cards/interrupt_card/editable_proposal_card_state.h"

class SubjectProposalCardState : public EditableProposalCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString aliasesText READ aliasesText NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString notice READ notice CONSTANT)
    Q_PROPERTY(int category READ category NOTIFY changed)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY changed)
    Q_PROPERTY(QStringList categoryLabels READ categoryLabels CONSTANT)
    Q_PROPERTY(QStringList aliases READ aliases NOTIFY changed)
    Q_PROPERTY(QString canonicalText READ canonicalText CONSTANT)
public:
    SubjectProposalCardState(SubjectSpec spec, SubjectProposalDisposition disposition,
                             std::optional<QString> existingSubjectName, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString aliasesText() const { return m_aliasesText; }
    QString heading() const;
    QString heroTitle() const { return m_name.trimmed(); }
    // The match notice; empty for a new subject.
    QString notice() const;
    int category() const { return m_working.category; }
    QString categoryLabel() const { return m_working.category.label(); }
    QStringList categoryLabels() const { return labelsOf<SubjectSpecCategory>(); }
    // The aliases as Approve sends them.
    QStringList aliases() const { return editedSpec().aliases; }
    // "matched: " and the canonical id; empty when the id is missing or blank.
    QString canonicalText() const;

    Q_INVOKABLE void setName(const QString& text) { setText(m_name, text); }
    Q_INVOKABLE void setAliasesText(const QString& text) { setText(m_aliasesText, text); }
    Q_INVOKABLE void setCategory(int category);

    // The proposed subject with the name trimmed and the chosen category. Aliases the person
    // left as they were go out as received; edited ones are split at commas, trimmed, and
    // the empty pieces dropped.
    SubjectSpec editedSpec() const;

private:
    SubjectSpec m_working;
    SubjectProposalDisposition m_disposition;
    std::optional<QString> m_existingSubjectName;
    QString m_name;
    QString m_proposedAliasesText;
    QString m_aliasesText;
};
