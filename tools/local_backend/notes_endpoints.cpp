// The leader's notes, kept in memory while the backend runs: a page of them at a time with a
// search over title, content and tags, one note to read, write, change or delete, and a bulk
// delete. The seed holds a note without a title, a private note with tags, a note without tags,
// playbook notes (among them the one the scripted chat reply links to) and enough plain notes
// for two pages of 25. The playbook library offers four ready-made playbooks: read in full and
// imported into the notes (once; "Weekly digest" answers its import without "data", which the
// client reports as a failure).

#include "local_backend.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

// Answers notes requests from one process-wide store that is filled on first use. handleNotes
// checks service and path, splits the path into segments and picks an action by segment count and
// method, passing library paths on to handleNotesLibrary. Both return an empty optional for
// requests they do not take, which differs from the 404 given for an unknown note or playbook. The
// order of the vector is the order of the list, so new and changed notes are put at the front, and
// pointers into it do not outlive an insert or erase.
std::string notesIso(qint64 secondsAgo)
{
    return QDateTime::currentDateTimeUtc().addSecs(-secondsAgo).toString(Qt::ISODateWithMs).toStdString();
}

// The replies in this file all end up here, either directly or through notesOk and notesNotFound,
// so the JSON is turned into bytes in one place.
loopback::Reply notesReply(const Json& body, int status = 200)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

// Wraps the payload in "data". Replies that carry no such payload, like a single delete, call
// notesReply directly.
loopback::Reply notesOk(const Json& data, int status = 200) { return notesReply(Json{{"status", "success"}, {"data", data}}, status); }

// Used for unknown playbook tags too, so both cases carry the same message.
loopback::Reply notesNotFound() { return notesReply(Json{{"status", "error"}, {"message", "Note not found"}}, 404); }

// The update time lies at half the age: a note created five hours ago was updated two and a half
// hours ago. Each notesIso call reads the clock anew, so with an age of 0 the two times may differ
// by a moment.
Json seedLocalNote(const std::string& id, const std::string& title, const std::string& content, Json tags, bool isPrivate,
              qint64 ageSeconds, Json playbookTags = Json::array())
{
    return Json{{"id", id},
                {"title", title},
                {"content", content},
                {"ownerId", "local-user"},
                {"userId", "local-user"},
                {"tags", std::move(tags)},
                {"isPrivate", isPrivate},
                {"createdAt", notesIso(ageSeconds)},
                {"updatedAt", notesIso(ageSeconds / 2)},
                {"playbookTags", std::move(playbookTags)}};
}

// Sits in the unnamed namespace, so it is a type of its own, apart from a NotesStore declared in a
// header elsewhere. The order of notes is kept by inserting at the front, not by sorting.
struct NotesStore {
    std::vector<Json> notes; // newest first
    // Number for the next created note's id. It only goes up, so deleting a note does not free its
    // number.
    int next = 1;
};

