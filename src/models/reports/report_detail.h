#pragma once

// One whole periodic report: the header (id, title, kind, period, labels, generation time) and,
// under "report", the body of five optional sections. Lenient about absent keys and wrong shapes
// (a missing text is empty, a section or list of another kind is none or empty), strict where a
// key must be text or null, or a boolean or null: any other kind there throws json::TypeError and
// fails the whole report, at every level.

#include "models/reports/report_period.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class WhatImSeeingSource { subjectBriefWeekly, subjectBriefMonthly, subjectBriefLifetime, absent, unknown };
enum class WhoElseMovedFraming { whoElseMoved, whatYourDependenciesDid, whoElseMattered };
enum class NextWeekActionTone { critical, warning, info, success, neutral, unknown };

struct WhatImSeeing {
    std::optional<QString> headline;
    QStringList bullets; // text elements only
    WhatImSeeingSource source = WhatImSeeingSource::unknown;

    static WhatImSeeing fromJson(const Json& json);
};

struct GoalProgressItem {
    QString goalId;
    QString name;
    QString metricName;
    std::optional<QString> metricUnit;
    std::optional<double> targetValue; // a number, or text holding one
    std::optional<QString> targetDescription;
    QString status = QStringLiteral("active"); // as text
    QString statusLabel;
    std::optional<QString> horizonEnd; // ISO-8601 text, kept as text
    std::optional<int> daysToHorizon;  // a whole number (text too), fractions cut

    static GoalProgressItem fromJson(const Json& json);
};

struct WhereYouStand {
    QList<GoalProgressItem> goals;
    static WhereYouStand fromJson(const Json& json);
};

struct WhatMovedNote {
    QString id;
    QString title;
    std::optional<QString> snippet;
    static WhatMovedNote fromJson(const Json& json);
};

struct WhatMovedMention {
    QString conversationId;
    QString title;
    QString snippet;
    std::optional<QString> sentiment;
    static WhatMovedMention fromJson(const Json& json);
};

struct WhatMoved {
    QList<WhatMovedNote> notes;
    QList<WhatMovedMention> mentions;
    std::optional<int> pendingActionsResolved;
    std::optional<int> tasksCompleted;

    // Both lists empty and each counter none or 0 (a negative counter is not empty).
    bool isEmpty() const;
    static WhatMoved fromJson(const Json& json);
};

struct TouchedSubjectActivity {
    QString subjectName;
    QString relationship = QStringLiteral("UNKNOWN");
    std::optional<QString> briefHeadline;
    QStringList briefBullets;
    bool untracked = false; // only the JSON boolean true
    static TouchedSubjectActivity fromJson(const Json& json);
};

struct WhoElseMoved {
    QList<TouchedSubjectActivity> touchedSubjects;
    WhoElseMovedFraming framing = WhoElseMovedFraming::whoElseMattered;
    static WhoElseMoved fromJson(const Json& json);
};

struct NextWeekAction {
    QString title;
    QString rationale;
    NextWeekActionTone tone = NextWeekActionTone::unknown; // exact, case matters
    static NextWeekAction fromJson(const Json& json);
};

struct WhatIdDoNext {
    QList<NextWeekAction> actions;
    static WhatIdDoNext fromJson(const Json& json);
};

// The body: the five sections, each none unless its value is a map.
struct SubjectReport {
    std::optional<WhatImSeeing> whatImSeeing;
    std::optional<WhereYouStand> whereYouStand;
    std::optional<WhatMoved> whatMoved;
    std::optional<WhoElseMoved> whoElseMoved;
    std::optional<WhatIdDoNext> whatIdDoNextWeek; // the same key for every period

    static SubjectReport fromJson(const Json& json);
};

struct ReportDetail {
    QString id;
    QString title;
    ReportKind kind = ReportKind::subject; // "goal" (any case) is goal, anything else subject
    std::optional<QString> anchorSubjectName;
    ReportPeriod period = ReportPeriod::unknown; // a value that is not text is unknown
    std::optional<QString> periodLabel;
    QDateTime generatedAt; // `now` when absent or unreadable
    std::optional<SubjectReport> report; // none when the saved body is missing or no map

    static ReportDetail fromJson(const Json& json, const QDateTime& now);
};
