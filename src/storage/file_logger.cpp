#include "storage/file_logger.h"

#include "utils/clock.h"

#include <QDebug>
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

namespace {
QString& testDirectory()
{
    static QString dir;
    return dir;
}

QString logDirectory()
{
    if (!testDirectory().isEmpty()) return testDirectory();
    static const QString documents = [] {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (dir.isEmpty()) dir = QDir::homePath();
        QDir().mkpath(dir);
        return dir;
    }();
    return documents;
}

QString timestamp()
{
    return Clock::instance().now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}
} // namespace

void FileLogger::setDirectoryForTests(const QString& directory) { testDirectory() = directory; }

QString FileLogger::logFilePath() { return logDirectory() + QStringLiteral("/http_logs.txt"); }
QString FileLogger::uploadFilePath() { return logDirectory() + QStringLiteral("/http_logs_upload.txt"); }

void FileLogger::log(const QString& message)
{
    QFile file(logFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write((QLatin1Char('[') + timestamp() + QStringLiteral("] ") + message + QLatin1Char('\n')).toUtf8());
}

QString FileLogger::getDeviceId()
{
    const QByteArray id = QSysInfo::machineUniqueId();
    return id.isEmpty() ? QSysInfo::machineHostName() : QString::fromLatin1(id);
}

QString FileLogger::uploadName(const QString& userId, const QDateTime& at)
{
    return userId + QLatin1Char('-') + at.toString(QStringLiteral("ddMMyyHHmmss")) + QStringLiteral(".log");
}

// Puts the lines of the upload copy back in front of whatever the log holds now.
void FileLogger::restoreUploadCopy()
{
    QFile copy(FileLogger::uploadFilePath());
    if (!copy.exists()) return;
    QByteArray lines;
    if (copy.open(QIODevice::ReadOnly)) lines = copy.readAll();
    copy.close();
    QFile log(FileLogger::logFilePath());
    QByteArray newer;
    if (log.open(QIODevice::ReadOnly)) newer = log.readAll();
    log.close();
    QFile out(FileLogger::logFilePath());
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write(lines + newer);
        out.close();
        QFile::remove(FileLogger::uploadFilePath());
    }
}
