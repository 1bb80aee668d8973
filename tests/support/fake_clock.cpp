#include "support/fake_clock.h"

#include <algorithm>

FakeClock::FakeClock(QDateTime start)
    : m_now(std::move(start))
{
}

QCoro::Task<void> FakeClock::delay(std::chrono::milliseconds duration)
{
    const quint64 id = m_nextId++;
    m_requested.push_back(duration.count());
    co_await WaitAwaiter{this, m_now.toMSecsSinceEpoch() + duration.count(), id};
}

void FakeClock::advance(std::chrono::milliseconds by)
{
    const qint64 target = m_now.toMSecsSinceEpoch() + by.count();
    for (;;) {
        auto due = std::min_element(m_waits.begin(), m_waits.end(),
                                    [](const Wait& a, const Wait& b) { return a.deadlineMs < b.deadlineMs; });
        if (due == m_waits.end() || due->deadlineMs > target) break;
        const Wait wait = *due;
        m_waits.erase(due);
        m_now = QDateTime::fromMSecsSinceEpoch(wait.deadlineMs);
        wait.handle.resume();
    }
    m_now = QDateTime::fromMSecsSinceEpoch(target);
}
