#pragma once

// What the report page shows of a loaded report, decided once per load from the record and the
// time: which sections show and under which heading, each row's texts, tone, accent and route,
// the counters line and the footer. Pure: the controller only publishes it.

#include "models/reports/report_detail.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace report_detail_view {

// The tones are ElegantTone values.
int goalStatusTone(const QString& status);
int sentimentTone(const QString& sentiment);
QString relationshipLabel(const QString& relationship); // empty: no chip
int relationshipTone(const QString& relationship);
QString actionChipLabel(NextWeekActionTone tone);
int actionChipTone(NextWeekActionTone tone);

// 5000 -> "5000", 12.5 -> "12.50".
QString formatNumber(double value);
// "Followers  ·  Target: 5000 followers".
QString metricLine(const GoalProgressItem& goal);
// "3d to go", "today", "overdue 2d"; empty without a value. Without days, the whole days from now
// to "horizonEnd", cut toward zero.
QString daysLabel(const GoalProgressItem& goal, const QDateTime& now);
// `daysToHorizon`, else the whole days from now to `horizonEnd` (cut toward zero), else none.
std::optional<qint64> daysToHorizon(const GoalProgressItem& goal, const QDateTime& now);
// "1 pending action resolved  ·  3 tasks completed"; empty when neither is above 0.
QString countersLine(const WhatMoved& moved);
// "just now", "5 minutes ago" ... "1 year ago"; a future time is "just now".
QString timeAgo(const QDateTime& at, const QDateTime& now);
QString whoElseHeading(WhoElseMovedFraming framing);
QString nextHeading(ReportPeriod period);

struct GoalRow {
    QString name;
    QString statusLabel;
    QString metricLine;
    QString daysLabel;
    bool showsSecondLine = false;
    int tone = 0;
    bool accented = false; // a border in the tone's colour (not for neutral)
    QString route;
};
struct NoteRow {
    QString title;
    QString snippet; // trimmed
    QString route;   // empty when the note has no id
};
struct MentionRow {
    QString title;
    QString snippet;   // trimmed
    QString sentiment; // trimmed as received; empty: no chip
    int sentimentTone = 0;
    QString route; // empty when the mention has no conversation
};
struct TouchedRow {
    QString name;
    QString relationshipLabel;
    int relationshipTone = 0;
    QString headline; // trimmed
    QStringList bullets;
    bool untracked = false;
};
struct ActionRow {
    QString chipLabel;
    int tone = 0;
    bool accented = false;
    QString title;
    QString rationale; // trimmed
};

struct Layout {
    QString title; // "Report" when the report's is empty
    bool contentMissing = false;
    bool showsSeeing = false;
    QString seeingHeadline; // trimmed
    QStringList seeingBullets;
    bool showsWhere = false;
    QList<GoalRow> goals;
    bool showsMoved = false;
    QList<NoteRow> notes;
    QList<MentionRow> mentions;
    QString countersLine;
    bool showsWho = false;
    QString whoHeading;
    QList<TouchedRow> touched;
    bool showsNext = false;
    QString nextHeading;
    QList<ActionRow> actions;
    bool showsAllEmpty = false;
    QString footer; // "Generated 2 hours ago"
};

Layout decide(const ReportDetail& report, const QDateTime& now);

// The snapshot envelope: "id", "title", "kind", "period", "periodLabel" and
// "anchorSubjectName" when not blank, "generatedAt".
Json serialize(const ReportDetail& report);

} // namespace report_detail_view
