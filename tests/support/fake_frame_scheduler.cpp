#include "support/fake_frame_scheduler.h"

void FakeFrameScheduler::addPostFrameCallback(std::function<void()> callback)
{
    if (m_phase != Phase::inFrame) ++m_framesRequested;
    m_callbacks.push_back(std::move(callback));
}

void FakeFrameScheduler::endFrame()
{
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    m_phase = Phase::postFrame;
    for (auto& callback : callbacks) runGuarded(callback);
    m_phase = Phase::idle;
}
