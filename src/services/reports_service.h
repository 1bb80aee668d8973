#pragma once

#include "models/report_detail.h"

#include <QCoroTask>

#include <stdexcept>

// A reply whose shape the reader does not know.
class ReportFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reports resource of the main API, as far as a link to a report in chat reads it.
class ReportsService {
public:
    // GET "/reports/<id>"; the body itself when its "id" is text, else its "data" map; any
    // other shape throws ReportFormatError. Every failure is logged and rethrown.
    QCoro::Task<ReportDetail> getReport(QString id);
};
