#pragma once

#include "models/report_detail.h"
#include "models/reports/reports_list.h"

#include <QCoroTask>

#include <stdexcept>

// A reply whose shape the reader does not know.
class ReportFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reports resource of the main API, as far as a link to a report in chat and the home
// dashboard's goals read it.
class ReportsService {
public:
    // GET "/reports": the periodic reports grouped by subject. Every failure is logged and
    // rethrown.
    QCoro::Task<ReportsListResponse> list();
    // The id of the subject's latest report: in the first subject group with exactly this id,
    // its first weekly report, else its first report; none when no group matches or it holds no
    // report. Never throws: a failure is logged and gives none.
    QCoro::Task<std::optional<QString>> getLatestReportIdForSubject(QString subjectId);
    // GET "/reports/<id>"; the body itself when its "id" is text, else its "data" map; any
    // other shape throws ReportFormatError. Every failure is logged and rethrown.
    QCoro::Task<ReportDetail> getReport(QString id);
};