// The static is built by the lambda on the first call, and later calls return the same object.
// Seeded ages therefore count from that first call, and changes last until the process ends.
NotesStore& notesStore()
{
    static NotesStore store = [] {
        NotesStore s;
        const qint64 hour = 3600;
        const qint64 day = 24 * hour;
        // Seeds go in from the youngest to the oldest, which has to hold for additions as well
        // because nothing sorts them later.
        s.notes.push_back(seedLocalNote("local-note-q3", "Q3 planning", "Hire two engineers before September.\nMove the launch review to the first week of October.\nAsk Dana for the press list.",
                                   Json::array({"Q3-Plan", "work"}), false, 2 * hour));
        s.notes.push_back(seedLocalNote("local-note-untitled", "", "Call the venue about the deposit and the parking for the fundraiser.",
                                   Json::array({"errands"}), false, 5 * hour));
        s.notes.push_back(seedLocalNote("local-note-private", "Board feedback", "The board wants a clearer story on margins before the next round. Keep this between us.",
                                   Json::array({"board", "finance"}), true, day + hour));
        s.notes.push_back(seedLocalNote("local-note-1", "", "Open every call with a question about their week.", Json::array({"playbook:calls"}),
                                   false, 2 * day, Json::array({"sales", "linkedin"})));
        s.notes.push_back(seedLocalNote("local-note-voice", "Brand voice", "Warm, plain words. No exclamation marks in replies to customers.",
                                   Json::array({"playbook:brand-voice"}), false, 3 * day, Json::array({"marketing", "x", "linkedin"})));
        s.notes.push_back(seedLocalNote("local-note-holiday", "Holiday hours", "Reply to booking requests with the holiday hours until 2 January.",
                                   Json::array({"playbook:temporary", "bookings"}), false, 4 * day, Json::array({"operations"})));
        s.notes.push_back(seedLocalNote("local-note-plain", "Books to read", "The Mom Test. Working Backwards. High Output Management.", Json::array(), false, 5 * day));
        static const char* topics[] = {"Supplier call", "Team offsite", "Pricing idea", "Newsletter draft", "Hiring notes", "Investor update",
                                       "Customer visit", "Weekly review", "Podcast guest", "Event recap"};
        // With the seven notes above this makes 32: pages of 25 and 7 at a limit of 25, or 20 and
        // 12 at the default limit.
        for (int i = 0; i < 25; ++i) {
            // i % 10 picks the topic and i / 10 + 1 the round, so i = 13 gives "Newsletter draft
            // 2" and no title occurs twice.
            const std::string title = std::string(topics[i % 10]) + " " + std::to_string(i / 10 + 1);
            // The id adds 100 to i, giving local-note-100 to local-note-124, and the age grows by
            // a day per note from 6 days on.
            s.notes.push_back(seedLocalNote("local-note-" + std::to_string(100 + i), title,
                                       "Notes from the " + title + ": what went well, what to change and who follows up.",
                                       i % 3 == 0 ? Json::array({"work"}) : Json::array({"ideas", "work"}), false, (6 + i) * day));
        }
        return s;
    }();
    return store;
}

// Returns a pointer into the shared vector, so applyNoteBody can edit the stored note in place. It
// is null for an unknown id and must not be used after an insert or erase.
Json* findNote(const std::string& id)
{
    for (Json& n : notesStore().notes)
        if (n.value("id", "") == id) return &n;
    return nullptr;
}

// True when the text occurs in the title, the content or a single tag, ignoring case; "playbook:"
// thus lists notes by their tags.
bool noteMatches(const Json& note, const QString& search)
{
    if (search.isEmpty()) return true;
    auto has = [&](const std::string& text) { return QString::fromStdString(text).contains(search, Qt::CaseInsensitive); };
    if (has(note.value("title", "")) || has(note.value("content", ""))) return true;
    // applyNoteBody accepts an array with elements of any kind, so those that are not strings are
    // skipped here before get could throw.
    for (const Json& tag : note.value("tags", Json::array()))
        if (tag.is_string() && has(tag.get<std::string>())) return true;
    return false;
}

Json notesPage(const loopback::Request& request)
{
    // Missing, unreadable or negative values end up as page 1, since toInt gives 0 when it fails.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    const int asked = request.queryValue(QStringLiteral("limit")).toInt();
    // Also keeps the limit above zero, which the division below relies on.
    const int limit = asked > 0 ? asked : 20;
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    // Holds pointers so that only the notes of the asked page are copied. This works because the
    // store is not changed before the page is built.
    std::vector<const Json*> matching;
    for (const Json& n : notesStore().notes)
        if (noteMatches(n, search)) matching.push_back(&n);
    const int total = int(matching.size());
    // Integer division rounded up: 32 notes at 25 a page give 56 / 25 = 2. Without a match it is 0
    // pages, and hasNext is then false.
    const int pages = (total + limit - 1) / limit;
    Json items = Json::array();
    // Page 2 at a limit of 25 covers indexes 25 to 31 of 32. Page 3 would start at 50, beyond the
    // end, so the loop does not run and the reply has an empty list with the page number as asked.
    for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i) items.push_back(*matching[size_t(i)]);
    return Json{{"items", items},
                {"pagination",
                 {{"page", page}, {"limit", limit}, {"total", total}, {"totalPages", pages}, {"hasNext", page < pages}, {"hasPrevious", page > 1}}},
                {"metadata", Json::object()}};
}

