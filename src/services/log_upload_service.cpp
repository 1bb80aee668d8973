#include "services/log_upload_service.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "storage/credential_store.h"
#include "storage/file_logger.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

QCoro::Task<void> LogUploadService::uploadLogFileToBackend(std::shared_ptr<FileLogger> log, DioClient& http, CredentialStore& credentials,
                                                          QDateTime now)
{
    // A copy left behind by an upload that never finished goes back into the log first.
    log->restoreUploadCopy();
    const QFileInfo info(log->logFilePath());
    if (!info.exists() || info.size() == 0) throw std::runtime_error("No log file found or file is empty");

    const QString deviceId = FileLogger::getDeviceId();
    QString userId;
    try {
        userId = (co_await credentials.read(QStringLiteral("user_id"))).value_or(QString());
    } catch (const std::exception&) {
        userId.clear();
    }
    if (userId.isEmpty()) userId = QStringLiteral("unknown");
    const QString name = FileLogger::uploadName(userId, now.toLocalTime());

    // Move the log aside so that lines written while the upload runs land in a fresh log.
    if (!QFile::rename(log->logFilePath(), log->uploadFilePath()))
        throw std::runtime_error("Could not prepare the log for upload");
    QByteArray contents;
    {
        QFile copy(log->uploadFilePath());
        if (copy.open(QIODevice::ReadOnly)) contents = copy.readAll();
    }

    RequestOptions request = RequestOptions::post(EnvConfig::apiBaseUrl() + QStringLiteral("/upload/system-logs"));
    request.form = MultipartForm()
                       .addFile(QStringLiteral("file"), contents, name, QStringLiteral("text/plain"))
                       .add(QStringLiteral("source"), deviceId)
                       .add(QStringLiteral("userId"), userId)
                       .add(QStringLiteral("logType"), QStringLiteral("debug"));
    // The upload says how it ended in its own toast; a second, generic one would only repeat it.
    request.flags.suppressErrorToast = true;
    request.sendTimeout = std::chrono::seconds(30);
    request.receiveTimeout = std::chrono::seconds(30);

    std::exception_ptr failure;
    try {
        HttpResponse response = co_await http.send(std::move(request));
        if (!isSuccessStatus(response.statusCode)) {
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
        log->restoreUploadCopy();
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            qDebug().noquote() << "🚨 Log upload failed: " + QString::fromUtf8(e.what());
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    QFile::remove(log->uploadFilePath());
    qDebug().noquote() << "📤 Log file uploaded successfully";
    qDebug().noquote() << "🧼 Log file cleared";
}
