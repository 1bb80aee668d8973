#include "app/console_log_service.h"

ConsoleLogService::ConsoleLogService(QObject* parent)
    : QObject(parent)
{
}

void ConsoleLogService::log(const QString& message, LogLevel level, const QString& tag)
{
    const QString text = tag.isEmpty() ? message : QLatin1Char('[') + tag + QStringLiteral("] ") + message;
    m_entries.push_back(ConsoleLogEntry{level, text, QDateTime::currentDateTime()});
    while (m_entries.size() > size_t(kCapacity)) m_entries.pop_front();
    Q_EMIT changed();
}

QList<ConsoleLogEntry> ConsoleLogService::entries() const
{
    return QList<ConsoleLogEntry>(m_entries.begin(), m_entries.end());
}

void ConsoleLogService::clear()
{
    m_entries.clear();
    Q_EMIT changed();
}
