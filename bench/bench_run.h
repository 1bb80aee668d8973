#pragma once

// Runs a task to its end on a local event loop and gives its value: what a benchmark's main
// uses to wait for the client's coroutines without a test harness. A task that throws ends the
// benchmark with its message: its loop would otherwise wait for an end that never comes.

#include <QCoroTask>
#include <QEventLoop>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

[[noreturn]] inline void failBenchTask(const std::exception& error)
{
    std::fprintf(stderr, "the benchmark's task failed: %s\n", error.what());
    std::exit(1);
}

template<typename T>
T runBenchTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> out;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            out.emplace(co_await std::move(task));
        } catch (const std::exception& error) {
            failBenchTask(error);
        }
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
        try {
            co_await std::move(task);
        } catch (const std::exception& error) {
            failBenchTask(error);
        }
        done = true;
        loop.quit();
    };
    auto started = runner();
    if (!done) loop.exec();
}
