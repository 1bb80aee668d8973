#pragma once

// Where the media viewer puts a picture the user keeps or shares. A phone has a picture library
// and a share sheet; this desktop has neither, so the app's own sink stands in for both: "save
// to photos" writes the picture into the user's pictures folder under a name no file there has
// yet, and "share" offers the file in the save dialog, where the user picks where the copy goes.
// Tests give a recording sink.

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <stdexcept>

class SaveFileDialog;

// The picture library refused access (the pictures folder cannot be made or written to).
class PhotoAccessDeniedError : public std::runtime_error {
public:
    PhotoAccessDeniedError()
        : std::runtime_error("photo access denied")
    {
    }
};

// How a share ended: the file went where the user chose, the user dismissed the offer, or there
// is nowhere to offer it.
enum class ShareOutcome { shared, dismissed, unavailable };

class MediaShareSink {
public:
    virtual ~MediaShareSink() = default;
    // Puts the bytes into the picture library as an image named after fileName. Throws
    // PhotoAccessDeniedError when the library refuses access, another exception for any other
    // failure.
    virtual QCoro::Task<void> saveToPhotos(QByteArray bytes, QString fileName) = 0;
    // Hands one file of the bytes and MIME type to the share target, with a subject and a text
    // where the target takes them. A share the user dismisses is no failure (dismissed); any
    // failure throws.
    virtual QCoro::Task<ShareOutcome> share(QByteArray bytes, QString fileName, QString mimeType, QString subject = {},
                                            QString text = {}) = 0;
};

class DesktopMediaShareSink final : public MediaShareSink {
public:
    // dialog: where a share is offered (none: a share is dismissed at once, with a log line);
    // picturesFolder: where saved pictures go (the user's pictures folder when empty).
    explicit DesktopMediaShareSink(std::shared_ptr<SaveFileDialog> dialog, QString picturesFolder = {});

    // The file name is made safe for the folder (no separators or characters file systems
    // refuse, "image.jpg" when nothing is left); an existing file is never replaced: the next
    // free "<name> (2).<ext>", "<name> (3).<ext>", ... is taken, created exclusively.
    QCoro::Task<void> saveToPhotos(QByteArray bytes, QString fileName) override;
    // Offers the file in the save dialog (subject and text have no place there): shared once
    // saved, dismissed when cancelled, unavailable without a dialog.
    QCoro::Task<ShareOutcome> share(QByteArray bytes, QString fileName, QString mimeType, QString subject = {},
                                    QString text = {}) override;

    QString picturesFolder() const;
    // The path saveToPhotos writes to for a file name, given the files in the folder now.
    static QString freshPath(const QString& folder, const QString& fileName);
    // The extension a file is offered under: the name's own, else the MIME type's ("jpg" for
    // "image/jpeg").
    static QString extensionFor(const QString& fileName, const QString& mimeType);

private:
    std::shared_ptr<SaveFileDialog> m_dialog;
    QString m_folder;
};
