// The conversation records: GET /conversations in pages (page, limit, default 25), narrowed by
// "source" (wire names joined by ",") and "search" (in the title, any case); GET
// /conversations/<id> with a page of its history (newest page first, "page", "limit",
// "includeArtifacts"); POST /conversations/<id>/messages/<message id>/truncate cuts the history
// at that message; GET /conversations/<id>/artifacts lists its files; DELETE
// /conversations/<id> removes one for the rest of the backend's run. A few conversations have
// long histories (over a hundred messages), so paging back can be tried by hand. The fixture's
// ages are minutes before the backend's first use of them (on its clock), so the list looks
// fresh. Each backend keeps its own conversations.

#include "chat/conversation_store.h"
#include "backend_area.h"
#include "side_panel/document_store.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {
using StoreJson = nlohmann::ordered_json;

// One conversation, split so that the list and the history can each copy the record and add their
// own choice of messages to the copy.
struct LocalConversation {
    // Whatever key is set here shows up in both the list and the single conversation's answer, as
    // both start from a copy of it.
    StoreJson record; // everything but the messages
    std::vector<StoreJson> messages;
    // Filled by recorded turns and by localConversationBindArtifact, oldest first.
    std::vector<StoreJson> artifacts; // the files its turns made
};

// One backend's conversations: the fixture's, then those its turns and setup sessions make.
struct ChatConversationsStore {
    // Keyed by conversation id. An entry stays here after its deletion, so look ids up with find()
    // and not directly.
    QHash<QString, LocalConversation> conversations;
    // The ids in list order, because a hash has none: the fixture's in file order, with later
    // conversations put in front.
    QStringList order;
    QSet<QString> deleted; // gone for the rest of the backend's run

    explicit ChatConversationsStore(LocalBackend& backend);

    // Gives null for an unknown and for a deleted id alike. The pointer leads into the hash, so
    // use it before anything is inserted there, as an insert may move the entries.
    LocalConversation* find(const QString& id)
    {
        if (deleted.contains(id)) return nullptr;
        const auto it = conversations.find(id);
        return it == conversations.end() ? nullptr : &*it;
    }
};

// The routes and the localConversation functions both get the store here, so a turn recorded by
// the chat shows in the next list or history request.
ChatConversationsStore& conversationsOf(LocalBackend& backend) { return backend.store<ChatConversationsStore>(); }

// UTC with milliseconds. The milliseconds matter: a recorded answer is stamped just one after its
// question, and whole seconds would make the two equal.
std::string storeTime(const QDateTime& at) { return at.toUTC().toString(Qt::ISODateWithMs).toStdString(); }

// Builds the message shape shared by the fixture's histories and the recorded turns. The number n
// only goes into the id, as in "conv-001-m3"; callers that record a turn replace that id. The
// user's messages are "OUTBOUND", which truncateConversation relies on.
StoreJson storeMessage(const std::string& conversationId, int n, bool fromUser, const std::string& content, const QDateTime& at)
{
    StoreJson m;
    m["id"] = conversationId + "-m" + std::to_string(n);
    m["conversationId"] = conversationId;
    m["content"] = content;
    m["type"] = "TEXT";
    m["direction"] = fromUser ? "OUTBOUND" : "INBOUND";
    m["status"] = "ACTIVE";
    m["metadata"] = {{"role", fromUser ? "user" : "assistant"}};
    m["createdAt"] = storeTime(at);
    m["updatedAt"] = storeTime(at);
    return m;
}

