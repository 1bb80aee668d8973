/*
 * Carries note and playbook calls to the server and turns the replies into records, outcomes or
 * plain success flags. Most note calls run in layers: a checked call tests and trims its input, a
 * request call builds the body and judges the reply, and send hands the request to the engine. A
 * create, update, content save, delete or bulk action that succeeded then raises the notes
 * revision on the bus. Failures take two ways: lists, bulk actions and imports log and throw,
 * while calls for a single note or library playbook log and answer with an empty, false or failed
 * result.
 */
#include "features/notes/note_client.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "services/library_reply.h"
#include "services/record_fetch.h"
#include "state/entity_refresh_bus.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <stdexcept>

namespace {

void noteClientLine(const QString& line) { qCDebug(lcNet).noquote() << QStringLiteral("[NoteClient] ") + line; }

void logNoteClientFailure(const QString& what, const std::exception& error)
{
    noteClientLine(what + record_fetch::describe(error));
}

// True means the caller must stop. A blank id has to be caught before notePath, since the path
// would no longer name one note.
bool blankNoteId(const QString& id)
{
    if (!id.trimmed().isEmpty()) return false;
    noteClientLine(QStringLiteral("Invalid note ID provided"));
    return true;
}

// The title and content check of a create or an update; false (after its line) when one is blank.
bool noteTextsValid(const QString& title, const QString& content)
{
    // Only emptiness is tested, so callers trim beforehand; a title of three spaces passed as it
    // is would be accepted.
    if (title.isEmpty()) {
        noteClientLine(QStringLiteral("Note title cannot be empty"));
        return false;
    }
    if (content.isEmpty()) {
        noteClientLine(QStringLiteral("Note content cannot be empty"));
        return false;
    }
    return true;
}

QString notePath(const QString& id) { return record_fetch::path("/notes/", id); }

// All four fields are written each time. A note without tags sends an empty array, not a missing
// key.
Json noteBody(const QString& title, const QString& content, const QStringList& tags, bool isPrivate)
{
    Json list = Json::array();
    for (const QString& tag : tags) list.push_back(json::toStd(tag));
    Json body = Json::object();
    json::put(body, "title", title);
    json::put(body, "content", content);
    body["tags"] = std::move(list);
    body["isPrivate"] = isPrivate;
    return body;
}

// Library requests carry a flag that suppresses the error toast, which getJson and sendJson do not
// set. The caller learns of a failure from an exception or an empty result.
RequestOptions noteLibraryRequest(const QString& method, const QString& path)
{
    RequestOptions request = RequestOptions::make(method, DioClient::url(path, MicroserviceHost::api));
    RequestFlags flags;
    flags.suppressErrorToast = true;
    request.withFlags(flags);
    return request;
}

// The note under "data" of a success reply; none for any other reply. An unreadable note throws.
std::optional<Note> noteOfReply(const Json& body)
{
    // The pointer leads into body, so the note is read out by value before the reply goes away.
    const Json* data = json::findExact(body, "data");
    if (!isSuccessEnvelope(body) || !data || !data->is_object()) return std::nullopt;
    return Note::fromJson(*data);
}

} // namespace

// Keeps the order of first appearance and compares after trimming and lower-casing: " Work",
// "work", "" and "Home" become "work" and "home".
QStringList NoteClient::normalizeTags(const QStringList& tags)
{
    QStringList out;
    for (const QString& tag : tags) {
        const QString word = tag.trimmed().toLower();
        if (!word.isEmpty() && !out.contains(word)) out.append(word);
    }
    return out;
}

void NoteClient::raiseNotesRevision() { m_bus.notifyNotesChanged(); }

// This and the other coroutines here take their parameters by value. The frame then holds its own
// copies across each co_await, where a reference to a caller's temporary could dangle.
QCoro::Task<HttpResponse> NoteClient::send(RequestOptions request)
{
    // The engine is held for the whole request, as the shared client's own fetch does.
    const std::shared_ptr<HttpEngine> engine = m_http.sharedEngine();
    HttpResponse response = co_await engine->fetch(std::move(request));
    co_return response;
}

QCoro::Task<Json> NoteClient::getJson(QString path, QList<QPair<QString, QString>> query)
{
    RequestOptions request = RequestOptions::get(DioClient::url(path, MicroserviceHost::api));
    request.query = std::move(query);
    auto task = send(std::move(request));
    HttpResponse response = co_await std::move(task);
    co_return std::move(response.data);
}

