#pragma once

// A file that travels with a chat message: staged in the input bar while it uploads, then sent
// with the turn and read back inside messages.

#include "utils/json_fwd.h"

#include <QList>
#include <QString>

#include <optional>

enum class AttachmentFileType { IMAGE, VIDEO, DOCUMENT, AUDIO };

namespace attachment_file_type {
// Case-insensitive name; absent or unknown gives DOCUMENT.
AttachmentFileType fromJson(const std::optional<QString>& text);
AttachmentFileType fromMimeType(const QString& mimeType);
QString toJson(AttachmentFileType type); // the upper-case name
} // namespace attachment_file_type

enum class UploadStatus { pending, uploading, success, error };

class Clock;

struct Attachment {
    QString id{};
    std::optional<QString> url{};
    QString fileName{};
    AttachmentFileType fileType = AttachmentFileType::DOCUMENT;
    QString mimeType{};
    qint64 size = 0;
    std::optional<QString> localPath{};
    UploadStatus uploadStatus = UploadStatus::pending;
    int uploadProgress = 0;
    std::optional<QString> errorMessage{};

    // A read attachment is complete (uploaded, 100 %); its local and upload fields are never
    // read or written.
    static Attachment fromJson(const Json& obj);
    Json toJson() const;

    struct LocalFile {
        QString fileName{};
        QString id{};
        QString localPath{};
        QString mimeType{};
        qint64 size = 0;
    };
    // A staged attachment: pending, progress 0, no url; the file type follows the MIME type.
    static Attachment fromLocalFile(const LocalFile& file);

    struct Changes {
        std::optional<QString> id{};
        std::optional<QString> url{};
        std::optional<QString> fileName{};
        std::optional<QString> mimeType{};
        std::optional<qint64> size{};
        std::optional<QString> localPath{};
        std::optional<UploadStatus> uploadStatus{};
        std::optional<int> uploadProgress{};
        std::optional<QString> errorMessage{};
    };
    // Every given value replaces its field; the file type is always kept.
    Attachment copyWith(const Changes& changes) const;

    // prefix-<ms since epoch on clock, the caller's>-<microsecond of the millisecond * 1000>
    static QString generateId(const QString& prefix, const Clock& clock);

    QString formattedSize() const; // "512 B", "1.0 KB", "1.0 MB"
    QString extension() const;     // lower-case text after the last ".", empty without a dot

    bool operator==(const Attachment&) const = default;
};
