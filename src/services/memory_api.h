#pragma once

// What the home dashboard asks of the assistant's memory: the activity report of one period.

#include "models/period_activity_report.h"

#include <QCoroTask>
#include <QString>

// Holds nothing; make one wherever it is needed.
class MemoryApi {
public:
    // GET "/memory/activity-report" with "window" ("yesterday", "last_week", "last_month"), then
    // "subjectId" and "module" when not empty. The report is the reply's "data" map. A body that
    // is no map fails with "Unexpected activity-report response shape", one without a "data"
    // map with "Activity report missing data field", both as the client's request failure;
    // transport and HTTP failures pass through with their status.
    QCoro::Task<PeriodActivityReport> getActivityReport(QString window, QString module = {}, QString subjectId = {}) const;
};
