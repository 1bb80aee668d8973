#include "repositories/note_repository.h"

#include "services/record_fetch.h"
#include "utils/json.h"

QCoro::Task<Json> NoteRepository::fetchNote(QString id)
{
    const QString path = record_fetch::path("/notes/", id);
    co_return co_await record_fetch::get(path);
}
