#include "support/qml_warnings.h"

#include <QMutex>

namespace morvane::test {
namespace {
QMutex mutex;
QStringList collected;
QtMessageHandler previous = nullptr;

// What Qt WebEngine prints on this platform when it starts (offscreen, no GPU), whatever the
// project's code does; and what Qt's shared animation timer prints when an animation starts and
// stops within one turn of the event loop, before the timer's driver got going (its queued stop
// then finds nothing running): its own bookkeeping, which a slower build (the sanitizers')
// reaches on a page transition that an ordinary build runs through.
bool platformNoise(const QString& message)
{
    return message.trimmed() == QLatin1String("No suitable graphics backend found")
        || message == QLatin1String("QUnifiedTimer::stopAnimationDriver: driver is not running")
        || message.endsWith(QLatin1String(" is neither a QObject, nor default- and copy-constructible. You should not use "
                                          "it as a QML type."));
}

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !platformNoise(message)) {
        QMutexLocker lock(&mutex);
        collected.append(message);
    }
    if (previous) previous(type, context, message);
}
} // namespace

void WarningLog::arm()
{
    const QtMessageHandler before = qInstallMessageHandler(collect);
    if (before != collect) previous = before;
}

QStringList WarningLog::take()
{
    QMutexLocker lock(&mutex);
    return std::exchange(collected, {});
}

void WarningLog::clear() { take(); }

} // namespace morvane::test
