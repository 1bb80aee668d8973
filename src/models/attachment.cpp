/*
 * Builds attachments from two sources, a JSON object or a file on this device, and turns them back
 * into JSON. Local files start as pending, and later states are made as changed copies through
 * copyWith. The JSON form leaves out the local path, the upload state and the error, so these do
 * not survive a round trip.
 */
#include "models/attachment.h"

#include "utils/clock.h"
#include "utils/json_enum.h"
#include "utils/json_read.h"

#include <chrono>

using namespace json::exact;

namespace attachment_file_type {

namespace {
// The texts must stay upper case, because fromJson raises its input to upper case before the
// lookup: "image" is found as "IMAGE".
const json::enums::Entry<AttachmentFileType> kFileTypes[] = {
    {AttachmentFileType::IMAGE, "IMAGE"},
    {AttachmentFileType::VIDEO, "VIDEO"},
    {AttachmentFileType::AUDIO, "AUDIO"},
    {AttachmentFileType::DOCUMENT, "DOCUMENT"},
};
} // namespace

AttachmentFileType fromJson(const std::optional<QString>& text)
{
    if (!text) return AttachmentFileType::DOCUMENT;
    return json::enums::find(text->toUpper(), kFileTypes).value_or(AttachmentFileType::DOCUMENT);
}

// The prefixes include the slash and are compared case-sensitively. "image/png" gives IMAGE, while
// "application/pdf" and an empty string fall through to DOCUMENT.
AttachmentFileType fromMimeType(const QString& mimeType)
{
    if (mimeType.startsWith(QLatin1String("image/"))) return AttachmentFileType::IMAGE;
    if (mimeType.startsWith(QLatin1String("video/"))) return AttachmentFileType::VIDEO;
    if (mimeType.startsWith(QLatin1String("audio/"))) return AttachmentFileType::AUDIO;
    return AttachmentFileType::DOCUMENT;
}

QString toJson(AttachmentFileType type) { return json::enums::wireOf(type, kFileTypes); }

} // namespace attachment_file_type

Attachment Attachment::fromJson(const Json& obj)
{
    Attachment a;
    a.id = text(obj, "id");
    a.url = textIf(obj, "url");
    // The key "name" is read only when "fileName" is not found; "mimeType" and "contentType" below
    // pair up the same way.
    if (at(obj, "fileName")) a.fileName = *optText(obj, "fileName");
    else a.fileName = text(obj, "name");
    // The type comes from its own key and is not derived from the MIME type: "image/png" without a
    // "fileType" reads as DOCUMENT.
    a.fileType = attachment_file_type::fromJson(textIf(obj, "fileType"));
    if (at(obj, "mimeType")) a.mimeType = *optText(obj, "mimeType");
    else a.mimeType = text(obj, "contentType", QStringLiteral("application/octet-stream"));
    a.size = optInteger(obj, "size").value_or(0);
    a.uploadStatus = UploadStatus::success;
    a.uploadProgress = 100;
    return a;
}

Json Attachment::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    // A missing url is written as an explicit null, so the key is present in every object.
    out["url"] = url ? Json(json::toStd(*url)) : Json(nullptr);
    out["fileName"] = json::toStd(fileName);
    out["fileType"] = json::toStd(attachment_file_type::toJson(fileType));
    out["mimeType"] = json::toStd(mimeType);
    out["size"] = size;
    return out;
}

Attachment Attachment::fromLocalFile(const LocalFile& file)
{
    Attachment a;
    a.id = file.id;
    a.fileName = file.fileName;
    a.fileType = attachment_file_type::fromMimeType(file.mimeType);
    a.mimeType = file.mimeType;
    a.size = file.size;
    a.localPath = file.localPath;
    a.uploadStatus = UploadStatus::pending;
    a.uploadProgress = 0;
    return a;
}

// An empty optional means "keep", so a copy can replace url, localPath or errorMessage but not
// clear them. A new mimeType does not change fileType either.
Attachment Attachment::copyWith(const Changes& c) const
{
    Attachment a = *this;
    if (c.id) a.id = *c.id;
    if (c.url) a.url = c.url;
    if (c.fileName) a.fileName = *c.fileName;
    if (c.mimeType) a.mimeType = *c.mimeType;
    if (c.size) a.size = *c.size;
    if (c.localPath) a.localPath = c.localPath;
    if (c.uploadStatus) a.uploadStatus = *c.uploadStatus;
    if (c.uploadProgress) a.uploadProgress = *c.uploadProgress;
    if (c.errorMessage) a.errorMessage = c.errorMessage;
    return a;
}

QString Attachment::generateId(const QString& prefix, const Clock& clock)
{
    // The clock seam gives milliseconds; the sub-millisecond part keeps two files staged in the
    // same millisecond apart.
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The remainder is 0 to 999: 1234567 microseconds leave 567, and the id ends in 567000. This
    // part comes from the system clock, not from the clock passed in.
    const qint64 microOfMilli = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() % 1000;
    return prefix + QLatin1Char('-') + QString::number(clock.nowMs()) + QLatin1Char('-')
         + QString::number(microOfMilli * 1000);
}

QString Attachment::formattedSize() const
{
    if (size < 1024) return QString::number(size) + QStringLiteral(" B");
    // Exactly 1048576 bytes is the first size shown in MB, as "1.0 MB"; 1536 bytes gives "1.5 KB".
    if (size > 1048575) return QString::number(static_cast<double>(size) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
    return QString::number(static_cast<double>(size) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

QString Attachment::extension() const
{
    const QStringList parts = fileName.split(QLatin1Char('.'));
    // A name without a dot splits into one part. "archive.tar.gz" gives "gz", and a name ending in
    // a dot gives an empty text.
    if (parts.size() < 2) return {};
    return parts.last().toLower();
}
