#pragma once

// A clock that moves only when the test says so and resumes every due wait at once, inside
// advance(), so that the test can look at the state right after.

#include "utils/clock.h"

#include <QCoroTask>

#include <coroutine>
#include <memory>
#include <vector>

class StepClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(m_nowMs); }
    QCoro::Task<void> delay(std::chrono::milliseconds duration) override
    {
        auto wait = std::make_shared<Wait>();
        wait->deadlineMs = m_nowMs + duration.count();
        m_waits.push_back(wait);
        co_await Awaiter{wait.get()}; // a raw pointer: the frame's own copy keeps it alive
    }
    void advance(std::chrono::milliseconds by)
    {
        const qint64 target = m_nowMs + by.count();
        for (;;) {
            std::shared_ptr<Wait> due;
            for (const auto& wait : m_waits)
                if (wait->deadlineMs <= target && (!due || wait->deadlineMs < due->deadlineMs)) due = wait;
            if (!due) break;
            std::erase(m_waits, due);
            m_nowMs = due->deadlineMs;
            if (due->handle) due->handle.resume();
        }
        m_nowMs = target;
    }

private:
    struct Wait {
        qint64 deadlineMs = 0;
        std::coroutine_handle<> handle{};
    };
    struct Awaiter {
        Wait* wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { wait->handle = handle; }
        void await_resume() const noexcept {}
    };
    qint64 m_nowMs = 1'770'000'000'000;
    std::vector<std::shared_ptr<Wait>> m_waits;
};
