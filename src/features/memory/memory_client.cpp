/*
 * Sends the memory requests through the shared HTTP client and turns the replies into records.
 * Both reads build the request, await it, let MemoryApi::dataOf unwrap the reply and then parse
 * it; both writes await the send alone, so their outcome is either a return or an exception. Only
 * the stored preference's read in historyUserId catches anything, so callers must be ready for a
 * throw from each co_await.
 */
#include "features/memory/memory_client.h"

#include "net/dio_client.h"
#include "services/auth_service.h"
#include "services/memory_api.h"
#include "storage/preference_store.h"
#include "utils/json.h"
#include "utils/path_segment.h"

#include <nlohmann/json.hpp>

MemoryClient::MemoryClient(DioClient& http, const AuthService& auth, std::shared_ptr<const PreferenceStore> preferences,
                           std::function<QDateTime()> now)
    : m_http(&http)
    , m_auth(&auth)
    , m_now(std::move(now))
    , m_preferences(std::move(preferences))
{
}

QCoro::Task<MemoryInventory> MemoryClient::getInventory(QString search) const
{
    // The clock is copied into the coroutine's own frame, so the lines after the co_await need
    // nothing from this client, which may be gone by then.
    const std::function<QDateTime()> now = m_now;
    RequestOptions request = RequestOptions::get(DioClient::url(QStringLiteral("/notes/memory")));
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty()) request.withQuery(QStringLiteral("search"), trimmed);
    const HttpResponse response = co_await m_http->send(request);
    const Json& data = MemoryApi::dataOf(request, response, "Unexpected memory inventory response shape",
                                  "Memory inventory missing data field");
    co_return MemoryInventory::fromJson(data, now());
}

QCoro::Task<QList<MemoryHistoryEntry>> MemoryClient::getHistory(QString noteId) const
{
    Json body = Json::object();
    // Worked out on each call, before the request is sent, so a leader stored since the last call
    // counts.
    json::put(body, "userId", historyUserId());
    json::put(body, "historyFor", noteId);
    RequestOptions request = RequestOptions::postJson(DioClient::url(QStringLiteral("/memory/recall")), std::move(body));
    const HttpResponse response = co_await m_http->send(request);
    const Json& data = MemoryApi::dataOf(request, response, "Unexpected memory history response shape",
                                  "Memory history missing data field");
    const Json* chain = json::findExact(data, "chain");
    // Only a missing chain or one that is no array fails; an empty array passes and gives an empty
    // list.
    if (!chain || !chain->is_array()) throw MemoryApi::shapeFailure(request, response, "Memory history missing chain field");
    QList<MemoryHistoryEntry> entries;
    for (const Json& entry : *chain)
        if (entry.is_object()) entries.append(MemoryHistoryEntry::fromJson(entry));
    co_return entries;
}

QCoro::Task<void> MemoryClient::updatePlaybook(QString noteId, QString content, QString title) const
{
    Json body = Json::object();
    json::put(body, "title", title);
    json::put(body, "content", content);
    RequestOptions request = RequestOptions::put(DioClient::url(QStringLiteral("/notes/") + pathSegment(noteId)));
    request.withJson(std::move(body));
    co_await m_http->send(request);
}

QCoro::Task<void> MemoryClient::deleteNote(QString noteId) const
{
    co_await m_http->send(RequestOptions::del(DioClient::url(QStringLiteral("/notes/") + pathSegment(noteId))));
}

QString MemoryClient::historyUserId() const
{
    try {
        const std::optional<QString> leader = m_preferences->getString(QStringLiteral("lastLeaderId"));
        if (leader && !leader->isEmpty()) return *leader;
    } catch (...) {
        // An unreadable preference: the user's own id.
    }
    if (!m_auth) return {};
    const AuthService& auth = *m_auth;
    // An empty id in the session context does not end the search; it falls through to the
    // signed-in user.
    if (auth.sessionContext() && !auth.sessionContext()->userId.isEmpty()) return auth.sessionContext()->userId;
    if (auth.currentUser()) return auth.currentUser()->id;
    return {};
}
