/*
 * Reads a document record strictly and derives the short texts shown for it. Document::fromJson
 * hands the JSON to readDocument, where the first key that breaks a rule throws json::TypeError;
 * fromJson catches it, puts the record's id in front and throws again. A caller therefore gets a
 * complete Document or an exception. The display methods work from the stored fields alone, and
 * the age takes the current time as an argument.
 */
#include "models/document.h"

#include "utils/json.h"
#include "utils/json_read.h"


namespace ex = json::exact;

DocumentStatus document_status::fromWire(const std::optional<QString>& text)
{
    // No text becomes an empty word, which matches no test and ends as queued; "QUEUED" needs no
    // test of its own for the same reason.
    const QString word = text.value_or(QString()).toUpper();
    if (word == QLatin1String("PROCESSING")) return DocumentStatus::processing;
    if (word == QLatin1String("READY")) return DocumentStatus::ready;
    if (word == QLatin1String("FAILED")) return DocumentStatus::failed;
    return DocumentStatus::queued;
}

UploadedBy UploadedBy::fromJson(const Json& obj)
{
    return UploadedBy{ex::text(obj, "userId"), ex::text(obj, "name"), ex::text(obj, "email")};
}

namespace {

Document readDocument(const Json& obj)
{
    if (!obj.is_object()) ex::fail("document", "a map", obj);
    Document d;
    const std::optional<QString> id = ex::optText(obj, "id");
    // "documentId" is consulted only when "id" gave nothing.
    d.id = id ? *id : ex::text(obj, "documentId");
    d.fileName = ex::text(obj, "fileName");
    const std::optional<QString> documentUrl = ex::optText(obj, "documentUrl");
    // Both keys are read before one is chosen, so a "url" of the wrong kind fails the record even
    // when "documentUrl" wins.
    const std::optional<QString> url = ex::optText(obj, "url");
    d.documentUrl = documentUrl ? documentUrl : url;
    d.description = ex::optText(obj, "description");
    d.summary = ex::optText(obj, "summary");
    d.tags = ex::strictTextList(obj, "tags");
    // The object is copied to the heap, so copies of the Document share it and it outlives obj.
    if (const Json* metadata = ex::optObject(obj, "metadata")) d.metadata = std::make_shared<const Json>(*metadata);
    d.mimeType = ex::optText(obj, "mimeType");
    d.size = ex::optInteger(obj, "size");
    d.status = document_status::fromWire(ex::optText(obj, "status"));
    d.error = ex::optText(obj, "error");
    const std::optional<QDateTime> created = ex::optIsoTime(obj, "createdAt");
    if (!created) ex::fail("createdAt", "an ISO-8601 time", obj.contains("createdAt") ? obj.at("createdAt") : Json());
    d.createdAt = *created;
    d.canSave = ex::boolIf(obj, "canSave").value_or(false); // the text "true" is no JSON true
    d.contentHash = ex::optText(obj, "contentHash");

    // Checked for their type, then dropped: the client keeps nothing of them.
    (void)ex::optText(obj, "jobId");
    (void)ex::optText(obj, "fileType");
    (void)ex::optIsoTime(obj, "updatedAt");
    (void)ex::optIsoTime(obj, "completedAt");
    (void)ex::optIsoTime(obj, "lastAccessedAt");
    if (const Json* uploader = ex::optObject(obj, "uploadedBy")) (void)UploadedBy::fromJson(*uploader);
    (void)ex::optInteger(obj, "totalEntries");
    (void)ex::optInteger(obj, "totalColumns");
    (void)ex::optObject(obj, "analysis");
    return d;
}

} // namespace

Document Document::fromJson(const Json& obj)
{
    try {
        return readDocument(obj);
    } catch (const json::TypeError& error) {
        // The id as far as it can be read, so that the log names the record that failed.
        QString name;
        // Only the lenient textIf is used here: a second throw inside the handler would lose the
        // first message.
        if (obj.is_object()) {
            if (const auto id = ex::textIf(obj, "id")) name = *id;
            else if (const auto other = ex::textIf(obj, "documentId")) name = *other;
        }
        throw json::TypeError("Document " + (name.isEmpty() ? std::string("(no id)") : name.toStdString()) + ": "
                              + error.what());
    }
}

bool Document::isManuscript() const
{
    if (!metadata) return false;
    const Json* flag = json::findExact(*metadata, "manuscript");
    // The kind is tested before get, so the text "true" or the number 1 gives false.
    return flag && flag->is_boolean() && flag->get<bool>();
}

QString Document::formattedCreatedAt(const QDateTime& now) const
{
    const qint64 seconds = createdAt.secsTo(now);
    // Largest unit first, with integer division: 5400 seconds gives 5400 / 3600 = "1h ago".
    if (seconds >= 86400) return QString::number(seconds / 86400) + QStringLiteral("d ago");
    if (seconds >= 3600) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 60) return QStringLiteral("Just now");
    return QString::number(seconds / 60) + QStringLiteral("m ago");
}

QString Document::formattedSize() const
{
    if (!size) return QStringLiteral("Unknown size");
    // KB is the smallest unit, so 0 bytes reads "0.0 KB"; 5242880 bytes is 5120 KB, then "5.0 MB".
    double value = static_cast<double>(*size) / 1024.0;
    const char* unit = " KB";
    if (value >= 1024.0) {
        value /= 1024.0;
        unit = " MB";
        if (value >= 1024.0) {
            value /= 1024.0;
            unit = " GB";
        }
    }
    return QString::number(value, 'f', 1) + QLatin1String(unit);
}

QString Document::descriptionPreview() const
{
    // A description of 101 characters becomes 103 with the dots; an empty one falls through to the
    // summary.
    if (description && !description->isEmpty())
        return description->size() > 100 ? description->left(100) + QStringLiteral("...") : *description;
    if (summary) return *summary;
    return QStringLiteral("No description available");
}
