#pragma once

#include "models/audit_report.h"

#include <QCoroTask>

#include <optional>

// The social-media audits of the main API, as far as the command centre reads them.
class AuditService {
public:
    // GET "/sm-audit/latest": the report under "data", none when "data" is null. Never throws:
    // a failure (also a reply that is no success envelope) is logged and gives none.
    QCoro::Task<std::optional<AuditReport>> getLatestReport(QDateTime now);
};
