// The rich body's plan: rows kept and hidden, the data blocks and their order, the analysis, the
// next block and its key, the flat layout's gap, the sections with their summaries, and the
// accordion's rules.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/home/tiles/rich_tile_rules.h"

#include <QTest>

namespace {

HomeWidget card(const char* metadata)
{
    HomeWidget widget;
    widget.id = QStringLiteral("news_watch");
    widget.title = QStringLiteral("Stories");
    widget.metadata = std::make_shared<const Json>(J(metadata));
    return widget;
}

// The path under test is metadata to RichTilePreview to planRichTile. By default three rows are
// allowed, with no audio, nothing playing and no height to fill.
RichTilePlan plan(const char* metadata, int cap = 3, bool audio = false, const char* playing = nullptr, bool fill = false)
{
    RichTileInputs in;
    in.widgetId = QStringLiteral("news_watch");
    in.rowCap = cap;
    in.hasAudio = audio;
    // A null pointer leaves playingId untouched, which keeps "nothing playing" apart from an empty
    // id.
    if (playing) in.playingId = QString::fromLatin1(playing);
    in.fillHeight = fill;
    return planRichTile(RichTilePreview::of(card(metadata)), in);
}

QString ids(const QList<HomeWidgetPreviewItem>& items)
{
    QStringList out;
    for (const auto& i : items) out << i.id;
    return out.join(QLatin1Char(','));
}

// Names are looked up by the enum's integer value, so this array must keep the order of
// RichDataBlock. A new block needs its name here at the same position.
QString blocks(const RichTilePlan& p)
{
    static const char* names[] = {"playbar", "visual", "progress", "memory", "tracking", "rows", "footer"};
    QStringList out;
    for (RichDataBlock b : p.dataBlocks) out << QLatin1String(names[int(b)]);
    return out.join(QLatin1Char(','));
}

// Each section prints as its title and then its summary in brackets, so "[]" means the section
// exists with an empty summary.
QString sections(const RichTilePlan& p)
{
    QStringList out;
    for (const RichTileSection& s : p.sections) out << s.title + QStringLiteral(" [") + s.summary + QLatin1Char(']');
    return out.join(QStringLiteral(" | "));
}

// The id "a" appears twice with different titles, which shows both that duplicates collapse and
// which one is kept.
const char* kAbac = R"({"previewItems":[{"id":"a","title":"A"},{"id":"b","title":"B"},{"id":"a","title":"A again"},{"id":"c","title":"C"}]})";

} // namespace