// A long history: turns two minutes apart that end in the fixture's last message.
std::vector<StoreJson> historyOfFixture(const nlohmann::json& row, const QDateTime& updated)
{
    // Both lists need at least five entries, since the index below is taken modulo 5.
    static const char* questions[] = {"What changed since yesterday?", "Which of these stories matter most?",
                                      "Can you draft a short reply?", "Who else is talking about it?",
                                      "Summarise the numbers for me."};
    static const char* answers[] = {"Three things changed: the council vote moved, two outlets picked up the story, and the poll closed.",
                                    "The transit piece matters most; it is shared widely and quotes you directly.",
                                    "Here is a short reply that keeps to the facts and thanks the reporter.",
                                    "Two local councillors and a regional paper mention it, all in a neutral tone.",
                                    "Engagement is up 12 % on last week, with most of it from the newsletter."};
    const std::string id = row.value("id", "");
    std::vector<StoreJson> out;
    // A conversation listed without a last message has no history yet.
    if (!(row.contains("lastMessage") && row["lastMessage"].is_string()) && !row.contains("historyLength")) return out;
    // A history has at least one question and one answer: a missing historyLength, or one of 1,
    // gives 2.
    const int length = std::max(2, row.value("historyLength", 2));
    // Counts from 1, so odd numbers are the user's and an even length ends with the assistant.
    for (int n = 1; n <= length; ++n) {
        const bool fromUser = n % 2 == 1;
        // Counts back from the end. With a length of 4 the first message is 360 seconds before the
        // update and the fourth falls exactly on it.
        const QDateTime at = updated.addSecs(-120LL * (length - n));
        std::string content;
        const bool hasLast = row.contains("lastMessage") && row["lastMessage"].is_string();
        // The fixture's last message closes the history, so the list's preview matches it. A
        // two-message history opens with a question about the title. Other messages get a numbered
        // stock text, which makes it visible where a page begins: number 7 is "(7) Who else is
        // talking about it?", as 7 / 2 is 3.
        if (n == length && hasLast) content = row["lastMessage"].get<std::string>();
        else if (fromUser && length == 2) content = "Tell me about: " + row.value("title", std::string());
        else content = "(" + std::to_string(n) + ") " + (fromUser ? questions[(n / 2) % 5] : answers[(n / 2) % 5]);
        out.push_back(storeMessage(id, n, fromUser, content, at));
    }
    return out;
}

ChatConversationsStore::ChatConversationsStore(LocalBackend& backend)
{
    // A process without the fixtures (a test that serves only the chat turn) has no stored
    // conversations; a turn must not fail for that.
    const nlohmann::json fixture = nlohmann::json::parse(
        LocalBackend::fixture(QStringLiteral("conversations.json")).toStdString(), nullptr, false);
    // Parsing runs with exceptions off, so unreadable text gives a discarded value, which is not
    // an object either and leaves the store empty.
    if (!fixture.is_object()) return;
    // Read once for all rows, so their ages keep the distances the fixture gives them.
    const QDateTime now = backend.now();
    for (const nlohmann::json& row : fixture.value("conversations", nlohmann::json::array())) {
        // An age of 90 minutes becomes 5400 seconds before now; a row without one counts as
        // updated now.
        const QDateTime updated = now.addSecs(-60LL * row.value("minutesAgo", 0));
        LocalConversation c;
        c.record["id"] = row.value("id", "");
        c.record["userId"] = "u-local";
        c.record["title"] = row.value("title", "");
        c.record["source"] = row.value("source", "USER_INITIATED");
        c.record["status"] = "ACTIVE";
        c.messages = historyOfFixture(row, updated);
        // A conversation begins with its first message. Without a history its update time stands
        // in, so the field is there in both cases.
        c.record["createdAt"] = c.messages.empty() ? StoreJson(storeTime(updated)) : c.messages.front()["createdAt"];
        c.record["updatedAt"] = storeTime(updated);
        // Read from the row again as a QString, the type the hash and the order list use.
        const QString id = QString::fromStdString(row.value("id", ""));
        conversations.insert(id, std::move(c));
        order.append(id);
    }
}

