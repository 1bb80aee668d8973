#pragma once

#include "models/reports/report_detail.h"
#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"

#include <QCoroTask>

#include <optional>
#include <stdexcept>

class DioClient;

class Clock;

// A reply whose shape the reader does not know.
class ReportFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reports resource of the main API. Holds nothing but its maker's client, which it sends
// through, and clock, which gives the records their defaults of "now" (read when the call is
// made); make one wherever it is needed. A call may end after the service, its client and its
// clock are gone: it reads nothing of them after its first wait.
class ReportsService {
public:
    ReportsService(DioClient& http, const Clock& clock)
        : m_http(&http)
        , m_clock(&clock)
    {
    }

    // GET "/reports": the periodic reports grouped by subject and by goal. Every failure (also a
    // type error of the parse) is logged as "[ReportsService] list failed: ..." and rethrown.
    QCoro::Task<ReportsListResponse> list();
    // GET "/reports/special", with the query "capability" only when one is given
    // ("mentions_dossier", "sm_audit"). Every failure is logged and rethrown.
    QCoro::Task<SpecialReportsListResponse> listSpecial(std::optional<QString> capability);
    // The id of the subject's latest report: in the first subject group with exactly this id,
    // its first weekly report, else its first report; none when no group matches or it holds no
    // report. Never throws: a failure is logged and gives none.
    QCoro::Task<std::optional<QString>> getLatestReportIdForSubject(QString subjectId);
    // GET "/reports/<id>" (the id encoded as one segment); the body itself when its "id" is text,
    // else its "data" map; any other shape throws ReportFormatError. Every failure is logged and
    // rethrown.
    QCoro::Task<ReportDetail> getReport(QString id);

private:
    DioClient* m_http;
    const Clock* m_clock;
};
