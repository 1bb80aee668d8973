#pragma once

#include <QCoroTask>
#include <QDateTime>

#include <memory>

// Sends the diagnostic log of a FileLogger to the backend.
class CredentialStore;
class DioClient;
class FileLogger;

class LogUploadService {
public:
    // Sends the log to "/upload/system-logs" and starts a fresh one. The log is moved aside
    // first, so lines written during the upload are kept; when the upload fails its lines are
    // put back in front of them. Throws std::runtime_error on failure.
    // The log is that of `log`; the upload goes through http and is named after the user id in
    // the credential store and now.
    static QCoro::Task<void> uploadLogFileToBackend(std::shared_ptr<FileLogger> log, DioClient& http, CredentialStore& credentials,
                                                    QDateTime now);
};
