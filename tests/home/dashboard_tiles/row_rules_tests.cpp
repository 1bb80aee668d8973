// The preview row's pure rules: the leading element, the trailing icon and text, relative times,
// meters, detail rows and the suggested actions' fold line.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "theme/tile_palette.h"
#include "features/home/tiles/tile_row_rules.h"

#include <QTest>
#include <QTimeZone>

namespace {

// The JSON passes through the real item reader, so the rows also fix how odd input is taken, such
// as an empty marker object or a flag sent as text.
HomeWidgetPreviewItem item(const char* json) { return HomeWidgetPreviewItem::fromJson(J(json)); }

// The leading element in one word: dot:<tone>[:accent], audio, icon:<path>, chip:<MON>/<day>/<argb>,
// badge:<EXT>.
QString describe(const RowLeading& l)
{
    // There is no default case, so a compiler with switch warnings on can point here when a new
    // kind is added.
    switch (l.kind) {
    // The ":accent" suffix keeps two neutral dots apart: one that was asked for by a tone, and the
    // one used when no rule settles on a colour.
    case RowLeadingKind::dot: return QStringLiteral("dot:") + l.tone.wire() + (l.usesAccent() ? QStringLiteral(":accent") : QString());
    case RowLeadingKind::audio: return QStringLiteral("audio");
    case RowLeadingKind::sourceIcon: return QStringLiteral("icon:") + l.iconPath;
    case RowLeadingKind::dateChip:
        // The number is printed without padding, so it comes out as eight digits only because the
        // alpha byte is FF.
        return QStringLiteral("chip:%1/%2/%3").arg(l.month).arg(l.day).arg(QString::number(l.chipAccent, 16).toUpper());
    case RowLeadingKind::fileBadge: return QStringLiteral("badge:") + l.extension;
    }
    // Reached only for a value outside the enumerators. The empty text matches no expected row.
    return {};
}

// A fixed clock in UTC, so the relative times below come out the same on any day and in any time
// zone.
QDateTime now() { return QDateTime(QDate(2026, 3, 4), QTime(8, 0), QTimeZone::utc()); }

} // namespace

