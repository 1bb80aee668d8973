#pragma once

// The card of a "strategy-proposal" substep: the first strategy the server drafted, drawn as a
// plan to ratify. "Lock it in" activates the strategy and then commits {"acceptedStrategyIds":
// [its id], "skipped": false}; "Tweak something" opens a "restrategize" session and pushes its
// conversation (nothing is committed); "Skip for now" commits {"acceptedStrategyIds": [],
// "skipped": true}. Without a proposal only the skip is offered.

#include "models/strategy.h"
#include "features/onboarding/walker/substeps/substep_cards.h"

#include <QVariantMap>

#include <optional>

class DioClient;

// One drafted strategy of the substep's "strategyProposals".
struct OnboardingStrategyProposal {
    QString strategyId;
    QString goalId;
    QString name;
    QString narrative;
    std::optional<QString> overlapAdvisory;
    std::optional<QList<CompetitionWarning>> competitionWarnings;
    std::optional<QStringList> subjectNames;
    std::optional<QStringList> routineDescriptions;
    std::optional<int> aggregationWindowMinutes;

    // Lenient: texts in their text form, lists of the wrong kind absent, their odd items dropped.
    static OnboardingStrategyProposal fromJson(const Json& json);
    // The object items of the config's "strategyProposals", in order; none when it is no list.
    static QList<OnboardingStrategyProposal> listOf(const Json& config);
};

class StrategyProposalCardState : public SubstepCardState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the substep renderer registry")
    Q_PROPERTY(bool hasProposal READ hasProposal CONSTANT)
    // The plan for StrategistRenderer.
    Q_PROPERTY(QVariantMap display READ display CONSTANT)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool refining READ refining NOTIFY changed)
public:
    using Push = std::function<void(const QString& location)>;

    static constexpr const char* kActivationFailed = "Couldn't start this plan. Give it another try?";
    static constexpr const char* kChatFailed = "Couldn't open the chat. Try again or accept the draft as-is?";

    // The plan is started, and a session opened, through http (the root's client, which
    // outlives the card); none: both fail as a request that could not be sent.
    StrategyProposalCardState(SubstepDescriptor descriptor, SubstepCommit onCommit, Push push, DioClient* http,
                              QObject* parent = nullptr);

    bool hasProposal() const { return !m_proposals.isEmpty(); }
    QVariantMap display() const { return m_display; }
    QString message() const { return m_message.value_or(QString()); }
    bool refining() const { return m_refining; }
    const QList<OnboardingStrategyProposal>& proposals() const { return m_proposals; }

    Q_INVOKABLE void lockIn();
    Q_INVOKABLE void tweak();
    Q_INVOKABLE void skip();
    // The kit's answer is not this card's: nothing to commit.
    void submit(const QVariantMap&) override { }

    // {"goalId" when not empty, "existingStrategyId"}.
    static Json sessionContext(const OnboardingStrategyProposal& proposal);

Q_SIGNALS:
    void changed();

private:
    void setMessage(std::optional<QString> message);

    DioClient* m_http;
    Push m_push;
    QList<OnboardingStrategyProposal> m_proposals;
    QVariantMap m_display;
    std::optional<QString> m_message;
    bool m_refining = false;
};
