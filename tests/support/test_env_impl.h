#pragma once

#include <QCoroTask>
#include <QTimer>

#include <stdexcept>

namespace detail {
void failTimeout();
}

// QCoro::waitFor runs the event loop until the task is done. A watchdog turns a hang into a
// clear failure instead of a test that sits until ctest kills it.
template<typename T>
T await(QCoro::Task<T> task, int timeoutMs)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { detail::failTimeout(); });
    watchdog.start(timeoutMs);
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(std::move(task));
    } else {
        return QCoro::waitFor(std::move(task));
    }
}