// The rules are called directly, without building a row widget. Most slots turn the result into a
// short text, so that one string column can describe results with different fields, and a failing
// row prints something readable.
class RowRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Several rows carry data for two rules at once and so fix which one wins: the marker over
    // playable audio, the source over the platform, the priority over the trailing tone. A rule
    // that finds nothing usable passes the item on, and the last resort is a neutral dot in the
    // accent colour.
    void leading_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("expected");
        QTest::newRow("marker wins over a playable row")
            << R"({"id":"a","title":"T","marker":{"tone":"warning"},"icon":"forum","meta":{"audioPlayable":true}})" << true
            << "dot:warning";
        // A neutral marker counts as an answer, so the search ends there and the dot does not take
        // the accent.
        QTest::newRow("neutral marker is plain, not the accent")
            << R"({"id":"a","title":"T","marker":{"tone":"neutral"}})" << true << "dot:neutral";
        QTest::newRow("playable with an audio state") << R"({"id":"a","title":"T","meta":{"audioPlayable":true}})" << true << "audio";
        QTest::newRow("playable without an audio state falls through")
            << R"({"id":"a","title":"T","meta":{"audioPlayable":true,"platform":"youtube"}})" << false
            << "icon:assets/icons/youtube.svg";
        // The flag must be a JSON boolean; the text "true" is ignored and the item ends at the
        // last resort.
        QTest::newRow("playable as text is not playable")
            << R"({"id":"a","title":"T","meta":{"audioPlayable":"true"}})" << true << "dot:neutral:accent";
        QTest::newRow("source tweet") << R"({"id":"a","title":"T","meta":{"source":"NEW_TWEET"}})" << true << "icon:assets/icons/x.svg";
        QTest::newRow("source news wins over platform")
            << R"({"id":"a","title":"T","meta":{"source":"NEW_NEWS","platform":"facebook"}})" << true
            << "icon:assets/icons/newspaper.svg";
        QTest::newRow("source video") << R"({"id":"a","title":"T","meta":{"source":"NEW_YOUTUBE_VIDEO"}})" << true
                                      << "icon:assets/icons/youtube.svg";
        // Source codes are matched exactly, whereas the platform names in the next rows match in
        // any case.
        QTest::newRow("source compared exactly") << R"({"id":"a","title":"T","meta":{"source":"new_tweet"}})" << true
                                                 << "dot:neutral:accent";
        QTest::newRow("platform x in lower case") << R"({"id":"a","title":"T","meta":{"platform":"x"}})" << true
                                                  << "icon:assets/icons/x.svg";
        QTest::newRow("platform in mixed case") << R"({"id":"a","title":"T","meta":{"platform":"LinkedIn"}})" << true
                                                << "icon:assets/icons/linkedin.svg";
        QTest::newRow("platform twitter") << R"({"id":"a","title":"T","meta":{"platform":"Twitter"}})" << true
                                          << "icon:assets/icons/x.svg";
        QTest::newRow("platform instagram") << R"({"id":"a","title":"T","meta":{"platform":"INSTAGRAM"}})" << true
                                            << "icon:assets/icons/instagram.svg";
        // A platform without an icon of its own is no error; the item just goes on to the later
        // rules.
        QTest::newRow("reddit falls through") << R"({"id":"a","title":"T","meta":{"platform":"reddit"}})" << true
                                              << "dot:neutral:accent";
        QTest::newRow("meeting date chip")
            << R"({"id":"a","title":"T","trailing":{"kind":"time","value":"2025-03-07T10:00:00"},"meta":{"eventType":"meeting"}})"
            << true << "chip:MAR/7/FFD97548";
        QTest::newRow("holiday date chip")
            << R"({"id":"a","title":"T","trailing":{"kind":"time","value":"2025-03-07T10:00:00"},"meta":{"eventType":"holiday"}})"
            << true << "chip:MAR/7/FF8B7BB8";
        // Half an hour before midnight in UTC. The chip must not move to 1 January on a machine
        // whose zone is ahead of UTC.
        QTest::newRow("UTC designator shows the UTC date")
            << R"({"id":"a","title":"T","trailing":{"kind":"time","value":"2025-12-31T23:30:00Z"},"meta":{"eventType":"DEADLINE"}})"
            << true << "chip:DEC/31/FFD97548";
        // 01:00 at +02:00 is 23:00 UTC on the day before, so the chip shows 6 March although the
        // text says the 7th.
        QTest::newRow("an offset shows the UTC date")
            << R"({"id":"a","title":"T","trailing":{"kind":"time","value":"2025-03-07T01:00:00+02:00"},"meta":{"eventType":"task_due"}})"
            << true << "chip:MAR/6/FFD97548";
        // The event type alone doesn't settle the leading: the date can't be read, so the
        // trailing's own tone gets its turn.
        QTest::newRow("unparsable date falls through to the trailing tone")
            << R"({"id":"a","title":"T","trailing":{"kind":"time","value":"soon","tone":"info"},"meta":{"eventType":"meeting"}})"
            << true << "dot:info";
        // The value is a readable date, but the trailing's kind is status, so no chip is made from
        // it.
        QTest::newRow("event type needs a time trailing")
            << R"({"id":"a","title":"T","trailing":{"kind":"status","value":"2025-03-07T10:00:00"},"meta":{"eventType":"meeting"}})"
            << true << "dot:neutral:accent";
        // It is the presence of a boolean "processed" that marks a file, not its value: false here
        // and true in the archive row both give a badge. The extension comes out in upper case.
        QTest::newRow("processed false with a docx") << R"({"id":"a","title":"Q3 report.docx","meta":{"processed":false}})" << true
                                                     << "badge:DOCX";
        // The limit on the extension's length lies somewhere from 4 to 7 characters: DOCX still
        // fits, the 8 letters of "markdown" do not.
        QTest::newRow("markdown is too long an extension")
            << R"({"id":"a","title":"notes.markdown","meta":{"processed":true}})" << true << "dot:neutral:accent";
        QTest::newRow("tar.gz takes the last part") << R"({"id":"a","title":"archive.tar.gz","meta":{"processed":true}})" << true
                                                    << "badge:GZ";
        QTest::newRow("processed must be a bool") << R"({"id":"a","title":"a.pdf","meta":{"processed":"yes"}})" << true
                                                  << "dot:neutral:accent";
        QTest::newRow("urgent priority") << R"({"id":"a","title":"T","meta":{"priority":"urgent"}})" << true << "dot:critical";
        QTest::newRow("medium priority") << R"({"id":"a","title":"T","meta":{"priority":"Medium"}})" << true << "dot:warning";
        QTest::newRow("low priority") << R"({"id":"a","title":"T","meta":{"priority":"LOW"}})" << true << "dot:success";
        QTest::newRow("high priority") << R"({"id":"a","title":"T","meta":{"priority":"high"}})" << true << "dot:critical";
        QTest::newRow("critical priority") << R"({"id":"a","title":"T","meta":{"priority":"CRITICAL"}})" << true << "dot:critical";
        // An unknown priority ends the search with the accent dot; it does not fall back to the
        // warning tone of the trailing.
        QTest::newRow("unknown priority wins over the trailing tone")
            << R"({"id":"a","title":"T","trailing":{"kind":"count","value":3,"tone":"warning"},"meta":{"priority":"someday"}})"
            << true << "dot:neutral:accent";
        QTest::newRow("trailing tone") << R"({"id":"a","title":"T","trailing":{"kind":"count","value":3,"tone":"success"}})" << true
                                       << "dot:success";
        QTest::newRow("nothing: the accent") << R"({"id":"a","title":"T"})" << true << "dot:neutral:accent";
    }
    void leading()
    {
        QFETCH(QString, json);
        QFETCH(bool, audio);
        QFETCH(QString, expected);
        QCOMPARE(describe(resolveLeading(item(json.toUtf8().constData()), audio)), expected);
    }

    // The extension is returned in the case it was written in, so the upper case on the file badge
    // is added later, in resolveLeading. A name without a dot, or one that ends in a dot, has no
    // extension. The tone colours are a set of their own: warning is CA5D00 here but D97548 for
    // stat values.
    void mappings()
    {
        QCOMPARE(fileExtension(QStringLiteral("a.pdf")), std::optional<QString>(QStringLiteral("pdf")));
        QCOMPARE(fileExtension(QStringLiteral("README")), std::nullopt);
        QCOMPARE(fileExtension(QStringLiteral("draft.")), std::nullopt);
        QCOMPARE(fileExtension(QStringLiteral("Photo.JPEG")), std::optional<QString>(QStringLiteral("JPEG")));
        QCOMPARE(tile_palette::toneColor(PreviewTone::critical, Qt::gray).rgba(), 0xFFE53E3Eu);
        QCOMPARE(tile_palette::toneColor(PreviewTone::warning, Qt::gray).rgba(), 0xFFCA5D00u);
        QCOMPARE(tile_palette::toneColor(PreviewTone::success, Qt::gray).rgba(), 0xFF0F7B0Fu);
        QCOMPARE(tile_palette::toneColor(PreviewTone::info, Qt::gray).rgba(), 0xFF0078D4u);
        QCOMPARE(tile_palette::toneColor(PreviewTone::neutral, QColor(Qt::gray)), QColor(Qt::gray));
        QCOMPARE(TilePalette::tone(99, QColor(Qt::gray)), QColor(Qt::gray)); // out of range reads neutral
    }

    // The icon moves to the trailing side only when the item has a marker, and an empty marker
    // object is enough. A path after "svg:" is used without the prefix at size 14. Names give size
    // 15: a provider name, in any case, finds its svg, and an unknown name falls back to
    // circleDot.
    void trailingIcon_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // kind:source@size, or "-"
        QTest::newRow("no marker: none") << R"({"id":"a","title":"T","icon":"forum"})" << "-";
        QTest::newRow("svg path") << R"({"id":"a","title":"T","marker":{},"icon":"svg:assets/icons/x.svg"})"
                                  << "svg:assets/icons/x.svg@14";
        QTest::newRow("provider icon") << R"({"id":"a","title":"T","marker":{},"icon":"WhatsApp"})"
                                       << "svg:assets/icons/whatsapp.svg@15";
        QTest::newRow("forum glyph") << R"({"id":"a","title":"T","marker":{},"icon":"forum"})" << "glyph:messageSquare@15";
        QTest::newRow("work glyph") << R"({"id":"a","title":"T","marker":{},"icon":"work"})" << "glyph:briefcase@15";
        QTest::newRow("other glyph") << R"({"id":"a","title":"T","marker":{},"icon":"rocket"})" << "glyph:circleDot@15";
    }
    void trailingIcon()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        const TrailingGlyph g = trailingGlyph(item(json.toUtf8().constData()));
        // Indexed by the glyph's kind, so the order must follow the enum. The first entry is only
        // a filler, as none is printed as "-" below.
        static const char* kinds[] = {"none", "svg", "glyph"};
        QCOMPARE(g.kind == TrailingGlyph::none ? QStringLiteral("-")
                                               : QStringLiteral("%1:%2@%3").arg(QLatin1String(kinds[g.kind]), g.source).arg(g.size),
                 expected);
    }

    // Times are measured against 08:00 UTC on 4 March 2026, and units are cut down, not rounded:
    // 90 s ahead is "in 1m", 119 s ago "1m ago", 45 days ago "1mo ago" and 61 days ago "2mo ago".
    // An exact match reads "now", while a past time under a minute reads "just now".
    void trailingText_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("count 12") << R"({"kind":"count","value":12})" << "12";
        QTest::newRow("badge without value") << R"({"kind":"badge"})" << "";
        QTest::newRow("status text") << R"({"kind":"status","value":"Low"})" << "Low";
        QTest::newRow("delta") << R"({"kind":"delta","value":"+18%"})" << "+18%";
        QTest::newRow("time now") << R"({"kind":"time","value":"2026-03-04T08:00:00Z"})" << "now";
        QTest::newRow("time in 90 s") << R"({"kind":"time","value":"2026-03-04T08:01:30Z"})" << "in 1m";
        QTest::newRow("time 59 s ago") << R"({"kind":"time","value":"2026-03-04T07:59:01Z"})" << "just now";
        QTest::newRow("time 119 s ago") << R"({"kind":"time","value":"2026-03-04T07:58:01Z"})" << "1m ago";
        QTest::newRow("time 3 h ago") << R"({"kind":"time","value":"2026-03-04T05:00:00Z"})" << "3h ago";
        QTest::newRow("time in 2 d") << R"({"kind":"time","value":"2026-03-06T08:00:00Z"})" << "in 2d";
        QTest::newRow("time 45 d ago") << R"({"kind":"time","value":"2026-01-18T08:00:00Z"})" << "1mo ago";
        QTest::newRow("time 61 d ago") << R"({"kind":"time","value":"2026-01-02T08:00:00Z"})" << "2mo ago";
        QTest::newRow("time in 40 d") << R"({"kind":"time","value":"2026-04-13T08:00:00Z"})" << "in 1mo";
        // 10:00 at +02:00 is the same instant as the fixed clock, so the offset has to be applied
        // before the two are compared.
        QTest::newRow("time with an offset") << R"({"kind":"time","value":"2026-03-04T10:00:00+02:00"})" << "now";
        // A time that can't be read is shown as it was sent, and so is a number in place of the
        // text; neither leaves the trailing blank.
        QTest::newRow("unparsable time as sent") << R"({"kind":"time","value":"tomorrow"})" << "tomorrow";
        QTest::newRow("time as a number") << R"({"kind":"time","value":5})" << "5";
    }
    void trailingText()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(formatTrailing(PreviewItemTrailing::fromJson(J(json.toUtf8().constData())), now()), expected);
    }

    // Values are held between 0 and 1 before use. Only the text is rounded, while the fraction
    // keeps its full precision. 0.625 can be stored exactly in binary, so 62.5 is a true tie and
    // shows that halves go up to 63%.
    void meters_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("fraction");
        QTest::newRow("above full") << 1.4 << "100%" << 1.0;
        QTest::newRow("below empty") << -0.2 << "0%" << 0.0;
        QTest::newRow("part") << 0.73 << "73%" << 0.73;
        QTest::newRow("rounds half up") << 0.625 << "63%" << 0.625;
    }
    void meters()
    {
        QFETCH(double, value);
        QFETCH(QString, percent);
        QFETCH(double, fraction);
        QCOMPARE(meterPercent(value), percent);
        QCOMPARE(meterFraction(value), fraction);
    }

    // A marker wins even when the row also has an svg icon. Without a marker, an icon starting
    // with "svg:" gives its path with the prefix removed. A plain glyph name such as "forum" isn't
    // used here and leaves the accent dot.
    void detailRows()
    {
        const DetailRowLeading marked = detailRowLeading(WidgetDetailRow::fromJson(J(R"({"title":"A","marker":{"tone":"info"},"icon":"svg:x.svg"})")));
        QVERIFY(!marked.svg && !marked.usesAccent);
        QVERIFY(marked.tone == PreviewTone::info);
        const DetailRowLeading svg = detailRowLeading(WidgetDetailRow::fromJson(J(R"({"title":"A","icon":"svg:assets/icons/x.svg"})")));
        QVERIFY(svg.svg);
        QCOMPARE(svg.iconPath, QStringLiteral("assets/icons/x.svg"));
        const DetailRowLeading plain = detailRowLeading(WidgetDetailRow::fromJson(J(R"({"title":"A","icon":"forum"})")));
        QVERIFY(!plain.svg && plain.usesAccent);
    }

    // The argument is the total number of suggestions, and the line counts those after the first:
    // 3 gives "2 more". A single suggestion leaves nothing to unfold, so the text is empty, and 2
    // needs the singular.
    void foldLine()
    {
        QCOMPARE(moreSuggestionsText(1), QString());
        QCOMPARE(moreSuggestionsText(2), QStringLiteral("1 more suggestion"));
        QCOMPARE(moreSuggestionsText(3), QStringLiteral("2 more suggestions"));
    }
};
MORVANE_TEST(RowRulesTest)

#include "row_rules_tests.moc"
