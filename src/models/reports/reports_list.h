#pragma once

// The periodic reports list: every tracked subject and every goal with its three latest reports
// (yesterday, last week, last month) and the number of older ones, and the reports of each subject
// in server order, each with its id and period.

#include "models/reports/report_period.h"
#include "utils/json_fwd.h"

#include <QList>
#include <QString>

#include <optional>

// "period": text or null (another kind throws json::TypeError), then reportPeriodOfText.
ReportPeriod reportListPeriod(const Json& obj);
// "kind" read the same way: "subject", "goal", anything else unknown.
ReportKind reportListKind(const Json& obj);

// Where a subject sits. Both keys text or null.
struct SubjectRegion {
    std::optional<QString> state;
    std::optional<QString> district;

    static SubjectRegion fromJson(const Json& json);
};

// The newest report of one period of a row.
struct ReportSlot {
    QString id;      // as text
    QString summary; // as text

    static ReportSlot fromJson(const Json& json);
};

// A tracked subject with its three latest reports. A slot that is not a map is none.
struct SubjectReportRow {
    QString subjectId;
    QString subjectName;
    QString subjectCategory;
    std::optional<SubjectRegion> region;
    std::optional<ReportSlot> yesterday;
    std::optional<ReportSlot> lastWeek;
    std::optional<ReportSlot> lastMonth;
    int olderCount = 0; // the integer part of a number; 0 for anything else, text included

    static SubjectReportRow fromJson(const Json& json);
};

struct GoalReportRow {
    QString goalId;
    QString goalName;
    QString anchorSubjectName;
    std::optional<ReportSlot> yesterday;
    std::optional<ReportSlot> lastWeek;
    std::optional<ReportSlot> lastMonth;
    int olderCount = 0;

    static GoalReportRow fromJson(const Json& json);
};

struct ReportListItem {
    QString id; // as text
    ReportPeriod period = ReportPeriod::unknown;

    static ReportListItem fromJson(const Json& json);
};

// The reports of one subject.
struct ReportGroup {
    QString subjectId; // as text
    QList<ReportListItem> reports;

    static ReportGroup fromJson(const Json& json);
};

// Every list: map elements read, others skipped; a value that is not a list gives none.
struct ReportsListResponse {
    QList<SubjectReportRow> subjects;
    QList<GoalReportRow> goals;
    // Read from "subjectGroups", or from "groups" when that is absent or null (a "subjectGroups"
    // of another kind gives no groups and no fallback).
    QList<ReportGroup> subjectGroups;
    QList<ReportGroup> goalGroups;

    // The subject groups under their other name: the same list.
    const QList<ReportGroup>& groups() const { return subjectGroups; }
    bool isEmpty() const { return subjects.isEmpty() && goals.isEmpty() && subjectGroups.isEmpty() && goalGroups.isEmpty(); }

    static ReportsListResponse fromJson(const Json& json);
    // {"data": {...}} is read from its data; a flat body only when it carries a "groups" list;
    // anything else is the empty response.
    static ReportsListResponse fromReply(const Json& body);
};
