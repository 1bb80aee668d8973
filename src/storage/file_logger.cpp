/*
 * Appends stamped lines to a text file in one folder and can join a copy that was moved aside back
 * onto it. The folder given at construction decides everything: both paths derive from it, and an
 * empty one makes them empty, so writing and restoring return before they touch a file. The log is
 * opened anew for each line and closed when the call ends, so no handle is held between calls.
 */
#include "storage/file_logger.h"

#include "utils/clock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

FileLogger::FileLogger(QString folder, std::shared_ptr<Clock> clock)
    : m_folder(std::move(folder))
    , m_clock(std::move(clock))
{
    if (!m_folder.isEmpty()) QDir().mkpath(m_folder);
}

QString FileLogger::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString FileLogger::logFilePath() const
{
    return m_folder.isEmpty() ? QString() : m_folder + QStringLiteral("/http_logs.txt");
}

QString FileLogger::uploadFilePath() const
{
    return m_folder.isEmpty() ? QString() : m_folder + QStringLiteral("/http_logs_upload.txt");
}

void FileLogger::log(const QString& message) const
{
    if (m_folder.isEmpty()) return;
    QFile file(logFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QString stamp = m_clock->now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    file.write((QLatin1Char('[') + stamp + QStringLiteral("] ") + message + QLatin1Char('\n')).toUtf8());
}

QString FileLogger::getDeviceId()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    // The machine id is empty where the platform offers none; the host name then stands in.
    return id.isEmpty() ? QSysInfo::machineHostName() : QString::fromLatin1(id);
}

QString FileLogger::uploadName(const QString& userId, const QDateTime& at)
{
    return userId + QLatin1Char('-') + at.toString(QStringLiteral("ddMMyyHHmmss")) + QStringLiteral(".log");
}

void FileLogger::restoreUploadCopy() const
{
    if (m_folder.isEmpty()) return;
    QFile copy(uploadFilePath());
    if (!copy.exists()) return;
    QByteArray lines;
    if (copy.open(QIODevice::ReadOnly)) lines = copy.readAll();
    copy.close();
    QFile log(logFilePath());
    QByteArray newer;
    if (log.open(QIODevice::ReadOnly)) newer = log.readAll();
    log.close();
    QFile out(logFilePath());
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The copy holds the older lines, so it goes first. When the log cannot be opened for
        // writing, the copy stays.
        out.write(lines + newer);
        out.close();
        QFile::remove(uploadFilePath());
    }
}
