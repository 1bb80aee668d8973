#pragma once

// The newest lines the app chose to show in the developer console, kept in memory: one per root
// (AppServices::made<ConsoleLogService>()), the newest 2000, each with its level. A tag, when
// given, stands before the text in square brackets ("[Tag] text").

#include <QDateTime>
#include <QList>
#include <QString>

#include <deque>

enum class LogLevel { debug, info, warning, error };

struct ConsoleLogEntry {
    LogLevel level = LogLevel::info;
    QString text;
    QDateTime at;
};

class ConsoleLogService {
public:
    static constexpr int kCapacity = 2000;

    void log(const QString& message, LogLevel level = LogLevel::info, const QString& tag = {});
    // Oldest first.
    QList<ConsoleLogEntry> entries() const;
    int size() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }

private:
    std::deque<ConsoleLogEntry> m_entries;
};
