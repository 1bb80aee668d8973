#include "services/memory_api.h"

#include "net/dio_client.h"
#include "services/auth_service.h"
#include "storage/preference_store.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"

#include <nlohmann/json.hpp>

namespace {
HttpFailure memoryShapeFailure(const RequestOptions& request, const HttpResponse& response, const char* sentence)
{
    return HttpFailure(FailureKind::unknown, request, response, QString::fromLatin1(sentence));
}

// The reply's "data" object, or the shape failure of the missing body or field.
const Json& memoryData(const RequestOptions& request, const HttpResponse& response, const char* notObject,
                       const char* noData)
{
    if (!response.data.is_object()) throw memoryShapeFailure(request, response, notObject);
    const Json* data = json::findExact(response.data, "data");
    if (!data || !data->is_object()) throw memoryShapeFailure(request, response, noData);
    return *data;
}
} // namespace

QCoro::Task<MemoryInventory> MemoryApi::getInventory(QString search) const
{
    RequestOptions request = RequestOptions::get(DioClient::url(QStringLiteral("/notes/memory")));
    const QString trimmed = search.trimmed();
    if (!trimmed.isEmpty()) request.withQuery(QStringLiteral("search"), trimmed);
    const HttpResponse response = co_await DioClient::fetch(request);
    const Json& data = memoryData(request, response, "Unexpected memory inventory response shape",
                                  "Memory inventory missing data field");
    co_return MemoryInventory::fromJson(data, Clock::instance().now());
}

QCoro::Task<QList<MemoryHistoryEntry>> MemoryApi::getHistory(QString noteId) const
{
    Json body = Json::object();
    json::put(body, "userId", historyUserId());
    json::put(body, "historyFor", noteId);
    RequestOptions request = RequestOptions::postJson(DioClient::url(QStringLiteral("/memory/recall")), std::move(body));
    const HttpResponse response = co_await DioClient::fetch(request);
    const Json& data = memoryData(request, response, "Unexpected memory history response shape",
                                  "Memory history missing data field");
    const Json* chain = json::findExact(data, "chain");
    if (!chain || !chain->is_array()) throw memoryShapeFailure(request, response, "Memory history missing chain field");
    QList<MemoryHistoryEntry> entries;
    for (const Json& entry : *chain)
        if (entry.is_object()) entries.append(MemoryHistoryEntry::fromJson(entry));
    co_return entries;
}

QCoro::Task<void> MemoryApi::updatePlaybook(QString noteId, QString content, QString title) const
{
    Json body = Json::object();
    json::put(body, "title", title);
    json::put(body, "content", content);
    RequestOptions request = RequestOptions::put(DioClient::url(QStringLiteral("/notes/") + pathSegment(noteId)));
    request.withJson(std::move(body));
    co_await DioClient::fetch(request);
}

QCoro::Task<void> MemoryApi::deleteNote(QString noteId) const
{
    co_await DioClient::fetch(RequestOptions::del(DioClient::url(QStringLiteral("/notes/") + pathSegment(noteId))));
}

QString MemoryApi::historyUserId()
{
    try {
        const std::optional<QString> leader = PreferenceStore::instance().getString(QStringLiteral("lastLeaderId"));
        if (leader && !leader->isEmpty()) return *leader;
    } catch (...) {
        // An unreadable preference: the user's own id.
    }
    const AuthService& auth = AuthService::instance();
    if (auth.sessionContext() && !auth.sessionContext()->userId.isEmpty()) return auth.sessionContext()->userId;
    if (auth.currentUser()) return auth.currentUser()->id;
    return {};
}

QCoro::Task<PeriodActivityReport> MemoryApi::getActivityReport(QString window, QString module, QString subjectId) const
{
    RequestOptions request = RequestOptions::get(DioClient::url(QStringLiteral("/memory/activity-report")));
    request.withQuery(QStringLiteral("window"), window);
    if (!subjectId.isEmpty()) request.withQuery(QStringLiteral("subjectId"), subjectId);
    if (!module.isEmpty()) request.withQuery(QStringLiteral("module"), module);
    const HttpResponse response = co_await DioClient::fetch(request);
    const Json& data = memoryData(request, response, "Unexpected activity-report response shape",
                                  "Activity report missing data field");
    co_return PeriodActivityReport::fromJson(data);
}
