#pragma once

#include "utils/clock.h"

#include <QObject>

#include <coroutine>
#include <vector>

// A clock that stands still until the test moves it. Waits complete when advance() passes
// their deadline, in deadline order.
class FakeClock : public QObject, public Clock {
    Q_OBJECT
public:
    explicit FakeClock(QDateTime start = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123"), Qt::ISODateWithMs));
    ~FakeClock() override;

    QDateTime now() const override { return m_now; }

    void set(const QDateTime& now) { m_now = now; }
    // Moves time forward and completes every wait that is due.
    void advance(std::chrono::milliseconds by);
    int pendingDelays() const { return static_cast<int>(m_waits.size()); }
    // Every wait asked for so far, in order (for tests of retry schedules).
    const std::vector<qint64>& requestedDelaysMs() const { return m_requested; }

protected:
    QCoro::Task<void> wait(std::chrono::milliseconds duration, const QObject* owner) override;

private:
    // A waiting coroutine is resumed directly, after its entry has left the list: resuming
    // several waiters through one signal emission let a finished waiter's frame be freed while
    // the emission still walked its connections.
    struct Wait {
        qint64 deadlineMs;
        quint64 id;
        std::coroutine_handle<> handle;
        QMetaObject::Connection ownerGone; // ends the wait early when its owner is destroyed
    };
    struct WaitAwaiter {
        FakeClock* clock;
        qint64 deadlineMs;
        quint64 id;
        const QObject* owner;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };
    // Takes the wait out of the list and resumes it, as its owner went before its deadline.
    void endOwnedWait(quint64 id);
    QDateTime m_now;
    std::vector<Wait> m_waits;
    std::vector<qint64> m_requested;
    quint64 m_nextId = 1;
};
