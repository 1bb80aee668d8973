#pragma once

// Runs a task to its end on a local event loop and gives its value: what a benchmark's main
// uses to wait for the client's coroutines without a test harness.

#include <QCoroTask>
#include <QEventLoop>

#include <optional>

template<typename T>
T runBenchTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> out;
    auto runner = [&]() -> QCoro::Task<void> {
        out.emplace(co_await std::move(task));
        loop.quit();
    };
    auto started = runner();
    if (!out) loop.exec();
    return std::move(*out);
}

inline void runBenchTask(QCoro::Task<void> task)
{
    QEventLoop loop;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<void> {
        co_await std::move(task);
        done = true;
        loop.quit();
    };
    auto started = runner();
    if (!done) loop.exec();
}
