/*
 * Runs the callback at once or, while the scheduler does not allow it, from a single post-frame
 * callback.
 */
#include "state/safe_notifier.h"

SafeNotifier::SafeNotifier(FrameSchedulerSource scheduler, std::function<void()> notify)
    : m_scheduler(std::move(scheduler))
    , m_state(std::make_shared<State>())
{
    m_state->notify = std::move(notify);
}

SafeNotifier::~SafeNotifier() { dispose(); }

void SafeNotifier::notify()
{
    if (m_state->disposed) return;
    const std::shared_ptr<FrameScheduler> scheduler = m_scheduler ? m_scheduler() : nullptr;
    if (!scheduler || scheduler->canNotifyNow()) {
        m_state->notify();
        return;
    }
    if (m_state->pending) return;
    m_state->pending = true;
    // The queued callback holds the state weakly, so it does nothing once the notifier is gone.
    std::weak_ptr<State> weak = m_state;
    scheduler->addPostFrameCallback([weak] {
        const auto state = weak.lock();
        if (!state) return;
        // Cleared before the call, so that a notify() made from inside it can schedule again.
        state->pending = false;
        if (!state->disposed) state->notify();
    });
}

void SafeNotifier::dispose()
{
    m_state->disposed = true;
    m_state->notify = nullptr;
}
