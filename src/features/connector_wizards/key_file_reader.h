#pragma once

// A key file the user picked, read into memory off the UI thread, with a cap on its size: a key
// is a few kilobytes, so anything over the cap is refused unread.

#include <QByteArray>
#include <QString>

#include <QCoroTask>

struct KeyFileRead {
    bool ok = false;
    QByteArray bytes;
    QString error; // why it could not be read, for the "Could not read the file: " line
};

namespace connector_wizard {
inline constexpr qint64 kKeyFileCap = 1024 * 1024;
QCoro::Task<KeyFileRead> readKeyFile(QString path, qint64 cap = kKeyFileCap);
} // namespace connector_wizard
