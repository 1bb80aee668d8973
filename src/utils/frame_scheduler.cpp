#include "utils/frame_scheduler.h"
#include "utils/log_categories.h"

#include <QTimer>

#include <exception>
#include <utility>

namespace {
std::shared_ptr<FrameScheduler>& current()
{
    static std::shared_ptr<FrameScheduler> scheduler = std::make_shared<TimerFrameScheduler>();
    return scheduler;
}
} // namespace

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

std::shared_ptr<FrameScheduler> FrameScheduler::shared() { return current(); }

void FrameScheduler::setShared(std::shared_ptr<FrameScheduler> scheduler)
{
    std::shared_ptr<FrameScheduler> next = scheduler ? std::move(scheduler) : std::make_shared<TimerFrameScheduler>();
    std::shared_ptr<FrameScheduler> previous = std::exchange(current(), next);
    if (previous && previous != next) {
        for (auto& callback : previous->takePending()) next->addPostFrameCallback(std::move(callback));
    }
}

std::vector<std::function<void()>> TimerFrameScheduler::takePending()
{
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
    m_scheduled = false;
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    m_running = true;
    for (auto& callback : callbacks) runGuarded(callback);
    m_running = false;
}
