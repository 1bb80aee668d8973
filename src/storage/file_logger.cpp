#include "storage/file_logger.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "storage/credential_store.h"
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

namespace {
// Puts the lines of the upload copy back in front of whatever the log holds now.
void restoreUploadCopy()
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
} // namespace

QCoro::Task<void> FileLogger::uploadLogFileToBackend()
{
    // A copy left behind by an upload that never finished goes back into the log first.
    restoreUploadCopy();
    const QFileInfo info(logFilePath());
    if (!info.exists() || info.size() == 0) throw std::runtime_error("No log file found or file is empty");

    const QString deviceId = getDeviceId();
    QString userId;
    try {
        userId = (co_await CredentialStore::instance().read(QStringLiteral("user_id"))).value_or(QString());
    } catch (const std::exception&) {
        userId.clear();
    }
    if (userId.isEmpty()) userId = QStringLiteral("unknown");
    const QString name = uploadName(userId, Clock::instance().now().toLocalTime());

    // Move the log aside so that lines written while the upload runs land in a fresh log.
    if (!QFile::rename(logFilePath(), uploadFilePath())) throw std::runtime_error("Could not prepare the log for upload");
    QByteArray contents;
    {
        QFile copy(uploadFilePath());
        if (copy.open(QIODevice::ReadOnly)) contents = copy.readAll();
    }

    RequestOptions request = RequestOptions::post(EnvConfig::apiBaseUrl() + QStringLiteral("/upload/system-logs"));
    request.form = MultipartForm()
                       .addFile(QStringLiteral("file"), contents, name, QStringLiteral("text/plain"))
                       .add(QStringLiteral("source"), deviceId)
                       .add(QStringLiteral("userId"), userId)
                       .add(QStringLiteral("logType"), QStringLiteral("debug"));
    request.sendTimeout = std::chrono::seconds(30);
    request.receiveTimeout = std::chrono::seconds(30);

    std::exception_ptr failure;
    try {
        HttpResponse response = co_await DioClient::instance().engine().fetch(std::move(request));
        if (response.statusCode != 200) {
            throw std::runtime_error("Upload failed with status code: " + std::to_string(response.statusCode));
        }
    } catch (const HttpFailure& e) {
        failure = e.statusCode()
            ? std::make_exception_ptr(std::runtime_error("Upload failed with status code: " + std::to_string(*e.statusCode())))
            : std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }

    if (failure) {
        restoreUploadCopy();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            qDebug().noquote() << "🚨 Log upload failed: " + QString::fromUtf8(e.what());
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    QFile::remove(uploadFilePath());
    qDebug().noquote() << "📤 Log file uploaded successfully";
    qDebug().noquote() << "🧼 Log file cleared";
}
