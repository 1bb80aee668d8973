#pragma once

// The periodic reports list, as far as finding a subject's latest report reads it: the reports
// of each subject in server order, each with its id and period.

#include "models/report_detail.h"
#include "utils/json_fwd.h"

#include <QList>
#include <QString>

struct ReportListItem {
    QString id; // as text
    ReportPeriod period = ReportPeriod::unknown;

    // "period" must be text or null.
    static ReportListItem fromJson(const Json& json);
};

// The reports of one subject.
struct ReportGroup {
    QString subjectId; // as text
    QList<ReportListItem> reports;

    static ReportGroup fromJson(const Json& json);
};

struct ReportsListResponse {
    // Read from "subjectGroups", or from "groups" when that is absent or null. A value that is
    // not a list gives no groups; list elements that are not maps are skipped.
    QList<ReportGroup> subjectGroups;
    QList<ReportGroup> goalGroups;

    static ReportsListResponse fromJson(const Json& json);
    // {"data": {...}} is read from its data; a flat body only when it carries a "groups" list;
    // anything else is the empty response.
    static ReportsListResponse fromReply(const Json& body);
};
