/*
 * Provides a folder that only the current user can open, and a file copy into a new file with the
 * same restriction. Failures are returned as values: an empty path from the folder functions, an
 * error text from the copy.
 */
#include "services/video/private_media_folder.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtConcurrent>

#include <unistd.h>

namespace private_media {

namespace {
// The execute bits are needed to enter the folder; files do without them.
constexpr QFileDevice::Permissions kOwnerOnlyFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
    | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions kOwnerOnlyFile
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
} // namespace

// mkpath also succeeds for a folder that already exists, so what is there is checked afterwards: a
// real directory, and on Unix one owned by this process's effective user.
QString ensureFolder(const QString& path)
{
    if (path.isEmpty()) return {};
    const QString absolute = QDir(path).absolutePath();
    if (!QDir().mkpath(absolute)) return {};
    const QFileInfo info(absolute);
    // isDir() follows links, so a link to a directory is refused separately.
    if (info.isSymLink() || !info.isDir()) return {};
#ifdef Q_OS_UNIX
    if (info.ownerId() != uint(::geteuid())) return {};
#endif
    // Applied to existing folders too, which narrows wider rights left on them.
    if (!QFile::setPermissions(absolute, kOwnerOnlyFolder)) return {};
    return absolute;
}

QString defaultFolderPath()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty()) return {};
    return QDir(cache).filePath(QStringLiteral("video-edit"));
}

QString defaultFolder()
{
    const QString path = defaultFolderPath();
    return path.isEmpty() ? QString() : ensureFolder(path);
}

// Copies on a worker thread; none means success.
QCoro::Task<std::optional<QString>> copyFileExclusive(QString source, QString target)
{
    QFuture<std::optional<QString>> work = QtConcurrent::run([source, target]() -> std::optional<QString> {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) return in.errorString();
        QFile out(target);
        // NewOnly makes an existing target an error and leaves it untouched. The rights are given
        // at creation, so the file is not open to others even briefly.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile)) return out.errorString();
        QByteArray piece;
        // Reads up to 1 MiB at a time, so a 2.5 MiB file takes three pieces.
        while (!(piece = in.read(1 << 20)).isEmpty()) {
            if (out.write(piece) != piece.size()) {
                const QString error = out.errorString();
                out.close();
                out.remove();
                return error;
            }
        }
        // An empty read means either the end or a read error; without this test a truncated copy
        // would count as complete.
        if (in.error() != QFileDevice::NoError) {
            const QString error = in.errorString();
            out.close();
            out.remove();
            return error;
        }
        out.close();
        return std::nullopt;
    });
    co_return co_await work;
}

} // namespace private_media
