#pragma once

// What a paste into a chat input bar can attach: the files copied in the file manager, or
// else an image (a screenshot), written to a private paste folder that keeps day-old images
// out. Paste never fails the input bar: every failure is one debug line and fewer items.

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QMimeData;

struct PastedFile {
    QString path;
    QString name;
    QString mimeType;
    qint64 size = 0;
    bool operator==(const PastedFile&) const = default;
};

class ClipboardPasteService {
public:
    using MimeSource = std::function<const QMimeData*()>;

    // Up to `allowed` items from the clipboard (the system's when no source is given). With
    // nothing allowed the clipboard is not read. `pasteFolder` replaces the default folder; now,
    // the caller's time, names a pasted image and dates the old ones.
    static QList<PastedFile> read(int allowed, const QDateTime& now, const MimeSource& source = {}, const QString& pasteFolder = {});
    // The MIME type of a file extension (without the dot, any case);
    // "application/octet-stream" for one not in the table. The app's one extension table: the
    // input bars type the files picked from disk with it too.
    static QString mimeFromExtension(const QString& extension);
    // The private per-user folder pasted images go to: "ostrel_paste" under the user's cache.
    static QString defaultPasteFolder();
    // Writes image bytes as "pasted-image-<ms of now>.png" into the folder (made private when it
    // is new, pruned first when it exists); false when the folder or the file cannot be made.
    static bool writeTempImage(const QByteArray& png, const QString& folder, const QDateTime& now, PastedFile* out);
    // Deletes the folder's plain files older than one day before now; links and sub-folders stay.
    static void prune(const QString& folder, const QDateTime& now);
};
