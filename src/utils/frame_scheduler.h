#pragma once

// "After the frame": the one place that knows whether a frame is being built and that runs
// work once it has been shown. The app drives it from its window's frames; tests advance a
// fake by hand; without a window a timer stands in for the frame.

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class FrameScheduler {
public:
    enum class Phase {
        idle,      // no frame in progress
        inFrame,   // a frame is being built, laid out or painted
        postFrame, // the end-of-frame callbacks are running
        frameTick, // the callbacks of the frame clock's tick are running (see addFrameTickCallback)
    };

    virtual ~FrameScheduler() = default;
    virtual Phase phase() const = 0;
    // Runs the callback once after the current frame, or after the next one when none is in
    // progress (asking for one). Callbacks run in the order they were added; one added while
    // the callbacks run goes to the next frame.
    virtual void addPostFrameCallback(std::function<void()> callback) = 0;
    // Runs the callback once at the next tick of the frame clock, the one that advances the
    // animations ahead of the frame they lead to: what it changes is shown by that frame,
    // together with whatever animates, instead of asking for a frame of its own (a text that
    // grows while a spinner turns then costs no frames beyond the spinner's). Callbacks run in
    // the order they were added; one added while they run waits for the next tick. Where no
    // clock drives the frames, this is after the frame.
    virtual void addFrameTickCallback(std::function<void()> callback) { addPostFrameCallback(std::move(callback)); }
    // Runs the callback once when the next frame begins, before its items are polished and
    // synchronised, asking for that frame: what it changes is drawn by that frame. For work that
    // must not run inside the build that asks for it (a page's build) but must show with it.
    // Callbacks run in the order they were added; one added while they run waits for the next
    // frame. Where no window draws frames, this is on the next turn of the event loop.
    virtual void addFrameStartCallback(std::function<void()> callback) { addPostFrameCallback(std::move(callback)); }

    // True when a change may be announced right away instead of after the frame.
    bool canNotifyNow() const { return phase() != Phase::inFrame; }

    // Hands over the callbacks that have not run yet (they will not run here any more).
    virtual std::vector<std::function<void()>> takePending() { return {}; }

protected:
    // Runs one callback; an exception it throws is logged and goes no further.
    static void runGuarded(const std::function<void()>& callback);
};

// The scheduler of the moment, asked at each use: what an object made before its window takes,
// since the window's scheduler replaces the start-up one once it shows. It gives none once the
// root it asks is gone.
using FrameSchedulerSource = std::function<std::shared_ptr<FrameScheduler>()>;

// Stands in when no window drives frames: it is never inside a frame, and "after the frame"
// means on the next turn of the event loop.
class TimerFrameScheduler final : public QObject, public FrameScheduler {
    Q_OBJECT
public:
    explicit TimerFrameScheduler(QObject* parent = nullptr);
    Phase phase() const override { return m_running ? Phase::postFrame : Phase::idle; }
    void addPostFrameCallback(std::function<void()> callback) override;
    std::vector<std::function<void()>> takePending() override;

private:
    void runCallbacks();

    std::vector<std::function<void()>> m_callbacks;
    bool m_scheduled = false;
    bool m_running = false;
};