// The note fields of a create or update body, kept only where they have the record's kinds.
void applyNoteBody(Json& note, const Json& body)
{
    // Each field is taken on its own, so one of the wrong kind is ignored while the others still
    // apply. Keys outside those handled here, such as id or ownerId, cannot be changed by a
    // request.
    for (const char* key : {"title", "content"})
        if (body.contains(key) && body[key].is_string()) note[key] = body[key];
    if (body.contains("tags") && body["tags"].is_array()) note["tags"] = body["tags"];
    if (body.contains("isPrivate") && body["isPrivate"].is_boolean()) note["isPrivate"] = body["isPrivate"];
    // Moves forward on each call, even if the body held nothing usable.
    note["updatedAt"] = notesIso(0);
}

// Plain constant text. The tag ties an entry to its imported note, so changing one makes earlier
// imports unrecognisable.
struct LibraryPlaybook {
    const char* tag;
    const char* title;
    const char* summary;
    const char* vertical;
    const char* content;
};

const LibraryPlaybook kLibraryPlaybooks[] = {
    {"restaurant-reviews", "Answer every review", "Reply to each review within a day, in the owner's voice.", "restaurant",
     "## When a review comes in\nThank the guest by name.\n\n## When it is critical\nApologise once, offer a call, never argue."},
    {"retail-restock", "Restock before the weekend", "Check stock on Thursday and reorder the fast movers.", "retail",
     "## Thursday\nList the items under two days of stock.\n\n## Friday\nConfirm deliveries before noon."},
    {"growth-outreach", "Warm outreach first", "Start with people who already know you before cold lists.", "growth-marketing",
     "## Who first\nCustomers of the last year, then their referrals."},
    {"weekly-digest", "Weekly digest", "A Friday summary of what changed.", "",
     "## Friday\nThree wins, one risk, one ask."},
};

// A null result is what handleNotesLibrary turns into its 404.
const LibraryPlaybook* findLibraryPlaybook(const std::string& tag)
{
    for (const LibraryPlaybook& p : kLibraryPlaybooks)
        if (tag == p.tag) return &p;
    return nullptr;
}

// Expects parts to start with "notes" and "library"; a third part is the playbook's tag and a
// fourth can only be "import".
std::optional<loopback::Reply> handleNotesLibrary(const loopback::Request& request, const QStringList& parts, NotesStore& store)
{
    const bool get = request.method == QLatin1String("GET");
    // Scans the live notes for the libraryTag, so a playbook counts as imported only while its
    // note exists. An empty result means there is none.
    auto importedId = [&store](const std::string& tag) -> std::string {
        for (const Json& n : store.notes)
            if (n.value("libraryTag", "") == tag) return n.value("id", "");
        return {};
    };
    if (parts.size() == 2 && get) {
        Json items = Json::array();
        for (const LibraryPlaybook& p : kLibraryPlaybooks) {
            Json item = {{"tag", p.tag}, {"title", p.title}, {"summary", p.summary}};
            // An empty vertical is left out of the item instead of being sent as an empty string.
            if (*p.vertical) item["vertical"] = p.vertical;
            item["imported"] = !importedId(p.tag).empty();
            items.push_back(item);
        }
        return notesOk(Json{{"items", items}});
    }
    // Decoded after the path was split, so an encoded slash stays inside its segment. Without a
    // third part the tag is empty.
    const std::string tag = parts.size() > 2 ? QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString() : std::string();
    const LibraryPlaybook* playbook = findLibraryPlaybook(tag);
    // Comes before the method is looked at: an unknown tag gets 404 whatever the method, while a
    // known tag with an unsupported method falls through to the empty result.
    if (!playbook) return notesNotFound();
    if (parts.size() == 3 && get) return notesOk(Json{{"tag", playbook->tag}, {"title", playbook->title}, {"content", playbook->content}});
    if (parts.size() == 4 && parts[3] == QLatin1String("import") && request.method == QLatin1String("POST")) {
        // Leaves before any note is made, so this playbook stays unimported however often it is
        // tried.
        if (tag == "weekly-digest") return notesReply(Json{{"status", "success"}});
        std::string id = importedId(tag);
        const bool created = id.empty();
        // Only the first import adds a note; later ones return the existing id with created false.
        // The id is built from the tag, as in local-note-library-retail-restock.
        if (created) {
            id = "local-note-library-" + tag;
            Json note = seedLocalNote(id, playbook->title, playbook->content, Json::array({"playbook:business"}), false, 0,
                                 Json::array({playbook->vertical}));
            // Has to be on the note before it is copied into the store, or importedId would not
            // find it next time.
            note["libraryTag"] = tag;
            store.notes.insert(store.notes.begin(), note);
        }
        return notesOk(Json{{"noteId", id}, {"created", created}});
    }
    return std::nullopt;
}

