#include "services/note_service.h"

#include "net/http_types.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<Note>> NoteService::getNote(QString id)
{
    if (id.trimmed().isEmpty()) {
        qCDebug(lcNet) << "[NoteService] Invalid note ID provided";
        co_return std::nullopt;
    }
    try {
        const Json body = co_await m_repository.fetchNote(id);
        const Json* data = json::findExact(body, "data");
        if (!isSuccessEnvelope(body) || !data || !data->is_object()) co_return std::nullopt;
        co_return Note::fromJson(*data);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[NoteService] getNote failed: ") + record_fetch::describe(e);
    }
    co_return std::nullopt;
}