// The files of the first conversation, so the files button has something to show.
StoreJson artifactsOf(const QString& id, const LocalConversation& c)
{
    StoreJson list = StoreJson::array();
    // The files made during the run come before the fixed ones, and they are listed for any
    // conversation.
    for (const StoreJson& made : c.artifacts) list.push_back(made);
    if (id != QLatin1String("conv-001")) return list;
    // The fixed files count as bound when the conversation began, as they have no time of their
    // own.
    const std::string at = c.record.value("createdAt", std::string());
    list.push_back({{"artifactId", "art-board-brief"}, {"kind", "markdown"}, {"fileName", "Board briefing.md"},
                    {"role", "CREATED"}, {"summary", "The week's coverage for the board"},
                    {"downloadUrl", "https://www.example.com/files/board-briefing.md"}, {"boundAt", at}});
    list.push_back({{"artifactId", "art-coverage"}, {"kind", "csv"}, {"fileName", "Coverage by outlet.csv"},
                    {"role", "CREATED"}, {"downloadUrl", "https://www.example.com/files/coverage.csv"}, {"boundAt", at}});
    list.push_back({{"artifactId", "art-budget"}, {"kind", "pdf"}, {"fileName", "Budget summary.pdf"}, {"role", "REFERENCED"},
                    {"downloadUrl", "https://www.example.com/files/budget-summary.pdf"}, {"boundAt", at}});
    return list;
}

// Wraps the data in the success envelope that the routes here share. Strings in it must be valid
// UTF-8, because dump() throws on anything else.
loopback::Reply storeOk(const StoreJson& data)
{
    return loopback::Reply::json(200, QByteArray::fromStdString(StoreJson{{"status", "success"}, {"data", data}}.dump()));
}

loopback::Reply conversationPage(ChatConversationsStore& store, const loopback::Request& request)
{
    // Empty parts are dropped, so "A,,B" asks for two sources and an empty value for none, which
    // turns the filter off.
    const QStringList sources = request.queryValue(QStringLiteral("source")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    // toInt() gives 0 for text that is not a number, and max() lifts that and negative pages to
    // page 1.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    const int askedLimit = request.queryValue(QStringLiteral("limit")).toInt();
    // A limit of 500 is cut to 100, while 0, a negative or an unreadable one falls back to 25.
    const int limit = askedLimit > 0 ? std::min(askedLimit, 100) : 25;

    std::vector<StoreJson> matching;
    // Walks the order list, which still holds deleted ids; find() returns null for those and they
    // are passed over. as_const keeps the loop from detaching the list.
    for (const QString& id : std::as_const(store.order)) {
        const LocalConversation* c = store.find(id);
        if (!c) continue;
        const QString title = QString::fromStdString(c->record.value("title", ""));
        if (!sources.isEmpty() && !sources.contains(QString::fromStdString(c->record.value("source", "")))) continue;
        if (!search.isEmpty() && !title.contains(search, Qt::CaseInsensitive)) continue;
        // Works on a copy, so the "messages" key never gets into the stored record. The list
        // carries just the latest message as a preview, or an empty array when there is none.
        StoreJson item = c->record;
        item["messages"] = StoreJson::array();
        if (!c->messages.empty()) item["messages"].push_back(c->messages.back());
        matching.push_back(std::move(item));
    }
    // Counted after the filters, so the page numbers describe the narrowed list and not the whole
    // store.
    const int total = static_cast<int>(matching.size());
    // Rounds up: 51 matches at 25 a page give (51 + 24) / 25 = 3 pages, and no matches give 0.
    const int totalPages = (total + limit - 1) / limit;
    StoreJson items = StoreJson::array();
    // Page 3 of those 51 runs from index 50 to 50 and holds one item. A page past the end starts
    // beyond the total and comes back empty.
    for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i) items.push_back(matching[static_cast<std::size_t>(i)]);
    StoreJson data;
    data["items"] = items;
    data["pagination"] = {{"page", page},          {"limit", limit},           {"total", total},
                          {"totalPages", totalPages}, {"hasNext", page < totalPages}, {"hasPrevious", page > 1}};
    return storeOk(data);
}

