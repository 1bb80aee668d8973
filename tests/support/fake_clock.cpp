#include "support/fake_clock.h"

#include <algorithm>
#include <utility>

FakeClock::FakeClock(QDateTime start)
    : m_now(std::move(start))
{
}

// A wait still pending when the clock goes completes then, in deadline order, as a real timer
// would fire after the test: the waiting coroutine runs to its end (code that outlived its
// owner finds it gone and returns) and frees its frame, rather than staying suspended with
// whatever it holds. A wait asked for from there on is not run.
FakeClock::~FakeClock()
{
    std::vector<Wait> waits = std::exchange(m_waits, {});
    std::stable_sort(waits.begin(), waits.end(), [](const Wait& a, const Wait& b) { return a.deadlineMs < b.deadlineMs; });
    for (const Wait& wait : waits) {
        m_now = QDateTime::fromMSecsSinceEpoch(std::max(m_now.toMSecsSinceEpoch(), wait.deadlineMs));
        wait.handle.resume();
    }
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
