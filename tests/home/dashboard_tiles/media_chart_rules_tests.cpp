// The visuals' and audio pieces' pure rules, and the two charts' arithmetic.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "theme/tile_palette.h"
#include "features/home/tiles/tile_media_rules.h"
#include "widgets/charts/trend_chart_rules.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {
// Goes through the model's own JSON reader, so the rows state a visual as the backend would send
// it.
HomeWidgetPreviewVisual visual(const char* json) { return HomeWidgetPreviewVisual::fromJson(J(json)); }

// The text must be a JSON array with one object per series. Its order is kept, and the chart tests
// rely on that when they address series by index.
QList<HomeWidgetMultiSeries> seriesOf(const char* json)
{
    QList<HomeWidgetMultiSeries> out;
    for (const Json& s : J(json)) out.append(HomeWidgetMultiSeries::fromJson(s));
    return out;
}

// With a null playing id the state's id stays as it was default-constructed, which stands for
// nothing selected. Position and duration are in milliseconds, and the defaults describe an item
// that is playing and not loading.
WidgetTileAudioState audio(const char* playing, qint64 positionMs, qint64 durationMs, bool loading = false, bool isPlaying = true)
{
    WidgetTileAudioState s;
    if (playing) s.playingId = QString::fromLatin1(playing);
    s.position = std::chrono::milliseconds(positionMs);
    s.duration = std::chrono::milliseconds(durationMs);
    s.loading = loading;
    s.playing = isPlaying;
    return s;
}
} // namespace