loopback::Reply oneConversation(const QString& id, const LocalConversation& c, const loopback::Request& request)
{
    const int total = static_cast<int>(c.messages.size());
    // Without a "limit" in the query the whole history is one page.
    const bool paged = request.query.hasQueryItem(QStringLiteral("limit"));
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    // An asked limit is held between 1 and 200, so 0 or an unreadable one means 1 here, not a
    // default as in the list. Without one the limit is the total, and at least 1 for an empty
    // history.
    const int limit = paged ? std::clamp(request.queryValue(QStringLiteral("limit")).toInt(), 1, 200) : std::max(total, 1);
    // Page 1 is the newest; each page is oldest first.
    const int newestIndex = total - 1 - (page - 1) * limit;
    // With 120 messages and a limit of 50, page 1 covers indexes 70 to 119 and page 3 covers 0 to
    // 19. For page 4 the newest index is -31, below the oldest at 0, so the loop adds nothing.
    const int oldestIndex = std::max(0, newestIndex - limit + 1);
    StoreJson data = c.record;
    data["messages"] = StoreJson::array();
    for (int i = oldestIndex; i <= newestIndex; ++i) data["messages"].push_back(c.messages[static_cast<std::size_t>(i)]);
    // The size of the full history, from which a reader can tell whether older pages remain.
    data["totalMessages"] = total;
    data["page"] = page;
    data["limit"] = limit;
    // Only the exact value "1" asks for the files. Their links are given as stored; the artifacts
    // route is the one that renews them.
    if (request.queryValue(QStringLiteral("includeArtifacts")) == QLatin1String("1")) data["openArtifacts"] = artifactsOf(id, c);
    return storeOk(data);
}

// Removes the given message and everything after it, so an edited question can be sent anew in its
// place. With six messages, cutting at the third removes four and keeps two.
loopback::Reply truncateConversation(LocalConversation& c, const QString& messageId)
{
    const auto it = std::find_if(c.messages.begin(), c.messages.end(),
                                 [&messageId](const StoreJson& m) { return m.value("id", "") == messageId.toStdString(); });
    if (it == c.messages.end()) return loopback::Reply::json(404, R"({"error":"This message is no longer in the conversation."})");
    // A cut has to start at a question; starting at an answer would leave its question behind
    // without one.
    if (it->value("direction", "") != "OUTBOUND") return loopback::Reply::json(400, R"({"error":"Only your own messages can be edited."})");
    // The count and the time are taken before the erase, which invalidates the iterator.
    const int removed = static_cast<int>(c.messages.end() - it);
    const std::string boundary = it->value("createdAt", "");
    c.messages.erase(it, c.messages.end());
    return storeOk({{"truncatedCount", removed}, {"boundaryCreatedAt", boundary}});
}

loopback::Reply conversationNotFound() { return loopback::Reply::json(404, R"({"error":"Conversation not found"})"); }

} // namespace

