/*
 * Reads a note from its JSON record, writes it back under the same keys, and derives the preview
 * and age texts from its fields. Reading either fills the whole note or fails, while the derived
 * texts are computed anew on each call and change nothing.
 */
#include "features/notes/note.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace {

QDateTime requiredNoteTime(const Json& json, std::string_view key)
{
    const std::optional<QDateTime> at = json::exact::optIsoTime(json, key);
    // An absent time comes back as an empty optional and becomes a failure here. fail must not
    // return, because the next line reads the value without another test.
    if (!at) json::exact::fail(key, "an ISO-8601 time", Json());
    return *at;
}

Json noteTextList(const QStringList& items)
{
    Json out = Json::array();
    for (const QString& item : items) out.push_back(json::toStd(item));
    return out;
}

} // namespace

bool Note::isPlaybook() const
{
    for (const QString& tag : tags)
        if (tag.startsWith(QLatin1String("playbook:"))) return true;
    return false;
}

QString Note::contentPreview() const
{
    constexpr qsizetype kPreview = 100;
    if (content.size() <= kPreview) return content;
    // The limit applies before the dots are added, so a content of 101 characters gives a text of
    // 103.
    return content.left(kPreview) + QStringLiteral("...");
}

QString Note::formattedCreatedAt(const QDateTime& now) const
{
    // The largest unit is tried first and the division drops the rest: 7199 seconds gives "1h ago"
    // and 90000 gives "1d ago". A creation time ahead of now gives a negative count, which passes
    // every test.
    const qint64 seconds = createdAt.secsTo(now);
    if (seconds >= 86400) return QString::number(seconds / 86400) + QStringLiteral("d ago");
    if (seconds >= 3600) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds >= 60) return QString::number(seconds / 60) + QStringLiteral("m ago");
    return QStringLiteral("Just now");
}

Note Note::fromJson(const Json& json)
{
    namespace jx = json::exact;
    if (!json.is_object()) jx::fail("note", "a map", json);
    Note n;
    n.id = jx::text(json, "id");
    n.title = jx::text(json, "title");
    n.content = jx::text(json, "content");
    n.ownerId = jx::text(json, "ownerId");
    n.userId = jx::text(json, "userId");
    n.tags = jx::strictTextList(json, "tags");
    // A missing flag reads as not private instead of failing the note.
    n.isPrivate = jx::optBool(json, "isPrivate").value_or(false);
    n.createdAt = requiredNoteTime(json, "createdAt");
    n.updatedAt = requiredNoteTime(json, "updatedAt");
    n.playbookTags = jx::strictTextList(json, "playbookTags");
    return n;
}

Json Note::toJson() const
{
    Json out = Json::object();
    json::put(out, "id", id);
    json::put(out, "title", title);
    json::put(out, "content", content);
    json::put(out, "ownerId", ownerId);
    json::put(out, "userId", userId);
    out["tags"] = noteTextList(tags);
    out["isPrivate"] = isPrivate;
    json::put(out, "createdAt", json::isoString(createdAt));
    json::put(out, "updatedAt", json::isoString(updatedAt));
    out["playbookTags"] = noteTextList(playbookTags);
    return out;
}
