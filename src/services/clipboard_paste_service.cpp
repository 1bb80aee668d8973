/*
 * Turns the clipboard's contents into a list of attachable files. Copied local files come first;
 * only when they yield none is an image looked for, encoded as PNG where needed and written to the
 * paste folder as one item. Writing checks or makes the folder, prunes one that was already there,
 * and then creates a new file named from the caller's time. Exceptions and failed writes end in a
 * debug line and an empty list or false.
 */
#include "services/clipboard_paste_service.h"

#include "utils/log_categories.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>

#include <exception>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr qint64 kPasteMaxAgeSeconds = 86400;

void pasteLog(const char* prefix, const QString& detail)
{
    qCDebug(lcChat).noquote() << QString::fromLatin1(prefix) + detail;
}

// Skipped entries do not count towards allowed. With allowed at 2 and a folder, a.pdf, b.txt and
// c.png copied, the result is a.pdf and b.txt.
QList<PastedFile> pastedFilesOf(const QMimeData& data, int allowed)
{
    QList<PastedFile> out;
    if (!data.hasUrls()) return out;
    for (const QUrl& url : data.urls()) {
        if (out.size() >= allowed) break;
        if (!url.isLocalFile()) continue;
        const QFileInfo info(url.toLocalFile());
        if (!info.exists() || !info.isFile()) continue;
        const QString name = info.fileName();
        // The last dot decides: "report.final.PDF" gives "pdf", while "README" and "notes." give
        // an empty extension and so the generic type.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
        out.append({info.absoluteFilePath(), name,
                    extension.isEmpty() ? QStringLiteral("application/octet-stream")
                                        : ClipboardPasteService::mimeFromExtension(extension),
                    info.size()});
    }
    return out;
}

// PNG bytes of the clipboard's image: its own PNG when it offers one, else the image encoded.
QByteArray pastedPngOf(const QMimeData& data)
{
    if (data.hasFormat(QStringLiteral("image/png"))) {
        const QByteArray png = data.data(QStringLiteral("image/png"));
        // An offered but empty PNG falls through to the decoded image below.
        if (!png.isEmpty()) return png;
    }
    if (!data.hasImage()) return {};
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into png, so a failed save may leave part of an image there;
    // returning an empty array keeps it from being used.
    if (!image.save(&buffer, "PNG")) return {};
    return png;
}

// The paste folder, made with owner-only rights when it is new. An existing folder must be
// a real folder (not a link) of this user, or nothing is written there.
bool preparePasteFolder(const QString& folder, bool* existed)
{
    // exists() follows links, so a link whose target is gone reads as missing. Testing isSymLink()
    // as well counts it as present, and the check below then refuses it.
    const QFileInfo info(folder);
    *existed = info.exists() || info.isSymLink();
    if (*existed) {
        if (info.isSymLink() || !info.isDir()) return false;
#ifdef Q_OS_UNIX
        if (info.ownerId() != static_cast<uint>(::getuid())) return false;
#endif
        return true;
    }
    // mkpath also makes missing parents, but the owner-only rights are set on the paste folder
    // alone. Failing to set them counts as failing to prepare the folder.
    if (!QDir().mkpath(folder)) return false;
    return QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

QString ClipboardPasteService::mimeFromExtension(const QString& extension)
{
    // Built once, on the first call, and only read afterwards. A new key must be in lower case,
    // because the lookup lowers its argument.
    static const QHash<QString, QString> table{
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"txt", "text/plain"},
        {"csv", "text/csv"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"heic", "image/heic"},
        {"mp4", "video/mp4"},
        {"mov", "video/quicktime"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"m4a", "audio/mp4"},
    };
    return table.value(extension.toLower(), QStringLiteral("application/octet-stream"));
}

QString ClipboardPasteService::defaultPasteFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("ostrel_paste"));
}