// The handlers capture no store but look it up from the call's backend, so each backend answers
// from its own conversations.
void addConversationRoutes(BackendArea& area)
{
    area.forService(QStringLiteral("api"));
    area.get(QStringLiteral("/conversations"), [](const BackendArea::Call& call) {
        return conversationPage(conversationsOf(call.backend), call.request);
    });
    area.get(QStringLiteral("/conversations/{id}"), [](const BackendArea::Call& call) {
        const QString id = call.param(QStringLiteral("id"));
        const LocalConversation* c = conversationsOf(call.backend).find(id);
        return c ? oneConversation(id, *c, call.request) : conversationNotFound();
    });
    area.del(QStringLiteral("/conversations/{id}"), [](const BackendArea::Call& call) {
        ChatConversationsStore& store = conversationsOf(call.backend);
        const QString id = call.param(QStringLiteral("id"));
        // Deleting the same conversation twice gives a 404 the second time, since find() already
        // hides it.
        if (!store.find(id)) return conversationNotFound();
        // Only marks the id. The entry stays in the hash and the order list, and
        // localConversationCreate checks this set so that a later turn does not bring the
        // conversation back.
        store.deleted.insert(id);
        return loopback::Reply::json(200, R"({"status":"success","data":null})");
    });
    area.get(QStringLiteral("/conversations/{id}/artifacts"), [](const BackendArea::Call& call) {
        const QString id = call.param(QStringLiteral("id"));
        const LocalConversation* c = conversationsOf(call.backend).find(id);
        if (!c) return conversationNotFound();
        // The library's documents get freshly signed links here, as the real listing gives.
        StoreJson listed = artifactsOf(id, *c);
        // Takes the port from the Host header, the part after the first colon: "localhost:8080"
        // gives 8080. A header without a port gives 0.
        const int port = call.request.header(QStringLiteral("Host")).section(QLatin1Char(':'), 1, 1).toInt();
        for (StoreJson& a : listed) {
            const std::string artifactId = a.value("artifactId", std::string());
            // Files the document store does not know keep the link they were recorded with.
            if (!local_documents::contains(call.backend, artifactId)) continue;
            // Changes the list built for this answer and not the stored artifacts, so each request
            // gets its own link.
            a["downloadUrl"] = local_documents::storageLink(call.backend, artifactId, port, true);
            a["fingerprint"] = local_documents::contentHash(call.backend, artifactId);
        }
        return storeOk({{"artifacts", listed}});
    });
    area.post(QStringLiteral("/conversations/{id}/messages/{messageId}/truncate"), [](const BackendArea::Call& call) {
        LocalConversation* c = conversationsOf(call.backend).find(call.param(QStringLiteral("id")));
        return c ? truncateConversation(*c, call.param(QStringLiteral("messageId"))) : conversationNotFound();
    });
    // The client binds and unbinds the files it opens, which this backend does not keep: a known
    // conversation answers as an unknown route does, an unknown one as missing.
    const auto noBindings = [](const BackendArea::Call& call) {
        if (!conversationsOf(call.backend).find(call.param(QStringLiteral("id")))) return conversationNotFound();
        return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
    };
    area.post(QStringLiteral("/conversations/{id}/artifacts"), noBindings);
    area.del(QStringLiteral("/conversations/{id}/artifacts/{artifactId}"), noBindings);
}

namespace {
} // namespace

// Adds the conversation without messages. It has to run before localConversationRecordTurn or
// localConversationRecordInterrupt, which ignore an id they cannot find.
void localConversationCreate(LocalBackend& backend, const std::string& conversationId, const std::string& userText)
{
    ChatConversationsStore& store = conversationsOf(backend);
    const QString id = QString::fromStdString(conversationId);
    // The deleted set is asked separately, because find() reports a deleted id just like an
    // unknown one.
    if (id.isEmpty() || store.find(id) || store.deleted.contains(id)) return;
    const QDateTime now = backend.now();
    // simplified() also folds line breaks and runs of spaces, so a message of several lines makes
    // a one-line title.
    QString title = QString::fromStdString(userText).simplified();
    // A title of 60 characters stays whole. One of 61 keeps its first 59, loses any space at the
    // cut and gets an ellipsis, so the result is never longer than 60.
    if (title.size() > 60) title = title.left(59).trimmed() + QChar(0x2026);
    LocalConversation c;
    c.record["id"] = conversationId;
    c.record["userId"] = "u-local";
    // Text of nothing but white space is empty by now and gets a fixed title.
    c.record["title"] = title.isEmpty() ? std::string("New chat") : title.toStdString();
    c.record["source"] = "USER_INITIATED";
    c.record["status"] = "ACTIVE";
    c.record["createdAt"] = storeTime(now);
    c.record["updatedAt"] = storeTime(now);
    store.conversations.insert(id, std::move(c));
    // The newest conversation heads the list.
    store.order.prepend(id);
}

