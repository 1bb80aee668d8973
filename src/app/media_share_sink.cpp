/*
 * Puts media bytes on the desktop in two ways: straight into the pictures folder under an unused
 * name, or through a save dialog the user can dismiss. Both paths clean the file name first.
 * Saving reports failure by exception, which reaches the caller when it awaits the task; sharing
 * reports an outcome value.
 */
#include "app/media_share_sink.h"

#include "services/artifact_panel/artifact_io.h"
#include "utils/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

DesktopMediaShareSink::DesktopMediaShareSink(std::shared_ptr<SaveFileDialog> dialog, QString picturesFolder)
    : m_dialog(std::move(dialog))
    , m_folder(std::move(picturesFolder))
{
}

QString DesktopMediaShareSink::picturesFolder() const
{
    return m_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : m_folder;
}

// The name's own extension wins over the MIME type: "photo.PNG" gives "png". A leading or trailing
// dot does not count, nor does one with a space after it, so "Dr. Smith" with "image/webp" gives
// "webp". With neither usable, the result is "jpg".
QString DesktopMediaShareSink::extensionFor(const QString& fileName, const QString& mimeType)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && dot + 1 < fileName.size()) {
        const QString own = fileName.sliced(dot + 1).toLower();
        if (!own.contains(QLatin1Char(' '))) return own;
    }
    const QString subtype = mimeType.section(QLatin1Char('/'), 1).toLower();
    if (subtype.isEmpty() || subtype == QLatin1String("jpeg")) return QStringLiteral("jpg");
    return subtype;
}

namespace {
// The name without anything a file system refuses: "image.jpg" when nothing usable is left.
QString mediaSafeFileName(const QString& fileName)
{
    const QString extension = DesktopMediaShareSink::extensionFor(fileName, QStringLiteral("image/jpeg"));
    QString base = ArtifactIO::documentFilenameWithExtension(fileName, extension);
    // Takes off the extension and its dot, so the checks below see the bare name; it relies on the
    // helper's result ending in exactly that extension.
    base.chop(extension.size() + 1);
    while (base.startsWith(QLatin1Char('.'))) base.remove(0, 1);
    if (base.trimmed().isEmpty()) base = QStringLiteral("image");
    return base + QLatin1Char('.') + extension;
}
} // namespace

// Counts up from 2 until a name is unused: with "photo.jpg" and "photo (2).jpg" present it returns
// "photo (3).jpg". The name is not reserved, so it can be taken before the caller opens it.
QString DesktopMediaShareSink::freshPath(const QString& folder, const QString& fileName)
{
    const QString name = mediaSafeFileName(fileName);
    const QDir dir(folder);
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString extension = info.suffix();
    QString candidate = name;
    for (int n = 2; QFileInfo::exists(dir.filePath(candidate)); ++n)
        candidate = QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(extension);
    return dir.filePath(candidate);
}

QCoro::Task<void> DesktopMediaShareSink::saveToPhotos(QByteArray bytes, QString fileName)
{
    const QString folder = picturesFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) throw PhotoAccessDeniedError();
    // Exclusive creation: a file that appeared since the name was chosen is never overwritten.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = freshPath(folder, fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // The open failed but the path exists, so another file took the name; the next round
            // picks a new one. Otherwise the folder itself refused.
            if (QFileInfo::exists(path)) continue;
            qCDebug(lcUi).noquote() << QStringLiteral("[MediaShareSink] the pictures folder refused a file: ") + file.errorString();
            throw PhotoAccessDeniedError();
        }
        // A short write, as on a full disk, removes the partial file so that no truncated image
        // stays behind.
        if (file.write(bytes) != bytes.size()) {
            file.close();
            file.remove();
            throw ArtifactStateError(QStringLiteral("I couldn't save the file."));
        }
        file.close();
        qCDebug(lcUi).noquote() << QStringLiteral("[MediaShareSink] saved %1 bytes to the pictures folder").arg(bytes.size());
        co_return;
    }
    throw ArtifactStateError(QStringLiteral("I couldn't save the file."));
}

QCoro::Task<ShareOutcome> DesktopMediaShareSink::share(QByteArray bytes, QString fileName, QString mimeType, QString, QString)
{
    // This copy keeps the dialog alive while the coroutine is suspended, even if the sink is
    // destroyed meanwhile.
    const std::shared_ptr<SaveFileDialog> dialog = m_dialog;
    if (!dialog) {
        qCDebug(lcUi) << "[MediaShareSink] no save dialog to offer the file in";
        co_return ShareOutcome::unavailable;
    }
    const QString extension = extensionFor(fileName, mimeType);
    QCoro::Task<std::optional<QString>> offering = ArtifactIO::saveRawBytesAs(*dialog, std::move(bytes), extension, mediaSafeFileName(fileName));
    const std::optional<QString> saved = co_await std::move(offering);
    co_return saved ? ShareOutcome::shared : ShareOutcome::dismissed;
}
