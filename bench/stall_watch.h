#pragma once

// The longest gap between the ticks of a 1 ms timer on the thread that runs it, while it runs:
// how long that thread (the UI thread, in the benchmarks) went without turning its event loop,
// with how much of that gap the thread itself was running and how long it stood ready waiting
// for a core (Linux's scheduler statistics; 0 where they cannot be read): a long gap spent
// waiting is the machine giving the core to other work, not work of the thread's own.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

class StallWatch : public QObject {
public:
    StallWatch()
    {
        m_timer.setInterval(1);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const double gap = m_clock.nsecsElapsed() / 1e6;
            const double ran = threadCpuMs();
            const double waited = threadWaitMs();
            if (gap > m_longest) {
                m_longest = gap;
                m_longestRan = ran - m_lastCpu;
                m_longestWaited = waited - m_lastWait;
            }
            m_lastCpu = ran;
            m_lastWait = waited;
            m_clock.restart();
        });
    }
    void start()
    {
        m_longest = 0;
        m_longestRan = 0;
        m_longestWaited = 0;
        m_lastCpu = threadCpuMs();
        m_lastWait = threadWaitMs();
        m_clock.start();
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return m_longest;
    }
    // The thread's own running time within the longest gap.
    double longestRan() const { return m_longestRan; }
    // The time within the longest gap that the thread was ready to run but had no core.
    double longestWaited() const { return m_longestWaited; }

private:
    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    // The second field of the thread's schedstat: nanoseconds spent on a run queue.
    static double threadWaitMs()
    {
        std::FILE* stats = std::fopen("/proc/thread-self/schedstat", "r");
        if (!stats) return 0;
        unsigned long long running = 0;
        unsigned long long waiting = 0;
        const int read = std::fscanf(stats, "%llu %llu", &running, &waiting);
        std::fclose(stats);
        return read == 2 ? double(waiting) / 1e6 : 0;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_longest = 0;
    double m_longestRan = 0;
    double m_longestWaited = 0;
    double m_lastCpu = 0;
    double m_lastWait = 0;
};
