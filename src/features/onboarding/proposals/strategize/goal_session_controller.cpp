/*
 * Keeps one goal's session state and runs its requests as detached coroutines. Each request first
 * sets a loading state, awaits the API, then checks that the controller still exists and is not
 * disposed before it writes an outcome. Server entries come in through the constructor, syncEntry
 * and the repair read, while setState replaces state and error text together and announces them.
 */
#include "features/onboarding/proposals/strategize/goal_session_controller.h"

#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"

#include <QPointer>

namespace {
using GoalSessionSelf = QPointer<GoalSessionController>;
} // namespace

GoalSessionController::GoalSessionController(OnboardingStrategizeApi api, StrategizeGoalEntry entry, QObject* parent)
    : QObject(parent)
    , m_api(std::move(api))
    , m_entry(std::move(entry))
{
    syncStateFromEntry();
}

// Loading and Active are refused, so a second call while a start is pending sends nothing. Error
// is accepted, which makes startSession the retry as well.
bool GoalSessionController::canStart(State state)
{
    switch (state) {
    case State::Idle:
    case State::Skipped:
    case State::FallbackAvailable:
    case State::Error: return true;
    default: return false;
    }
}

GoalSessionController::State GoalSessionController::derivedFrom(const StrategizeGoalEntry& entry)
{
    // Ratified is tested first, so it wins for an entry that reports both.
    if (entry.isRatified()) return State::Ratified;
    if (entry.isSkipped()) return State::Skipped;
    return State::Idle;
}

void GoalSessionController::syncStateFromEntry()
{
    m_state = derivedFrom(m_entry);
    // An existing conversation id is never cleared here.
    if (m_state == State::Idle && m_entry.inProgress() && m_entry.conversationId) m_conversationId = m_entry.conversationId;
}

void GoalSessionController::setState(State state, std::optional<QString> error)
{
    m_state = state;
    // A call without an error clears the old text, so a message from a failed start is gone as
    // soon as the next one sets Loading.
    m_errorMessage = std::move(error);
    if (!m_disposed) Q_EMIT changed();
}

void GoalSessionController::startSession()
{
    if (m_disposed || !canStart(m_state)) return;
    setState(State::Loading);
    // The lambda captures nothing: its arguments are copied into the coroutine and stay valid
    // after this function returns.
    detach(
        [](GoalSessionSelf self, OnboardingStrategizeApi api, QString goalId) -> QCoro::Task<void> {
            std::optional<StartSessionResult> result;
            bool fallback = false;
            try {
                auto starting = api.startSession(goalId);
                result = co_await std::move(starting);
            } catch (const std::exception& e) {
                fallback = isStrategizeFallbackFailure(e);
                qCDebug(lcOnboarding).noquote() << "[GoalSession] start failed: " + QString::fromUtf8(e.what());
            }
            if (!self || self->m_disposed) co_return;
            // For example, reset() during the request leaves Idle, and the reply's conversation id
            // is then not stored either.
            if (self->m_state != State::Loading) {
                // Another operation changed the state meanwhile: the answer is dropped.
                Q_EMIT self->changed();
                co_return;
            }
            if (result) {
                self->m_conversationId = result->conversationId;
                self->setState(State::Active);
            } else if (fallback) {
                self->setState(State::FallbackAvailable);
            } else {
                self->setState(State::Error, QString::fromLatin1(kStartFailed));
            }
        }(GoalSessionSelf(this), m_api, m_entry.goalId),
        QStringLiteral("[GoalSession] start"));
}

void GoalSessionController::requestFallback()
{
    if (m_disposed) return;
    setState(State::FallbackLoading);
    detach(
        [](GoalSessionSelf self, OnboardingStrategizeApi api, QString goalId) -> QCoro::Task<void> {
            bool ok = false;
            try {
                auto drafting = api.fallbackProposal(goalId);
                co_await std::move(drafting);
                ok = true;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[GoalSession] quick draft failed: " + QString::fromUtf8(e.what());
            }
            if (!self || self->m_disposed) co_return;
            if (ok) self->setState(State::FallbackDone);
            else self->setState(State::Error, QString::fromLatin1(kDraftFailed));
        }(GoalSessionSelf(this), m_api, m_entry.goalId),
        QStringLiteral("[GoalSession] quick draft"));
}

void GoalSessionController::healSession()
{
    if (m_disposed) return;
    // One repair per reset: a second call goes straight to Error without asking the server, which
    // stops a loop of failing loads.
    if (m_healAttempted) {
        setState(State::Error, QString::fromLatin1(kLoadFailed));
        return;
    }
    m_healAttempted = true;
    setState(State::Loading);
    detach(
        [](GoalSessionSelf self, OnboardingStrategizeApi api) -> QCoro::Task<void> {
            std::optional<QList<StrategizeGoalEntry>> goals;
            try {
                auto reading = api.getState();
                goals = co_await std::move(reading);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[GoalSession] repair read failed: " + QString::fromUtf8(e.what());
            }
            if (!self || self->m_disposed) co_return;
            if (goals) {
                // Starts from the held entry, so a reply that lacks this goal falls back to what
                // is already known.
                StrategizeGoalEntry entry = self->m_entry;
                for (const StrategizeGoalEntry& e : *goals)
                    if (e.goalId == entry.goalId) {
                        entry = e;
                        break;
                    }
                // Only a different id counts as repaired. With "c1" held, a reply of "c1" ends in
                // Error, while "c2" is adopted and the state becomes Active.
                if (entry.conversationId && entry.conversationId != self->m_conversationId) {
                    self->m_entry = entry;
                    self->m_conversationId = entry.conversationId;
                    self->setState(State::Active);
                    co_return;
                }
            }
            self->setState(State::Error, QString::fromLatin1(kLoadFailed));
        }(GoalSessionSelf(this), m_api),
        QStringLiteral("[GoalSession] repair"));
}

void GoalSessionController::reset()
{
    // Allows a new repair and clears the error; the conversation id is kept.
    if (m_disposed) return;
    m_healAttempted = false;
    setState(State::Idle);
}

void GoalSessionController::markRatified()
{
    if (m_disposed) return;
    setState(State::Ratified);
}

void GoalSessionController::syncEntry(StrategizeGoalEntry entry)
{
    if (m_disposed) return;
    m_entry = std::move(entry);
    // A running session is not pulled back by an entry that still looks idle; only ratification
    // gets through. During Loading that also makes the pending start's answer obsolete. From other
    // states the entry decides, so FallbackDone can return to Idle.
    if (m_state == State::Active || m_state == State::Loading) {
        if (m_entry.isRatified()) setState(State::Ratified);
        return;
    }
    syncStateFromEntry();
    Q_EMIT changed();
}

void GoalSessionController::dispose()
{
    if (m_disposed) return;
    // Set before the deferred deletion, because the object lives on until the event loop deletes
    // it and a coroutine may resume in between.
    m_disposed = true;
    deleteLater();
}
