#pragma once

#include <QCoroTask>

// Sends the diagnostic log of FileLogger to the backend.
class LogUploadService {
public:
    // Sends the log to "/upload/system-logs" and starts a fresh one. The log is moved aside
    // first, so lines written during the upload are kept; when the upload fails its lines are
    // put back in front of them. Throws std::runtime_error on failure.
    static QCoro::Task<void> uploadLogFileToBackend();
};
