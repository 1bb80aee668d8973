#include "widgets/frame/quick_frame_scheduler.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QQuickWindow>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// An animation without end that calls back at each tick of the animation clock, from the
// first tick after its start on (not at the start itself).
class FrameTick final : public QAbstractAnimation {
public:
    FrameTick(std::function<void()> onTick, QObject* parent)
        : QAbstractAnimation(parent)
        , m_onTick(std::move(onTick))
    {
    }
    int duration() const override { return -1; }
    void begin()
    {
        m_starting = true;
        start();
        m_starting = false;
    }

protected:
    void updateCurrentTime(int) override
    {
        if (!m_starting) m_onTick();
    }

private:
    std::function<void()> m_onTick;
    bool m_starting = false;
};
} // namespace

QuickFrameScheduler::QuickFrameScheduler(QQuickWindow* window, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_tick(new FrameTick([this] { runTickCallbacks(); }, this))
{
    m_elapsed.start();
    // The update request starts the frame: polish and synchronisation follow within its handling.
    window->installEventFilter(this);
    // afterAnimating comes on the UI thread; frameSwapped may come from the render thread: it
    // is counted there, and its notice is queued onto this object's thread.
    connect(window, &QQuickWindow::afterAnimating, this, &QuickFrameScheduler::frameStarted);
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            const quint64 swap = ++m_swaps;
            // Swapped on this thread (no render thread): the frame's end, queued at its start,
            // brings the notice, one queued call a frame instead of two.
            if (m_frameEndQueued && QThread::currentThread() == thread()) {
                m_shownAtFrameEnd = swap;
                return;
            }
            QMetaObject::invokeMethod(this, [this, swap] { frameShown(swap); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void QuickFrameScheduler::addPostFrameCallback(std::function<void()> callback)
{
    m_callbacks.push_back({m_swaps.load(), std::move(callback)});
    if (m_phase == Phase::inFrame) return;
    askForFrame(m_fallbackScheduled, [this] {
        if (m_phase == Phase::idle) runCallbacks(~quint64(0));
        else if (m_window) m_window->update();
    });
}

void QuickFrameScheduler::askForFrame(bool& fallbackScheduled, std::function<void()> runWithoutFrame)
{
    if (m_window && m_window->isExposed()) {
        m_window->update();
        return;
    }
    // A hidden window draws no frames; the callbacks must still run.
    if (fallbackScheduled) return;
    fallbackScheduled = true;
    QTimer::singleShot(0, this, [this, &fallbackScheduled, run = std::move(runWithoutFrame)] {
        fallbackScheduled = false;
        if (m_window && m_window->isExposed()) m_window->update();
        else run();
    });
}

void QuickFrameScheduler::addFrameTickCallback(std::function<void()> callback)
{
    m_tickCallbacks.push_back(std::move(callback));
    if (m_tick->state() != QAbstractAnimation::Running) static_cast<FrameTick*>(m_tick)->begin();
}

void QuickFrameScheduler::addFrameStartCallback(std::function<void()> callback)
{
    m_startCallbacks.push_back(std::move(callback));
    askForFrame(m_startFallbackScheduled, [this] { runStartCallbacks(); });
}

bool QuickFrameScheduler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest && watched == m_window && !m_startCallbacks.empty()) runStartCallbacks();
    return QObject::eventFilter(watched, event);
}

void QuickFrameScheduler::runStartCallbacks()
{
    const auto due = std::exchange(m_startCallbacks, {});
    for (const auto& callback : due) runGuarded(callback);
}

void QuickFrameScheduler::runTickCallbacks()
{
    // A tick with nothing to run stops the clock's work for this scheduler until the next callback.
    if (m_tickCallbacks.empty()) {
        m_tick->stop();
        return;
    }
    const auto due = std::exchange(m_tickCallbacks, {});
    const Phase outside = m_phase;
    m_phase = Phase::frameTick;
    for (const auto& callback : due) runGuarded(callback);
    m_phase = outside;
}

void QuickFrameScheduler::frameStarted()
{
    // Polish and synchronisation follow on this thread within the same call; once control is
    // back in the event loop the UI thread has left the frame, and changes may be announced
    // again while the render thread draws.
    m_phase = Phase::inFrame;
    if (m_frameEndQueued) return;
    m_frameEndQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_frameEndQueued = false;
            if (m_phase == Phase::inFrame) m_phase = Phase::idle;
            if (const quint64 swap = std::exchange(m_shownAtFrameEnd, 0)) frameShown(swap);
        },
        Qt::QueuedConnection);
}

double QuickFrameScheduler::refreshIntervalMs() const
{
    const QScreen* screen = m_window ? m_window->screen() : nullptr;
    const double rate = screen ? screen->refreshRate() : 0;
    return 1000.0 / (rate >= 1 ? rate : 60.0);
}

void QuickFrameScheduler::frameShown(quint64 swap)
{
    if (m_heldBefore > 0) {
        // A run waits for the refresh already: it takes this frame's callbacks too.
        m_heldBefore = swap;
        return;
    }
    const bool due = std::any_of(m_callbacks.begin(), m_callbacks.end(), [swap](const Callback& c) { return c.addedAfter < swap; });
    const qint64 now = m_elapsed.elapsed();
    // A frame sooner than a refresh after the last run was not paced by the screen (a swap
    // that waits for vsync comes a whole refresh later, give or take its jitter): its
    // callbacks wait for the refresh.
    const double interval = refreshIntervalMs();
    if (due && m_lastShownRunMs >= 0 && double(now - m_lastShownRunMs) < interval * 0.75) {
        m_heldBefore = swap;
        holdFor(qint64(std::ceil(double(m_lastShownRunMs) + interval)) - now);
        return;
    }
    if (due) m_lastShownRunMs = now;
    runCallbacks(swap);
    // Added after that frame was swapped (while its notice was on its way): the next one.
    if (!m_callbacks.empty() && m_window) m_window->update();
}

void QuickFrameScheduler::holdFor(qint64 waitMs)
{
    // A precise timer: a coarse one may fire a little early, inside the refresh.
    QTimer::singleShot(std::chrono::milliseconds(std::max<qint64>(waitMs, 1)), Qt::PreciseTimer, this, [this] {
        const quint64 before = std::exchange(m_heldBefore, 0);
        m_lastShownRunMs = m_elapsed.elapsed();
        runCallbacks(before);
        if (!m_callbacks.empty() && m_window) m_window->update();
    });
}

void QuickFrameScheduler::runCallbacks(quint64 before)
{
    std::vector<Callback> due;
    std::vector<Callback> later;
    for (Callback& callback : m_callbacks) (callback.addedAfter < before ? due : later).push_back(std::move(callback));
    m_callbacks = std::move(later);
    m_phase = Phase::postFrame;
    for (Callback& callback : due) runGuarded(callback.run);
    m_phase = Phase::idle;
}
