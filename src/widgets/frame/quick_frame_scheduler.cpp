#include "widgets/frame/quick_frame_scheduler.h"

#include <QQuickWindow>
#include <QTimer>

QuickFrameScheduler::QuickFrameScheduler(QQuickWindow* window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{
    // afterAnimating comes on the UI thread; frameSwapped may come from the render thread, so
    // it is queued onto this object's thread.
    connect(window, &QQuickWindow::afterAnimating, this, &QuickFrameScheduler::frameStarted);
    connect(window, &QQuickWindow::frameSwapped, this, &QuickFrameScheduler::frameShown, Qt::QueuedConnection);
}

void QuickFrameScheduler::addPostFrameCallback(std::function<void()> callback)
{
    m_callbacks.push_back(std::move(callback));
    if (m_phase == Phase::inFrame) return;
    if (m_window && m_window->isExposed()) {
        m_window->update();
        return;
    }
    // A hidden window draws no frames; the callbacks must still run.
    if (m_fallbackScheduled) return;
    m_fallbackScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_fallbackScheduled = false;
        if (m_phase == Phase::idle && !(m_window && m_window->isExposed())) runCallbacks();
        else if (m_window) m_window->update();
    });
}

void QuickFrameScheduler::frameStarted()
{
    // Polish and synchronisation follow on this thread within the same call; once control is
    // back in the event loop the UI thread has left the frame, and changes may be announced
    // again while the render thread draws.
    m_phase = Phase::inFrame;
    QMetaObject::invokeMethod(
        this, [this] { if (m_phase == Phase::inFrame) m_phase = Phase::idle; }, Qt::QueuedConnection);
}

void QuickFrameScheduler::frameShown() { runCallbacks(); }

void QuickFrameScheduler::runCallbacks()
{
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    m_phase = Phase::postFrame;
    for (auto& callback : callbacks) runGuarded(callback);
    m_phase = Phase::idle;
}
