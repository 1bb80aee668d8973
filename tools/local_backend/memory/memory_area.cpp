// What the assistant remembers about the leader: "/notes/memory" with its four sections (the
// rules are the notes' playbook notes, "Brand voice" among them with a history; two topic briefs,
// two daily briefs; two captures held as pending actions, which leave the section once decided),
// "search" over titles and contents; and "/memory/recall", a rule's versions: the current one
// since a date and two earlier ones. Editing and forgetting a rule are the notes' own PUT and
// DELETE "/notes/<id>"; keeping or discarding a capture is the pending actions' approve and
// reject.

#include "backend_area.h"
#include "notes/notes_store.h"
#include "pending_actions/pending_actions_store.h"

#include <QDateTime>

namespace {
using MemJson = nlohmann::ordered_json;

constexpr const char* kMemoryHistoryRule = "local-note-voice";

std::string memoryIso(const QDateTime& now, qint64 daysAgo)
{
    return now.addDays(-daysAgo).toUTC().toString(Qt::ISODate).toStdString();
}

bool memoryMatches(const MemJson& item, const QString& search)
{
    if (search.isEmpty()) return true;
    return QString::fromStdString(item.value("title", "")).contains(search, Qt::CaseInsensitive)
           || QString::fromStdString(item.value("content", "")).contains(search, Qt::CaseInsensitive);
}

bool isPlaybookNote(const MemJson& note)
{
    for (const MemJson& tag : note.value("tags", MemJson::array()))
        if (tag.is_string() && tag.get<std::string>().rfind("playbook:", 0) == 0) return true;
    return false;
}

struct MemoryCapture {
    const char* id;
    const char* title;
    const char* content;
};
const MemoryCapture kMemoryCaptures[] = {
    {"pa-memory-capture-1", "Prefers morning calls", "You said you'd rather take calls before 11am on weekdays."},
    {"pa-memory-capture-2", "Dana handles press", "Dana is the contact for every press request from now on."},
};

// The captures wait as pending actions of the api service's store, added on first use.
void seedMemoryCaptures(LocalBackend& backend, const std::string& origin, const QDateTime& now)
{
    for (const MemoryCapture& c : kMemoryCaptures) {
        local_pending::add(backend, origin, MemJson{{"id", c.id},
                                           {"actionType", "MEMORY_CAPTURE"},
                                           {"status", "PENDING"},
                                           {"title", c.title},
                                           {"description", c.content},
                                           {"payload", {{"captures", MemJson::array({{{"content", c.content}}})}}},
                                           {"createdAt", memoryIso(now, 0)}});
    }
}

MemJson memoryInventory(const BackendArea::Call& call)
{
    const QDateTime now = call.backend.now();
    const QString search = call.query(QStringLiteral("search")).trimmed();
    // The pending actions' store is the one of the address the client speaks to.
    const std::string origin = "http://" + call.request.header(QStringLiteral("Host")).toStdString();
    seedMemoryCaptures(call.backend, origin, now);

    MemJson rules = MemJson::array();
    for (const MemJson& note : call.backend.store<NotesStore>().notes) {
        if (!isPlaybookNote(note)) continue;
        const bool history = note.value("id", "") == kMemoryHistoryRule;
        MemJson item{{"id", note.value("id", "")},
                     {"title", note.value("title", "")},
                     {"content", note.value("content", "")},
                     {"updatedAt", note.value("updatedAt", "")},
                     {"hasHistory", history}};
        if (history) item["validFrom"] = memoryIso(now, 12);
        if (memoryMatches(item, search)) rules.push_back(item);
    }
    const auto briefs = [&](std::initializer_list<std::pair<const char*, const char*>> texts, const char* prefix) {
        MemJson items = MemJson::array();
        int n = 0;
        for (const auto& [title, content] : texts) {
            MemJson item{{"id", std::string(prefix) + std::to_string(++n)}, {"title", title}, {"content", content}, {"updatedAt", memoryIso(now, 0)}};
            if (memoryMatches(item, search)) items.push_back(item);
        }
        return items;
    };
    MemJson topics = briefs({{"Housing", "Rents rose again in the north ward;\nthe council meets on Thursday."},
                             {"Transport", "The bus route consultation closes at the end of the month."}},
                            "memory-topic-");
    MemJson daily = briefs({{"Yesterday", "Three mentions of the rally, all positive.\tTwo new volunteers signed up."},
                            {"The day before", "Quiet. One question about opening hours."}},
                           "memory-daily-");
    MemJson captures = MemJson::array();
    for (const MemoryCapture& c : kMemoryCaptures) {
        const MemJson* record = local_pending::find(call.backend, origin, c.id);
        if (!record || record->value("status", "") != "PENDING") continue;
        MemJson item{{"id", c.id}, {"title", c.title}, {"content", c.content}, {"updatedAt", memoryIso(now, 0)}, {"hasHistory", true}};
        if (memoryMatches(item, search)) captures.push_back(item);
    }
    return MemJson{{"playbook", {{"items", rules}, {"total", rules.size()}}},
                   {"dailyBriefs", {{"items", daily}}},
                   {"topicBriefs", {{"items", topics}}},
                   {"pendingReview", {{"items", captures}}}};
}

MemJson memoryChain(const BackendArea::Call& call)
{
    const QDateTime now = call.backend.now();
    const std::string id = call.body().value("historyFor", "");
    const NotesStore& notes = call.backend.store<NotesStore>();
    MemJson chain = MemJson::array();
    for (const MemJson& note : notes.notes) {
        if (note.value("id", "") != id) continue;
        chain.push_back({{"title", note.value("title", "")}, {"content", note.value("content", "")}, {"validFrom", memoryIso(now, 12)}, {"current", true}});
        if (id == kMemoryHistoryRule) {
            chain.push_back({{"title", "Brand voice"},
                             {"content", "Warm, plain words."},
                             {"validFrom", memoryIso(now, 40)},
                             {"validUntil", memoryIso(now, 12)},
                             {"current", false}});
            chain.push_back({{"title", "Voice"}, {"content", "Friendly."}, {"validUntil", memoryIso(now, 40)}, {"current", false}});
        }
    }
    return MemJson{{"chain", chain}};
}

void buildMemoryArea(BackendArea& area)
{
    area.get("/notes/memory", [](const BackendArea::Call& call) { return BackendArea::ok(memoryInventory(call)); });
    area.post("/memory/recall", [](const BackendArea::Call& call) { return BackendArea::ok(memoryChain(call)); });
}
} // namespace

// Before the notes' own area, whose "/notes/{id}" would take "/notes/memory".
LOCAL_BACKEND_AREA(memory, 95, buildMemoryArea)
