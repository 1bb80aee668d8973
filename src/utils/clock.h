#pragma once

#include <QDateTime>

#include <QCoroTask>

#include <chrono>
#include <memory>

// The one source of "now" and of waits, so that tests can move time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
    // Completes after the given time has passed on this clock.
    virtual QCoro::Task<void> delay(std::chrono::milliseconds duration) = 0;

    // The process clock: the system clock unless a test installed another.
    static Clock& instance();
    static void setInstance(std::shared_ptr<Clock> clock); // nullptr restores the system clock
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    // Without the local time zone, which the C library may read again from disk on each call.
    qint64 nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
    QCoro::Task<void> delay(std::chrono::milliseconds duration) override;
};
