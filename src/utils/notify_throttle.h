#pragma once

// Spaces out announcements of a change that happens many times a second: the first request
// announces at once and opens a window; requests inside the window are folded into one
// announcement when it closes. Time is the clock it is given (its owner's root's), so tests move
// it by hand.

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class Clock;

class NotifyThrottle : public QObject {
    Q_OBJECT
public:
    NotifyThrottle(Clock& clock, std::chrono::milliseconds window, std::function<void()> announce, QObject* parent = nullptr);

    void request();
    // Closes the window and drops an owed announcement.
    void cancel();
    bool windowOpen() const { return m_open; }
    bool pending() const { return m_pending; }

private:
    void closeAfterWindow(quint64 generation);

    Clock& m_clock;
    std::chrono::milliseconds m_window;
    std::function<void()> m_announce;
    bool m_open = false;
    bool m_pending = false;
    quint64 m_generation = 0;
};
