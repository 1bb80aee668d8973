/*
 * Turns a broadcast record's JSON into a BroadcastPost value and derives the texts shown from it,
 * with two free helpers for download names and app schemes. fromRecord() reads the JSON once and
 * tolerates absent or wrongly shaped parts; the other methods work from the stored fields alone,
 * so they don't follow later changes to the record.
 */
#include "features/pending_actions/detail/pending_action_post.h"

#include "models/pending_action.h"

namespace pending_action {

namespace {

// A null or non-array list gives an empty result, and entries that aren't objects are skipped. A
// null type takes every object, as for documents. The type is compared case-sensitively: from
// [{"type":"IMAGE"}, {"type":"video"}, "x"], asking for "IMAGE" yields one item and "VIDEO" none.
QList<PostMedia> postMediaOf(const Json* list, const char* type)
{
    QList<PostMedia> out;
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        if (!item.is_object()) continue;
        if (type && text(item, "type") != QLatin1String(type)) continue;
        out.append(PostMedia{text(item, "url"), text(item, "thumbnailUrl"), text(item, "filename")});
    }
    return out;
}

} // namespace

BroadcastPost BroadcastPost::fromRecord(const Json& record)
{
    BroadcastPost p;
    p.platform = text(record, "platform");
    p.action = text(record, "action");
    p.requester = optText(record, "leaderName").value_or(text(record, "invokingUserId"));
    p.campaignName = text(record, "campaignName");
    p.status = text(record, "status");
    p.reason = text(record, "reason");
    p.expiresAt = text(record, "expiresAt");

    if (const Json* content = json::findExact(record, "content")) {
        // Content comes in two shapes: an object with text and media, or a bare value that is
        // itself the text. In the second case the media lists stay empty.
        if (content->is_object()) {
            p.contentText = optText(*content, "text").value_or(text(*content, "caption"));
            const Json* media = json::findExact(*content, "media");
            p.images = postMediaOf(media, "IMAGE");
            p.videos = postMediaOf(media, "VIDEO");
            p.documents = postMediaOf(json::findExact(*content, "documents"), nullptr);
        } else {
            p.contentText = json::toText(*content);
        }
    }

    if (const Json* config = json::findExact(record, "platformConfig"); config && config->is_object()) {
        const Json* api = json::findExact(*config, "supportsApiPosting");
        // Just a JSON true counts; a missing field, the string "true" or the number 1 all mean no
        // API posting.
        p.supportsApiPosting = api && api->is_boolean() && api->get<bool>();
        p.configuredPlatformName = optText(*config, "platformName");
        p.platformWebUrl = optText(*config, "platformWebUrl");
        p.platformAppScheme = optText(*config, "platformAppScheme");
    }
    return p;
}

// The configured name wins as it is written; without one the platform id is upper-cased, so
// "instagram" shows as "INSTAGRAM".
QString BroadcastPost::platformName() const
{
    if (configuredPlatformName) return *configuredPlatformName;
    if (!platform.isEmpty()) return platform.toUpper();
    return QStringLiteral("Platform");
}

QString BroadcastPost::headerTitle() const
{
    return requester.isEmpty() ? QStringLiteral("Approval requested") : requester + QStringLiteral(" is requesting your approval");
}

// Empty parts are dropped before joining, so no stray separator appears: action "post", no
// campaign and status "pending" give "POST • pending".
QString BroadcastPost::metaLine() const
{
    QStringList parts;
    for (const QString& part : {action.toUpper(), campaignName, status}) {
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(QStringLiteral(" • "));
}

// These two values are internal codes rather than sentences for the user, so they are hidden; any
// other reason is shown unchanged.
QString BroadcastPost::visibleReason() const
{
    if (reason == QLatin1String("sensitive_supporter") || reason == QLatin1String("platform_limitation")) return {};
    return reason;
}

bool BroadcastPost::hasPreview() const
{
    return !contentText.isEmpty() || !images.isEmpty() || !videos.isEmpty() || !documents.isEmpty();
}

// Keeps what follows the last slash or backslash, so folders in the record's name can't steer
// where the file goes: "a/b\c.png" becomes "c.png". With neither separator both searches give -1
// and the name stays whole. When nothing usable is left, as with "photos/" or "..", the name is
// built from the time: nowMs 1500 gives "file_1500".
QString downloadFileName(const QString& filename, qint64 nowMs)
{
    QString name = filename;
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) name = name.mid(cut + 1);
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return QStringLiteral("file_") + QString::number(nowMs);
    }
    return name;
}

// Matches without regard to case and returns a list because a platform can have more than one
// scheme, as tiktok does. An unknown platform gives an empty list, which callers must expect.
QStringList appSchemesFor(const QString& platform)
{
    const QString key = platform.toLower();
    if (key == QLatin1String("instagram")) return {QStringLiteral("instagram")};
    if (key == QLatin1String("facebook")) return {QStringLiteral("fb")};
    if (key == QLatin1String("twitter") || key == QLatin1String("x")) return {QStringLiteral("twitter")};
    if (key == QLatin1String("linkedin")) return {QStringLiteral("linkedin")};
    if (key == QLatin1String("youtube")) return {QStringLiteral("youtube")};
    if (key == QLatin1String("tiktok")) return {QStringLiteral("tiktok"), QStringLiteral("snssdk1233")};
    if (key == QLatin1String("whatsapp")) return {QStringLiteral("whatsapp")};
    if (key == QLatin1String("threads")) return {QStringLiteral("barcelona")};
    return {};
}

} // namespace pending_action
