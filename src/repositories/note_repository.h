#pragma once

// The note resource of the main API. Holds no state: each caller makes its own. A reply succeeds
// when its "status" is "success" or "ok"; one note sits under "data", a page of notes is the
// page object under "data". Every failure prints one "[NoteRepository] ..." debug line; listing
// and the bulk action raise it again, the others give their empty result. Ids go into the path
// as they are given (not trimmed), percent-encoded as one segment.

#include "models/note.h"
#include "models/playbook_library_entry.h"
#include "models/pagination/pagination_models.h"
#include "services/record_read.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class NoteRepository {
public:
    // GET "/notes" with "page", "limit" and "search" when the search text is not empty. A reply
    // without success is an empty page echoing the page and limit asked for. A note that cannot
    // be read fails the whole page.
    QCoro::Task<PaginatedResponse<Note>> getNotes(PaginationParams params, std::optional<QString> search = std::nullopt);
    // GET "/notes/<id>": the note, none for any other reply or a failure.
    QCoro::Task<std::optional<Note>> getNote(QString id);
    // The same read for a page that must tell a missing note from one it could not read
    // (record_fetch::Read). notFound: a 404, or a success reply whose "data" is null or absent.
    // failed: any other status, a refused or timed-out request, a reply that is no success
    // envelope, and a note that cannot be read. Never throws; a failure prints the same line as
    // getNote.
    using NoteRead = record_fetch::Read<Note>;
    QCoro::Task<NoteRead> readNote(QString id);
    // POST "/notes" with {"title","content","tags","isPrivate"}, sent as given.
    QCoro::Task<std::optional<Note>> createNote(QString title, QString content, QStringList tags, bool isPrivate);
    // PUT "/notes/<id>" with the same body.
    QCoro::Task<std::optional<Note>> updateNote(QString id, QString title, QString content, QStringList tags, bool isPrivate);
    // DELETE "/notes/<id>": true for a success reply, and for 204 without a body.
    QCoro::Task<bool> deleteNote(QString id);
    // POST "/notes/bulk" with the body; the reply object when it reports success. Throws
    // std::runtime_error "Failed to perform bulk action: <why>" otherwise.
    QCoro::Task<Json> performBulkAction(Json body);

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
};
