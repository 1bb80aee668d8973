#include "services/memory_api.h"

#include "net/dio_client.h"
#include "utils/json.h"

#include <nlohmann/json.hpp>

HttpFailure MemoryApi::shapeFailure(const RequestOptions& request, const HttpResponse& response, const char* sentence)
{
    return HttpFailure(FailureKind::unknown, request, response, QString::fromLatin1(sentence));
}

const Json& MemoryApi::dataOf(const RequestOptions& request, const HttpResponse& response, const char* notObject,
                              const char* noData)
{
    if (!response.data.is_object()) throw shapeFailure(request, response, notObject);
    const Json* data = json::findExact(response.data, "data");
    if (!data || !data->is_object()) throw shapeFailure(request, response, noData);
    return *data;
}

QCoro::Task<PeriodActivityReport> MemoryApi::getActivityReport(QString window, QString module, QString subjectId) const
{
    RequestOptions request = RequestOptions::get(DioClient::url(QStringLiteral("/memory/activity-report")));
    request.withQuery(QStringLiteral("window"), window);
    if (!subjectId.isEmpty()) request.withQuery(QStringLiteral("subjectId"), subjectId);
    if (!module.isEmpty()) request.withQuery(QStringLiteral("module"), module);
    const HttpResponse response = co_await m_http.send(request);
    const Json& data = dataOf(request, response, "Unexpected activity-report response shape",
                                  "Activity report missing data field");
    co_return PeriodActivityReport::fromJson(data);
}
