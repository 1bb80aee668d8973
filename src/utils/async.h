#pragma once

// Small tools for coroutines: fire-and-forget with logging, and single-flight operations.

#include <QObject>
#include <QString>

#include <QCoroSignal>
#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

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

    QCoro::Task<T> run(Operation operation)
    {
        if (auto flight = m_flight) {
            if (!flight->completion.isDone()) co_await qCoro(&flight->completion, &Completion::completed);
            if (flight->error) std::rethrow_exception(flight->error);
            co_return *flight->value;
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
        co_return *flight->value;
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
