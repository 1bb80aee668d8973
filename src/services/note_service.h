#pragma once

// Notes over a NoteRepository, with the checks the pages rely on: a blank id, title or content
// makes no request; the tags a user typed are trimmed, lower-cased and freed of blanks and
// repeats. Each failure prints one "[NoteService] ..." debug line; listing and the bulk action
// raise it again, the others give their empty result. A successful create, update, delete or
// bulk delete raises the notes revision of the EntityRefreshBus, so lists of notes reload.

#include "models/note.h"
#include "models/pagination/pagination_models.h"
#include "repositories/note_repository.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

class NoteService {
public:
    explicit NoteService(NoteRepository repository = {}) : m_repository(repository) {}

    QCoro::Task<PaginatedResponse<Note>> getNotes(PaginationParams params, std::optional<QString> search = std::nullopt);
    QCoro::Task<std::optional<Note>> getNote(QString id);
    // The read that tells a missing note from a failed one (NoteRepository::readNote); a blank
    // id makes no request and is notFound.
    QCoro::Task<NoteRepository::NoteRead> readNote(QString id);
    // Title and content trimmed and required; the tags normalised (normalizeTags).
    QCoro::Task<std::optional<Note>> createNote(QString title, QString content, QStringList tags, bool isPrivate);
    QCoro::Task<std::optional<Note>> updateNote(QString id, QString title, QString content, QStringList tags, bool isPrivate);
    // Saves new content under the note's own title, tags and private flag, sent as the note has
    // them; only the content is trimmed and required.
    QCoro::Task<std::optional<Note>> saveContent(Note note, QString content);
    QCoro::Task<bool> deleteNote(QString id);
    // POST "/notes/bulk" {"noteIds": ids in order, "action": "delete"}: the reply object. Throws
    // std::runtime_error "Failed to perform bulk action: ..." on any failure.
    QCoro::Task<Json> performBulkAction(QStringList noteIds);

    // Blank tags dropped, the rest trimmed and lower-cased, repeats dropped (first kept).
    static QStringList normalizeTags(const QStringList& tags);

private:
    NoteRepository m_repository;
};