QCoro::Task<Json> NoteClient::sendJson(QString method, QString path, Json body)
{
    RequestOptions request = RequestOptions::make(method, DioClient::url(path, MicroserviceHost::api));
    request.withJson(std::move(body));
    auto task = send(std::move(request));
    HttpResponse response = co_await std::move(task);
    co_return std::move(response.data);
}

// --- the requests ---

QCoro::Task<PaginatedResponse<Note>> NoteClient::requestNotes(PaginationParams params, std::optional<QString> search)
{
    try {
        QList<QPair<QString, QString>> query{{QStringLiteral("page"), QString::number(params.page)},
                                             {QStringLiteral("limit"), QString::number(params.limit)}};
        // An empty search text is treated like none, and the key is left out of the query.
        if (search && !search->isEmpty()) query.append({QStringLiteral("search"), *search});
        auto task = getJson(QStringLiteral("/notes"), std::move(query));
        const Json body = co_await std::move(task);
        if (isSuccessEnvelope(body)) {
            const Json* data = json::findExact(body, "data");
            // A reply that claims success but has no map under "data" is malformed and fails,
            // rather than passing for an empty list.
            if (!data || !data->is_object()) json::exact::fail("data", "a map", data ? *data : Json());
            co_return PaginatedResponse<Note>::fromJson(*data, &Note::fromJson);
        }
        PaginatedResponse<Note> empty;
        // A reply that does not report success gives an empty page that repeats the request: page
        // 2 with limit 20 comes back with no items, zero totals and no neighbours.
        empty.pagination = PaginationMeta{params.page, params.limit, 0, 0, false, false};
        co_return empty;
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to fetch notes: "), error);
        throw;
    }
}

QCoro::Task<NoteClient::NoteRead> NoteClient::requestNote(QString id)
{
    NoteRead read;
    try {
        auto task = getJson(notePath(id));
        const Json body = co_await std::move(task);
        // The outcome separates a missing note from a failed read. Success with "data" absent or
        // null means not found, success with an object means found, and success with anything else
        // there, such as a text, counts as failed.
        const Json* data = body.is_object() ? json::findExact(body, "data") : nullptr;
        if (!isSuccessEnvelope(body)) {
            read.outcome = record_fetch::ReadOutcome::failed;
        } else if (!data || data->is_null()) {
            read.outcome = record_fetch::ReadOutcome::notFound;
        } else {
            read.record = noteOfReply(body);
            read.outcome = read.record ? record_fetch::ReadOutcome::found : record_fetch::ReadOutcome::failed;
        }
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to fetch note ") + id + QStringLiteral(": "), error);
        // A transport error and a note that cannot be read both end here, and the kind of
        // exception decides the outcome.
        read.outcome = record_fetch::outcomeOf(error);
    }
    co_return read;
}