std::optional<loopback::Reply> handleNotes(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    // The slash in the prefix test keeps out paths that merely begin with the same letters, such
    // as /notesx.
    if (request.path != QLatin1String("/notes") && !request.path.startsWith(QLatin1String("/notes/"))) return std::nullopt;
    // Dropping the leading slash avoids an empty first segment, so /notes/abc becomes "notes" and
    // "abc".
    const QStringList parts = request.path.mid(1).split(QLatin1Char('/'));
    // With exceptions turned off, a missing or malformed body gives a discarded value that fails
    // is_object. The parse can therefore run for all methods, including those without a body.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    const QString& method = request.method;
    NotesStore& store = notesStore();

    if (parts.size() == 1) {
        if (method == QLatin1String("GET")) return notesOk(notesPage(request));
        // A POST whose body is not an object is not answered with an error here; it falls to the
        // empty result below.
        if (method == QLatin1String("POST") && body.is_object()) {
            Json note = seedLocalNote("local-note-new-" + std::to_string(store.next++), "", "", Json::array(), false, 0);
            applyNoteBody(note, body);
            store.notes.insert(store.notes.begin(), note);
            return notesOk(note, 201);
        }
        return std::nullopt;
    }
    // Must come before the segment count test, because library paths may have four parts, and
    // before the lookup, which would take "library" for an id.
    if (parts[1] == QLatin1String("library")) return handleNotesLibrary(request, parts, store);
    if (parts.size() != 2) return std::nullopt;
    const std::string id = QUrl::fromPercentEncoding(parts[1].toUtf8()).toStdString();
    // Only a POST is a bulk request; with other methods "bulk" is looked up like an ordinary note
    // id.
    if (id == "bulk" && method == QLatin1String("POST")) {
        if (!body.is_object() || !body.contains("noteIds") || !body["noteIds"].is_array() || body.value("action", "") != "delete")
            return notesReply(Json{{"status", "error"}, {"message", "Unsupported bulk action"}}, 400);
        int deleted = 0;
        for (const Json& noteId : body["noteIds"]) {
            if (!noteId.is_string()) continue;
            // Counts the notes really removed: an unknown id or one sent twice adds 0, so the
            // message can read "Deleted 0 notes".
            deleted += int(std::erase_if(store.notes, [&](const Json& n) { return n.value("id", "") == noteId.get<std::string>(); }));
        }
        const std::string message = deleted == 1 ? "Deleted 1 note" : "Deleted " + std::to_string(deleted) + " notes";
        return notesReply(Json{{"status", "success"}, {"message", message}, {"data", {{"deleted", deleted}}}});
    }
    // Looked up before the method is chosen, so an unknown id gives 404 for all of them.
    Json* note = findNote(id);
    if (!note) return notesNotFound();
    if (method == QLatin1String("GET")) return notesOk(*note);
    if (method == QLatin1String("PUT") && body.is_object()) {
        applyNoteBody(*note, body);
        // Taken before the erase, after which note no longer points to this record.
        const Json saved = *note;
        // The latest change comes first in the list.
        std::erase_if(store.notes, [&](const Json& n) { return n.value("id", "") == id; });
        store.notes.insert(store.notes.begin(), saved);
        return notesOk(saved);
    }
    if (method == QLatin1String("DELETE")) {
        std::erase_if(store.notes, [&](const Json& n) { return n.value("id", "") == id; });
        return notesReply(Json{{"status", "success"}, {"message", "Note deleted"}});
    }
    // Reached by a known note with another method, or by a PUT whose body is not an object.
    return std::nullopt;
}

} // namespace

// handleNotes is visible only inside this file, so it has to be registered from here.
LOCAL_BACKEND_ENDPOINTS(notes, handleNotes)
