#pragma once

// Announces a change of a root-provided object without disturbing a frame in progress: at once
// when the frame scheduler is idle or running its end-of-frame callbacks, otherwise once at the
// end of the frame, however many changes were made during it, and never after disposal.

#include "utils/frame_scheduler.h"

#include <functional>
#include <memory>

class SafeNotifier {
public:
    // The scheduler is asked at each notification (the window's replaces the start-up one);
    // where it gives none, the change is announced at once.
    SafeNotifier(FrameSchedulerSource scheduler, std::function<void()> notify);
    ~SafeNotifier();
    SafeNotifier(const SafeNotifier&) = delete;
    SafeNotifier& operator=(const SafeNotifier&) = delete;

    void notify();
    void dispose();
    bool isDisposed() const { return m_state->disposed; }
    bool isPending() const { return m_state->pending; }

private:
    struct State {
        std::function<void()> notify;
        bool pending = false;
        bool disposed = false;
    };
    FrameSchedulerSource m_scheduler;
    // Shared with the pending callback, which may outlive the owner.
    std::shared_ptr<State> m_state;
};