// Shared by create, update and content save. The failure text is the start of the log line, so
// each caller keeps its own wording. A reply without a note and an exception both give an empty
// result.
QCoro::Task<std::optional<Note>> NoteClient::sendNote(QString method, QString path, QString title, QString content,
                                                      QStringList tags, bool isPrivate, QString failure)
{
    try {
        auto task = sendJson(method, path, noteBody(title, content, tags, isPrivate));
        co_return noteOfReply(co_await std::move(task));
    } catch (const std::exception& error) {
        logNoteClientFailure(failure, error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> NoteClient::requestDelete(QString id)
{
    try {
        auto task = send(RequestOptions::del(DioClient::url(notePath(id), MicroserviceHost::api)));
        const HttpResponse response = co_await std::move(task);
        // A 204 reply has no body and therefore no success envelope, so it is accepted before the
        // envelope test. If it does bring text, the envelope decides as for any other status.
        if (response.statusCode == 204 && response.bytes.trimmed().isEmpty()) co_return true;
        co_return isSuccessEnvelope(response.data);
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to delete note ") + id + QStringLiteral(": "), error);
    }
    co_return false;
}

QCoro::Task<Json> NoteClient::requestBulkAction(Json body)
{
    try {
        auto task = sendJson(QStringLiteral("POST"), QStringLiteral("/notes/bulk"), std::move(body));
        Json reply = co_await std::move(task);
        // Caught just below, so a refused action and a failed transport both leave as a
        // runtime_error with the same opening words.
        if (!isSuccessEnvelope(reply)) throw std::runtime_error("Bulk action failed");
        co_return reply;
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to perform bulk action: "), error);
        throw std::runtime_error("Failed to perform bulk action: " + record_fetch::describe(error).toStdString());
    }
}

// --- the checked calls ---

QCoro::Task<PaginatedResponse<Note>> NoteClient::getNotes(PaginationParams params, std::optional<QString> search)
{
    // requestNotes has already logged the failure under its own wording, so one failed fetch
    // leaves two lines before it reaches the caller.
    try {
        auto task = requestNotes(params, std::move(search));
        co_return co_await std::move(task);
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to get notes: "), error);
        throw;
    }
}

QCoro::Task<std::optional<Note>> NoteClient::getNote(QString id)
{
    auto task = readNote(std::move(id));
    NoteRead read = co_await std::move(task);
    // The outcome is dropped here: a missing note and a failed read both come back empty. A caller
    // that must tell them apart uses readNote.
    co_return std::move(read.record);
}

QCoro::Task<NoteClient::NoteRead> NoteClient::readNote(QString id)
{
    // A blank id is answered as not found without a request.
    if (blankNoteId(id)) co_return NoteRead{record_fetch::ReadOutcome::notFound, std::nullopt};
    try {
        auto task = requestNote(id);
        co_return co_await std::move(task);
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to get note ") + id + QStringLiteral(": "), error);
    }
    co_return NoteRead{};
}

QCoro::Task<std::optional<Note>> NoteClient::createNote(QString title, QString content, QStringList tags, bool isPrivate)
{
    try {
        // Trimming comes before the check, so a title or content of spaces only is refused, and
        // the trimmed texts are what is sent.
        title = title.trimmed();
        content = content.trimmed();
        if (!noteTextsValid(title, content)) co_return std::nullopt;
        auto task = sendNote(QStringLiteral("POST"), QStringLiteral("/notes"), title, content, normalizeTags(tags), isPrivate,
                             QStringLiteral("Failed to create note: "));
        std::optional<Note> note = co_await std::move(task);
        // The revision is raised only when the reply brought the note back, so a refused create
        // does not announce a change.
        if (note) raiseNotesRevision();
        co_return note;
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to create note: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Note>> NoteClient::updateNote(QString id, QString title, QString content, QStringList tags,
                                                        bool isPrivate)
{
    if (blankNoteId(id)) co_return std::nullopt;
    try {
        title = title.trimmed();
        content = content.trimmed();
        if (!noteTextsValid(title, content)) co_return std::nullopt;
        // The PUT body holds title, content, tags and flag together, so the caller passes all of
        // them even when just one has changed.
        auto task = sendNote(QStringLiteral("PUT"), notePath(id), title, content, normalizeTags(tags), isPrivate,
                             QStringLiteral("Failed to update note ") + id + QStringLiteral(": "));
        std::optional<Note> note = co_await std::move(task);
        if (note) raiseNotesRevision();
        co_return note;
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to update note ") + id + QStringLiteral(": "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Note>> NoteClient::saveContent(Note note, QString content)
{
    if (blankNoteId(note.id)) co_return std::nullopt;
    try {
        content = content.trimmed();
        // The title is trimmed for the check alone; the request below sends it as the note holds
        // it.
        if (!noteTextsValid(note.title.trimmed(), content)) co_return std::nullopt;
        // Title, tags and flag go back as they stand because the body carries every field. The
        // tags skip normalizeTags on purpose of leaving them as they are: it would turn a tag
        // "Work" into "work" during a mere content save.
        auto task = sendNote(QStringLiteral("PUT"), notePath(note.id), note.title, content, note.tags, note.isPrivate,
                             QStringLiteral("Failed to update note ") + note.id + QStringLiteral(": "));
        std::optional<Note> saved = co_await std::move(task);
        if (saved) raiseNotesRevision();
        co_return saved;
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to update note ") + note.id + QStringLiteral(": "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> NoteClient::deleteNote(QString id)
{
    if (blankNoteId(id)) co_return false;
    try {
        auto task = requestDelete(id);
        const bool deleted = co_await std::move(task);
        // A refused or failed delete gives false and raises no revision.
        if (deleted) raiseNotesRevision();
        co_return deleted;
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to delete note ") + id + QStringLiteral(": "), error);
    }
    co_return false;
}

QCoro::Task<Json> NoteClient::performBulkAction(QStringList noteIds)
{
    try {
        Json ids = Json::array();
        // The ids go out as given, without the blank test of the single-note calls, and an empty
        // list is sent as an empty array.
        for (const QString& id : noteIds) ids.push_back(json::toStd(id));
        Json body = Json::object();
        body["noteIds"] = std::move(ids);
        body["action"] = "delete";
        auto task = requestBulkAction(std::move(body));
        Json reply = co_await std::move(task);
        // Reached only after success, since requestBulkAction throws for a reply that does not
        // report it.
        raiseNotesRevision();
        co_return reply;
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to perform bulk action: "), error);
        throw std::runtime_error("Failed to perform bulk action: " + std::string(error.what()));
    }
}

// --- the playbook library ---

QCoro::Task<QList<PlaybookLibraryEntry>> NoteClient::listPlaybookLibrary()
{
    QList<PlaybookLibraryEntry> out;
    try {
        auto task = send(noteLibraryRequest(QStringLiteral("GET"), QStringLiteral("/notes/library")));
        const HttpResponse response = co_await std::move(task);
        // The items pointer leads into response, which has to stay alive through the loop. A reply
        // without items gives an empty list, not an error, and elements that are not objects are
        // passed over.
        if (const Json* items = library_reply::items(response.data)) {
            for (const Json& item : *items)
                if (item.is_object()) out.append(PlaybookLibraryEntry::fromJson(item));
        }
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to fetch playbook library: "), error);
        throw;
    }
    co_return out;
}

QCoro::Task<std::optional<LibraryPlaybookDetail>> NoteClient::getLibraryPlaybook(QString tag)
{
    try {
        auto task = send(noteLibraryRequest(QStringLiteral("GET"), record_fetch::path("/notes/library/", tag)));
        const HttpResponse response = co_await std::move(task);
        const Json* data = json::findExact(response.data, "data");
        // A reply without success or without an object falls through to the same empty result as
        // an exception.
        if (isSuccessEnvelope(response.data) && data && data->is_object()) co_return LibraryPlaybookDetail::fromJson(*data);
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to fetch library playbook ") + tag + QStringLiteral(": "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<PlaybookImportResult> NoteClient::importPlaybook(QString tag)
{
    try {
        auto task = send(noteLibraryRequest(QStringLiteral("POST"), record_fetch::path("/notes/library/", tag) + QStringLiteral("/import")));
        const HttpResponse response = co_await std::move(task);
        const Json* data = json::findExact(response.data, "data");
        // An import has no empty result to fall back on, so an unusable reply is thrown. The catch
        // below logs it and passes it on with its type unchanged.
        if (!isSuccessEnvelope(response.data) || !data || !data->is_object()) throw std::runtime_error("Failed to import playbook");
        co_return PlaybookImportResult::fromJson(*data);
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to import playbook ") + tag + QStringLiteral(": "), error);
        throw;
    }
}

QCoro::Task<QList<PlaybookNoteEntry>> NoteClient::listPlaybookNotes()
{
    QList<PlaybookNoteEntry> out;
    try {
        // Every page, not only the first: playbooks beyond it would go missing. A page without
        // items or pagination, the last of "totalPages" or the cap ends the walk, so a server
        // that keeps saying "more" cannot keep it going.
        for (int page = 1;; ++page) {
            auto task = getJson(QStringLiteral("/notes"), {{QStringLiteral("page"), QString::number(page)},
                                                           {QStringLiteral("limit"), QString::number(kPlaybookNotesPageSize)}});
            const Json body = co_await std::move(task);
            const Json* items = library_reply::items(body);
            if (!items) break;
            // Ordinary notes are dropped here, so a full page may add nothing to the result. The
            // end tests therefore look at the page's own items and not at what was kept.
            for (const Json& item : *items)
                if (PlaybookNoteEntry::isPlaybookNote(item)) out.append(PlaybookNoteEntry::fromJson(item));
            const Json* pagination = json::exact::optObject(*json::findExact(body, "data"), "pagination");
            if (items->empty() || !pagination || page >= kPlaybookNotesPageCap) break;
            const PaginationMeta meta = PaginationMeta::fromJson(*pagination);
            // A positive page total overrules hasNext: with a total of 3 the walk ends after page
            // 3 even if the server still says there is more. A total of 0 sets no bound, and
            // hasNext decides alone.
            if (!meta.hasNext || (meta.totalPages > 0 && page >= meta.totalPages)) break;
        }
    } catch (const std::exception& error) {
        logNoteClientFailure(QStringLiteral("Failed to list playbook notes: "), error);
        // A failure on a later page discards the entries already gathered, so the caller never
        // takes a partial list for the whole one.
        throw;
    }
    co_return out;
}
