/*
 * Turns account rows into a chart that is ready to draw, and supplies the texts, colours and
 * groups shown around it. build picks the rows worth charting, copies their counts into lines and
 * then asks calcInterval for the grid step, which therefore depends on the kept lines alone. The
 * other functions are stateless lookups and formatters that can be called in any order.
 */
#include "features/social/analytics/follower_chart_rules.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace follower_chart {

Chart build(const QList<FollowerRow>& rows)
{
    QList<FollowerRow> kept;
    for (const FollowerRow& r : rows) {
        if (r.points.size() >= 2) kept << r;
    }
    // Sorting has to come before the cut, because resize drops whatever stands past the eighth
    // place.
    std::stable_sort(kept.begin(), kept.end(), [](const FollowerRow& a, const FollowerRow& b) { return a.followers > b.followers; });
    if (kept.size() > 8) kept.resize(8);
    Chart chart;
    if (kept.isEmpty()) return chart;
    // Points into kept, so kept must not be resized or reordered from here on.
    const FollowerRow* axis = &kept.first();
    for (const FollowerRow& r : kept) {
        if (r.points.size() > axis->points.size()) axis = &r;
    }
    for (const FollowerRow& r : kept) {
        Line line{r.displayName, platformColor(r.platform), {}};
        line.values.reserve(r.points.size());
        for (const FollowerPoint& p : r.points) line.values << p.followers;
        chart.lines << line;
    }
    chart.interval = calcInterval(chart.lines);
    const int n = int(axis->points.size());
    chart.pointCount = n;
    // Rounding the step up leaves at most five labels: 30 points give step 6 and positions 0, 6,
    // 12, 18, 24, while 7 points give step 2 and positions 0, 2, 4, 6.
    const int step = n <= 5 ? 1 : int(std::ceil(n / 5.0));
    const QString format = n <= 60 ? QStringLiteral("MMM d") : QStringLiteral("MMM");
    const QLocale c = QLocale::c();
    for (int i = 0; i < n; i += step) chart.labels << BottomLabel{i, c.toString(axis->points.at(i).date, format)};
    return chart;
}

qint64 calcInterval(const QList<Line>& lines)
{
    qint64 largest = 0;
    for (const Line& l : lines) {
        for (qint64 v : l.values) largest = std::max(largest, v);
    }
    if (largest <= 0) return 1;
    // Adding 3 makes the integer division round up: a largest value of 10 gives 3, so four steps
    // reach 12 and cover it.
    return (largest + 3) / 4;
}

QString formatCompact(qint64 value)
{
    // Integer division cuts the remainder off, so 1999999 reads 1M and 999999 reads 999K.
    if (value > 999999) return QString::number(value / 1000000) + QLatin1Char('M');
    if (value < 1000) return QString::number(value);
    return QString::number(value / 1000) + QLatin1Char('K');
}

QColor platformColor(const QString& platform)
{
    static const QHash<QString, QColor> colours{
        {QStringLiteral("twitter"), QColor(0x1D, 0xA1, 0xF2)},  {QStringLiteral("facebook"), QColor(0x42, 0x67, 0xB2)},
        {QStringLiteral("instagram"), QColor(0xE1, 0x30, 0x6C)}, {QStringLiteral("linkedin"), QColor(0x00, 0x77, 0xB5)},
        {QStringLiteral("linkedincommunity"), QColor(0x00, 0x77, 0xB5)}, {QStringLiteral("youtube"), QColor(0xFF, 0x00, 0x00)},
        {QStringLiteral("meta"), QColor(0x18, 0x77, 0xF2)},     {QStringLiteral("google"), QColor(0x34, 0xA8, 0x53)},
        {QStringLiteral("snapchat"), QColor(0xFF, 0xFC, 0x00)},
    };
    return colours.value(platform.toLower(), QColor(0x3D, 0x4A, 0x94));
}

QString platformGlyph(const QString& platform)
{
    const QString key = platform.toLower();
    if (key == QLatin1String("meta")) return QStringLiteral("facebook");
    if (key == QLatin1String("linkedincommunity")) return QStringLiteral("linkedin");
    return key;
}

QString platformTitle(const QString& platform)
{
    return platform.isEmpty() ? platform : platform.left(1).toUpper() + platform.mid(1);
}

QList<Group> groups(const QList<FollowerRow>& rows)
{
    QList<Group> out;
    for (const FollowerRow& r : rows) {
        // A linear search over the groups made so far keeps the order of first appearance, which a
        // hash would lose.
        auto it = std::find_if(out.begin(), out.end(), [&r](const Group& g) { return g.platform == r.platform; });
        if (it == out.end()) out << Group{r.platform, {r}};
        else it->rows << r;
    }
    return out;
}

QString engagementText(double rate)
{
    QString text = QString::number(rate, 'f', 2);
    // Drop trailing zeros past the first decimal: 3.10 reads 3.1, 0.00 reads 0.0.
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 2) text.chop(1);
    return text + QLatin1Char('%');
}

} // namespace follower_chart
