/*
 * Reads and writes notes over the main API, along with the playbook library and the notes that are
 * playbooks. Plain reads go through record_fetch::get, while writes and library calls go through
 * sendNoteRequest, either directly or by way of sendNoteJson, which keeps only the body. Replies
 * are judged by their envelope before a record is read. Each call that catches logs first; after
 * that, the note writes and single reads give an empty or false result or an outcome, whereas the
 * lists, the import and the bulk action throw on.
 */
#include "repositories/note_repository.h"

#include "net/dio_client.h"
#include "services/library_reply.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <stdexcept>

namespace {

// Adds nothing between the text and the error, so each caller ends its text with ": ".
void logNoteRepositoryFailure(const QString& what, const std::exception& error)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[NoteRepository] ") + what + record_fetch::describe(error);
}

QString notePath(const QString& id) { return record_fetch::path("/notes/", id); }

// Shared by create and update, so an update sends all four fields too: no tags goes out as "tags":
// [], and an empty title or content is still put in.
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

// Used for the library calls alone; with the toast suppressed, a failure shows only through what
// the call returns or throws.
RequestOptions noteLibraryRequest(const QString& method, const QString& path)
{
    RequestOptions request = RequestOptions::make(method, DioClient::url(path, MicroserviceHost::api));
    RequestFlags flags;
    flags.suppressErrorToast = true;
    request.withFlags(flags);
    return request;
}

// The "items" of a success reply whose "data" is a map; nullptr for any other reply. An "items"
// that is no list throws json::TypeError.
QCoro::Task<HttpResponse> sendNoteRequest(RequestOptions request)
{
    // The whole response is returned, not just its data, because deleteNote also needs the status
    // code and the raw bytes.
    HttpResponse response = co_await DioClient::fetch(std::move(request));
    co_return response;
}

// The arguments are held by value in the coroutine's frame, since the callers pass temporaries
// such as the result of notePath.
QCoro::Task<Json> sendNoteJson(QString method, QString path, Json body)
{
    RequestOptions request = RequestOptions::make(method, DioClient::url(path, MicroserviceHost::api));
    request.withJson(std::move(body));
    auto task = sendNoteRequest(std::move(request));
    HttpResponse response = co_await std::move(task);
    co_return std::move(response.data);
}

// The note under "data" of a success reply; none for any other reply. An unreadable note throws.
std::optional<Note> noteOfReply(const Json& body)
{
    const Json* data = json::findExact(body, "data");
    // Gives none when the record's place is wrong, but lets a failure to read the map itself
    // throw; readNote and the writes each catch that in their own way.
    if (!isSuccessEnvelope(body) || !data || !data->is_object()) return std::nullopt;
    return Note::fromJson(*data);
}

} // namespace

QCoro::Task<PaginatedResponse<Note>> NoteRepository::getNotes(PaginationParams params, std::optional<QString> search)
{
    try {
        QList<QPair<QString, QString>> query{{QStringLiteral("page"), QString::number(params.page)},
                                             {QStringLiteral("limit"), QString::number(params.limit)}};
        // Unlike a missing page number, an empty search has a meaning of its own here: it is the
        // same as no search, and the key is left out.
        if (search && !search->isEmpty()) query.append({QStringLiteral("search"), *search});
        auto task = record_fetch::get(QStringLiteral("/notes"), std::move(query));
        const Json body = co_await std::move(task);
        if (isSuccessEnvelope(body)) {
            const Json* data = json::findExact(body, "data");
            // A success reply must bring a map: a missing "data" fails the call and is logged
            // below, so it cannot pass for a user without notes.
            if (!data || !data->is_object()) json::exact::fail("data", "a map", data ? *data : Json());
            co_return PaginatedResponse<Note>::fromJson(*data, &Note::fromJson);
        }
        PaginatedResponse<Note> empty;
        // Echoes the page and limit asked for, with total and totalPages at 0 and no neighbouring
        // pages, so a paging caller stops here.
        empty.pagination = PaginationMeta{params.page, params.limit, 0, 0, false, false};
        co_return empty;
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to fetch notes: "), error);
        throw;
    }
}

