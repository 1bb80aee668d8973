// A card's preview metadata: the typed records read from it (strict scalars, lenient
// containers) and their writers as exact text.

#include "models/widget_preview/home_widget_preview.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include <QTest>

#include <ctime>

namespace {

namespace rd = widget_preview_read;

// Written records are JSON text starting with a bracket or a brace, so this word cannot be
// mistaken for one of them.
const QString kFails = QStringLiteral("fails");

// Runs a read; its writer's text, or "fails" when the read throws json::TypeError.
template<typename Read>
QString writtenOrFails(Read read)
{
    // Only the type error becomes a result. Another exception passes through and fails the test,
    // so a row expecting "fails" cannot be satisfied by an unrelated fault.
    try {
        return read();
    } catch (const json::TypeError&) {
        return kFails;
    }
}

// Goes through the writer of each record and compares as text, so the order of keys, left-out keys
// and the form of numbers are all checked. An empty list gives "[]".
template<typename T>
QString writtenList(const QList<T>& list)
{
    Json out = Json::array();
    for (const T& entry : list) out.push_back(entry.toJson());
    return dumped(out);
}

// Joins the wire names in list order. An empty list gives empty text, which keeps "no size" apart
// from the default "small".
QString sizeNames(const QList<WidgetTileSize>& sizes)
{
    QStringList names;
    for (WidgetTileSize size : sizes) names.append(size.wire());
    return names.join(QLatin1Char(','));
}

} // namespace

class PreviewRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Set once before the first row runs; without tzset the C library could go on using a zone
        // it had already read.
        qputenv("TZ", "Asia/Kolkata");
        tzset();
    }

    // The remainder never fails: whatever is missing or not a number reads as 0, and a number is
    // brought into the range of a signed 64-bit integer.
    void remainder_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<qint64>("remainder");
        QTest::newRow("missing") << R"({})" << qint64(0);
        QTest::newRow("an integer") << R"({"previewRemainder":7})" << qint64(7);
        QTest::newRow("a fraction is cut") << R"({"previewRemainder":4.9})" << qint64(4);
        // Cutting drops the fraction, so -2.5 gives -2, where rounding down would give -3.
        QTest::newRow("towards zero") << R"({"previewRemainder":-2.5})" << qint64(-2);
        QTest::newRow("a number as text") << R"({"previewRemainder":"4"})" << qint64(0);
        // 1e30 lies far above 9223372036854775807, the largest signed 64-bit value, and converting
        // it without a range check would be undefined in C++.
        QTest::newRow("beyond 64 bits is clamped") << R"({"previewRemainder":1e30})" << std::numeric_limits<qint64>::max();
        // This is the largest unsigned 64-bit value. Reinterpreted as signed it would turn into
        // -1, so the reader has to clamp it before the conversion.
        QTest::newRow("a huge unsigned is clamped")
            << R"({"previewRemainder":18446744073709551615})" << std::numeric_limits<qint64>::max();
    }
    void remainder()
    {
        QFETCH(QString, metadata);
        QFETCH(qint64, remainder);
        QCOMPARE(rd::previewRemainder(J(metadata.toUtf8().constData())), remainder);
    }

    // Entries of the wrong type are skipped, but inside a row a wrongly typed text field fails the
    // whole list. In the expected text, "fails" stands for that.
    void previewItems_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("written");
        QTest::newRow("no list") << R"("rows")" << "[]";
        QTest::newRow("only map entries are rows")
            << R"([3,{"id":"a","title":"Call Ana"},"x"])" << R"([{"id":"a","title":"Call Ana"}])";
        // The first row is sound and still lost: one unreadable row takes the list with it, so a
        // partly read list is never shown as complete.
        QTest::newRow("a row without title fails the list") << R"([{"id":"a","title":"ok"},{"id":"b"}])" << kFails;
        QTest::newRow("a number id fails") << R"([{"id":1,"title":"x"}])" << kFails;
        // Null counts as missing, and the writer leaves the key out instead of writing null.
        QTest::newRow("a null subtitle is none") << R"([{"id":"a","title":"t","subtitle":null}])" << R"([{"id":"a","title":"t"}])";
        QTest::newRow("a number subtitle fails") << R"([{"id":"a","title":"t","subtitle":2}])" << kFails;
        // The marker is lenient, so a text in its place is taken as none. The trailing element and
        // meta are strict, and a text there fails the list.
        QTest::newRow("a text marker is no marker") << R"([{"id":"a","title":"t","marker":"red"}])" << R"([{"id":"a","title":"t"}])";
        QTest::newRow("a text trailing fails") << R"([{"id":"a","title":"t","trailing":"3"}])" << kFails;
        QTest::newRow("a text meta fails") << R"([{"id":"a","title":"t","meta":"m"}])" << kFails;
        QTest::newRow("a null trailing and meta are none")
            << R"([{"id":"a","title":"t","trailing":null,"meta":null}])" << R"([{"id":"a","title":"t"}])";
        // "TIME" matches no kind and falls back to badge without an error. The missing tone is
        // filled in as neutral, and the writer puts it in the text.
        QTest::newRow("trailing kind names are case-sensitive")
            << R"([{"id":"a","title":"t","trailing":{"kind":"TIME","value":3}}])"
            << R"([{"id":"a","title":"t","trailing":{"kind":"badge","value":3,"tone":"neutral"}}])";
        // Unlike a null subtitle, a missing trailing value is written out as null, so the key
        // stays present.
        QTest::newRow("a trailing without value writes null")
            << R"([{"id":"a","title":"t","trailing":{"kind":"time","tone":"critical"}}])"
            << R"([{"id":"a","title":"t","trailing":{"kind":"time","value":null,"tone":"critical"}}])";
        // The number 3 and the capitalised "Warning" both end as neutral. The value is passed
        // through untouched: 1.0 is written as 1.0, not as 1.
        QTest::newRow("a tone that is no text takes the fallback")
            << R"([{"id":"a","title":"t","marker":{"tone":3},"trailing":{"kind":"count","value":1.0,"tone":"Warning"}}])"
            << R"([{"id":"a","title":"t","trailing":{"kind":"count","value":1.0,"tone":"neutral"},"marker":{"tone":"neutral"}}])";
        // The input order is shuffled to show that the writer sets its own. The unknown key
        // "extra" is lost, while meta is carried as it came, with "z" still before "a".
        QTest::newRow("every field, written in the fixed order")
            << R"([{"meta":{"z":1,"a":[2]},"expansion":{"blocks":[]},"route":"/tasks","accent":"#f00","icon":"check","marker":{"tone":"success"},"trailing":{"tone":"info","value":"2026-12-16T10:00:00Z","kind":"time"},"subtitle":"Fri","title":"Ship","id":"t1","extra":true}])"
            << R"([{"id":"t1","title":"Ship","subtitle":"Fri","trailing":{"kind":"time","value":"2026-12-16T10:00:00Z","tone":"info"},"marker":{"tone":"success"},"icon":"check","accent":"#f00","route":"/tasks","expansion":{"blocks":[]},"meta":{"z":1,"a":[2]}}])";
    }
    void previewItems()
    {
        QFETCH(QString, items);
        QFETCH(QString, written);
        // The column holds just the value of the key, so a row can put a list, a text or anything
        // else in its place.
        const Json metadata = J((R"({"previewItems":)" + items + "}").toUtf8().constData());
        QCOMPARE(writtenOrFails([&] { return writtenList(rd::previewItems(metadata)); }), written);
        // The tracking-health and pending-memory sections hold the same rows.
        const Json tracking = J((R"({"trackingHealth":)" + items + R"(,"pendingMemoryCaptures":)" + items + "}").toUtf8().constData());
        // Both further sections must give the same text as previewItems, failures included, so a
        // change to row reading has to hold for all three.
        QCOMPARE(writtenOrFails([&] { return writtenList(rd::trackingHealth(tracking)); }), written);
        QCOMPARE(writtenOrFails([&] { return writtenList(rd::pendingMemoryCaptures(tracking)); }), written);
    }

    // Blocks are mostly dropped when they do not fit, and fail the read only where a kind, a text
    // block's label or a row's title has the wrong type.
    void expansion_data()
    {
        QTest::addColumn<QString>("expansion");
        QTest::addColumn<QString>("written");
        QTest::newRow("blocks that are no list") << R"({"blocks":{"kind":"text","value":"v"}})" << R"({"blocks":[]})";
        // The text block has a number as its value and "chart" is no known kind, so both go. The
        // meter's integer 1 is read as floating point and written as 1.0.
        QTest::newRow("only the meter of three is a block")
            << R"({"blocks":[{"kind":"text","value":5},{"kind":"meter","label":"Done","value":1},{"kind":"chart","value":"v"}]})"
            << R"({"blocks":[{"kind":"meter","label":"Done","value":1.0,"tone":"neutral"}]})";
        // A text block carries no tone and leaves out a missing label, while a meter writes its
        // tone.
        QTest::newRow("a text block without label, a meter with its tone")
            << R"({"blocks":[{"kind":"text","value":"Due Friday"},{"kind":"meter","label":"Spent","value":0.25,"tone":"warning"}]})"
            << R"({"blocks":[{"kind":"text","value":"Due Friday"},{"kind":"meter","label":"Spent","value":0.25,"tone":"warning"}]})";
        QTest::newRow("a labelled text block")
            << R"({"blocks":[{"value":"v","label":"Owner","kind":"text"}]})"
            << R"({"blocks":[{"kind":"text","label":"Owner","value":"v"}]})";
        // The label is missing, then a number, then the value is text. For a meter each of these
        // drops the block, where a number label on a text block fails the read.
        QTest::newRow("a meter without text label is dropped")
            << R"({"blocks":[{"kind":"meter","value":0.5},{"kind":"meter","label":2,"value":0.5},{"kind":"meter","label":"x","value":"0.5"}]})"
            << R"({"blocks":[]})";
        // The 1 among the items is skipped and a missing title becomes empty text. The block whose
        // items are "x" and the bare 2 vanish. These rows write icon and marker before the title,
        // unlike preview items.
        QTest::newRow("rows: map entries, titles default to empty")
            << R"({"blocks":[{"kind":"rows","items":[1,{"subtitle":"s","marker":{"tone":"critical"},"icon":"dot"},{"title":"t"}]},{"kind":"rows","items":"x"},2]})"
            << R"({"blocks":[{"kind":"rows","items":[{"icon":"dot","marker":{"tone":"critical"},"title":"","subtitle":"s"},{"title":"t"}]}]})";
        // A missing kind drops the block, but a kind that is present with the wrong type, as in
        // the next row, throws.
        QTest::newRow("a block without kind is dropped") << R"({"blocks":[{"value":"v"}]})" << R"({"blocks":[]})";
        QTest::newRow("a kind that is no text fails") << R"({"blocks":[{"kind":1,"value":"v"}]})" << kFails;
        QTest::newRow("a text label that is no text fails") << R"({"blocks":[{"kind":"text","label":1,"value":"v"}]})" << kFails;
        // Only a missing title defaults to empty; a number in its place fails the whole expansion.
        QTest::newRow("a row title that is no text fails") << R"({"blocks":[{"kind":"rows","items":[{"title":3}]}]})" << kFails;
    }
    void expansion()
    {
        QFETCH(QString, expansion);
        QFETCH(QString, written);
        const Json obj = J(expansion.toUtf8().constData());
        QCOMPARE(writtenOrFails([&] { return dumped(WidgetItemExpansion::fromJson(obj).toJson()); }), written);
    }

    // Emptiness is judged by the blocks that survive reading. An unknown kind leaves none, while a
    // text block counts even when its text is empty.
    void expansionIsEmpty()
    {
        QVERIFY(WidgetItemExpansion::fromJson(J(R"({"blocks":[{"kind":"other"}]})")).isEmpty());
        QVERIFY(!WidgetItemExpansion::fromJson(J(R"({"blocks":[{"kind":"text","value":""}]})")).isEmpty());
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("sizes");
        // A missing key, an empty list and a value that is no list all give the default, a single
        // small.
        QTest::newRow("missing") << R"({})" << "small";
        QTest::newRow("an empty list") << R"({"supportedSizes":[]})" << "small";
        QTest::newRow("not a list") << R"({"supportedSizes":"large"})" << "small";
        // "x" becomes small and the second large is dropped, which leaves large,small in order of
        // first appearance.
        QTest::newRow("repeats collapse, an unknown name is small")
            << R"({"supportedSizes":["large","x","large"]})" << "large,small";
        QTest::newRow("names are case-sensitive") << R"({"supportedSizes":["medium","Large"]})" << "medium,small";
        // The default applies to an empty list, not to an empty result: both numbers are skipped
        // and nothing takes their place. Callers can therefore get a list without sizes.
        QTest::newRow("numbers only give no size") << R"({"supportedSizes":[1,2]})" << "";
        QTest::newRow("all three in the server's order") << R"({"supportedSizes":["medium",3,"large","small"]})" << "medium,large,small";
    }
    void sizes()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, sizes);
        QCOMPARE(sizeNames(rd::supportedSizes(J(metadata.toUtf8().constData()))), sizes);
    }

    // The kind falls back to sparkline, lists that are no lists read as missing or empty, but a
    // wrong entry within a list of numbers or labels fails the visual.
    void visual_data()
    {
        QTest::addColumn<QString>("visual");
        QTest::addColumn<QString>("written");
        QTest::newRow("a stream alone") << R"({"kind":"stream"})" << R"({"kind":"stream","tone":"neutral"})";
        // An empty series is not written, so it cannot be told from a missing one in the text.
        QTest::newRow("no kind is a sparkline") << R"({"kind":null,"series":[]})" << R"({"kind":"sparkline","tone":"neutral"})";
        QTest::newRow("kind names are case-sensitive") << R"({"kind":"multiline"})" << R"({"kind":"sparkline","tone":"neutral"})";
        // Series and points become floating point, so 3 is written as 3.0. The values of metrics
        // and stats become text instead, so 120 is written as "120" and 4 as "4".
        QTest::newRow("every field, in the fixed order")
            << R"({"stats":[{"label":"Open","value":4}],"overlayMetrics":[{"label":"Viewers","value":120,"tone":"success"}],"caption":"Live","posterUrl":"https://p/x.jpg","embedUrl":"https://s/x","tone":"info","labels":["a"],"xAxisLabels":["Mon","Tue"],"multiSeries":[{"points":[1,2.5],"label":"Ads"}],"series":[3,4.5],"kind":"multiLine"})"
            << R"({"kind":"multiLine","series":[3.0,4.5],"multiSeries":[{"label":"Ads","points":[1.0,2.5]}],"xAxisLabels":["Mon","Tue"],"labels":["a"],"tone":"info","embedUrl":"https://s/x","posterUrl":"https://p/x.jpg","caption":"Live","overlayMetrics":[{"label":"Viewers","value":"120","tone":"success"}],"stats":[{"label":"Open","value":"4","tone":"neutral"}]})";
        // An empty label list differs from a missing one and is written as [], whereas the series
        // given as text is read as empty and left out.
        QTest::newRow("empty label lists are kept, series that is no list is empty")
            << R"({"kind":"bars","series":"1,2","xAxisLabels":[],"labels":[]})" << R"({"kind":"bars","xAxisLabels":[],"labels":[],"tone":"neutral"})";
        QTest::newRow("a text in series fails") << R"({"series":[1,"2"]})" << kFails;
        QTest::newRow("a number among the labels fails") << R"({"xAxisLabels":["Mon",2]})" << kFails;
        // A line needs both its label and its points. There is no default for either, in contrast
        // to the label of a stat.
        QTest::newRow("a line without points fails") << R"({"multiSeries":[{"label":"a"}]})" << kFails;
        QTest::newRow("a line with a text point fails") << R"({"multiSeries":[{"label":"a","points":[1,"x"]}]})" << kFails;
        QTest::newRow("a line without label fails") << R"({"multiSeries":[{"points":[1]}]})" << kFails;
        QTest::newRow("a caption that is no text fails") << R"({"caption":5})" << kFails;
    }
    void visual()
    {
        QFETCH(QString, visual);
        QFETCH(QString, written);
        const Json metadata = J((R"({"previewVisual":)" + visual + "}").toUtf8().constData());
        // The visual is dereferenced without a check, so each row must supply a map. The read
        // happens inside the lambda, where writtenOrFails can catch its error.
        QCOMPARE(writtenOrFails([&] { return dumped(rd::previewVisual(metadata)->toJson()); }), written);
    }

    // The first column picks the record class, so three small readers share one table.
    void smallRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("written");
        // A null label becomes empty text and the number 12 becomes "12": the value accepts
        // different scalar types and always ends as text here.
        QTest::newRow("stat: a null label, a number value") << "stat" << R"({"label":null,"value":12})"
                                                            << R"({"label":"","value":"12","tone":"neutral"})";
        QTest::newRow("stat: every field") << "stat" << R"({"tone":"critical","delta":"-8%","value":"₹42,000","label":"Overdue"})"
                                           << R"({"label":"Overdue","value":"₹42,000","delta":"-8%","tone":"critical"})";
        QTest::newRow("stat: a fraction keeps its text") << "stat" << R"({"value":1.5})" << R"({"label":"","value":"1.5","tone":"neutral"})";
        QTest::newRow("stat: a number label fails") << "stat" << R"({"label":3,"value":1})" << kFails;
        // The delta is strict even though the value beside it is not: -8 has to arrive as text.
        QTest::newRow("stat: a number delta fails") << "stat" << R"({"value":1,"delta":-8})" << kFails;
        QTest::newRow("overlay metric: empty") << "overlay" << R"({})" << R"({"label":"","value":"","tone":"neutral"})";
        QTest::newRow("overlay metric: a boolean value as text") << "overlay" << R"({"label":"Live","value":true,"tone":"success"})"
                                                                 << R"({"label":"Live","value":"true","tone":"success"})";
        // A missing action label becomes "Open" and title and route become empty text. The
        // description has no default and is left out.
        QTest::newRow("action: empty") << "action" << R"({})"
                                       << R"({"title":"","tone":"neutral","actionLabel":"Open","route":""})";
        QTest::newRow("action: every field") << "action"
                                             << R"({"route":"/tasks","actionLabel":"Review","tone":"warning","description":"Two are late","title":"Catch up"})"
                                             << R"({"title":"Catch up","description":"Two are late","tone":"warning","actionLabel":"Review","route":"/tasks"})";
        // Null takes the same default as a missing key, so it yields "Open" and not empty text.
        QTest::newRow("action: a null label takes the default") << "action" << R"({"title":"t","actionLabel":null})"
                                                                << R"({"title":"t","tone":"neutral","actionLabel":"Open","route":""})";
        QTest::newRow("action: a number route fails") << "action" << R"({"route":4})" << kFails;
    }
    void smallRecords()
    {
        QFETCH(QString, record);
        QFETCH(QString, in);
        QFETCH(QString, written);
        const Json obj = J(in.toUtf8().constData());
        const QString out = writtenOrFails([&] {
            if (record == "stat") return dumped(HomeWidgetStat::fromJson(obj).toJson());
            if (record == "overlay") return dumped(HomeWidgetStreamOverlayMetric::fromJson(obj).toJson());
            // Whatever is neither "stat" nor "overlay" is read as an action, so a misspelled name
            // in the table would end up here.
            return dumped(SuggestedAction::fromJson(obj).toJson());
        });
        QCOMPARE(out, written);
    }

    void suggestedActionsList()
    {
        // The text "b" between the two maps is skipped and their order is kept. A single map in
        // place of the list, checked below, gives no actions.
        const Json metadata = J(R"({"suggestedActions":[{"title":"a"},"b",{"title":"c","route":"/x"}]})");
        QCOMPARE(writtenList(rd::suggestedActions(metadata)),
                 QStringLiteral(R"([{"title":"a","tone":"neutral","actionLabel":"Open","route":""},{"title":"c","tone":"neutral","actionLabel":"Open","route":"/x"}])"));
        QVERIFY(rd::suggestedActions(J(R"({"suggestedActions":{"title":"a"}})")).isEmpty());
    }

    // Only the title has a default text of its own. Nulls behave like missing keys, and a value of
    // the wrong type fails the record.
    void playbar_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("read"); // digest id | title | ready, or "fails"
        QTest::newRow("empty") << R"({})" << "|Audio summary|false";
        // The duration is read but has no part in the compared text, so this row shows only that a
        // number is accepted there.
        QTest::newRow("every field") << R"({"digestId":"d1","title":"Morning brief","audioReady":true,"durationMs":61000})"
                                     << "d1|Morning brief|true";
        QTest::newRow("nulls take the defaults") << R"({"digestId":null,"title":null,"audioReady":null,"durationMs":null})"
                                                 << "|Audio summary|false";
        QTest::newRow("a text readiness fails") << R"({"audioReady":"yes"})" << kFails;
        // A field outside the compared text is still checked for its type, and this failure is the
        // proof of it.
        QTest::newRow("a text duration fails") << R"({"durationMs":"61000"})" << kFails;
        QTest::newRow("a number title fails") << R"({"title":1})" << kFails;
    }
    void playbar()
    {
        QFETCH(QString, in);
        QFETCH(QString, read);
        const Json metadata = J((R"({"playbar":)" + in + "}").toUtf8().constData());
        QCOMPARE(writtenOrFails([&] {
                     // Dereferencing needs a map under "playbar", which each row supplies. The
                     // record is copied out within the lambda, so a type error is caught there.
                     const HomeWidgetPlaybar bar = *rd::playbar(metadata);
                     return bar.digestId + '|' + bar.title + '|' + (bar.audioReady ? "true" : "false");
                 }),
                 read);
    }

    // The headline is optional and shown as "-" when missing, which keeps it apart from a headline
    // that is empty text.
    void analysis_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("read"); // headline (or "-") | bullets joined by "/", or "fails"
        QTest::newRow("empty") << R"({})" << "-|";
        // The 1 and the null are skipped and a and b keep their order. Source and time are
        // accepted but not part of the compared text.
        QTest::newRow("text bullets in order, others skipped")
            << R"({"headline":"Busy week","bullets":["a",1,null,"b"],"source":"llm","generatedAt":"2026-12-16T09:00:00Z"})"
            << "Busy week|a/b";
        QTest::newRow("bullets that are no list") << R"({"headline":"h","bullets":"a"})" << "h|";
        QTest::newRow("a number source fails") << R"({"source":1})" << kFails;
        // The time must be text: a count of seconds is refused although the record's other fields
        // are fine.
        QTest::newRow("a number time fails") << R"({"generatedAt":1734339600})" << kFails;
        QTest::newRow("a number headline fails") << R"({"headline":1})" << kFails;
    }
    void analysis()
    {
        QFETCH(QString, in);
        QFETCH(QString, read);
        const Json metadata = J((R"({"analysis":)" + in + "}").toUtf8().constData());
        QCOMPARE(writtenOrFails([&] {
                     const HomeWidgetAnalysis a = *rd::analysis(metadata);
                     return a.headline.value_or(QStringLiteral("-")) + '|' + a.bullets.join('/');
                 }),
                 read);
    }

    // A section of the wrong type reads as missing and does not throw, in contrast to a wrong
    // scalar inside a section.
    void nestedObjectsOnlyFromMaps()
    {
        const Json metadata = J(R"({"previewVisual":[],"actionQueue":"q","analysis":null,"playbar":3})");
        QVERIFY(!rd::previewVisual(metadata));
        QVERIFY(!rd::actionQueue(metadata));
        QVERIFY(!rd::analysis(metadata));
        QVERIFY(!rd::playbar(metadata));
        // An empty map is enough for a queue to exist, so its presence says nothing about whether
        // it has items.
        QVERIFY(rd::actionQueue(J(R"({"actionQueue":{}})")));
        // Metadata that is no map at all behaves as if every key were missing.
        const Json list = J(R"([1])");
        QVERIFY(rd::previewItems(list).isEmpty());
        QCOMPARE(rd::previewRemainder(list), qint64(0));
        QCOMPARE(sizeNames(rd::supportedSizes(list)), QStringLiteral("small"));
    }

    // Each name is put to all four enumerations, which shows that a name belonging to one leaves
    // the others at their fallback. "critical", for example, is a tone but still gives badge,
    // sparkline and small.
    void enumerations_data()
    {
        QTest::addColumn<QString>("name"); // "-" for no name
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<QString>("visual");
        QTest::addColumn<QString>("tile");
        QTest::newRow("no name") << "-" << "PreviewTone.neutral" << "PreviewTrailingKind.badge" << "WidgetVisualKind.sparkline"
                                 << "WidgetTileSize.small";
        QTest::newRow("an unknown name") << "huge" << "PreviewTone.neutral" << "PreviewTrailingKind.badge"
                                         << "WidgetVisualKind.sparkline" << "WidgetTileSize.small";
        QTest::newRow("each enumeration's own name") << "critical" << "PreviewTone.critical" << "PreviewTrailingKind.badge"
                                                     << "WidgetVisualKind.sparkline" << "WidgetTileSize.small";
        QTest::newRow("camel case kept") << "statGrid" << "PreviewTone.neutral" << "PreviewTrailingKind.badge"
                                         << "WidgetVisualKind.statGrid" << "WidgetTileSize.small";
        QTest::newRow("a trailing kind") << "delta" << "PreviewTone.neutral" << "PreviewTrailingKind.delta"
                                         << "WidgetVisualKind.sparkline" << "WidgetTileSize.small";
        QTest::newRow("a size") << "large" << "PreviewTone.neutral" << "PreviewTrailingKind.badge"
                                << "WidgetVisualKind.sparkline" << "WidgetTileSize.large";
        QTest::newRow("names are case-sensitive") << "Large" << "PreviewTone.neutral" << "PreviewTrailingKind.badge"
                                                  << "WidgetVisualKind.sparkline" << "WidgetTileSize.small";
    }
    void enumerations()
    {
        QFETCH(QString, name);
        // Turns the table's "-" back into no name at all, which the first three enumerations
        // accept as such.
        const std::optional<QString> text = name == "-" ? std::nullopt : std::optional<QString>(name);
        // QTEST compares with the named column of the current row, so the expected values need no
        // QFETCH.
        QTEST(PreviewTone::fromName(text).toString(), "tone");
        QTEST(PreviewTrailingKind::fromName(text).toString(), "trailing");
        QTEST(WidgetVisualKind::fromName(text).toString(), "visual");
        // The tile size is handed plain text, so no name arrives as empty text and must fall back
        // to small like an unknown one.
        QTEST(WidgetTileSize::fromName(text.value_or(QString())).toString(), "tile");
    }

    void enumerationOrder()
    {
        // The dashboard indexes its pictures and trailing elements by position.
        const auto names = [](const auto& values) {
            QStringList out;
            for (const auto& v : values) out.append(v.wire());
            return out.join(',');
        };
        // In each of the four lists the first value is also the fallback for unknown names. Adding
        // a value in the middle would shift the positions after it, so this text guards the order
        // as well as the names.
        QCOMPARE(names(PreviewTone::values()), QStringLiteral("neutral,warning,critical,success,info"));
        QCOMPARE(names(PreviewTrailingKind::values()), QStringLiteral("badge,time,count,status,delta"));
        QCOMPARE(names(WidgetVisualKind::values()), QStringLiteral("sparkline,multiLine,donut,bars,stream,statGrid"));
        QCOMPARE(names(WidgetTileSize::values()), QStringLiteral("small,medium,large"));
    }
};
MORVANE_TEST(PreviewRecordsTest)

#include "preview_records_tests.moc"
