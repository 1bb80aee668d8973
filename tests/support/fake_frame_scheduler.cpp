/*
 * Queues callbacks per phase and runs them when the test begins or ends a frame. A queue is
 * emptied before its callbacks run, so one that registers itself again waits for a later frame.
 */
#include "support/fake_frame_scheduler.h"

void FakeFrameScheduler::addPostFrameCallback(std::function<void()> callback)
{
    // While inFrame, the coming endFrame() will run the callback, so no further frame is counted.
    if (m_phase != Phase::inFrame) ++m_framesRequested;
    m_callbacks.push_back(std::move(callback));
}

void FakeFrameScheduler::addFrameTickCallback(std::function<void()> callback)
{
    if (m_phase != Phase::inFrame) ++m_framesRequested;
    m_tickCallbacks.push_back(std::move(callback));
}

void FakeFrameScheduler::addFrameStartCallback(std::function<void()> callback)
{
    if (m_phase != Phase::inFrame) ++m_framesRequested;
    m_startCallbacks.push_back(std::move(callback));
}

void FakeFrameScheduler::beginFrame()
{
    for (auto& callback : std::exchange(m_startCallbacks, {})) runGuarded(callback);
    m_phase = Phase::inFrame;
}

void FakeFrameScheduler::endFrame()
{
    // The tick's callbacks come first: what they change is the frame's, as with the animation clock.
    auto ticks = std::exchange(m_tickCallbacks, {});
    m_phase = Phase::frameTick;
    for (auto& callback : ticks) runGuarded(callback);
    // Taken after the ticks have run, so a post-frame callback added by a tick still belongs to
    // this frame.
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    m_phase = Phase::postFrame;
    for (auto& callback : callbacks) runGuarded(callback);
    m_phase = Phase::idle;
}