// Differs from localConversationCreate in its source, which the list can filter on, and in taking
// the title as given, without shortening it.
void localConversationCreateSetupSession(LocalBackend& backend, const std::string& conversationId, const std::string& title,
                                         const std::string& metadataJson, const std::string& draftEntityId)
{
    ChatConversationsStore& store = conversationsOf(backend);
    const QString id = QString::fromStdString(conversationId);
    if (id.isEmpty() || store.find(id)) return;
    const QDateTime now = backend.now();
    LocalConversation c;
    c.record["id"] = conversationId;
    c.record["userId"] = "u-local";
    c.record["title"] = title;
    c.record["source"] = "SETUP_SESSION";
    c.record["status"] = "ACTIVE";
    // Kept as parsed JSON, so the answers carry it as a nested value and not as quoted text.
    c.record["metadata"] = StoreJson::parse(metadataJson, nullptr, false);
    // These two keys tie the session to the strategy it drafts, and reach the client with the rest
    // of the record.
    c.record["draftEntityType"] = "strategy";
    c.record["draftEntityId"] = draftEntityId;
    c.record["createdAt"] = storeTime(now);
    c.record["updatedAt"] = storeTime(now);
    store.conversations.insert(id, std::move(c));
    store.order.prepend(id);
}

void localConversationRecordTurn(LocalBackend& backend, const std::string& conversationId, const std::string& userText,
                                 const std::string& answerText, const LocalTurnExtras& extras)
{
    LocalConversation* c = conversationsOf(backend).find(QString::fromStdString(conversationId));
    if (!c) return;
    const QDateTime now = backend.now();
    const int next = static_cast<int>(c->messages.size()) + 1;
    // Ids stay unique after a cut: they count on from the time.
    const std::string stamp = std::to_string(now.toMSecsSinceEpoch());
    StoreJson user = storeMessage(conversationId, next, true, userText, now);
    // The question and the answer share one time stamp, so the letter before it, "u" or "a", is
    // what tells their ids apart.
    user["id"] = conversationId + "-u" + stamp;
    // One millisecond after the question, so sorting by time keeps the two in order.
    StoreJson answer = storeMessage(conversationId, next + 1, false, answerText, now.addMSecs(1));
    answer["id"] = conversationId + "-a" + stamp;
    // The key is left out altogether when the turn made no files.
    if (!extras.artifacts.empty()) {
        StoreJson made = StoreJson::array();
        for (const LocalTurnArtifact& a : extras.artifacts) {
            const StoreJson artifact{{"artifactId", a.artifactId}, {"kind", a.kind},         {"fileName", a.fileName},
                                     {"role", "CREATED"},         {"downloadUrl", a.downloadUrl}, {"fingerprint", a.fingerprint},
                                     {"boundAt", storeTime(now)}};
            made.push_back(artifact);
            // Kept twice: in the message, so the history shows which answer made the file, and in
            // the conversation, for its file list.
            c->artifacts.push_back(artifact);
        }
        // Adds to the metadata storeMessage has set, so the role stays beside it.
        answer["metadata"]["artifacts"] = made;
    }
    if (!extras.suggestedPrompts.empty()) answer["metadata"]["suggestedPrompts"] = extras.suggestedPrompts;
    // The question goes in first. The answer then ends the history and becomes the preview in the
    // list.
    c->messages.push_back(std::move(user));
    c->messages.push_back(std::move(answer));
    c->record["updatedAt"] = storeTime(now);
}

namespace {
// Finds the message that holds an interrupt, for reading its kind or settling it. The pointer
// leads into the message vector, so it must not be kept across an append or a cut.
StoreJson* recordedInterrupt(LocalBackend& backend, const std::string& conversationId, const std::string& interruptId)
{
    LocalConversation* c = conversationsOf(backend).find(QString::fromStdString(conversationId));
    // An empty id is refused at once: an interrupt recorded without an id reads as "" below and
    // would match it.
    if (!c || interruptId.empty()) return nullptr;
    for (StoreJson& m : c->messages) {
        const StoreJson& meta = m["metadata"];
        if (meta.is_object() && meta.value("type", "") == "interrupt" && meta.value("interruptId", "") == interruptId) return &m;
    }
    return nullptr;
}
} // namespace

