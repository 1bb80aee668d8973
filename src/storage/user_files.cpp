/*
 * Deletes files and folders one after another and carries on past a failure, so that one stubborn
 * path does not keep the rest from going. The failures are returned, and only counts, not paths,
 * are logged.
 */
#include "storage/user_files.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace user_files {

QStringList removeAll(const QStringList& paths)
{
    QStringList left;
    int removed = 0;
    for (const QString& path : paths) {
        if (path.isEmpty()) continue;
        const QFileInfo info(path);
        // exists() follows a link, so a link whose target is gone is seen only by the second test.
        if (!info.exists() && !info.isSymLink()) continue;
        // A link is removed itself, never followed into what it points at.
        const bool gone = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (gone) ++removed;
        else left.append(path);
    }
    if (removed > 0 || !left.isEmpty()) {
        qDebug().noquote() << "[UserFiles] Removed " + QString::number(removed) + " of the signed-out user's file places, "
                + QString::number(left.size()) + " could not be removed";
    }
    return left;
}

} // namespace user_files
