// The leader's notes, kept in memory while the backend runs: a page of them at a time with a
// search over title, content and tags, one note to read, write, change or delete, and a bulk
// delete. The seed holds a note without a title, a private note with tags, a note without tags,
// playbook notes (among them the one the scripted chat reply links to) and enough plain notes
// for two pages of 25. The playbook library offers five ready-made playbooks (two without a line of work): read in full and
// imported into the notes (once; "Weekly digest" answers its import without "data", which the
// client reports as a failure).

#include "backend_area.h"
#include "notes/notes_store.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

// Serves a small HTTP-style notes API from a plain vector held by the backend's NotesStore. The
// constructor fills that vector, and buildNotesArea registers handlers that fetch the store from
// the call, look notes up by a linear scan and answer with JSON. Nothing sorts the vector: its
// order is the order clients see, so created, edited and imported notes go in at the front.
// Inserting or erasing invalidates pointers returned by find, so handlers copy a note before
// moving it. Timestamps are derived from the backend's own clock.
std::string notesIso(const QDateTime& now, qint64 secondsAgo)
{
    return now.addSecs(-secondsAgo).toString(Qt::ISODateWithMs).toStdString();
}

// Builds the full record that seeded, created and imported notes all start from. The update time
// is set at half the age, so a note created two hours ago counts as updated one hour ago, and an
// age of 0 gives two equal times. The JSON type keeps insertion order, so the keys appear in
// replies in the order written here.
Json seedLocalNote(const QDateTime& now, const std::string& id, const std::string& title, const std::string& content, Json tags,
                   bool isPrivate, qint64 ageSeconds, Json playbookTags = Json::array())
{
    return Json{{"id", id},
                {"title", title},
                {"content", content},
                {"ownerId", "local-user"},
                {"userId", "local-user"},
                {"tags", std::move(tags)},
                {"isPrivate", isPrivate},
                {"createdAt", notesIso(now, ageSeconds)},
                {"updatedAt", notesIso(now, ageSeconds / 2)},
                {"playbookTags", std::move(playbookTags)}};
}

} // namespace

