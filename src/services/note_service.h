#pragma once

#include "models/note.h"
#include "repositories/note_repository.h"

#include <QCoroTask>

#include <optional>

// Notes over a NoteRepository, as far as a link to a note in chat reads them.
class NoteService {
public:
    explicit NoteService(NoteRepository repository = {}) : m_repository(repository) {}
    // A blank id gives none without a request; the note when the reply reports success, else
    // none; failures give none.
    QCoro::Task<std::optional<Note>> getNote(QString id);

private:
    NoteRepository m_repository;
};
