#pragma once

#include <QDateTime>
#include <QString>

// The local, append-only diagnostic log ("http_logs.txt" in the user's documents folder):
// requests, responses, token refreshes, sign-outs, start-up and routing steps. One line per
// event: "[<local ISO-8601 time with milliseconds>] <message>".
class FileLogger {
public:
    // Appends one line. The write is complete when the call returns, so the order of lines is
    // the order of calls.
    static void log(const QString& message);

    static QString logFilePath();
    static QString uploadFilePath();
    static QString getDeviceId();

    // Puts the lines of the upload copy (the log moved aside for an upload) back in front of
    // whatever the log holds now, and removes the copy.
    static void restoreUploadCopy();

    // The name of the uploaded file: "<user id>-DDMMYYhhmmss.log".
    static QString uploadName(const QString& userId, const QDateTime& at);

    // Tests keep their log in their own folder; an empty path restores the documents folder.
    static void setDirectoryForTests(const QString& directory);
};
