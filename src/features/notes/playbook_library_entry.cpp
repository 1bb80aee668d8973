/*
 * Reads library playbooks and playbook notes from JSON into plain values, and answers questions
 * about a note's tags. PlaybookNoteEntry::fromJson() does not test whether the note is a playbook,
 * so a caller with mixed notes asks isPlaybookNote() first. Line of work and platforms are looked
 * up in the note's playbookTags, while isPlaybookNote() and isTemporary() go by the full
 * "playbook:" form in the ordinary tags.
 */
#include "features/notes/playbook_library_entry.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace {

QString playbookAnyText(const Json& json, std::string_view key)
{
    // A missing value becomes an empty text, so the caller cannot tell the two apart.
    return json::exact::optAsText(json, key).value_or(QString());
}

std::optional<QDateTime> playbookWindowBound(const Json* validity, std::string_view key)
{
    // The pointer is null when the metadata has no validity object, which leaves that side of the
    // window open.
    if (!validity) return std::nullopt;
    const std::optional<QString> text = json::exact::textIf(*validity, key);
    if (!text || text->isEmpty()) return std::nullopt;
    return json::parseIsoTime(*text);
}

const char* const kPlaybookLinesOfWork[] = {"growth", "restaurant", "retail", "poultry", "politics"};
const char* const kPlaybookPlatformWords[] = {"linkedin", "instagram", "twitter", "x",        "facebook", "youtube", "reddit",
                                      "tiktok",   "threads",   "whatsapp", "pinterest", "snapchat", "news"};

} // namespace

PlaybookLibraryEntry PlaybookLibraryEntry::fromJson(const Json& json)
{
    PlaybookLibraryEntry e;
    e.tag = playbookAnyText(json, "tag");
    e.title = playbookAnyText(json, "title");
    e.summary = playbookAnyText(json, "summary");
    e.vertical = playbookAnyText(json, "vertical");
    e.imported = json::exact::boolIf(json, "imported").value_or(false);
    return e;
}

PlaybookLibraryEntry PlaybookLibraryEntry::copyWith() const
{
    PlaybookLibraryEntry copy = *this;
    copy.imported = true;
    return copy;
}

LibraryPlaybookDetail LibraryPlaybookDetail::fromJson(const Json& json)
{
    return LibraryPlaybookDetail{playbookAnyText(json, "title"), playbookAnyText(json, "content")};
}

PlaybookImportResult PlaybookImportResult::fromJson(const Json& json)
{
    // fail() throws, so the empty result is returned only for a map and stands for success.
    if (!json.is_object()) json::exact::fail("data", "a map", json);
    return PlaybookImportResult{};
}

PlaybookNoteEntry PlaybookNoteEntry::fromJson(const Json& json)
{
    namespace jx = json::exact;
    PlaybookNoteEntry e;
    e.note = Note::fromJson(json);
    if (const std::optional<QString> subject = jx::textIf(json, "subjectId"); subject && !subject->isEmpty()) e.subjectId = subject;
    const Json* metadata = jx::objectIf(json, "metadata");
    // Without a metadata object the subject name and both bounds stay unset, and the note itself
    // is still returned.
    if (metadata) {
        if (const std::optional<QString> name = jx::textIf(*metadata, "subjectName"); name && !name->trimmed().isEmpty())
            e.subjectName = name->trimmed();
        const Json* validity = jx::objectIf(*metadata, "validity");
        e.from = playbookWindowBound(validity, "from");
        e.until = playbookWindowBound(validity, "until");
    }
    return e;
}

bool PlaybookNoteEntry::isPlaybookNote(const Json& json)
{
    // Anything but an object is answered with false before its keys are looked up.
    if (!json.is_object()) return false;
    if (json::exact::boolIf(json, "isPlaybook").value_or(false)) return true;
    for (const QString& tag : json::exact::textItems(json::exact::listIf(json, "tags")))
        if (tag.startsWith(QLatin1String("playbook:"))) return true;
    return false;
}

std::optional<QString> PlaybookNoteEntry::lineOfWorkCategory() const
{
    // The outer loop runs over the tags, so the note's order decides and not the table's:
    // "linkedin", "retail", "growth" gives "retail". The match is exact, including case.
    for (const QString& tag : note.playbookTags)
        for (const char* word : kPlaybookLinesOfWork)
            if (tag == QLatin1String(word)) return tag;
    return std::nullopt;
}

QStringList PlaybookNoteEntry::platforms() const
{
    QStringList out;
    for (const QString& tag : note.playbookTags) {
        for (const char* word : kPlaybookPlatformWords) {
            if (tag != QLatin1String(word)) continue;
            // Renamed before the duplicate check, so "x", "instagram", "twitter" gives "twitter",
            // "instagram" and not "twitter" twice.
            const QString platform = tag == QLatin1String("x") ? QStringLiteral("twitter") : tag;
            if (!out.contains(platform)) out.append(platform);
            break;
        }
    }
    return out;
}

bool PlaybookNoteEntry::isTemporary() const { return note.tags.contains(QStringLiteral("playbook:temporary")); }
