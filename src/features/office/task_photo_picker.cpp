/*
 * Decodes a picked picture, encodes it again as JPEG in memory and writes it to a folder, all
 * inside one worker task that the coroutine awaits. A failure at any step ends the work with an
 * empty result. The caller chooses the folder; photoFolder gives one under the user's cache.
 */
#include "features/office/task_photo_picker.h"

#include "services/speech/private_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

namespace task_photo {

QStringList imageExtensions()
{
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
            QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("heif")};
}

QString photoFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/task_photos");
}

QCoro::Task<std::optional<PickedTaskPhoto>> reencode(QString source, QString folder)
{
    // The lambda holds its own copies of both strings, so the worker reads nothing from the
    // coroutine's frame.
    QFuture<std::optional<PickedTaskPhoto>> work = QtConcurrent::run([source, folder]() -> std::optional<PickedTaskPhoto> {
        QImageReader reader(source);
        reader.setAutoTransform(true); // the EXIF orientation applied: the picture arrives upright
        const QImage image = reader.read();
        if (image.isNull()) return std::nullopt;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(85);
        // JPEG has no alpha channel, so a picture with one is brought to RGB32 first.
        if (!writer.write(image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image)) return std::nullopt;
        if (!private_files::ensurePrivateFolder(folder)) return std::nullopt;
        // The name up to its last dot is kept: "a.b.heic" gives "a.b", while ".png" gives nothing
        // and falls back to "photo".
        const QString stem = QFileInfo(source).completeBaseName().isEmpty() ? QStringLiteral("photo") : QFileInfo(source).completeBaseName();
        const std::optional<QString> written = private_files::createExclusive(folder, stem, QStringLiteral(".jpg"), bytes);
        if (!written) return std::nullopt;
        return PickedTaskPhoto{*written, QStringLiteral("image/jpeg")};
    });
    const std::optional<PickedTaskPhoto> picked = co_await work;
    co_return picked;
}

} // namespace task_photo
