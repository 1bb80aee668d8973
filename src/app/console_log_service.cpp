#include "app/console_log_service.h"

#include "utils/clock.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <cstdio>

// The process has one message handler; the capture stands in front of the one it found and
// passes every line on to it unchanged. Its only link to a service is `target`, which the service clears when it
// goes (under `targetMutex`, so a line being stored on another thread finishes first).
struct ConsoleCapture {
    static QMutex targetMutex;
    static ConsoleLogService* target;
    static QtMessageHandler earlier;
    // Set while the capture handles a line on this thread. Qt prints what a handler prints
    // past every handler, so the capture is entered again only through a chain that leads
    // back to it (another handler that installed itself in front and then the capture in
    // front of that): the line is then written out once and the loop ends.
    static thread_local bool handling;

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (handling) {
            std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
            return;
        }
        handling = true;
        {
            QMutexLocker lock(&targetMutex);
            if (target) target->append(message, LogLevel::info);
        }
        // Qt hands back its default handler when none was installed before.
        if (earlier) earlier(type, context, message);
        handling = false;
    }
};

QMutex ConsoleCapture::targetMutex;
ConsoleLogService* ConsoleCapture::target = nullptr;
QtMessageHandler ConsoleCapture::earlier = nullptr;
thread_local bool ConsoleCapture::handling = false;

ConsoleLogService::ConsoleLogService(Clock& clock)
    : m_clock(clock)
{
}

ConsoleLogService::~ConsoleLogService()
{
    QMutexLocker lock(&ConsoleCapture::targetMutex);
    if (ConsoleCapture::target == this) ConsoleCapture::target = nullptr;
}

void ConsoleLogService::initialize()
{
    if (m_initialized) return;
    m_initialized = true;
    QMutexLocker lock(&ConsoleCapture::targetMutex);
    ConsoleCapture::target = this;
    // In front of whatever handles lines now; when that is the capture itself (an earlier
    // service installed it and nothing replaced it since), the handler it passes to stays.
    const QtMessageHandler before = qInstallMessageHandler(&ConsoleCapture::handle);
    if (before != &ConsoleCapture::handle) ConsoleCapture::earlier = before;
}

void ConsoleLogService::log(const QString& message, LogLevel level, const QString& tag)
{
    append(tag.isEmpty() ? message : QLatin1Char('[') + tag + QStringLiteral("] ") + message, level);
}

void ConsoleLogService::append(const QString& text, LogLevel level)
{
    const qint64 at = m_clock.nowMs();
    {
        QMutexLocker lock(&m_mutex);
        m_entries.push_back(ConsoleLogEntry{level, text, at, m_nextSeq++});
        const size_t over = m_entries.size() > size_t(kCapacity) ? m_entries.size() - size_t(kCapacity) : 0;
        if (over) m_entries.erase(m_entries.begin(), m_entries.begin() + qsizetype(over));
    }
    // One queued signal for every line that comes before the listeners run.
    if (!m_notifyPending.exchange(true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_notifyPending = false;
                Q_EMIT entriesAdded();
            },
            Qt::QueuedConnection);
    }
}

QList<ConsoleLogEntry> ConsoleLogService::logs() const
{
    QMutexLocker lock(&m_mutex);
    return QList<ConsoleLogEntry>(m_entries.begin(), m_entries.end());
}

int ConsoleLogService::size() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

void ConsoleLogService::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}