// The notes of one backend, seeded at its start.
NotesStore::NotesStore(LocalBackend& backend)
{
    // The clock is read once, so the seeded ages are all measured from the same instant.
    const QDateTime now = backend.now();
    const qint64 hour = 3600;
    const qint64 day = 24 * hour;
    // The seeds are pushed in order of rising age, from two hours to 30 days. Keep that order when
    // adding one, because the list is served as it stands.
    notes.push_back(seedLocalNote(now, "local-note-q3", "Q3 planning", "Hire two engineers before September.\nMove the launch review to the first week of October.\nAsk Dana for the press list.",
                                  Json::array({"Q3-Plan", "work"}), false, 2 * hour));
    notes.push_back(seedLocalNote(now, "local-note-untitled", "", "Call the venue about the deposit and the parking for the fundraiser.",
                                  Json::array({"errands"}), false, 5 * hour));
    notes.push_back(seedLocalNote(now, "local-note-private", "Board feedback", "The board wants a clearer story on margins before the next round. Keep this between us.",
                                  Json::array({"board", "finance"}), true, day + hour));
    notes.push_back(seedLocalNote(now, "local-note-1", "", "Open every call with a question about their week.", Json::array({"playbook:calls"}),
                                  false, 2 * day, Json::array({"sales", "linkedin"})));
    notes.push_back(seedLocalNote(now, "local-note-voice", "Brand voice", "Warm, plain words. No exclamation marks in replies to customers.",
                                  Json::array({"playbook:brand-voice"}), false, 3 * day, Json::array({"marketing", "x", "linkedin"})));
    notes.push_back(seedLocalNote(now, "local-note-holiday", "Holiday hours", "Reply to booking requests with the holiday hours until 2 January.",
                                  Json::array({"playbook:temporary", "bookings"}), false, 4 * day, Json::array({"operations"})));
    // The playbooks page's own: a rule in chapters, a temporary one with only an end date, one of
    // two lines of work (listed under the first) and one linked to a subject without a name.
    notes.push_back(seedLocalNote(now, "local-note-chapters", "Launch week",
                                  "# Launch week\nHow we run a launch.\n\n## Before\nBrief the team on Monday.\n\n## During\n"
                                  "Post at nine and reply within the hour.\n\n## After\nThank every volunteer by name.",
                                  Json::array({"playbook:launch"}), false, 4 * day + hour, Json::array({"growth"})));
    notes.push_back(seedLocalNote(now, "local-note-sale", "Spring sale", "Quote the spring sale prices until the end of April.",
                                  Json::array({"playbook:temporary"}), false, 4 * day + 2 * hour, Json::array({"retail"})));
    // back() is the sale note just pushed, so this line must stay directly behind that push. The
    // negative age turns into a time ahead: subtracting -20 days puts the end date 20 days after
    // the backend's now.
    notes.back()["metadata"] = Json{{"validity", {{"until", notesIso(now, -20 * day)}}}};
    notes.push_back(seedLocalNote(now, "local-note-specials", "Weekend specials", "Post the weekend specials on Friday at noon.",
                                  Json::array({"playbook:menu"}), false, 4 * day + 3 * hour, Json::array({"restaurant", "retail", "instagram"})));
    notes.push_back(seedLocalNote(now, "local-note-press", "Ask before quoting", "Check with me before quoting this person to the press.",
                                  Json::array({"playbook:press"}), false, 4 * day + 4 * hour, Json::array({"politics"})));
    // Added to the press note after the push because seedLocalNote has no parameter for it; the
    // same closeness to the push applies.
    notes.back()["subjectId"] = "subject-unnamed";
    notes.push_back(seedLocalNote(now, "local-note-plain", "Books to read", "The Mom Test. Working Backwards. High Output Management.", Json::array(), false, 5 * day));
    static const char* topics[] = {"Supplier call", "Team offsite", "Pricing idea", "Newsletter draft", "Hiring notes", "Investor update",
                                   "Customer visit", "Weekly review", "Podcast guest", "Event recap"};
    // These 25 notes follow 11 written out above, 36 in all. A limit of 25 therefore gives pages
    // of 25 and 11 notes, and the default limit of 20 gives 20 and 16.
    for (int i = 0; i < 25; ++i) {
        // The topic repeats every ten notes while the number goes up, which keeps titles distinct:
        // i = 0 gives "Supplier call 1", i = 10 "Supplier call 2" and i = 24 "Hiring notes 3".
        const std::string title = std::string(topics[i % 10]) + " " + std::to_string(i / 10 + 1);
        // Ids run from local-note-100 to local-note-124 and ages from 6 to 30 days, continuing
        // behind the five-day-old note above.
        notes.push_back(seedLocalNote(now, "local-note-" + std::to_string(100 + i), title,
                                      "Notes from the " + title + ": what went well, what to change and who follows up.",
                                      i % 3 == 0 ? Json::array({"work"}) : Json::array({"ideas", "work"}), false, (6 + i) * day));
    }
}

// The pointer leads into the vector itself, so writing through it changes the stored note. It
// holds only until the next insert or erase. An unknown id gives null.
Json* NotesStore::find(const std::string& id)
{
    for (Json& n : notes)
        if (n.value("id", "") == id) return &n;
    return nullptr;
}

// An import is recognised by the libraryTag on the note, not by a separate list. Deleting the note
// therefore makes its playbook importable again, while editing it does not, since applyNoteBody
// leaves that key alone.
std::string NotesStore::importedId(const std::string& tag) const
{
    for (const Json& n : notes)
        if (n.value("libraryTag", "") == tag) return n.value("id", "");
    return {};
}

