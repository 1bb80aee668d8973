#pragma once

#include "utils/frame_scheduler.h"

#include <functional>
#include <vector>

// A frame scheduler that the test drives: beginFrame() runs the frame-start callbacks and enters
// a frame, endFrame() runs the frame ticks' callbacks and then the post-frame callbacks and
// leaves it; pumpFrame() does both.
class FakeFrameScheduler final : public FrameScheduler {
public:
    Phase phase() const override { return m_phase; }
    void addPostFrameCallback(std::function<void()> callback) override;
    void addFrameTickCallback(std::function<void()> callback) override;
    void addFrameStartCallback(std::function<void()> callback) override;

    void beginFrame();
    void endFrame();
    void pumpFrame()
    {
        beginFrame();
        endFrame();
    }
    int pendingCallbacks() const
    {
        return static_cast<int>(m_callbacks.size() + m_tickCallbacks.size() + m_startCallbacks.size());
    }
    int framesRequested() const { return m_framesRequested; }

private:
    Phase m_phase = Phase::idle;
    std::vector<std::function<void()>> m_callbacks;
    std::vector<std::function<void()>> m_tickCallbacks;
    std::vector<std::function<void()>> m_startCallbacks;
    int m_framesRequested = 0;
};
