#pragma once

// The developer console's lines, kept in memory: one service per root
// (AppServices::made<ConsoleLogService>()), the newest 2000, oldest first, each with its level
// and the time it was added on the root's clock. A tag, when given, stands before the text in
// square brackets ("[Tag] text").
//
// `initialize()` captures every line the process prints through Qt's message handler: the
// capture stands in front of the handler installed before it, keeps the line at info level
// and then hands it on unchanged, so the normal output still gets every line. The handler runs
// on whatever thread printed, so the entries are kept under a lock; listeners hear of new
// lines through `entriesAdded`, always queued to the service's thread (after the current task),
// one signal for however many lines came in meanwhile.

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <deque>

class Clock;

enum class LogLevel { debug, info, warning, error };

struct ConsoleLogEntry {
    LogLevel level = LogLevel::info;
    QString text;  // the message, with the tag prefix when one was given
    qint64 atMs = 0; // when it was added, in ms since the epoch on the service's clock
    quint64 seq = 0; // rising with every entry of its service: tells a kept entry from a new one

    QDateTime at() const { return QDateTime::fromMSecsSinceEpoch(atMs); }
};

class ConsoleLogService : public QObject {
    Q_OBJECT
public:
    static constexpr int kCapacity = 2000;

    // Times come from clock (a root makes its one over its own).
    explicit ConsoleLogService(Clock& clock);
    ~ConsoleLogService() override;

    // Installs the capture of printed lines; only the first call of a service does anything.
    // The process keeps one capture: a later service (a test's next root) takes it over.
    void initialize();
    bool initialized() const { return m_initialized; }

    // Safe from any thread.
    void log(const QString& message, LogLevel level = LogLevel::info, const QString& tag = {});
    void info(const QString& message, const QString& tag = {}) { log(message, LogLevel::info, tag); }
    void warn(const QString& message, const QString& tag = {}) { log(message, LogLevel::warning, tag); }
    void error(const QString& message, const QString& tag = {}) { log(message, LogLevel::error, tag); }

    // A copy at the moment of the call, oldest first; later lines do not change it.
    QList<ConsoleLogEntry> logs() const;
    QList<ConsoleLogEntry> entries() const { return logs(); }
    int size() const;
    // Empties the service for every reader; no signal.
    void clear();

Q_SIGNALS:
    // One or more entries were added since the last signal.
    void entriesAdded();

private:
    friend struct ConsoleCapture;
    void append(const QString& text, LogLevel level);

    Clock& m_clock;
    mutable QMutex m_mutex;
    std::deque<ConsoleLogEntry> m_entries;
    quint64 m_nextSeq = 1;
    std::atomic<bool> m_notifyPending{false};
    bool m_initialized = false;
};
