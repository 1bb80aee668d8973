#include "support/settle.h"
#include "support/test_main.h"

#include "widgets/chat/conversation/transcript_anchor.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

// The transcript's place-keeping while older rows arrive: which row comes back to the top and
// where the list must then show, over the rows on screen, their heights and what arrives.
class TranscriptAnchorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrivingRows_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("held");
        QTest::addColumn<double>("rowBottom"); // the held row's bottom edge in content coordinates
        QTest::addColumn<double>("contentY");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("restored");       // -1: no row is put back
        QTest::addColumn<double>("bottomAfter"); // the restored row's bottom edge once laid out
        QTest::addColumn<double>("shownY");      // where the list shows once the row is at the top
        QTest::addColumn<double>("keptY");       // NaN: the list already shows it in place
        QTest::newRow("a page of twenty arrives above")
            << 30 << 1 << 140.0 << 40.0 << 50 << 21 << 2340.0 << 2200.0 << 2240.0;
        QTest::newRow("a tall held row keeps its bottom edge")
            << 12 << 2 << 900.0 << 120.0 << 17 << 7 << 3600.0 << 2700.0 << 2820.0;
        QTest::newRow("restored where it already shows")
            << 8 << 1 << 300.0 << 100.0 << 10 << 3 << 700.0 << 500.0 << qQNaN();
        QTest::newRow("within half a pixel stays") << 8 << 1 << 300.0 << 100.0 << 10 << 3 << 700.4 << 500.0 << qQNaN();
        QTest::newRow("rows removed past the held one") << 10 << 2 << 200.0 << 0.0 << 5 << -1 << 0.0 << 0.0 << qQNaN();
        QTest::newRow("the last row held, one more above")
            << 3 << 2 << 500.0 << 200.0 << 4 << 3 << 900.0 << 650.0 << 600.0;
    }
    void arrivingRows()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, held);
        QFETCH(double, rowBottom);
        QFETCH(double, contentY);
        QFETCH(int, rowsAfter);
        QFETCH(int, restored);
        QFETCH(double, bottomAfter);
        QFETCH(double, shownY);
        QFETCH(double, keptY);
        TranscriptAnchor anchor;
        QSignalSpy positions(&anchor, &TranscriptAnchor::positionRequested);
        QSignalSpy keeps(&anchor, &TranscriptAnchor::keepRequested);
        anchor.setRowCount(rowsBefore);
        anchor.setLoadingOlder(true);
        anchor.hold(held, rowBottom, contentY);
        QCOMPARE(anchor.heldIndex(), held);
        anchor.setRowCount(rowsAfter);
        anchor.rowsChanged();
        // The list takes the new rows in first.
        QVERIFY(positions.isEmpty());
        QVERIFY(settle());
        QCOMPARE(anchor.heldIndex(), -1);
        QCOMPARE(anchor.anchoredIndex(), restored);
        if (restored < 0) {
            QVERIFY(positions.isEmpty());
            QVERIFY(keeps.isEmpty());
            return;
        }
        QCOMPARE(positions.size(), 1);
        QCOMPARE(positions.at(0).at(0).toInt(), restored);
        QCOMPARE(keeps.size(), 1);
        // Put at the top, the row's bottom edge is where its height puts it; the list then shows
        // the content so that the edge is back where the reader saw it.
        const qreal kept = anchor.keptContentY(bottomAfter, shownY);
        if (std::isnan(keptY)) QVERIFY(std::isnan(kept));
        else QCOMPARE(kept, keptY);
        anchor.setLoadingOlder(false);
        QVERIFY(settle());
        QCOMPARE(anchor.heldIndex(), -1);
    }

    void restoredIndexRule_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("heldCount");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("restored");
        QTest::newRow("rows above") << 0 << 5 << 25 << 20;
        QTest::newRow("one row above") << 4 << 5 << 6 << 5;
        QTest::newRow("fewer rows, still there") << 4 << 5 << 4 << 3;
        QTest::newRow("fewer rows, gone") << 1 << 5 << 3 << -1;
        QTest::newRow("no rows left") << 0 << 1 << 0 << -1;
    }
    void restoredIndexRule()
    {
        QFETCH(int, held);
        QFETCH(int, heldCount);
        QFETCH(int, count);
        QTEST(TranscriptAnchor::restoredIndex(held, heldCount, count), "restored");
    }

    // An older load that brought nothing lets the hold go, so a message arriving below later
    // does not move the view; one that brought rows restores instead.
    void emptyOlderPageLetsGo()
    {
        TranscriptAnchor anchor;
        QSignalSpy positions(&anchor, &TranscriptAnchor::positionRequested);
        anchor.setRowCount(6);
        anchor.setLoadingOlder(true);
        anchor.hold(1, 120, 20);
        anchor.setLoadingOlder(false);
        QVERIFY(settle());
        QCOMPARE(anchor.heldIndex(), -1);
        anchor.setRowCount(7);
        anchor.rowsChanged();
        QVERIFY(settle());
        QVERIFY(positions.isEmpty());
        QCOMPARE(anchor.anchoredIndex(), -1);
    }

    // A second hold drops what the first still had pending: the rows on screen then are the
    // reader's place.
    void laterHoldReplacesPendingRestore()
    {
        TranscriptAnchor anchor;
        QSignalSpy positions(&anchor, &TranscriptAnchor::positionRequested);
        anchor.setRowCount(6);
        anchor.hold(1, 120, 20);
        anchor.setRowCount(9);
        anchor.rowsChanged();
        anchor.hold(4, 300, 200);
        QVERIFY(settle());
        QVERIFY(positions.isEmpty());
        QCOMPARE(anchor.heldIndex(), 4);
        anchor.setRowCount(12);
        anchor.rowsChanged();
        QVERIFY(settle());
        QCOMPARE(positions.size(), 1);
        QCOMPARE(positions.at(0).at(0).toInt(), 7);
        QCOMPARE(anchor.keptContentY(1000, 0), 900.0);
    }

    // The anchored row is put back after each change of the content until the user scrolls,
    // the rows change again, or the anchoring time runs out.
    void anchoredRowLetsGo()
    {
        TranscriptAnchor anchor;
        QSignalSpy keeps(&anchor, &TranscriptAnchor::keepRequested);
        const auto anchored = [&anchor] {
            anchor.setRowCount(4);
            anchor.hold(1, 100, 0);
            anchor.setRowCount(8);
            anchor.rowsChanged();
            return settle() && anchor.anchoredIndex() == 5;
        };
        QVERIFY(anchored());
        keeps.clear();
        anchor.contentMoved();
        anchor.contentMoved();
        QVERIFY(keeps.isEmpty());
        QVERIFY(settle());
        QCOMPARE(keeps.size(), 1);
        anchor.userMoved();
        QCOMPARE(anchor.anchoredIndex(), -1);
        anchor.contentMoved();
        QVERIFY(settle());
        QCOMPARE(keeps.size(), 1);

        QVERIFY(anchored());
        anchor.rowsChanged();
        QCOMPARE(anchor.anchoredIndex(), -1);

        QVERIFY(anchored());
        QTRY_COMPARE_WITH_TIMEOUT(anchor.anchoredIndex(), -1, 5000);
    }
};
MORVANE_TEST(TranscriptAnchorTest)

#include "transcript_anchor_tests.moc"
