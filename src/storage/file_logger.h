#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class Clock;

// The local, append-only diagnostic log ("http_logs.txt" in its folder: the user's documents
// folder in the app, a test's own folder in tests): requests, responses, token refreshes,
// sign-outs, start-up and routing steps. One line per event:
// "[<local ISO-8601 time with milliseconds on the log's clock>] <message>".
// Each composition root owns one, made with its folder and its clock, and hands it to the code
// that writes to it; two roots (a test's nested one) write to their own folders.
class FileLogger {
public:
    // A log in `folder` (made when missing), its lines stamped on `clock`. An empty folder gives a
    // log that keeps nothing (and reads no clock): what code that has no root writes to.
    FileLogger(QString folder, std::shared_ptr<Clock> clock);

    // The app's folder of the log: the user's documents folder, else the home folder.
    static QString documentsFolder();

    // Appends one line. The write is complete when the call returns, so the order of lines is
    // the order of calls.
    void log(const QString& message) const;

    QString folder() const { return m_folder; }
    // Empty for a log that keeps nothing.
    QString logFilePath() const;
    QString uploadFilePath() const;

    // Puts the lines of the upload copy (the log moved aside for an upload) back in front of
    // whatever the log holds now, and removes the copy.
    void restoreUploadCopy() const;

    static QString getDeviceId();
    // The name of the uploaded file: "<user id>-DDMMYYhhmmss.log".
    static QString uploadName(const QString& userId, const QDateTime& at);

private:
    QString m_folder;
    std::shared_ptr<Clock> m_clock;
};
