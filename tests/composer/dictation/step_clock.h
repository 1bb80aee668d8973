#pragma once

// A clock that moves only when the test says so and resumes every due wait at once, inside
// advance(), so that the test can look at the state right after.

#include "utils/clock.h"

#include <QCoroTask>
#include <QObject>

#include <algorithm>
#include <coroutine>
#include <memory>
#include <vector>

class StepClock final : public Clock {
public:
    StepClock() = default;
    StepClock(const StepClock&) = delete;
    StepClock& operator=(const StepClock&) = delete;
    // A wait still pending when the clock goes completes then, in deadline order, as a real
    // timer would fire after the test: its coroutine finds its owner gone and returns, freeing
    // its frame, rather than staying suspended to the end of the process.
    ~StepClock() override
    {
        auto waits = std::exchange(m_waits, {});
        std::stable_sort(waits.begin(), waits.end(), [](const auto& a, const auto& b) { return a->deadlineMs < b->deadlineMs; });
        for (const auto& wait : waits) resume(*wait);
    }

    QDateTime now() const override { return QDateTime::fromMSecsSinceEpoch(m_nowMs); }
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
            resume(*due);
        }
        m_nowMs = target;
    }

protected:
    QCoro::Task<void> wait(std::chrono::milliseconds duration, const QObject* owner) override
    {
        auto entry = std::make_shared<Wait>();
        entry->deadlineMs = m_nowMs + duration.count();
        m_waits.push_back(entry);
        // Its owner's destruction ends the wait at once; the clock's own destructor or advance()
        // cuts the link first, so it never outlives the clock.
        if (owner) {
            std::weak_ptr<Wait> weak = entry;
            entry->ownerGone = QObject::connect(owner, &QObject::destroyed, [this, weak] {
                auto gone = weak.lock();
                if (!gone) return;
                std::erase(m_waits, gone);
                resume(*gone);
            });
        }
        Awaiter awaiter{entry.get()}; // a raw pointer: the frame's own copy keeps it alive
        co_await awaiter;
    }

private:
    struct Wait {
        qint64 deadlineMs = 0;
        std::coroutine_handle<> handle{};
        QMetaObject::Connection ownerGone;
    };
    struct Awaiter {
        Wait* wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { wait->handle = handle; }
        void await_resume() const noexcept {}
    };
    static void resume(Wait& wait)
    {
        QObject::disconnect(wait.ownerGone);
        if (auto handle = std::exchange(wait.handle, {})) handle.resume();
    }
    qint64 m_nowMs = 1'770'000'000'000;
    std::vector<std::shared_ptr<Wait>> m_waits;
};
