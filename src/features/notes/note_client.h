#pragma once

// The note resource of the main API, with the checks the pages rely on: a blank id, title or
// content makes no request; the tags a user typed are trimmed, lower-cased and freed of blanks
// and repeats. A reply succeeds when its "status" is "success" or "ok"; one note sits under
// "data", a page of notes is the page object under "data". Ids go into the path as they are given
// (not trimmed), percent-encoded as one segment. Every failure prints "[NoteClient] ..." debug
// lines (the request's, then the call's); listing and the bulk action raise it again, the others
// give their empty result. A successful create, update, delete or bulk delete raises the notes
// revision of the entity refresh bus, so lists of notes reload.
//
// The feature makes one over the shared HTTP client and the root's bus; it holds no other state.

#include "features/notes/note.h"
#include "features/notes/playbook_library_entry.h"
#include "models/pagination/pagination_models.h"
#include "net/http_types.h"
#include "services/record_read.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class DioClient;
class EntityRefreshBus;

class NoteClient {
public:
    NoteClient(DioClient& http, EntityRefreshBus& bus)
        : m_http(http)
        , m_bus(bus)
    {
    }

    // GET "/notes" with "page", "limit" and "search" when the search text is not empty. A reply
    // without success is an empty page echoing the page and limit asked for. A note that cannot
    // be read fails the whole page.
    QCoro::Task<PaginatedResponse<Note>> getNotes(PaginationParams params, std::optional<QString> search = std::nullopt);
    // GET "/notes/<id>": the note, none for any other reply or a failure.
    QCoro::Task<std::optional<Note>> getNote(QString id);
    // The same read for a page that must tell a missing note from one it could not read
    // (record_fetch::Read); a blank id makes no request and is notFound. notFound: a 404, or a
    // success reply whose "data" is null or absent. failed: any other status, a refused or
    // timed-out request, a reply that is no success envelope, and a note that cannot be read.
    // Never throws.
    using NoteRead = record_fetch::Read<Note>;
    QCoro::Task<NoteRead> readNote(QString id);
    // POST "/notes" with {"title","content","tags","isPrivate"}: title and content trimmed and
    // required, the tags normalised (normalizeTags).
    QCoro::Task<std::optional<Note>> createNote(QString title, QString content, QStringList tags, bool isPrivate);
    // PUT "/notes/<id>" with the same body and the same checks.
    QCoro::Task<std::optional<Note>> updateNote(QString id, QString title, QString content, QStringList tags, bool isPrivate);
    // Saves new content under the note's own title, tags and private flag, sent as the note has
    // them; only the content is trimmed and required.
    QCoro::Task<std::optional<Note>> saveContent(Note note, QString content);
    // DELETE "/notes/<id>": true for a success reply, and for 204 without a body.
    QCoro::Task<bool> deleteNote(QString id);
    // POST "/notes/bulk" {"noteIds": ids in order, "action": "delete"}: the reply object when it
    // reports success. Throws std::runtime_error "Failed to perform bulk action: ..." otherwise.
    QCoro::Task<Json> performBulkAction(QStringList noteIds);

    // Blank tags dropped, the rest trimmed and lower-cased, repeats dropped (first kept).
    static QStringList normalizeTags(const QStringList& tags);

    // The playbook library. Its three requests carry suppressErrorToast: the pages word their
    // own failures.
    // GET "/notes/library": the map items of "items" under "data", in order; a reply without
    // success or whose "data" is no map gives []; an "items" that is no list raises (after its line).
    QCoro::Task<QList<PlaybookLibraryEntry>> listPlaybookLibrary();
    // GET "/notes/library/<tag>": the detail under "data"; none for anything else or a failure.
    QCoro::Task<std::optional<LibraryPlaybookDetail>> getLibraryPlaybook(QString tag);
    // POST "/notes/library/<tag>/import" without a body. Raises "Failed to import playbook" for
    // a reply without success or data, and any failure (after its line).
    QCoro::Task<PlaybookImportResult> importPlaybook(QString tag);
    // GET "/notes" page after page (limit 200) while the pagination says more exist: every
    // playbook note of the leader, in the server's order. Raises any failure (after its line).
    QCoro::Task<QList<PlaybookNoteEntry>> listPlaybookNotes();
    static constexpr int kPlaybookNotesPageSize = 200;
    static constexpr int kPlaybookNotesPageCap = 100; // 20,000 notes

private:
    // The requests as the server takes them, without the checks above.
    QCoro::Task<PaginatedResponse<Note>> requestNotes(PaginationParams params, std::optional<QString> search);
    QCoro::Task<NoteRead> requestNote(QString id);
    QCoro::Task<std::optional<Note>> sendNote(QString method, QString path, QString title, QString content, QStringList tags,
                                              bool isPrivate, QString failure);
    QCoro::Task<bool> requestDelete(QString id);
    QCoro::Task<Json> requestBulkAction(Json body);
    QCoro::Task<HttpResponse> send(RequestOptions request);
    QCoro::Task<Json> getJson(QString path, QList<QPair<QString, QString>> query = {});
    QCoro::Task<Json> sendJson(QString method, QString path, Json body);
    void raiseNotesRevision();

    DioClient& m_http;
    EntityRefreshBus& m_bus;
};
