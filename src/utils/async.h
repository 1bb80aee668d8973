#pragma once

// Small tools for coroutines: fire-and-forget with logging, single-flight operations, and a
// time limit on a task.

#include "utils/clock.h"

#include <QObject>
#include <QString>

#include <QCoroSignal>
#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// The text of a caught exception: its what(), or "unknown error" for one of no standard type.
QString describeException(const std::exception_ptr& error);

// Runs a task without waiting for it. An exception it throws is logged with the context and
// goes no further: it never reaches the event loop.
void detach(QCoro::Task<void> task, QString context);

// Signals once when a shared operation completes.
class Completion : public QObject {
    Q_OBJECT
public:
    bool isDone() const { return m_done; }
    void complete()
    {
        if (m_done) return;
        m_done = true;
        Q_EMIT completed();
    }
Q_SIGNALS:
    void completed();

private:
    bool m_done = false;
};

// One operation at a time: callers that arrive while it runs share its result instead of
// starting another. The next call after it completed starts a fresh one.
template<typename T>
class SingleFlight {
public:
    using Operation = std::function<QCoro::Task<T>()>;

    // Every caller gets its own copy of the value: a co_return of the shared value itself would
    // move it out for the first caller and leave the others an emptied one.
    QCoro::Task<T> run(Operation operation)
    {
        if (auto flight = m_flight) {
            if (!flight->completion.isDone()) co_await qCoro(&flight->completion, &Completion::completed);
            if (flight->error) std::rethrow_exception(flight->error);
            co_return T(*flight->value);
        }
        auto flight = std::make_shared<Flight>();
        m_flight = flight;
        try {
            flight->value = co_await operation();
        } catch (...) {
            flight->error = std::current_exception();
        }
        if (m_flight == flight) m_flight.reset();
        flight->completion.complete();
        if (flight->error) std::rethrow_exception(flight->error);
        co_return T(*flight->value);
    }

    bool isRunning() const { return m_flight != nullptr; }

private:
    struct Flight {
        Completion completion;
        std::optional<T> value;
        std::exception_ptr error;
    };
    std::shared_ptr<Flight> m_flight;
};

namespace async_detail {

// What one race between a task and its time limit has come to. The first of the two to end
// decides; the other finds it decided and leaves it alone.
template<typename V>
struct TimeLimitRace {
    bool decided = false;
    bool timedOut = false;
    std::optional<V> value;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    // The owner of the limit's wait: gone once the race is decided, which ends that wait at
    // once rather than leaving it (and its timer) to run out the rest of the limit.
    std::unique_ptr<QObject> limitOwner = std::make_unique<QObject>();

    void decide()
    {
        decided = true;
        limitOwner.reset();
        // Resumed directly rather than through a signal, so nothing of ours is still being
        // walked while the waiter runs on (and perhaps finishes).
        if (auto handle = std::exchange(waiter, {})) handle.resume();
    }

    struct Awaiter {
        TimeLimitRace* race;
        bool await_ready() const noexcept { return race->decided; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { race->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

// The racers are started and their Task handles dropped: each runs to its end on its own and
// keeps the race alive through its shared pointer.
template<typename T, typename V>
QCoro::Task<void> runRacedTask(QCoro::Task<T> task, std::shared_ptr<TimeLimitRace<V>> race)
{
    std::optional<V> value;
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            value.emplace();
        } else {
            value.emplace(co_await task);
        }
    } catch (...) {
        error = std::current_exception();
    }
    // Past the limit the outcome, a failure too, is no one's any more.
    if (race->decided) co_return;
    race->value = std::move(value);
    race->error = error;
    race->decide();
}

template<typename V>
QCoro::Task<void> runTimeLimit(Clock& clock, std::chrono::milliseconds limit, std::shared_ptr<TimeLimitRace<V>> race)
{
    QObject* owner = race->limitOwner.get();
    co_await clock.delay(limit, owner);
    if (race->decided) co_return;
    race->timedOut = true;
    race->decide();
}

template<typename T, typename V = std::conditional_t<std::is_void_v<T>, std::monostate, T>>
std::shared_ptr<TimeLimitRace<V>> startTimeLimitRace(QCoro::Task<T> task, Clock& clock,
                                                     std::chrono::milliseconds limit)
{
    auto race = std::make_shared<TimeLimitRace<V>>();
    runRacedTask<T, V>(std::move(task), race);
    if (!race->decided) runTimeLimit<V>(clock, limit, race);
    return race;
}

} // namespace async_detail

// Races a task against a time limit on the given clock. Completes with the task's value (or
// throws its exception) when the task ends first, and with no value when the limit passes
// first. A coroutine cannot be stopped from outside: the task runs on, and what it comes to
// after the limit is dropped. The clock must outlive the limit.
template<typename T>
    requires(!std::is_void_v<T>)
QCoro::Task<std::optional<T>> withTimeLimit(QCoro::Task<T> task, Clock& clock, std::chrono::milliseconds limit)
{
    auto race = async_detail::startTimeLimitRace(std::move(task), clock, limit);
    co_await typename async_detail::TimeLimitRace<T>::Awaiter{race.get()};
    if (race->error) std::rethrow_exception(race->error);
    co_return std::move(race->value);
}

// The same for a task without a value: true when it ended in time.
QCoro::Task<bool> withTimeLimit(QCoro::Task<void> task, Clock& clock, std::chrono::milliseconds limit);
