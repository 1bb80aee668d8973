#pragma once

#include <QDateTime>

#include <QCoroTask>

#include <chrono>
#include <memory>

class QObject;

// The one source of "now" and of waits, so that tests can move time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
    // Completes after the given time has passed on this clock.
    QCoro::Task<void> delay(std::chrono::milliseconds duration) { return wait(duration, nullptr); }
    // The same, but the wait also ends, early, the moment `owner` is destroyed. A loop or timer
    // of the owner's, which checks its guard after each wait, then returns and frees its frame
    // instead of staying suspended (with its timer) for as long as the process runs. The owner
    // must be alive when the wait starts.
    QCoro::Task<void> delay(std::chrono::milliseconds duration, const QObject* owner) { return wait(duration, owner); }

protected:
    // A wait of the given time on this clock, ended early by the destruction of `owner` where
    // one is given.
    virtual QCoro::Task<void> wait(std::chrono::milliseconds duration, const QObject* owner) = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    // Without the local time zone, which the C library may read again from disk on each call.
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }

protected:
    QCoro::Task<void> wait(std::chrono::milliseconds duration, const QObject* owner) override;
};
