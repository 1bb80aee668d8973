/*
 * Makes the owner-only voice folder and creates new files in it, without ever opening one that is
 * already there.
 */
#include "services/speech/private_files.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace private_files {

bool ensurePrivateFolder(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString voiceFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/voice");
}

std::optional<QString> createExclusive(const QString& folder, const QString& stem, const QString& extension,
                                       const QByteArray& bytes)
{
    if (!ensurePrivateFolder(folder)) return std::nullopt;
    const QDir dir(folder);
    // Names run from "stem" through "stem-1" to "stem-999", then it gives up.
    for (int n = 0; n < 1000; ++n) {
        const QString name = stem + (n == 0 ? QString() : QStringLiteral("-%1").arg(n)) + extension;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Just a taken name leads to another try; a different failure, such as a full disk,
            // would repeat.
            if (file.exists()) continue;
            return std::nullopt;
        }
        // Access is narrowed while the file is still empty, before the bytes go in.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A short write leaves no partial file behind.
        if (!bytes.isEmpty() && file.write(bytes) != bytes.size()) {
            file.remove();
            return std::nullopt;
        }
        file.close();
        return file.fileName();
    }
    return std::nullopt;
}

} // namespace private_files
