#include "services/note_service.h"

#include "services/record_fetch.h"
#include "state/entity_refresh_bus.h"
#include "utils/json.h"
#include "utils/log_categories.h"

#include <stdexcept>

namespace {

void noteServiceLine(const QString& line) { qCDebug(lcNet).noquote() << QStringLiteral("[NoteService] ") + line; }

void logNoteServiceFailure(const QString& what, const std::exception& error)
{
    noteServiceLine(what + record_fetch::describe(error));
}

bool blankNoteId(const QString& id)
{
    if (!id.trimmed().isEmpty()) return false;
    noteServiceLine(QStringLiteral("Invalid note ID provided"));
    return true;
}

// The title and content check of a create or an update; false (after its line) when one is blank.
bool noteTextsValid(const QString& title, const QString& content)
{
    if (title.isEmpty()) {
        noteServiceLine(QStringLiteral("Note title cannot be empty"));
        return false;
    }
    if (content.isEmpty()) {
        noteServiceLine(QStringLiteral("Note content cannot be empty"));
        return false;
    }
    return true;
}

void raiseNotesRevision() { EntityRefreshBus::instance().notifyNotesChanged(); }

} // namespace

QStringList NoteService::normalizeTags(const QStringList& tags)
{
    QStringList out;
    for (const QString& tag : tags) {
        const QString word = tag.trimmed().toLower();
        if (!word.isEmpty() && !out.contains(word)) out.append(word);
    }
    return out;
}

QCoro::Task<PaginatedResponse<Note>> NoteService::getNotes(PaginationParams params, std::optional<QString> search)
{
    try {
        auto task = m_repository.getNotes(params, std::move(search));
        co_return co_await std::move(task);
    } catch (const std::exception& error) {
        logNoteServiceFailure(QStringLiteral("Failed to get notes: "), error);
        throw;
    }
}

QCoro::Task<std::optional<Note>> NoteService::getNote(QString id)
{
    auto task = readNote(std::move(id));
    NoteRepository::NoteRead read = co_await std::move(task);
    co_return std::move(read.record);
}

QCoro::Task<NoteRepository::NoteRead> NoteService::readNote(QString id)
{
    if (blankNoteId(id)) co_return NoteRepository::NoteRead{record_fetch::ReadOutcome::notFound, std::nullopt};
    try {
        auto task = m_repository.readNote(id);
        co_return co_await std::move(task);
    } catch (const std::exception& error) {
        logNoteServiceFailure(QStringLiteral("Failed to get note ") + id + QStringLiteral(": "), error);
    }
    co_return NoteRepository::NoteRead{};
}

QCoro::Task<std::optional<Note>> NoteService::createNote(QString title, QString content, QStringList tags, bool isPrivate)
{
    try {
        title = title.trimmed();
        content = content.trimmed();
        if (!noteTextsValid(title, content)) co_return std::nullopt;
        auto task = m_repository.createNote(title, content, normalizeTags(tags), isPrivate);
        std::optional<Note> note = co_await std::move(task);
        if (note) raiseNotesRevision();
        co_return note;
    } catch (const std::exception& error) {
        logNoteServiceFailure(QStringLiteral("Failed to create note: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Note>> NoteService::updateNote(QString id, QString title, QString content, QStringList tags,
                                                         bool isPrivate)
{
    if (blankNoteId(id)) co_return std::nullopt;
    try {
        title = title.trimmed();
        content = content.trimmed();
        if (!noteTextsValid(title, content)) co_return std::nullopt;
        auto task = m_repository.updateNote(id, title, content, normalizeTags(tags), isPrivate);
        std::optional<Note> note = co_await std::move(task);
        if (note) raiseNotesRevision();
        co_return note;
    } catch (const std::exception& error) {
        logNoteServiceFailure(QStringLiteral("Failed to update note ") + id + QStringLiteral(": "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Note>> NoteService::saveContent(Note note, QString content)
{
    if (blankNoteId(note.id)) co_return std::nullopt;
    try {
        content = content.trimmed();
        if (!noteTextsValid(note.title.trimmed(), content)) co_return std::nullopt;
        auto task = m_repository.updateNote(note.id, note.title, content, note.tags, note.isPrivate);
        std::optional<Note> saved = co_await std::move(task);
        if (saved) raiseNotesRevision();
        co_return saved;
    } catch (const std::exception& error) {
        logNoteServiceFailure(QStringLiteral("Failed to update note ") + note.id + QStringLiteral(": "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> NoteService::deleteNote(QString id)
{
    if (blankNoteId(id)) co_return false;
    try {
        auto task = m_repository.deleteNote(id);
        const bool deleted = co_await std::move(task);
        if (deleted) raiseNotesRevision();
        co_return deleted;
    } catch (const std::exception& error) {
        logNoteServiceFailure(QStringLiteral("Failed to delete note ") + id + QStringLiteral(": "), error);
    }
    co_return false;
}

QCoro::Task<Json> NoteService::performBulkAction(QStringList noteIds)
{
    try {
        Json ids = Json::array();
        for (const QString& id : noteIds) ids.push_back(json::toStd(id));
        Json body = Json::object();
        body["noteIds"] = std::move(ids);
        body["action"] = "delete";
        auto task = m_repository.performBulkAction(std::move(body));
        Json reply = co_await std::move(task);
        raiseNotesRevision();
        co_return reply;
    } catch (const std::exception& error) {
        logNoteServiceFailure(QStringLiteral("Failed to perform bulk action: "), error);
        throw std::runtime_error("Failed to perform bulk action: " + std::string(error.what()));
    }
}
