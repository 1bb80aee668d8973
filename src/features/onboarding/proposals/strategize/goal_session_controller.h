#pragma once

// The session of one goal on the strategize page: a small state machine that starts (or
// reopens) the goal's strategy setup session, asks for a one-shot draft when the planning
// session is unavailable, repairs a session whose conversation vanished (once until reset), and
// follows the goal's entry in later state replies. It starts nothing by itself: the page starts
// a session when the goal becomes active. Every change is announced through changed().
//
// Two guards keep late answers harmless: a start's answer is dropped when the state left
// loading meanwhile, and after dispose() no answer touches anything.

#include "features/onboarding/proposals/onboarding_strategize_api.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class GoalSessionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the strategize page")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationIdText NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed)
    Q_PROPERTY(QString goalId READ goalId NOTIFY changed)
    Q_PROPERTY(QString goalName READ goalName NOTIFY changed)
public:
    enum class State { Idle, Loading, Active, Ratified, Skipped, FallbackAvailable, FallbackLoading, FallbackDone, Error };
    Q_ENUM(State)

    static constexpr const char* kStartFailed = "Could not start your planning session.";
    static constexpr const char* kDraftFailed = "Could not create a draft. Please try again.";
    static constexpr const char* kLoadFailed = "Could not load the session. Please try again.";

    GoalSessionController(OnboardingStrategizeApi api, StrategizeGoalEntry entry, QObject* parent = nullptr);

    const StrategizeGoalEntry& entry() const { return m_entry; }
    State state() const { return m_state; }
    const std::optional<QString>& conversationId() const { return m_conversationId; }
    QString conversationIdText() const { return m_conversationId.value_or(QString()); }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    QString goalId() const { return m_entry.goalId; }
    QString goalName() const { return m_entry.goalName; }
    bool healAttempted() const { return m_healAttempted; }
    bool isDisposed() const { return m_disposed; }

    // Whether startSession would send anything from this state.
    static bool canStart(State state);
    // The state an entry gives by itself (the conversation id is taken separately).
    static State derivedFrom(const StrategizeGoalEntry& entry);

    Q_INVOKABLE void startSession();
    Q_INVOKABLE void requestFallback();
    Q_INVOKABLE void healSession();
    Q_INVOKABLE void reset();
    Q_INVOKABLE void markRatified();
    void syncEntry(StrategizeGoalEntry entry);
    // Marks the controller disposed and deletes it later; nothing is announced afterwards.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void syncStateFromEntry();
    void setState(State state, std::optional<QString> error = std::nullopt);

    OnboardingStrategizeApi m_api;
    StrategizeGoalEntry m_entry;
    State m_state = State::Idle;
    std::optional<QString> m_conversationId;
    std::optional<QString> m_errorMessage;
    bool m_healAttempted = false;
    bool m_disposed = false;
};
