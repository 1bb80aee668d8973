#include "utils/clock.h"

#include <QObject>
#include <QTimer>

#include <coroutine>
#include <utility>

namespace {
std::shared_ptr<Clock>& current()
{
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

// One wait on the system clock: a single-shot timer, ended at once when its owner goes. The
// waiter is resumed directly; it may finish and free this awaiter (and its timer) from there,
// so nothing of it is touched after the resume.
class SystemClockWait {
public:
    SystemClockWait(std::chrono::milliseconds duration, const QObject* owner)
        : m_duration(duration)
        , m_owner(owner)
    {
    }
    SystemClockWait(const SystemClockWait&) = delete;
    SystemClockWait& operator=(const SystemClockWait&) = delete;
    ~SystemClockWait() { QObject::disconnect(m_ownerGone); }

    // What the coroutine awaits: a pointer to the wait, which stays in the coroutine's frame.
    struct Awaiter {
        SystemClockWait* wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { wait->start(handle); }
        void await_resume() const noexcept {}
    };

    void start(std::coroutine_handle<> handle)
    {
        m_waiter = handle;
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { finish(); });
        if (m_owner) m_ownerGone = QObject::connect(m_owner, &QObject::destroyed, &m_timer, [this] { finish(); });
        m_timer.start(m_duration);
    }

private:
    void finish()
    {
        m_timer.stop();
        QObject::disconnect(m_ownerGone);
        if (auto waiter = std::exchange(m_waiter, {})) waiter.resume();
    }

    std::chrono::milliseconds m_duration;
    const QObject* m_owner;
    QTimer m_timer;
    QMetaObject::Connection m_ownerGone;
    std::coroutine_handle<> m_waiter;
};
} // namespace

Clock& Clock::instance() { return *current(); }

void Clock::setInstance(std::shared_ptr<Clock> clock)
{
    current() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

QCoro::Task<void> SystemClock::wait(std::chrono::milliseconds duration, const QObject* owner)
{
    SystemClockWait wait(duration, owner);
    SystemClockWait::Awaiter awaiter{&wait};
    co_await awaiter;
}