// These tests call the planning functions directly and compare the returned plans, with no widget,
// server or event loop involved.
class BodyRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<int>("cap");
        QTest::addColumn<int>("remainder");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("hidden");
        // Four items hold three distinct ids; a cap of 2 leaves 3 - 2 = 1 hidden. The repeated "a"
        // isn't counted as hidden.
        QTest::newRow("a b a c, cap 2") << 2 << 0 << "a,b" << qint64(1);
        // The hidden count adds rows cut by the cap to the remainder: 1 + 5 = 6.
        QTest::newRow("cap 2, remainder 5") << 2 << 5 << "a,b" << qint64(6);
        QTest::newRow("cap above the count") << 7 << 0 << "a,b,c" << qint64(0);
        QTest::newRow("cap above the count, remainder") << 7 << 2 << "a,b,c" << qint64(2);
        // A remainder of -3 is taken as 0, so it can't push the hidden count below zero.
        QTest::newRow("negative remainder counts none") << 7 << -3 << "a,b,c" << qint64(0);
    }
    void rows()
    {
        QFETCH(int, cap);
        QFETCH(int, remainder);
        QFETCH(QString, shown);
        QFETCH(qint64, hidden);
        const QList<HomeWidgetPreviewItem> items = RichTilePreview::of(card(kAbac)).items;
        const RichTileRows r = richTileRows(items, remainder, cap);
        QCOMPARE(ids(r.shown), shown);
        QCOMPARE(r.hidden, hidden);
        QCOMPARE(r.shown.first().title, QStringLiteral("A")); // the first of each id
    }

    void footerText() { QCOMPARE(richFooterText(6), QStringLiteral("and 6 more")); }

    void dataBlocks_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("playing");
        QTest::addColumn<QString>("expected");
        // Four rows against the cap of 3 used below leave one hidden, and that is what brings in
        // the footer.
        const char* everything = R"({"playbar":{"digestId":"d1"},"previewVisual":{"kind":"sparkline","series":[1,2]},
            "pendingMemoryCaptures":[{"id":"m","title":"M"}],"trackingHealth":[{"id":"t","title":"T"}],
            "previewItems":[{"id":"a","title":"A"},{"id":"b","title":"B"},{"id":"c","title":"C"},{"id":"d","title":"D"}]})";
        QTest::newRow("all, in order") << everything << true << "b" << "playbar,visual,progress,memory,tracking,rows,footer";
        // The metadata still has its playbar and "b" is still playing, but without audio state
        // both blocks go.
        QTest::newRow("no audio state: no playbar, no progress") << everything << false << "b" << "visual,memory,tracking,rows,footer";
        // "d" is the fourth row and isn't shown under a cap of 3, so there is no visible row for
        // the progress to belong to.
        QTest::newRow("playing beyond the cap: no progress") << everything << true << "d" << "playbar,visual,memory,tracking,rows,footer";
        // Audio is on here, yet no playbar appears because the metadata has none.
        QTest::newRow("a visual drawing nothing is no block")
            << R"({"previewVisual":{"kind":"donut","series":[1,2]},"previewItems":[{"id":"a","title":"A"}]})" << true << "" << "rows";
        // The row with a numeric id is discarded, leaving no rows block, while the remainder of 2
        // is enough for a footer by itself.
        QTest::newRow("malformed rows are empty") << R"({"previewItems":[{"id":5}],"previewRemainder":2})" << false << "" << "footer";
    }
    void dataBlocks()
    {
        QFETCH(QString, metadata);
        QFETCH(bool, audio);
        QFETCH(QString, playing);
        QFETCH(QString, expected);
        // The bytes are kept in a named variable so the pointer handed to plan() stays valid
        // during the call.
        const QByteArray id = playing.toLatin1();
        QCOMPARE(blocks(plan(metadata.toUtf8().constData(), 3, audio, playing.isEmpty() ? nullptr : id.constData())), expected);
    }

    void progressRow()
    {
        const RichTilePlan p = plan(kAbac, 3, true, "c");
        // The index is zero-based and counts rows after duplicates are removed: a, b, c puts "c"
        // at 2, although it sits at 3 in the raw list.
        QCOMPARE(p.activeRow, 2);
    }

    // The key joins the kind of block, the widget id and the item count, so it changes when the
    // number of items does. An empty key means there is no next block.
    void nextBlock_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("key");
        // With both present, the queue takes precedence over the suggestions, and the 2 counts
        // queue items only.
        QTest::newRow("queue with items") << R"({"actionQueue":{"items":[{"id":"p1"},{"id":"p2"}]},"suggestedActions":[{"title":"S"}]})"
                                          << "action-queue-news_watch-2";
        // A closing text keeps the queue block alive even with no items, giving a count of 0.
        QTest::newRow("queue with only its closing text") << R"({"actionQueue":{"synthesisOnEmpty":"All done"}})" << "action-queue-news_watch-0";
        QTest::newRow("empty queue gives the suggestions")
            << R"({"actionQueue":{"items":[]},"suggestedActions":[{"title":"S"},{"title":"T"}]})" << "suggestions-news_watch-2";
        QTest::newRow("nothing") << R"({"previewItems":[{"id":"a","title":"A"}]})" << "";
    }
    void nextBlock()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, key);
        QCOMPARE(plan(metadata.toUtf8().constData()).nextKey, key);
    }

    void analysis()
    {
        // The blank headline counts as missing, but the bullets alone are enough to show the
        // analysis. The fourth bullet is cut.
        const RichTilePlan p = plan(R"({"analysis":{"headline":"   ","bullets":["one","two","three","four"]}})");
        QVERIFY(p.analysis.shown);
        QCOMPARE(p.analysis.bullets, (QStringList{"one", "two", "three"}));
        // With no headline to use, the section summary falls back to the first bullet.
        QCOMPARE(sections(p), QStringLiteral("What I am seeing [one]"));
        // Neither a blank headline nor an empty analysis object has anything to show, so the
        // analysis stays hidden.
        QVERIFY(!plan(R"({"analysis":{"headline":"  "}})").analysis.shown);
        QVERIFY(!plan(R"({"analysis":{}})").analysis.shown);
        QCOMPARE(plan(R"({"analysis":{"headline":" Up 9% "}})").analysis.headline, QStringLiteral("Up 9%"));
    }

    // The gap needs two things: fillHeight, and an analysis or next block besides the data. Rows
    // alone don't get it, and suggestions without fillHeight don't either.
    void flexibleGap()
    {
        const char* rowsOnly = R"({"previewItems":[{"id":"a","title":"A"}]})";
        QVERIFY(!plan(rowsOnly, 3, false, nullptr, true).flexibleGap);
        QVERIFY(plan(R"({"previewItems":[{"id":"a","title":"A"}],"analysis":{"headline":"H"}})", 3, false, nullptr, true).flexibleGap);
        QVERIFY(plan(R"({"suggestedActions":[{"title":"S"}]})", 3, false, nullptr, true).flexibleGap);
        QVERIFY(!plan(R"({"suggestedActions":[{"title":"S"}]})", 3, false, nullptr, false).flexibleGap);
    }

    void sectionSummaries_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("expected");
        QTest::newRow("only a queue: no data section")
            << R"({"actionQueue":{"items":[{"id":"p1"},{"id":"p2"},{"id":"p3"}]}})" << "What I would do next [3 to review]";
        QTest::newRow("one suggestion") << R"({"suggestedActions":[{"title":"Reply"}]})" << "What I would do next [Reply]";
        // The summary names the first suggestion and counts the others: 3 - 1 = 2, hence "+2
        // more".
        QTest::newRow("three suggestions") << R"({"suggestedActions":[{"title":"Reply"},{"title":"B"},{"title":"C"}]})"
                                           << "What I would do next [Reply  ·  +2 more]";
        // A blank closing text still creates the section, unlike a blank headline in the analysis;
        // only its summary is empty.
        QTest::newRow("blank closing text: no summary") << R"({"actionQueue":{"synthesisOnEmpty":"  "},"previewItems":[{"id":"a","title":"A"}]})"
                                                        << "The data [1 item] | What I would do next []";
        QTest::newRow("closing text trimmed") << R"({"actionQueue":{"synthesisOnEmpty":" Nothing waits "}})"
                                              << "What I would do next [Nothing waits]";
        // Captures count as items along with the rows: 2 + 1 = 3. A total of one reads "1 item",
        // in the singular.
        QTest::newRow("two rows and captures")
            << R"({"previewItems":[{"id":"a","title":"A"},{"id":"b","title":"B"}],"pendingMemoryCaptures":[{"id":"m","title":"M"}]})"
            << "The data [3 items]";
        // A visual is enough to create the data section but isn't counted as an item, so the
        // summary stays empty.
        QTest::newRow("only a visual: no summary") << R"({"previewVisual":{"kind":"statGrid","stats":[{"label":"a","value":1}]}})"
                                                   << "The data []";
        // The headline "Calm" is preferred to the bullet "b" when both are given.
        QTest::newRow("all three, headline summary")
            << R"({"previewItems":[{"id":"a","title":"A"}],"analysis":{"headline":"Calm","bullets":["b"]},"suggestedActions":[{"title":"Go"}]})"
            << "The data [1 item] | What I am seeing [Calm] | What I would do next [Go]";
    }
    void sectionSummaries()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, expected);
        QCOMPARE(sections(plan(metadata.toUtf8().constData())), expected);
    }

    void sectionTints()
    {
        const RichTilePlan p = plan(R"({"previewItems":[{"id":"a","title":"A"}],"analysis":{"headline":"H"},"suggestedActions":[{"title":"Go"}]})");
        // QCOMPARE returns from the test on a mismatch, so the indexing below runs only when all
        // three sections exist.
        QCOMPARE(p.sections.size(), 3);
        // The data section carries no tint at all, so the value is tested for absence before the
        // other two are dereferenced.
        QVERIFY(!p.sections.at(0).tint);
        QCOMPARE(*p.sections.at(1).tint, 0x0A4A7FBFu);
        QCOMPARE(*p.sections.at(2).tint, 0x0AE53E3Eu);
    }

    // All three columns are zero-based section positions.
    void accordion_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<int>("after");
        // Tapping the open section closes it and opens the first one instead, so some section is
        // open after every tap. This is also why tapping the open first changes nothing.
        QTest::newRow("tap the open third: the first") << 2 << 2 << 0;
        QTest::newRow("tap the open first: stays") << 0 << 0 << 0;
        QTest::newRow("tap a closed one: it opens") << 0 << 1 << 1;
        QTest::newRow("tap the first while the second is open") << 1 << 0 << 0;
    }
    void accordion()
    {
        QFETCH(int, open);
        QFETCH(int, tapped);
        QFETCH(int, after);
        QCOMPARE(accordionAfterTap(open, tapped), after);
    }

    void accordionChanges()
    {
        // With two sections the valid positions are 0 and 1, so an open position of 2 falls back
        // to 0, while 1 is kept on the next line.
        QCOMPARE(accordionAfterChange(2, 2), 0);
        QCOMPARE(accordionAfterChange(1, 2), 1);
        // No sections gives -1, meaning none open. When sections appear again, -1 turns into 0 and
        // the first one opens.
        QCOMPARE(accordionAfterChange(0, 0), -1);
        QCOMPARE(accordionAfterChange(-1, 3), 0);
        QCOMPARE(accordionBodyCap(400, 3), 232.0);
        // 120 acts as a lower limit: 200 with three sections and 60 with one both end there, even
        // though 120 is more than the 60 passed in.
        QCOMPARE(accordionBodyCap(200, 3), 120.0);
        QCOMPARE(accordionBodyCap(60, 1), 120.0);
    }
};
MORVANE_TEST(BodyRulesTest)

#include "body_rules_tests.moc"