QList<PastedFile> ClipboardPasteService::read(int allowed, const QDateTime& now, const MimeSource& source, const QString& pasteFolder)
{
    if (allowed <= 0) return {};
    // Borrowed: nothing here deletes it. Without a source, a process whose application object is
    // no QGuiApplication has no clipboard to ask and gets an empty list.
    const QMimeData* data = nullptr;
    if (source) {
        data = source();
    } else if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        data = app->clipboard()->mimeData();
    }
    if (!data) return {};

    // The two stages have separate handlers, so an exception while reading the files still lets
    // the image stage run.
    try {
        const QList<PastedFile> files = pastedFilesOf(*data, allowed);
        if (!files.isEmpty()) return files;
    } catch (const std::exception& e) {
        pasteLog("[ClipboardPasteService] files() failed: ", QString::fromUtf8(e.what()));
    }
    try {
        const QByteArray png = pastedPngOf(*data);
        if (!png.isEmpty()) {
            PastedFile image;
            // One image needs one place, which is there because allowed is at least 1 by now. If
            // the write fails, control drops to the empty list.
            if (writeTempImage(png, pasteFolder.isEmpty() ? defaultPasteFolder() : pasteFolder, now, &image)) return {image};
        }
    } catch (const std::exception& e) {
        pasteLog("[ClipboardPasteService] image read failed: ", QString::fromUtf8(e.what()));
    }
    return {};
}

// out must not be null. It is filled only on success; when the result is false it keeps what the
// caller had in it.
bool ClipboardPasteService::writeTempImage(const QByteArray& png, const QString& folder, const QDateTime& now, PastedFile* out)
{
    bool existed = false;
    if (!preparePasteFolder(folder, &existed)) {
        pasteLog("[ClipboardPasteService] temp write failed: ", QStringLiteral("the paste folder is not usable"));
        return false;
    }
    // Pruning waits for the folder check, so nothing is deleted from a folder that was refused. A
    // folder made just now has nothing to prune.
    if (existed) prune(folder, now);
    const QDir dir(folder);
    const qint64 ms = now.toMSecsSinceEpoch();
    // Exclusive creation: a name taken already (two pastes in one millisecond, or a file
    // someone placed there) is never opened; the next free suffix is used.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // With ms at 5000 the names tried are "pasted-image-5000.png", then
        // "pasted-image-5000-1.png", and so on up to "-99".
        const QString name = QStringLiteral("pasted-image-") + QString::number(ms)
            + (attempt ? QStringLiteral("-") + QString::number(attempt) : QString()) + QStringLiteral(".png");
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // A failed open with the name present is a collision, so the next suffix is tried.
            // Another cause, such as a folder without write rights, would fail for each suffix
            // alike and ends the attempt at once.
            if (file.exists()) continue;
            pasteLog("[ClipboardPasteService] temp write failed: ", file.errorString());
            return false;
        }
        // QFile buffers its writes, so a full disk may show only at the flush. Both the byte count
        // and the flush must succeed, or the partial file is removed and not offered as an
        // attachment.
        const bool written = file.write(png) == png.size() && file.flush();
        file.close();
        if (!written) {
            file.remove();
            pasteLog("[ClipboardPasteService] temp write failed: ", QStringLiteral("short write"));
            return false;
        }
        *out = {QFileInfo(file).absoluteFilePath(), name, QStringLiteral("image/png"), png.size()};
        return true;
    }
    pasteLog("[ClipboardPasteService] temp write failed: ", QStringLiteral("no free name"));
    return false;
}

void ClipboardPasteService::prune(const QString& folder, const QDateTime& now)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        pasteLog("[ClipboardPasteService] prune skipped: ", QStringLiteral("no folder"));
        return;
    }
    const QDateTime cutoff = now.addSecs(-kPasteMaxAgeSeconds);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // isFile() follows links and is true for a link to a file, hence the separate link test.
        if (entry.isSymLink() || !entry.isFile()) continue;
        // With now at Wednesday noon UTC the cutoff is Tuesday noon UTC: a file last changed
        // exactly then stays, one changed a second earlier goes.
        if (entry.lastModified() >= cutoff) continue;
        QFile::remove(entry.absoluteFilePath()); // a file in use or without rights stays
    }
}
