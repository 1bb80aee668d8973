/*
 * Checks the origin text first, then awaits a strategy session and keeps only its conversation id.
 */
#include "services/authoring_service.h"

#include "utils/json.h"

QCoro::Task<QString> AuthoringService::openSession(Json context, QString originHint)
{
    const std::optional<SetupOriginHint> hint = SetupOriginHint::fromWire(originHint);
    // Thrown inside a coroutine, so the caller meets it when awaiting the task, not at the call.
    if (!hint) throw SetupSessionException(QStringLiteral("Unknown origin hint: ") + originHint);
    auto opening = m_sessions.openSession(std::move(context), SetupKind::strategy, *hint);
    const SetupSessionHandle handle = co_await std::move(opening);
    co_return handle.conversationId;
}
