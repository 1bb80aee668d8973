#pragma once

// The activity report of one period that the home dashboard shows, and the shape check every
// memory reply goes through (the memory feature's client reads the inventory with it).
//
// Every failure reaches the caller as the shared client's request failure (HttpFailure): the
// transport's and the server's with their status, and a reply of the wrong shape with its
// sentence, so that it fails like a failed request and never reads as an empty memory. Nothing
// here catches, retries or silences the client's own error toast.

#include "models/period_activity_report.h"
#include "net/http_types.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class DioClient;

// Holds only the client it sends through (which must outlive it); make one wherever it is needed.
class MemoryApi {
public:
    explicit MemoryApi(DioClient& http)
        : m_http(http)
    {
    }

    // GET "/memory/activity-report" with "window" ("yesterday", "last_week", "last_month"), then
    // "subjectId" and "module" when not empty. The report is the reply's "data" map. A body that
    // is no map fails with "Unexpected activity-report response shape", one without a "data"
    // map with "Activity report missing data field", both as the client's request failure;
    // transport and HTTP failures pass through with their status.
    QCoro::Task<PeriodActivityReport> getActivityReport(QString window, QString module = {}, QString subjectId = {}) const;

    // The reply's "data" object. A body that is no object fails with `notObject`, one whose
    // "data" is no object with `noData`, both as the client's request failure.
    static const Json& dataOf(const RequestOptions& request, const HttpResponse& response, const char* notObject,
                              const char* noData);
    // A reply of the wrong shape as the client's request failure, with its sentence.
    static HttpFailure shapeFailure(const RequestOptions& request, const HttpResponse& response, const char* sentence);

private:
    DioClient& m_http;
};
