/*
 * Builds offset-stamped local times and picks download paths that don't collide with a file
 * already on disk; both functions are stateless.
 */
#include "detail_page_files.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>

namespace pending_action_detail {

QString localIsoWithOffset(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const int offset = local.offsetFromUtc();
    // The sign is written separately, so hours and minutes come from the absolute offset: -12600
    // seconds gives 210 minutes and "-03:30".
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        + QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString freeFilePath(const QString& dir, const QString& fileName)
{
    const QDir folder(dir);
    QString candidate = folder.filePath(fileName);
    if (!QFileInfo::exists(candidate)) return candidate;
    const QFileInfo info(fileName);
    // "archive.tar.gz" keeps its whole suffix after the number; a name that starts with a dot
    // has no suffix to keep.
    QString base = info.completeBaseName();
    QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    if (base.isEmpty()) {
        base = fileName;
        suffix.clear();
    }
    // Counts up from 1 until a name is free, so "b.png" gives "b (1).png", then "b (2).png";
    // ".env" gives ".env (1)". Nothing is created here, so the path isn't reserved.
    for (int n = 1;; ++n) {
        candidate = folder.filePath(base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + suffix);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

} // namespace pending_action_detail
