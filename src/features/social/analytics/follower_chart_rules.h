#pragma once

// The follower chart of the analytics page and the platform rules beside it, worked out from the
// account rows the analytics view model rolled up: which rows are charted, the date axis, the
// left and bottom labels, each line's colour, and the account strips' groups.
//
// The rows come in as FollowerRow, the least this page reads of the view model's account rows,
// so the rules stand apart from where the rows were loaded.

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct FollowerPoint {
    QDate date;
    qint64 followers = 0;
};

struct FollowerRow {
    QString platform;
    QString displayName;
    qint64 followers = 0;
    qint64 posts = 0;
    qint64 impressions = 0;
    double engagementRate = 0;
    QList<FollowerPoint> points; // oldest first
};

namespace follower_chart {

struct Line {
    QString name;
    QColor color;
    QList<qint64> values; // y by position 0, 1, 2 ...
};

struct BottomLabel {
    int position = 0;
    QString text;
};

struct Chart {
    QList<Line> lines;            // empty: no chart
    qint64 interval = 1;          // the left grid lines' step
    QList<BottomLabel> labels;    // the bottom axis
    int pointCount = 0;           // n of the date-axis row
};

// Rows with two points or more, the eight with most followers (stable on ties), the date axis of
// the kept row with most points (the earlier on a tie).
Chart build(const QList<FollowerRow>& rows);
// The largest follower count of the kept rows' points / 4, rounded up; 1 for 0.
qint64 calcInterval(const QList<Line>& lines);
// "2M", "13K", "999".
QString formatCompact(qint64 value);

// The colour of a platform text, any case; indigo for one outside the table.
QColor platformColor(const QString& platform);
// The glyph's provider key: lower-cased, "meta" drawn as "facebook", "linkedincommunity" as
// "linkedin".
QString platformGlyph(const QString& platform);
// "Instagram" from "instagram".
QString platformTitle(const QString& platform);

struct Group {
    QString platform;
    QList<FollowerRow> rows;
};
// One group per platform text, in the order of each platform's first row.
QList<Group> groups(const QList<FollowerRow>& rows);

// "3.1%", "0.0%": the rate as a plain number, at least one decimal.
QString engagementText(double rate);

} // namespace follower_chart