void localConversationRecordInterrupt(LocalBackend& backend, const std::string& conversationId, const std::string& userText,
                                      const std::string& text, const std::string& metadataJson)
{
    LocalConversation* c = conversationsOf(backend).find(QString::fromStdString(conversationId));
    if (!c) return;
    const QDateTime now = backend.now();
    const int next = static_cast<int>(c->messages.size()) + 1;
    const std::string stamp = std::to_string(now.toMSecsSinceEpoch());
    StoreJson user = storeMessage(conversationId, next, true, userText, now);
    user["id"] = conversationId + "-u" + stamp;
    StoreJson card = storeMessage(conversationId, next + 1, false, text, now.addMSecs(1));
    // An "i" marks an interrupt's id where an ordinary answer has "a".
    card["id"] = conversationId + "-i" + stamp;
    StoreJson meta = StoreJson::parse(metadataJson, nullptr, false);
    // Text that does not parse, or parses to something else such as an array, is replaced by an
    // empty object, because the string keys below can only be set on an object.
    if (!meta.is_object()) meta = StoreJson::object();
    // Set after parsing, so these three win over the same keys in the given text.
    // recordedInterrupt looks for the type, and the pending status is what allows the interrupt to
    // be settled. The interruptId and payloadKind have to come with the given metadata.
    meta["role"] = "assistant";
    meta["type"] = "interrupt";
    meta["interruptStatus"] = "PENDING";
    // Replaces the metadata from storeMessage as a whole, which is why the role is set again
    // above.
    card["metadata"] = std::move(meta);
    c->messages.push_back(std::move(user));
    c->messages.push_back(std::move(card));
    c->record["updatedAt"] = storeTime(now);
}

std::string localConversationInterruptKind(LocalBackend& backend, const std::string& conversationId, const std::string& interruptId)
{
    const StoreJson* m = recordedInterrupt(backend, conversationId, interruptId);
    // An interrupt recorded without a payloadKind also gives "", so an empty result does not prove
    // that it is unknown.
    return m ? (*m)["metadata"].value("payloadKind", std::string()) : std::string();
}

void localConversationResolveInterrupt(LocalBackend& backend, const std::string& conversationId, const std::string& interruptId,
                                       bool approved, const std::vector<std::string>& entityIds,
                                       const std::vector<std::string>& entityNames)
{
    StoreJson* m = recordedInterrupt(backend, conversationId, interruptId);
    // Only a pending interrupt can be settled: the first answer stands, and a repeated or contrary
    // one changes nothing.
    if (!m || (*m)["metadata"].value("interruptStatus", "") != "PENDING") return;
    StoreJson& meta = (*m)["metadata"];
    meta["interruptStatus"] = approved ? "APPROVED" : "REJECTED";
    meta["resolutionKind"] = approved ? "approved" : "declined";
    meta["resolvedBy"] = "you";
    meta["resolvedAt"] = storeTime(backend.now());
    // The lists are written only when they hold something, so a declined proposal given none has
    // neither key.
    if (!entityIds.empty()) meta["resolvedEntityIds"] = entityIds;
    if (!entityNames.empty()) meta["resolvedEntityNames"] = entityNames;
}

void localConversationBindArtifact(LocalBackend& backend, const std::string& conversationId, const LocalTurnArtifact& a)
{
    LocalConversation* c = conversationsOf(backend).find(QString::fromStdString(conversationId));
    if (!c) return;
    const QDateTime now = backend.now();
    // The role "DERIVED" sets this file apart from those a turn made, which are "CREATED". It goes
    // only into the conversation's file list, and no message's metadata mentions it.
    c->artifacts.push_back({{"artifactId", a.artifactId}, {"kind", a.kind},         {"fileName", a.fileName},
                            {"role", "DERIVED"},         {"downloadUrl", a.downloadUrl}, {"fingerprint", a.fingerprint},
                            {"boundAt", storeTime(now)}});
    c->record["updatedAt"] = storeTime(now);
}

