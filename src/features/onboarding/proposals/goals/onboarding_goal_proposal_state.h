#pragma once

// The onboarding walker's card for a goal the assistant proposes: the payload read once, when
// the card is made, the spec being edited, the three field texts, and one commit per press of
// "Save this goal" or "Skip for now".

#include "models/proposals/goal_spec.h"
#include "features/onboarding/walker/substeps/substep_cards.h"

#include <QStringList>

class OnboardingGoalProposalState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(QString nameText READ nameText WRITE setNameText NOTIFY textsChanged)
    Q_PROPERTY(QString targetValueText READ targetValueText WRITE setTargetValueText NOTIFY textsChanged)
    Q_PROPERTY(QString targetDescriptionText READ targetDescriptionText WRITE setTargetDescriptionText NOTIFY textsChanged)
    Q_PROPERTY(TargetKind targetKind READ targetKind NOTIFY specChanged)
    Q_PROPERTY(HorizonKind horizonKind READ horizonKind NOTIFY specChanged)
    Q_PROPERTY(QString metricName READ metricName CONSTANT)        // "—" when empty
    Q_PROPERTY(QString metricUnit READ metricUnit CONSTANT)        // empty when none
    Q_PROPERTY(QString directionLabel READ directionLabel CONSTANT) // "higher is better", ...
    Q_PROPERTY(QString reasoning READ reasoning CONSTANT)          // empty when none
    Q_PROPERTY(QStringList ambiguities READ ambiguities CONSTANT)  // the questions
    Q_PROPERTY(QStringList prerequisites READ prerequisites CONSTANT) // the rows' texts
public:
    enum class TargetKind { Numeric, Qualitative };
    Q_ENUM(TargetKind)
    enum class HorizonKind { Window, Ongoing, LifespanOfAnchor };
    Q_ENUM(HorizonKind)

    // proposal: the descriptor's config, already read (see readProposal).
    OnboardingGoalProposalState(SubstepDescriptor descriptor, SubstepCommit onCommit, GoalProposal proposal,
                                QObject* parent = nullptr);

    // The payload of a descriptor; none (logged) when a key holds a value of the wrong kind.
    static std::optional<GoalProposal> readProposal(const SubstepDescriptor& descriptor);
    // The shortest text that reads back to the same number, always with a fractional part
    // (168 gives "168.0").
    static QString valueText(double value);

    QString nameText() const { return m_name; }
    void setNameText(const QString& text);
    QString targetValueText() const { return m_value; }
    void setTargetValueText(const QString& text);
    QString targetDescriptionText() const { return m_description; }
    void setTargetDescriptionText(const QString& text);

    TargetKind targetKind() const;
    HorizonKind horizonKind() const;
    QString metricName() const;
    QString metricUnit() const { return m_edited.metricUnit.value_or(QString()); }
    QString directionLabel() const { return m_edited.metricDirection.label(); }
    QString reasoning() const { return m_proposal.reasoning.value_or(QString()); }
    QStringList ambiguities() const;
    QStringList prerequisites() const;

    const GoalSpec& editedSpec() const { return m_edited; }

    // The spec copied with that kind (the current one too).
    Q_INVOKABLE void chooseTargetKind(OnboardingGoalProposalState::TargetKind kind);
    Q_INVOKABLE void chooseHorizonKind(OnboardingGoalProposalState::HorizonKind kind);
    Q_INVOKABLE void save() { commitWith(true); }
    Q_INVOKABLE void skip() { commitWith(false); }
    // The kit's answer: "confirmed" true saves, anything else skips.
    Q_INVOKABLE void submit(const QVariantMap& response) override;

Q_SIGNALS:
    void textsChanged();
    void specChanged();

private:
    void commitWith(bool accepted);

    GoalProposal m_proposal;
    GoalSpec m_edited;
    QString m_name;
    QString m_value;
    QString m_description;
};