namespace {

// A plain substring test without regard to case, so "q3-plan" finds the tag "Q3-Plan". Tags are
// tested one by one, and a search text cannot match across two of them.
bool noteMatches(const Json& note, const QString& search)
{
    if (search.isEmpty()) return true;
    auto has = [&](const std::string& text) { return QString::fromStdString(text).contains(search, Qt::CaseInsensitive); };
    if (has(note.value("title", "")) || has(note.value("content", ""))) return true;
    // Tags from a request are only checked to be an array, so an element may be of another kind;
    // get<std::string> would throw on it without the is_string test.
    for (const Json& tag : note.value("tags", Json::array()))
        if (tag.is_string() && has(tag.get<std::string>())) return true;
    return false;
}

Json notesPage(const BackendArea::Call& call, const NotesStore& store)
{
    // toInt gives 0 for missing or unreadable text, so such a page, like a negative one, becomes
    // page 1.
    const int page = std::max(1, call.query(QStringLiteral("page")).toInt());
    const int asked = call.query(QStringLiteral("limit")).toInt();
    // Zero, negative and missing limits fall back to 20; a positive limit is taken as asked, with
    // no upper bound.
    const int limit = asked > 0 ? asked : 20;
    const QString search = call.query(QStringLiteral("search")).trimmed();
    // The search runs before the slice, so the pages are cut from the hits and not from the whole
    // store.
    std::vector<Json> matching;
    for (const Json& n : store.notes)
        if (noteMatches(n, search)) matching.push_back(n);
    const BackendArea::Slice slice = BackendArea::slice(matching, page, limit);
    return Json{{"items", slice.items},
                {"pagination",
                 {{"page", page}, {"limit", limit}, {"total", slice.total}, {"totalPages", slice.totalPages}, {"hasNext", slice.hasNext}, {"hasPrevious", page > 1}}},
                {"metadata", Json::object()}};
}

// The note fields of a create or update body, kept only where they have the record's kinds.
void applyNoteBody(Json& note, const Json& body, const QDateTime& now)
{
    // A missing or wrongly typed field leaves the stored value as it was, which makes a PUT a
    // partial update. The contains test has to come first, because indexing a const object with an
    // absent key is undefined.
    for (const char* key : {"title", "content"})
        if (body.contains(key) && body[key].is_string()) note[key] = body[key];
    // The array replaces the old tags as a whole; nothing is merged.
    if (body.contains("tags") && body["tags"].is_array()) note["tags"] = body["tags"];
    if (body.contains("isPrivate") && body["isPrivate"].is_boolean()) note["isPrivate"] = body["isPrivate"];
    // Set even when no field of the body was accepted. createdAt stays untouched.
    note["updatedAt"] = notesIso(now, 0);
}

// The tag is both the key in the URL and the value stored as libraryTag, so it must be unique. The
// pointers must not be null: the list handler reads the first character of vertical.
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
    {"thank-you-notes", "Thank-you notes", "A short note to everyone who helped, the day after.", "",
     "# Thank-you notes\nSaying thanks keeps people coming back.\n\n## The day after\nOne line each, by name.\n\n## A week later\nShare what their help made possible."},
};

// Compares the text, not the pointers, as tag is a std::string. The result points into a constant
// table and stays valid for the whole run; an unknown tag gives null.
const LibraryPlaybook* findLibraryPlaybook(const std::string& tag)
{
    for (const LibraryPlaybook& p : kLibraryPlaybooks)
        if (tag == p.tag) return &p;
    return nullptr;
}

