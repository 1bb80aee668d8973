#pragma once

// What the reports page shows of a loaded list, decided in C++: the subjects grouped by region
// (state, then district, "Other" for a missing one, both in plain code-unit order), the cards of
// subjects and goals with their four strips, and the texts of each of the four views.

#include "models/reports/reports_list.h"
#include "models/reports/special_reports_list.h"

#include <QList>
#include <QString>

namespace reports_page_view {

enum class Kind { subjects, goals, mentions, socialMedia };

// "subjects", "goals", "mentions", "socialMedia"; anything else subjects.
Kind kindOfName(const QString& name);
QString kindName(Kind kind);
QString pageTitle(Kind kind);
QString introKey(Kind kind);
QString introBody(Kind kind);
QString introExample(Kind kind);
QString emptyText(Kind kind);

// "PERSON" -> "Person" ... "SELF" -> "You"; anything else as sent.
QString humanCategory(const QString& category);
// "None yet", "1 older report in the archive", "2 older reports in the archive".
QString archiveText(int count);
// "1 Subject", "3 Subjects".
QString subjectCountText(int count);

struct Strip {
    QString label;
    QString summary;
    bool live = false;
    bool chevron = false;
    QString reportId; // empty: not tappable
};
struct Card {
    QString key; // the subject or goal id, for the strip colour
    QString title;
    QString subtitle;
    QList<Strip> strips;
};
Card subjectCard(const SubjectReportRow& row);
Card goalCard(const GoalReportRow& row);

struct District {
    QString name;
    QList<int> rows; // indexes into the subject rows, in server order
};
struct Region {
    QString state;
    QList<District> districts;
    int subjectCount = 0;
};
struct Grouping {
    QList<Region> regions;
    QList<int> ungrouped;
};
Grouping groupByRegion(const QList<SubjectReportRow>& rows);

} // namespace reports_page_view
