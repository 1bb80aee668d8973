#pragma once

// Announces a change of a root-provided object without disturbing a frame in progress: at once
// when the frame scheduler is idle or running its end-of-frame callbacks, otherwise once at the
// end of the frame, however many changes were made during it, and never after disposal.

#include "utils/frame_scheduler.h"

#include <functional>
#include <memory>

class SafeNotifier {
public:
    // An empty scheduler means the process scheduler at the moment of each notification.
    SafeNotifier(std::shared_ptr<FrameScheduler> scheduler, std::function<void()> notify);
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
    std::shared_ptr<FrameScheduler> m_scheduler; // may be empty
    // Shared with the pending callback, which may outlive the owner.
    std::shared_ptr<State> m_state;
};
