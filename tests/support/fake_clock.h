#pragma once

#include "utils/clock.h"

#include <QObject>

#include <vector>

// A clock that stands still until the test moves it. Waits complete when advance() passes
// their deadline, in deadline order.
class FakeClock : public QObject, public Clock {
    Q_OBJECT
public:
    explicit FakeClock(QDateTime start = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123"), Qt::ISODateWithMs));

    QDateTime now() const override { return m_now; }
    QCoro::Task<void> delay(std::chrono::milliseconds duration) override;

    void set(const QDateTime& now) { m_now = now; }
    // Moves time forward and completes every wait that is due.
    void advance(std::chrono::milliseconds by);
    int pendingDelays() const { return static_cast<int>(m_waits.size()); }
    // Every wait asked for so far, in order (for tests of retry schedules).
    const std::vector<qint64>& requestedDelaysMs() const { return m_requested; }

Q_SIGNALS:
    void fired(quint64 id);

private:
    struct Wait {
        qint64 deadlineMs;
        quint64 id;
    };
    QDateTime m_now;
    std::vector<Wait> m_waits;
    std::vector<qint64> m_requested;
    quint64 m_nextId = 1;
};
