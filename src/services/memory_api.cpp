#include "services/memory_api.h"

#include "net/dio_client.h"
#include "utils/json.h"

#include <nlohmann/json.hpp>

QCoro::Task<PeriodActivityReport> MemoryApi::getActivityReport(QString window, QString module, QString subjectId) const
{
    RequestOptions request = RequestOptions::get(DioClient::url(QStringLiteral("/memory/activity-report")));
    request.withQuery(QStringLiteral("window"), window);
    if (!subjectId.isEmpty()) request.withQuery(QStringLiteral("subjectId"), subjectId);
    if (!module.isEmpty()) request.withQuery(QStringLiteral("module"), module);
    HttpResponse response = co_await DioClient::fetch(request);
    const auto shapeFailure = [&](const char* sentence) {
        return HttpFailure(FailureKind::unknown, request, response, QString::fromLatin1(sentence));
    };
    if (!response.data.is_object()) throw shapeFailure("Unexpected activity-report response shape");
    const Json* data = json::findExact(response.data, "data");
    if (!data || !data->is_object()) throw shapeFailure("Activity report missing data field");
    co_return PeriodActivityReport::fromJson(*data);
}
