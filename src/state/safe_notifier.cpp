#include "state/safe_notifier.h"

SafeNotifier::SafeNotifier(std::shared_ptr<FrameScheduler> scheduler, std::function<void()> notify)
    : m_scheduler(std::move(scheduler))
    , m_state(std::make_shared<State>())
{
    m_state->notify = std::move(notify);
}

SafeNotifier::~SafeNotifier() { dispose(); }

void SafeNotifier::notify()
{
    if (m_state->disposed) return;
    // Without a scheduler of its own it follows the process scheduler, which the app replaces by
    // its window's once the window exists (after the root objects were made).
    const auto scheduler = m_scheduler ? m_scheduler : FrameScheduler::shared();
    if (scheduler->canNotifyNow()) {
        m_state->notify();
        return;
    }
    if (m_state->pending) return;
    m_state->pending = true;
    std::weak_ptr<State> weak = m_state;
    scheduler->addPostFrameCallback([weak] {
        const auto state = weak.lock();
        if (!state) return;
        state->pending = false;
        if (!state->disposed) state->notify();
    });
}

void SafeNotifier::dispose()
{
    m_state->disposed = true;
    m_state->notify = nullptr;
}
