#pragma once

// The app's frame scheduler: the UI thread is inside a frame from the window's afterAnimating
// (polish and synchronisation follow) until control returns to the event loop; post-frame
// callbacks run on the UI thread once the frame has been swapped to the screen.

#include "utils/frame_scheduler.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QQuickWindow;

class QuickFrameScheduler final : public QObject, public FrameScheduler {
    Q_OBJECT
public:
    explicit QuickFrameScheduler(QQuickWindow* window, QObject* parent = nullptr);

    Phase phase() const override { return m_phase; }
    void addPostFrameCallback(std::function<void()> callback) override;

private:
    void frameStarted();
    void frameShown();
    void runCallbacks();

    QPointer<QQuickWindow> m_window;
    Phase m_phase = Phase::idle;
    std::vector<std::function<void()>> m_callbacks;
    bool m_fallbackScheduled = false;
};
