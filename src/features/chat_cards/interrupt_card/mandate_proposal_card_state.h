#pragma once

// One drafted rule as the person has it so far: the typed name, condition and action, the
// chosen urgency, action type and approval, and edit mode. Made once per card. Every read view
// comes from editedSpec(), the same record Approve sends.

#include "features/chat_cards/interrupt_card/mandate_spec.h"
#include "features/chat_cards/interrupt_card/editable_proposal_card_state.h"

#include <QStringList>

class MandateProposalCardState : public EditableProposalCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the interrupt card")
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString condition READ condition NOTIFY changed)
    Q_PROPERTY(QString action READ action NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString heroTitle READ heroTitle NOTIFY changed)
    Q_PROPERTY(QString notice READ notice CONSTANT)
    Q_PROPERTY(QString extendNotice READ extendNotice CONSTANT)
    Q_PROPERTY(QStringList extendPlaces READ extendPlaces CONSTANT)
    Q_PROPERTY(QString conditionText READ conditionText NOTIFY changed)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)
    Q_PROPERTY(QStringList places READ places NOTIFY changed)
    Q_PROPERTY(int priority READ priority NOTIFY changed)
    Q_PROPERTY(QString priorityLabel READ priorityLabel NOTIFY changed)
    Q_PROPERTY(int priorityTone READ priorityTone NOTIFY changed)
    Q_PROPERTY(QStringList priorityLabels READ priorityLabels CONSTANT)
    Q_PROPERTY(int actionType READ actionType NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(QStringList actionTypeLabels READ actionTypeLabels CONSTANT)
    Q_PROPERTY(bool requiresApproval READ requiresApproval NOTIFY changed)
public:
    MandateProposalCardState(MandateSpec spec, MandateProposalDisposition disposition,
                             std::optional<QString> existingRuleName, std::optional<QString> extendedRuleName,
                             QStringList addenda, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString condition() const { return m_condition; }
    QString action() const { return m_action; }
    // By disposition: "Here's the rule I drafted", "Here's the update I drafted" or
    // "Here's what I'd add to the rule".
    QString heading() const;
    QString heroTitle() const { return m_name.trimmed(); }
    // The update notice; empty unless the draft updates a rule.
    QString notice() const;
    // The extend notice and the places it adds; empty unless the draft extends a rule.
    QString extendNotice() const;
    QStringList extendPlaces() const;
    QString conditionText() const { return editedSpec().condition; }
    // The action as sent; empty means the rule only observes.
    QString actionText() const { return editedSpec().action; }
    // The readable form of every place the rule applies to.
    QStringList places() const;
    int priority() const { return m_working.priority; }
    QString priorityLabel() const { return m_working.priority.label(); }
    int priorityTone() const; // an ElegantTone value
    QStringList priorityLabels() const { return labelsOf<MandateSpecPriority>(); }
    int actionType() const { return m_working.actionType; }
    // The short label of what the rule does, from the action as it will be sent.
    QString actionLabel() const;
    QStringList actionTypeLabels() const { return labelsOf<MandateActionType>(); }
    bool requiresApproval() const { return m_working.requiresApproval; }

    Q_INVOKABLE void setName(const QString& text) { setText(m_name, text); }
    Q_INVOKABLE void setCondition(const QString& text) { setText(m_condition, text); }
    Q_INVOKABLE void setAction(const QString& text) { setText(m_action, text); }
    Q_INVOKABLE void setPriority(int priority);
    Q_INVOKABLE void setActionType(int type);
    Q_INVOKABLE void setRequiresApproval(bool required);

    // The drafted rule with the three texts trimmed (an emptied action observes only) and the
    // last choices of urgency, action type and approval.
    MandateSpec editedSpec() const;

private:
    MandateSpec m_working;
    MandateProposalDisposition m_disposition;
    std::optional<QString> m_existingRuleName;
    std::optional<QString> m_extendedRuleName;
    QStringList m_addenda;
    QString m_name;
    QString m_condition;
    QString m_action;
};
