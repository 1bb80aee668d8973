#pragma once

// The app's frame scheduler: the UI thread is inside a frame from the window's afterAnimating
// (polish and synchronisation follow) until control returns to the event loop; post-frame
// callbacks run on the UI thread once the frame has been swapped to the screen, at most once
// per refresh of the window's screen: where nothing paces the swaps (no vsync, as offscreen),
// frames would otherwise follow each other as fast as they are drawn, and every change
// announced after a frame (a streamed reply's text) would be laid out and drawn more often
// than a screen shows it. The pace is kept in real time, as the frames themselves are: on the
// injected clock a test's clock that stands still would hold every run after the first.
//
// Frame-tick callbacks run where the animations advance (Qt's animation clock: a timer ahead
// of the frame with the software and basic render loops, right after the previous frame's
// synchronisation with the threaded one), so what they change joins the frame the animations
// lead to. The clock ticks for them while any wait, also when nothing else animates.
//
// Frame-start callbacks run when the window's update request arrives, before the render loop
// polishes and synchronises the items for that frame.

#include "utils/frame_scheduler.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <vector>

class QAbstractAnimation;
class QQuickWindow;

class QuickFrameScheduler final : public QObject, public FrameScheduler {
    Q_OBJECT
public:
    explicit QuickFrameScheduler(QQuickWindow* window, QObject* parent = nullptr);

    Phase phase() const override { return m_phase; }
    void addPostFrameCallback(std::function<void()> callback) override;
    void addFrameTickCallback(std::function<void()> callback) override;
    void addFrameStartCallback(std::function<void()> callback) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Callback {
        quint64 addedAfter; // how many frames had been swapped when it was added
        std::function<void()> run;
    };
    void frameStarted();
    // Frame `swap` (counted from 1) has been swapped: runs what was added before it.
    void frameShown(quint64 swap);
    void runCallbacks(quint64 before);
    // Runs, after `waitMs`, what was added before swap m_heldBefore.
    void holdFor(qint64 waitMs);
    double refreshIntervalMs() const;
    void runTickCallbacks();
    void runStartCallbacks();
    // Asks the window for a frame; a hidden one draws none, so `runWithoutFrame` runs at the
    // next turn of the event loop instead (unless the window shows meanwhile).
    void askForFrame(bool& fallbackScheduled, std::function<void()> runWithoutFrame);

    QPointer<QQuickWindow> m_window;
    QElapsedTimer m_elapsed;
    qint64 m_lastShownRunMs = -1; // on m_elapsed, when callbacks last ran after a frame
    quint64 m_heldBefore = 0;     // a held run: the frames it follows (0: none held)
    Phase m_phase = Phase::idle;
    std::vector<Callback> m_callbacks;
    std::vector<std::function<void()>> m_tickCallbacks;
    std::vector<std::function<void()>> m_startCallbacks;
    bool m_startFallbackScheduled = false;
    QAbstractAnimation* m_tick = nullptr; // runs while tick callbacks wait
    // Counted where the frame is swapped (the render thread where there is one): the notice
    // reaches this thread later, and a callback added meanwhile is not yet after that frame.
    std::atomic<quint64> m_swaps{0};
    bool m_fallbackScheduled = false;
    // The queued end of the frame in progress, and the frame swapped meanwhile on this thread
    // whose notice it brings (0: none).
    bool m_frameEndQueued = false;
    quint64 m_shownAtFrameEnd = 0;
};