QCoro::Task<std::optional<Note>> NoteRepository::getNote(QString id)
{
    // Drops the outcome: a note that is not there and a read that failed both come back as none.
    // Callers that must tell them apart use readNote.
    auto task = readNote(std::move(id));
    NoteRead read = co_await std::move(task);
    co_return std::move(read.record);
}

QCoro::Task<NoteRepository::NoteRead> NoteRepository::readNote(QString id)
{
    NoteRead read;
    try {
        auto task = record_fetch::get(notePath(id));
        const Json body = co_await std::move(task);
        const Json* data = body.is_object() ? json::findExact(body, "data") : nullptr;
        // The order of the tests gives the outcome. No success envelope is failed, whatever "data"
        // holds; success with "data" missing or null is notFound; success with, say, a list under
        // "data" reaches noteOfReply, gets no record and is failed.
        if (!isSuccessEnvelope(body)) {
            read.outcome = record_fetch::ReadOutcome::failed;
        } else if (!data || data->is_null()) {
            read.outcome = record_fetch::ReadOutcome::notFound;
        } else {
            read.record = noteOfReply(body);
            read.outcome = read.record ? record_fetch::ReadOutcome::found : record_fetch::ReadOutcome::failed;
        }
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to fetch note ") + id + QStringLiteral(": "), error);
        // An exception also becomes an outcome, so the caller gets a NoteRead and no throw;
        // outcomeOf picks the outcome from the error. The record is still empty, as a throwing
        // read never assigned it.
        read.outcome = record_fetch::outcomeOf(error);
    }
    co_return read;
}

