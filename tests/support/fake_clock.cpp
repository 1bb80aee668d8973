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
        QObject::disconnect(wait.ownerGone);
        m_now = QDateTime::fromMSecsSinceEpoch(std::max(m_now.toMSecsSinceEpoch(), wait.deadlineMs));
        wait.handle.resume();
    }
}

QCoro::Task<void> FakeClock::wait(std::chrono::milliseconds duration, const QObject* owner)
{
    const quint64 id = m_nextId++;
    m_requested.push_back(duration.count());
    const qint64 deadlineMs = m_now.toMSecsSinceEpoch() + duration.count();
    WaitAwaiter awaiter{this, deadlineMs, id, owner};
    co_await awaiter;
}

void FakeClock::WaitAwaiter::await_suspend(std::coroutine_handle<> handle)
{
    Wait wait{deadlineMs, id, handle, {}};
    if (owner) {
        FakeClock* self = clock;
        const quint64 waitId = id;
        wait.ownerGone = QObject::connect(owner, &QObject::destroyed, clock, [self, waitId] { self->endOwnedWait(waitId); });
    }
    clock->m_waits.push_back(std::move(wait));
}

void FakeClock::endOwnedWait(quint64 id)
{
    auto found = std::find_if(m_waits.begin(), m_waits.end(), [id](const Wait& wait) { return wait.id == id; });
    if (found == m_waits.end()) return;
    const Wait wait = *found;
    m_waits.erase(found);
    QObject::disconnect(wait.ownerGone);
    wait.handle.resume();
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
        QObject::disconnect(wait.ownerGone);
        m_now = QDateTime::fromMSecsSinceEpoch(wait.deadlineMs);
        wait.handle.resume();
    }
    m_now = QDateTime::fromMSecsSinceEpoch(target);
}
