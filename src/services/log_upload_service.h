#pragma once

#include <QCoroTask>
#include <QDateTime>

// Sends the diagnostic log of FileLogger to the backend.
class CredentialStore;
class DioClient;

class LogUploadService {
public:
    // Sends the log to "/upload/system-logs" and starts a fresh one. The log is moved aside
    // first, so lines written during the upload are kept; when the upload fails its lines are
    // put back in front of them. Throws std::runtime_error on failure.
    // The upload goes through http and is named after the user id in the credential store and
    // now.
    static QCoro::Task<void> uploadLogFileToBackend(DioClient& http, CredentialStore& credentials, QDateTime now);
};