// Every slot builds plain input, calls a rule and compares the value it returns, with no widget or
// player involved. Where a slot has a partner ending in _data, Qt Test runs the partner first and
// then the slot once per row.
class MediaRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows sit on the limits below which a visual is not shown at all: a sparkline needs two
    // points, a multi-line chart needs a series and two labels, a stream needs its embed address
    // even if it has a poster, and a stat grid needs one stat.
    void visualView_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("view");
        using V = RichVisualView;
        QTest::newRow("sparkline of 1") << R"({"kind":"sparkline","series":[4]})" << int(V::nothing);
        QTest::newRow("sparkline of 2") << R"({"kind":"sparkline","series":[4,5]})" << int(V::miniChart);
        QTest::newRow("multi-line, one label") << R"({"kind":"multiLine","multiSeries":[{"label":"x","points":[1,2]}],"xAxisLabels":["a"]})"
                                              << int(V::nothing);
        QTest::newRow("multi-line, two labels") << R"({"kind":"multiLine","multiSeries":[{"label":"x","points":[1,2]}],"xAxisLabels":["a","b"]})"
                                               << int(V::trendChart);
        QTest::newRow("multi-line without series") << R"({"kind":"multiLine","xAxisLabels":["a","b"]})" << int(V::nothing);
        QTest::newRow("donut") << R"({"kind":"donut","series":[1,2,3]})" << int(V::nothing);
        QTest::newRow("bars") << R"({"kind":"bars","series":[1,2,3]})" << int(V::nothing);
        QTest::newRow("stream with address") << R"({"kind":"stream","embedUrl":"https://x.test/live"})" << int(V::stream);
        QTest::newRow("stream without address") << R"({"kind":"stream","posterUrl":"https://x.test/p.jpg"})" << int(V::nothing);
        QTest::newRow("stat grid") << R"({"kind":"statGrid","stats":[{"label":"a","value":1}]})" << int(V::statGrid);
        QTest::newRow("empty stat grid") << R"({"kind":"statGrid","stats":[]})" << int(V::nothing);
    }
    void visualView()
    {
        QFETCH(QString, json);
        QFETCH(int, view);
        // The byte array from toUtf8() is a temporary that lives until the end of this full
        // expression, so the pointer stays valid while visual() parses it. Storing the pointer in
        // a variable first would leave it dangling.
        QCOMPARE(int(richVisualView(visual(json.toUtf8().constData()))), view);
    }

    // Cells fill two columns row by row, and a third card left alone in row 1 stretches over both
    // columns, hence "1.0+2". Beyond four cards nothing more is laid out: five give the same cells
    // as four.
    void statGrid_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("cells"); // row.column(+span) per card
        QTest::newRow("one") << 1 << "0.0";
        QTest::newRow("two") << 2 << "0.0 0.1";
        QTest::newRow("three: the third spans") << 3 << "0.0 0.1 1.0+2";
        QTest::newRow("four") << 4 << "0.0 0.1 1.0 1.1";
        QTest::newRow("five: the first four") << 5 << "0.0 0.1 1.0 1.1";
    }
    void statGrid()
    {
        QFETCH(int, count);
        QFETCH(QString, cells);
        QStringList out;
        for (const StatCell& c : statGridCells(count))
            out << QStringLiteral("%1.%2%3").arg(c.row).arg(c.column).arg(c.columnSpan > 1 ? QStringLiteral("+2") : QString());
        QCOMPARE(out.join(QLatin1Char(' ')), cells);
    }

    // For pills and values a neutral tone hands back the colour the caller passed in, while the
    // other tones have fixed colours. The overlay chip takes no such fallback, so its neutral is a
    // fixed white. Comparing rgba() also checks that the colour is opaque.
    void statColours()
    {
        const QColor accent(0xFF123456u), primary(Qt::black);
        QCOMPARE(tile_palette::statPillColor(PreviewTone::neutral, accent), accent);
        QCOMPARE(tile_palette::statValueColor(PreviewTone::neutral, primary), primary);
        QCOMPARE(tile_palette::statValueColor(PreviewTone::warning, primary).rgba(), 0xFFD97548u);
        QCOMPARE(tile_palette::statPillColor(PreviewTone::critical, accent).rgba(), 0xFFFF5A5Au);
        QCOMPARE(tile_palette::statValueColor(PreviewTone::success, primary).rgba(), 0xFF2D8B3Du);
        QCOMPARE(tile_palette::overlayChipColor(PreviewTone::neutral).rgba(), 0xFFFFFFFFu);
        QCOMPARE(tile_palette::overlayChipColor(PreviewTone::success).rgba(), 0xFF4ADE80u);
        QCOMPARE(tile_palette::overlayChipColor(PreviewTone::info).rgba(), 0xFF7DD3FCu);
    }

    // Time is cut down to whole seconds, so 999 ms still reads 0:00. Minutes are padded only once
    // hours appear: 95 s gives 1:35, while 3,725 s is 1 h, 2 min and 5 s and gives 1:02:05.
    void durations_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0:00";
        QTest::newRow("95 s") << qint64(95'000) << "1:35";
        QTest::newRow("just under a second") << qint64(999) << "0:00";
        QTest::newRow("62 min") << qint64(62 * 60'000) << "1:02:00";
        QTest::newRow("1 h 2 min 5 s") << qint64(3'725'000) << "1:02:05";
        QTest::newRow("negative reads zero") << qint64(-5'000) << "0:00";
    }
    void durations()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(formatAudioDuration(std::chrono::milliseconds(ms)), text);
    }

    // The progress bar appears only when the selected id is the playbar's own "d1" and nothing is
    // loading; otherwise the read text takes its place, with a suffix while the audio isn't ready.
    // An empty playing column means that nothing is selected.
    void playbar_data()
    {
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("isPlaying");
        QTest::addColumn<QString>("expected"); // button/progress/fraction/text
        QTest::newRow("not ready, nothing selected") << false << "" << qint64(0) << qint64(0) << false << false
                                                     << "play/read/Play or Read the Morning Digest  (audio generating)";
        // The state says that something is playing, but it belongs to row-1, so this playbar must
        // still offer play and no bar.
        QTest::newRow("ready, another item") << true << "row-1" << qint64(5000) << qint64(9000) << false << true
                                             << "play/read/Play or Read the Morning Digest";
        QTest::newRow("fetching") << true << "d1" << qint64(0) << qint64(0) << true << true
                                  << "loading/read/Play or Read the Morning Digest";
        QTest::newRow("playing, duration known") << true << "d1" << qint64(30'000) << qint64(120'000) << false << true
                                                 << "pause/bar 0.25/0:30 2:00";
        // Same numbers as the row before, so pausing may change the button and nothing else.
        QTest::newRow("paused keeps the bar") << true << "d1" << qint64(30'000) << qint64(120'000) << false << false
                                              << "play/bar 0.25/0:30 2:00";
        // The fraction is held at 1 (130,000 / 120,000 would be about 1.08), but the text still
        // tells the real position, 2:10.
        QTest::newRow("beyond the duration") << true << "d1" << qint64(130'000) << qint64(120'000) << false << true
                                             << "pause/bar 1/2:10 2:00";
    }
    void playbar()
    {
        QFETCH(bool, ready);
        QFETCH(QString, playing);
        QFETCH(qint64, position);
        QFETCH(qint64, duration);
        QFETCH(bool, loading);
        QFETCH(bool, isPlaying);
        QFETCH(QString, expected);
        HomeWidgetPlaybar bar;
        bar.digestId = QStringLiteral("d1");
        bar.title = QStringLiteral("Morning");
        bar.audioReady = ready;
        const QByteArray id = playing.toLatin1();
        // An empty name becomes a null pointer here, so the id is left unset instead of being set
        // to an empty string.
        const PlaybarView v = playbarView(bar, audio(playing.isEmpty() ? nullptr : id.constData(), position, duration, loading, isPlaying));
        // Indexed by the button's enum value, so the names must stay in the order of the enum.
        static const char* buttons[] = {"play", "pause", "loading"};
        // arg() prints the double in its shortest form, which is why a full bar reads "bar 1" and
        // not "bar 1.0" in the expected column.
        const QString shown = v.showProgress ? QStringLiteral("bar %1/%2 %3").arg(v.fraction).arg(v.positionText, v.durationText)
                                             : QStringLiteral("read/") + v.readText;
        QCOMPARE(QLatin1String(buttons[int(v.button)]) + QLatin1Char('/') + shown, expected);
        // The route depends on the digest id alone, so it is the same in each row, whatever the
        // audio is doing.
        QCOMPARE(v.readRoute, QStringLiteral("/digest/d1"));
    }

    // The playbar is turned into an ordinary preview item carrying the audioPlayable flag, the
    // same flag that makes a row playable. The exact dump fails if another meta key slips in, and
    // the optional fields have to stay unset.
    void playbarToggles()
    {
        HomeWidgetPlaybar bar;
        bar.digestId = QStringLiteral("d1");
        bar.title = QStringLiteral("Morning");
        const HomeWidgetPreviewItem toggled = playbarItem(bar);
        QCOMPARE(toggled.id, QStringLiteral("d1"));
        QCOMPARE(toggled.title, QStringLiteral("Morning"));
        QCOMPARE(dumped(*toggled.meta), QStringLiteral(R"({"audioPlayable":true})"));
        QVERIFY(!toggled.subtitle && !toggled.trailing && !toggled.route && !toggled.marker);
    }

    void progressStrip()
    {
        // With no known duration the strip is disabled and its range still runs to 1, so it never
        // has zero length.
        const AudioProgressView unknown = audioProgressView(audio("a", 0, 0, true));
        QVERIFY(!unknown.enabled);
        QCOMPARE(unknown.to, 1.0);
        QCOMPARE(unknown.value, 0.0);
        QCOMPARE(unknown.timeText, QStringLiteral("0:00 / 0:00"));
        // As on the playbar, the slider's value stops at the end (60,000) while the text keeps the
        // true position, 1:10 of 1:00.
        const AudioProgressView beyond = audioProgressView(audio("a", 70'000, 60'000));
        QVERIFY(beyond.enabled);
        QCOMPARE(beyond.value, 60'000.0);
        QCOMPARE(beyond.timeText, QStringLiteral("1:10 / 1:00"));
        // A seek drops the fraction of a millisecond instead of rounding it, and a negative value
        // lands at the start.
        QCOMPARE(seekTarget(1234.9), 1234ms);
        QCOMPARE(seekTarget(-3), 0ms);
        // Loading wins over playing for the matching id. For any other id the state doesn't count,
        // so "b" shows play while "a" loads.
        QCOMPARE(audioButtonState(QStringLiteral("a"), audio("a", 0, 0, true, true)), AudioButtonState::loading);
        QCOMPARE(audioButtonState(QStringLiteral("b"), audio("a", 0, 0, true, true)), AudioButtonState::play);
    }

    // Only http and https addresses open outside. Other schemes, an address without a scheme and
    // text that isn't a valid address are refused.
    void streamAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://video.test/live/1" << true;
        QTest::newRow("http") << "http://127.0.0.1:9997/live" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "video.test/live" << false;
        QTest::newRow("garbage") << "ht!tp://::" << false;
    }
    void streamAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        QCOMPARE(streamOpensOutside(url), opens);
    }
};
MORVANE_TEST(MediaRulesTest)

class ChartRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each series is scaled so that its first positive value becomes 100. In [0,0,50,100] the base
    // is 50, so 100 becomes 200 and the leading zeros are drawn at 100 as well. In [-4,2,3] the
    // base is 2, giving -200, 100 and 150. A series with no positive value has no base and is left
    // out, which moves Mastodon up to index 1.
    void normalize()
    {
        const QList<NormalizedSeries> n = normalizeSeries(
            seriesOf(R"([{"label":"Twitter","points":[0,0,50,100]},{"label":"dead","points":[0,0]},{"label":"Mastodon","points":[-4,2,3]}])"));
        QCOMPARE(n.size(), 2); // [0, 0] is dropped, so not in the legend
        QCOMPARE(n.at(0).normalizedPoints, (QList<double>{100, 100, 100, 200}));
        QCOMPARE(n.at(0).displayLabel, QStringLiteral("X"));
        QCOMPARE(n.at(0).color, 0xFF1DA1F2u);
        // The raw points are kept next to the scaled ones because the tooltip shows real numbers.
        QCOMPARE(n.at(0).rawPoints, (QList<double>{0, 0, 50, 100}));
        QCOMPARE(n.at(1).displayLabel, QStringLiteral("Mastodon"));
        QCOMPARE(n.at(1).color, 0xFF0078D4u);
        QCOMPARE(n.at(1).normalizedPoints, (QList<double>{-200, 100, 150})); // before the base stays negative
        // Platform names are matched without regard to case, for the label as well as for the
        // colour.
        QCOMPARE(chartPlatformLabel(QStringLiteral("LINKEDIN")), QStringLiteral("LinkedIn"));
        QCOMPARE(chartPlatformColor(QStringLiteral("facebook")), 0xFF4267B2u);
    }

    // A chart is empty for either of two reasons: no series is left after normalizing, or there
    // are fewer than two labels. The last two lines differ only in the label count, 1 against 2.
    void emptyChart()
    {
        QVERIFY(trendChartRange(normalizeSeries(seriesOf(R"([{"label":"a","points":[0,0]}])")), 5).empty);
        QVERIFY(trendChartRange(normalizeSeries(seriesOf(R"([{"label":"a","points":[1,2]}])")), 1).empty);
        QVERIFY(!trendChartRange(normalizeSeries(seriesOf(R"([{"label":"a","points":[1,2]}])")), 2).empty);
    }

    // The sloping rows start at 100, so normalizing leaves their values unchanged. The pad is a
    // quarter of the span and the step a third of it: a span of 12 gives 3 and 4, a span of 60
    // gives 15 and 20. Spans of 1 and 0 show the smallest values, 0.5 and 1. With 4 or 5 labels
    // each one is drawn, with 10 or 12 every second one.
    void ranges_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("labels");
        QTest::addColumn<double>("pad");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("labelEvery");
        QTest::newRow("span 1") << "[100,101]" << 4 << 0.5 << 1.0 << 1;
        QTest::newRow("span 12") << "[100,112]" << 12 << 3.0 << 4.0 << 2;
        QTest::newRow("flat") << "[5,5]" << 5 << 0.5 << 1.0 << 1;
        QTest::newRow("ten labels") << "[100,160]" << 10 << 15.0 << 20.0 << 2;
    }
    void ranges()
    {
        QFETCH(QString, points);
        QFETCH(int, labels);
        QFETCH(double, pad);
        QFETCH(double, step);
        QFETCH(int, labelEvery);
        const QString json = QStringLiteral(R"([{"label":"a","points":%1}])").arg(points);
        const TrendChartRange r = trendChartRange(normalizeSeries(seriesOf(json.toUtf8().constData())), labels);
        QCOMPARE(r.pad, pad);
        QCOMPARE(r.step, step);
        QCOMPARE(r.labelEvery, labelEvery);
        // For the span of 12 this is 100 - 3 = 97. The right edge is the last label's index, so it
        // follows the number of labels and not the number of points: 12 labels end at 11 although
        // the series has two points.
        QCOMPARE(r.minY, r.lo - pad);
        QCOMPARE(r.maxX, double(labels - 1));
    }

    // Thousands and millions get one decimal and a suffix, and smaller values are rounded to a
    // whole number. The negative row is written out in full, so -1500 does not become -1.5K.
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("999") << 999.0 << "999";
        QTest::newRow("1234") << 1234.0 << "1.2K";
        QTest::newRow("2500000") << 2'500'000.0 << "2.5M";
        QTest::newRow("-1500") << -1500.0 << "-1500";
        QTest::newRow("fraction") << 12.6 << "13";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatChartNumber(value), text);
    }

    // Lines are built from the raw points, not the normalized ones. The heading is part of the
    // first line, parted by a line break. Blog has a single point, so at index 1 it reads 0, and
    // an index past all labels gives an empty heading with a value of 0.
    void tooltip()
    {
        const QList<NormalizedSeries> n
            = normalizeSeries(seriesOf(R"([{"label":"twitter","points":[10,1234]},{"label":"Blog","points":[2500000]}])"));
        const QStringList labels{QStringLiteral("Mon"), QStringLiteral("Tue")};
        QCOMPARE(trendTooltipLines(n, labels, 1), (QStringList{QStringLiteral("Tue\nX: 1.2K"), QStringLiteral("Blog: 0")}));
        QCOMPARE(trendTooltipLines(n, labels, 0), (QStringList{QStringLiteral("Mon\nX: 10"), QStringLiteral("Blog: 2.5M")}));
        QCOMPARE(trendTooltipLines(n, labels, 5).first(), QStringLiteral("\nX: 0"));
        const TrendChartRange r = trendChartRange(n, 2);
        // Two labels put the positions at 0 and 100. A touch at 95 is 5 away from the second and
        // selects it; a touch at 50 is equally far from both and selects none.
        QCOMPARE(trendTouchedPositions(95, 0, 100, r), QList<int>{1});
        QCOMPARE(trendTouchedPositions(50, 0, 100, r), QList<int>{});
    }

    // Fewer than two values leave nothing to draw. A flat line gets room on both sides, 5 % of its
    // value but at least 1: 100 gives 95 to 105, and 5 gives 4 to 6. Otherwise the room is a tenth
    // of the span, so 0 to 10 becomes -1 to 11.
    void miniRange_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<double>("minY");
        QTest::addColumn<double>("maxY");
        QTest::newRow("one value") << "4" << true << 0.0 << 0.0;
        QTest::newRow("5 5 5") << "5,5,5" << false << 4.0 << 6.0;
        QTest::newRow("100 100") << "100,100" << false << 95.0 << 105.0;
        QTest::newRow("0 10") << "0,10" << false << -1.0 << 11.0;
    }
    void miniRange()
    {
        QFETCH(QString, values);
        QFETCH(bool, empty);
        QFETCH(double, minY);
        QFETCH(double, maxY);
        QList<double> list;
        for (const QString& v : values.split(QLatin1Char(','))) list << v.toDouble();
        const MiniChartRange r = miniChartRange(list);
        QCOMPARE(r.empty, empty);
        // An empty range has no meaningful bounds, so the zeros in the "one value" row are never
        // compared.
        if (!empty) {
            QCOMPARE(r.minY, minY);
            QCOMPARE(r.maxY, maxY);
        }
    }

    // Sampled along each segment, the curve stays within the values of the segment's two ends.
    void curveStaysBetweenPoints_data()
    {
        QTest::addColumn<QList<double>>("ys");
        QTest::addColumn<double>("smoothness");
        // These are the shapes where an ordinary smoothed curve tends to swing past its points: a
        // lone peak, a steep climb onto a plateau and a zigzag.
        QTest::newRow("peak") << QList<double>{0, 100, 0} << 0.25;
        QTest::newRow("steep then flat") << QList<double>{0, 0, 100, 101, 101, 0} << 0.3;
        QTest::newRow("zigzag") << QList<double>{10, 80, 20, 90, 5, 60} << 0.3;
        QTest::newRow("monotone rise") << QList<double>{1, 2, 50, 51, 200} << 0.25;
    }
    void curveStaysBetweenPoints()
    {
        QFETCH(QList<double>, ys);
        QFETCH(double, smoothness);
        QList<QPointF> points;
        for (qsizetype i = 0; i < ys.size(); ++i) points << QPointF(i * 40.0, ys.at(i));
        const QPainterPath path = monotoneCurve(points, smoothness);
        // QPainterPath stores one element for the starting move and three for each cubic segment:
        // two control points and the end point. Six points give 1 + 3 * 5 = 16 elements.
        QCOMPARE(path.elementCount(), 1 + 3 * int(ys.size() - 1));
        for (qsizetype s = 1; s < ys.size(); ++s) {
            // Skips the starting move and the earlier segments. Segment 2 begins at element 4,
            // with its control points at 4 and 5 and its end point at 6.
            const int first = 1 + 3 * int(s - 1);
            const QPointF p0 = points.at(s - 1), c1 = path.elementAt(first), c2 = path.elementAt(first + 1), p1 = path.elementAt(first + 2);
            // The curve has to pass through the given points themselves, or the bounds taken from
            // ys below would not belong to this segment.
            QCOMPARE(p1, points.at(s));
            const double lo = std::min(ys.at(s - 1), ys.at(s)), hi = std::max(ys.at(s - 1), ys.at(s));
            for (int k = 0; k <= 20; ++k) {
                const double t = k / 20.0, u = 1 - t;
                // The cubic Bézier formula for y, worked out at 21 evenly spaced t, both ends
                // included. The check allows 1e-9 either way, since rounding may put a flat
                // segment just off its value.
                const double y = u * u * u * p0.y() + 3 * u * u * t * c1.y() + 3 * u * t * t * c2.y() + t * t * t * p1.y();
                QVERIFY2(y >= lo - 1e-9 && y <= hi + 1e-9, qPrintable(QStringLiteral("segment %1 at %2: %3").arg(s).arg(t).arg(y)));
            }
        }
    }
};
// Q_OBJECT classes defined in a .cpp need the generated .moc included after them, so the include
// below has to stay at the end of the file and keep matching its name.
MORVANE_TEST(ChartRulesTest)

#include "media_chart_rules_tests.moc"
