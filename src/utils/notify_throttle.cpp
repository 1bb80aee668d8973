/*
 * Limits how often a callback runs, using an open flag, an owed flag and a generation number that
 * ties each timer to its window.
 */
#include "utils/notify_throttle.h"

#include "utils/async.h"
#include "utils/clock.h"

NotifyThrottle::NotifyThrottle(Clock& clock, std::chrono::milliseconds window, std::function<void()> announce, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_window(window)
    , m_announce(std::move(announce))
{
}

void NotifyThrottle::request()
{
    if (m_open) {
        m_pending = true;
        return;
    }
    // Set before announcing, so a request made from inside the callback is folded in.
    m_open = true;
    closeAfterWindow(++m_generation);
    m_announce();
}

void NotifyThrottle::cancel()
{
    ++m_generation;
    m_open = false;
    m_pending = false;
}

void NotifyThrottle::closeAfterWindow(quint64 generation)
{
    detach([](QPointer<NotifyThrottle> self, std::chrono::milliseconds window, quint64 generation) -> QCoro::Task<void> {
        co_await self->m_clock.delay(window, self.data());
        // cancel() raises the generation, so a timer from before it ends here without touching a
        // newer window.
        if (!self || self->m_generation != generation) co_return;
        self->m_open = false;
        if (!self->m_pending) co_return;
        self->m_pending = false;
        self->m_announce();
    }(QPointer<NotifyThrottle>(this), m_window, generation), QStringLiteral("[NotifyThrottle] window"));
}
