#include "app/console_log_service.h"

void ConsoleLogService::log(const QString& message, LogLevel level, const QString& tag)
{
    const QString text = tag.isEmpty() ? message : QLatin1Char('[') + tag + QStringLiteral("] ") + message;
    m_entries.push_back(ConsoleLogEntry{level, text, QDateTime::currentDateTime()});
    while (m_entries.size() > size_t(kCapacity)) m_entries.pop_front();
}

QList<ConsoleLogEntry> ConsoleLogService::entries() const
{
    return QList<ConsoleLogEntry>(m_entries.begin(), m_entries.end());
}