QCoro::Task<std::optional<Note>> NoteRepository::createNote(QString title, QString content, QStringList tags, bool isPrivate)
{
    try {
        auto task = sendNoteJson(QStringLiteral("POST"), QStringLiteral("/notes"), noteBody(title, content, tags, isPrivate));
        // None can mean that the request failed or that the reply held no readable note. In the
        // second case the note may already exist on the server, so none is no proof that nothing
        // was written.
        co_return noteOfReply(co_await std::move(task));
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to create note: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Note>> NoteRepository::updateNote(QString id, QString title, QString content, QStringList tags,
                                                            bool isPrivate)
{
    try {
        auto task = sendNoteJson(QStringLiteral("PUT"), notePath(id), noteBody(title, content, tags, isPrivate));
        co_return noteOfReply(co_await std::move(task));
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to update note ") + id + QStringLiteral(": "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> NoteRepository::deleteNote(QString id)
{
    try {
        auto task = sendNoteRequest(RequestOptions::del(DioClient::url(notePath(id), MicroserviceHost::api)));
        const HttpResponse response = co_await std::move(task);
        // A 204 carries no envelope to judge, so it counts as done by its status, provided the
        // bytes are empty or blank. An empty reply with another status goes on to the envelope
        // test.
        if (response.statusCode == 204 && response.bytes.trimmed().isEmpty()) co_return true;
        co_return isSuccessEnvelope(response.data);
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to delete note ") + id + QStringLiteral(": "), error);
    }
    co_return false;
}

QCoro::Task<Json> NoteRepository::performBulkAction(Json body)
{
    try {
        auto task = sendNoteJson(QStringLiteral("POST"), QStringLiteral("/notes/bulk"), std::move(body));
        Json reply = co_await std::move(task);
        // Thrown inside the try on purpose of control flow: the handler below logs it and wraps it
        // like a failed request, so a refused action ends in the same way.
        if (!isSuccessEnvelope(reply)) throw std::runtime_error("Bulk action failed");
        co_return reply;
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to perform bulk action: "), error);
        // A new std::runtime_error replaces the one caught, so callers see only its text and
        // cannot catch HttpFailure from this call or read a status from it.
        throw std::runtime_error("Failed to perform bulk action: " + record_fetch::describe(error).toStdString());
    }
}

QCoro::Task<QList<PlaybookLibraryEntry>> NoteRepository::listPlaybookLibrary()
{
    QList<PlaybookLibraryEntry> out;
    try {
        auto task = sendNoteRequest(noteLibraryRequest(QStringLiteral("GET"), QStringLiteral("/notes/library")));
        const HttpResponse response = co_await std::move(task);
        // A null result leaves the list empty without an error. Entries that are no maps are
        // skipped, but a map that fails to read throws and costs the whole list.
        if (const Json* items = library_reply::items(response.data)) {
            for (const Json& item : *items)
                if (item.is_object()) out.append(PlaybookLibraryEntry::fromJson(item));
        }
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to fetch playbook library: "), error);
        throw;
    }
    co_return out;
}

QCoro::Task<std::optional<LibraryPlaybookDetail>> NoteRepository::getLibraryPlaybook(QString tag)
{
    try {
        auto task = sendNoteRequest(noteLibraryRequest(QStringLiteral("GET"), record_fetch::path("/notes/library/", tag)));
        const HttpResponse response = co_await std::move(task);
        const Json* data = json::findExact(response.data, "data");
        // A reply that fails one of these tests falls through to the same empty result as a logged
        // failure, though without a log line.
        if (isSuccessEnvelope(response.data) && data && data->is_object()) co_return LibraryPlaybookDetail::fromJson(*data);
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to fetch library playbook ") + tag + QStringLiteral(": "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<PlaybookImportResult> NoteRepository::importPlaybook(QString tag)
{
    try {
        auto task = sendNoteRequest(noteLibraryRequest(QStringLiteral("POST"), record_fetch::path("/notes/library/", tag) + QStringLiteral("/import")));
        const HttpResponse response = co_await std::move(task);
        const Json* data = json::findExact(response.data, "data");
        // A reply without a usable result is made an exception, so it is logged and passed on like
        // a failed request; unlike performBulkAction, the handler rethrows the error with its type
        // kept.
        if (!isSuccessEnvelope(response.data) || !data || !data->is_object()) throw std::runtime_error("Failed to import playbook");
        co_return PlaybookImportResult::fromJson(*data);
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to import playbook ") + tag + QStringLiteral(": "), error);
        throw;
    }
}

QCoro::Task<QList<PlaybookNoteEntry>> NoteRepository::listPlaybookNotes()
{
    QList<PlaybookNoteEntry> out;
    try {
        // Every page, not only the first: playbooks beyond it would go missing. A page without
        // items or pagination, the last of "totalPages" or the cap ends the walk, so a server
        // that keeps saying "more" cannot keep it going.
        for (int page = 1;; ++page) {
            auto task = record_fetch::get(QStringLiteral("/notes"), {{QStringLiteral("page"), QString::number(page)},
                                                                     {QStringLiteral("limit"), QString::number(kPlaybookNotesPageSize)}});
            const Json body = co_await std::move(task);
            const Json* items = library_reply::items(body);
            if (!items) break;
            // Items are taken before the paging tests, so the last page's notes are included.
            // Ordinary notes in the page are passed over.
            for (const Json& item : *items)
                if (PlaybookNoteEntry::isPlaybookNote(item)) out.append(PlaybookNoteEntry::fromJson(item));
            // The dereference depends on library_reply::items having returned null, and the loop
            // having ended, for a reply without "data".
            const Json* pagination = json::exact::optObject(*json::findExact(body, "data"), "pagination");
            if (items->empty() || !pagination || page >= kPlaybookNotesPageCap) break;
            const PaginationMeta meta = PaginationMeta::fromJson(*pagination);
            // With totalPages 3, pages 1 and 2 go on while hasNext is true, and page 3 stops since
            // 3 >= 3, even if hasNext is still true. A totalPages of 0 is ignored, which leaves
            // hasNext and the cap to end the walk.
            if (!meta.hasNext || (meta.totalPages > 0 && page >= meta.totalPages)) break;
        }
    } catch (const std::exception& error) {
        logNoteRepositoryFailure(QStringLiteral("Failed to list playbook notes: "), error);
        // A failure on a later page also discards the entries gathered so far, so a caller never
        // takes a partial list for the full one.
        throw;
    }
    co_return out;
}
