#pragma once

// One document of the user's library as the server describes it. The read is strict: every
// key the record knows, kept or only checked, must hold its JSON type (but "canSave", which is
// true only for the JSON value true), "createdAt" must be there and every time text must read;
// otherwise the whole record fails (json::TypeError whose text names the record's id, so a log
// line says which document was unreadable).

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

enum class DocumentStatus { queued, processing, ready, failed };

namespace document_status {
// Compared upper-cased with "QUEUED", "PROCESSING", "READY", "FAILED"; anything else, absent
// included, is queued.
DocumentStatus fromWire(const std::optional<QString>& text);
} // namespace document_status

// Who uploaded a document; read and checked, not kept.
struct UploadedBy {
    QString userId;
    QString name;
    QString email;
    static UploadedBy fromJson(const Json& obj);
};

struct Document {
    QString id;       // "id", else "documentId"; "" when neither
    QString fileName; // "" when missing
    std::optional<QString> documentUrl; // "documentUrl", else "url"
    std::optional<QString> description;
    std::optional<QString> summary;
    QStringList tags;
    std::shared_ptr<const Json> metadata; // a JSON object; null when missing
    std::optional<QString> mimeType;
    std::optional<qint64> size; // bytes
    DocumentStatus status = DocumentStatus::queued;
    std::optional<QString> error;
    QDateTime createdAt;
    bool canSave = false; // only the JSON value true
    std::optional<QString> contentHash;

    static Document fromJson(const Json& obj);

    // The metadata's "manuscript" is the JSON value true.
    bool isManuscript() const;

    // "Just now", "<m>m ago", "<h>h ago" or "<d>d ago": whole units from the creation to now (a
    // creation in the future is "Just now").
    QString formattedCreatedAt(const QDateTime& now) const;
    // "Unknown size", else one decimal of KB, MB or GB (1536 -> "1.5 KB").
    QString formattedSize() const;
    // The description cut to 100 characters and "...", else the summary, else
    // "No description available".
    QString descriptionPreview() const;
};
