/*
 * Queues callbacks and runs them in batches from a zero-delay timer, one timer per batch.
 */
#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"

#include <QTimer>

#include <exception>
#include <utility>

// Keeping exceptions in lets the rest of a batch run and lets runCallbacks reach the line that
// resets m_running.
void FrameScheduler::runGuarded(const std::function<void()>& callback)
{
    try {
        callback();
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "[FrameScheduler] post-frame callback failed:" << e.what();
    } catch (...) {
        qCWarning(lcUi) << "[FrameScheduler] post-frame callback failed";
    }
}

// shared() reaches the composition root's scheduler (app/app_services.cpp).

std::vector<std::function<void()>> TimerFrameScheduler::takePending()
{
    // A timer already set stays set and m_scheduled stays true; it fires on an empty list, or on
    // callbacks added meanwhile.
    auto pending = std::move(m_callbacks);
    m_callbacks.clear();
    return pending;
}

TimerFrameScheduler::TimerFrameScheduler(QObject* parent)
    : QObject(parent)
{
}

void TimerFrameScheduler::addPostFrameCallback(std::function<void()> callback)
{
    m_callbacks.push_back(std::move(callback));
    if (m_scheduled) return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &TimerFrameScheduler::runCallbacks);
}

void TimerFrameScheduler::runCallbacks()
{
    // Cleared before the batch runs, so a callback that adds another sets a new timer. Moving the
    // list out keeps that addition from disturbing the loop.
    m_scheduled = false;
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    m_running = true;
    for (auto& callback : callbacks) runGuarded(callback);
    m_running = false;
}