// GET /notes/library also fits the pattern of GET /notes/{id}, so a change to the routes must keep
// the fixed path leading to the library handler.
void buildNotesArea(BackendArea& area)
{
    area.get("/notes", [](const BackendArea::Call& call) { return BackendArea::ok(notesPage(call, call.backend.store<NotesStore>())); });
    area.post("/notes", [](const BackendArea::Call& call) -> loopback::Reply {
        const Json body = call.body();
        // Refused before the counter moves, so a bad body uses up no id.
        if (!body.is_object()) return BackendArea::error(400, QStringLiteral("A note needs a body"));
        NotesStore& store = call.backend.store<NotesStore>();
        const QDateTime now = call.backend.now();
        // Starts from a blank, non-private note and lays the body over it, so an empty object
        // still creates a note. The counter only goes up, so a deleted note's number is not handed
        // out again: local-note-new-1, then local-note-new-2.
        Json note = seedLocalNote(now, "local-note-new-" + std::to_string(store.next++), "", "", Json::array(), false, 0);
        applyNoteBody(note, body, now);
        store.notes.insert(store.notes.begin(), note);
        return BackendArea::ok(note, 201);
    });

    // The playbook library.
    area.get("/notes/library", [](const BackendArea::Call& call) {
        const NotesStore& store = call.backend.store<NotesStore>();
        Json items = Json::array();
        for (const LibraryPlaybook& p : kLibraryPlaybooks) {
            Json item = {{"tag", p.tag}, {"title", p.title}, {"summary", p.summary}};
            // Tests the first character, so an empty vertical leaves the key out instead of
            // sending an empty string.
            if (*p.vertical) item["vertical"] = p.vertical;
            // Worked out from the notes on each request, so it follows deletions without further
            // bookkeeping.
            item["imported"] = !store.importedId(p.tag).empty();
            items.push_back(item);
        }
        return BackendArea::ok(Json{{"items", items}});
    });
    area.get("/notes/library/{tag}", [](const BackendArea::Call& call) {
        const LibraryPlaybook* playbook = findLibraryPlaybook(call.param(QStringLiteral("tag")).toStdString());
        if (!playbook) return BackendArea::notFound(QStringLiteral("Note"));
        return BackendArea::ok(Json{{"tag", playbook->tag}, {"title", playbook->title}, {"content", playbook->content}});
    });
    area.post("/notes/library/{tag}/import", [](const BackendArea::Call& call) {
        const std::string tag = call.param(QStringLiteral("tag")).toStdString();
        const LibraryPlaybook* playbook = findLibraryPlaybook(tag);
        if (!playbook) return BackendArea::notFound(QStringLiteral("Note"));
        // Returns before the store is touched: no note is made, the list keeps showing the
        // playbook as not imported, and a repeated try gets the same answer.
        if (tag == "weekly-digest") return BackendArea::json(Json{{"status", "success"}});
        NotesStore& store = call.backend.store<NotesStore>();
        // A repeated import finds the earlier note and returns its id with created false, without
        // adding a copy or undoing edits.
        std::string id = store.importedId(tag);
        const bool created = id.empty();
        if (created) {
            id = "local-note-library-" + tag;
            Json note = seedLocalNote(call.backend.now(), id, playbook->title, playbook->content, Json::array({"playbook:business"}), false,
                                      0, Json::array({playbook->vertical}));
            // Must be set before the insert, which stores a copy; without it the next import would
            // add a second note with the same id.
            note["libraryTag"] = tag;
            store.notes.insert(store.notes.begin(), note);
        }
        return BackendArea::ok(Json{{"noteId", id}, {"created", created}});
    });

    area.post("/notes/bulk", [](const BackendArea::Call& call) {
        const Json body = call.body();
        // The object test comes first because contains and value are only of use on an object;
        // value would throw on other kinds.
        if (!body.is_object() || !body.contains("noteIds") || !body["noteIds"].is_array() || body.value("action", "") != "delete")
            return BackendArea::error(400, QStringLiteral("Unsupported bulk action"));
        NotesStore& store = call.backend.store<NotesStore>();
        int deleted = 0;
        for (const Json& noteId : body["noteIds"]) {
            if (!noteId.is_string()) continue;
            // erase_if returns how many notes went, so unknown ids and repeats add nothing:
            // "local-note-q3" sent twice counts as 1. Deleting none is still answered as a
            // success.
            deleted += int(std::erase_if(store.notes, [&](const Json& n) { return n.value("id", "") == noteId.get<std::string>(); }));
        }
        const std::string message = deleted == 1 ? "Deleted 1 note" : "Deleted " + std::to_string(deleted) + " notes";
        return BackendArea::json(Json{{"status", "success"}, {"message", message}, {"data", {{"deleted", deleted}}}});
    });

    area.get("/notes/{id}", [](const BackendArea::Call& call) {
        Json* note = call.backend.store<NotesStore>().find(call.param(QStringLiteral("id")).toStdString());
        return note ? BackendArea::ok(*note) : BackendArea::notFound(QStringLiteral("Note"));
    });
    area.put("/notes/{id}", [](const BackendArea::Call& call) {
        NotesStore& store = call.backend.store<NotesStore>();
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        Json* note = store.find(id);
        // The id is checked before the body, so an unknown note gets 404 even when the body is bad
        // as well.
        if (!note) return BackendArea::notFound(QStringLiteral("Note"));
        const Json body = call.body();
        if (!body.is_object()) return BackendArea::error(400, QStringLiteral("A note needs a body"));
        applyNoteBody(*note, body, call.backend.now());
        // The copy is needed because the erase below destroys or shifts the element that note
        // points to; from there on only saved may be used.
        const Json saved = *note;
        // The latest change comes first in the list.
        std::erase_if(store.notes, [&](const Json& n) { return n.value("id", "") == id; });
        store.notes.insert(store.notes.begin(), saved);
        return BackendArea::ok(saved);
    });
    area.del("/notes/{id}", [](const BackendArea::Call& call) {
        NotesStore& store = call.backend.store<NotesStore>();
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        // The lookup serves only to tell a missing note from a deleted one; its pointer is not
        // kept across the erase.
        if (!store.find(id)) return BackendArea::notFound(QStringLiteral("Note"));
        std::erase_if(store.notes, [&](const Json& n) { return n.value("id", "") == id; });
        return BackendArea::json(Json{{"status", "success"}, {"message", "Note deleted"}});
    });
}

} // namespace

// buildNotesArea is local to this file, so the registration has to stay here to reach it.
LOCAL_BACKEND_AREA(notes, 100, buildNotesArea)
