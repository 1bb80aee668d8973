#include "support/test_main.h"
#include "features/chat/conversation/conversation_data_source.h"
#include "features/chat/conversation/transcript_anchor.h"
#include "features/chat/conversation/transcript_entry_model.h"

#include <QTest>

namespace {
// A conversation of `messages` messages, loading an older page while `older` is set.
class PagedSource : public ConversationDataSource {
public:
    int messages = 0;
    bool older = false;
    void update(int count, bool loadingOlder)
    {
        messages = count;
        older = loadingOlder;
        Q_EMIT changed();
    }
    int messageCount() const override { return messages; }
    ConversationMessage messageAt(int index) const override
    {
        return {QDateTime(QDate(2026, 3, 1), QTime(9, index % 60)), QStringLiteral("m"), {}, std::nullopt};
    }
    bool isLoading() const override { return false; }
    QString errorMessage() const override { return {}; }
    bool isLoadingOlder() const override { return older; }
};
} // namespace

// The reader's place while older rows arrive above it, as numbers: which row is put back at
// the top, where the list must show to keep it, and when a hold lets go.
class TranscriptPlaceTest : public QObject {
    Q_OBJECT
private slots:
    // A row held at the top (its bottom edge `bottom` with the list at `contentY`, of `held`
    // rows), then `count` rows: the row put back and, with its bottom edge now at `newBottom`
    // and the list at `newY`, where the list must show (NaN: it already sits within half a
    // pixel; no row: nothing is put back).
    void restoreAfterArrivingRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("held");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("contentY");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("restored");
        QTest::addColumn<bool>("stillHeld");
        QTest::addColumn<double>("newBottom");
        QTest::addColumn<double>("newY");
        QTest::addColumn<double>("keptY");
        const double none = qQNaN();
        // 50 older rows above row 1: row 51, whose bottom edge moved by the rows' heights.
        QTest::newRow("a page above, moved") << 1 << 50 << 300.0 << 100.0 << 100 << 51 << false << 5300.0 << 5180.0 << 5100.0;
        QTest::newRow("a page above, in place") << 1 << 50 << 300.0 << 100.0 << 100 << 51 << false << 5300.0 << 5100.0 << none;
        QTest::newRow("half a pixel off stays") << 1 << 50 << 300.0 << 100.0 << 100 << 51 << false << 5300.0 << 5100.4 << none;
        QTest::newRow("a short last page") << 0 << 150 << 64.0 << -40.0 << 163 << 13 << false << 900.0 << 700.0 << 796.0;
        QTest::newRow("a row held below the top") << 3 << 50 << 480.0 << 220.0 << 60 << 13 << false << 1500.0 << 1200.0 << 1240.0;
        // The count changed back to the held one (a reset, a merge): still waiting.
        QTest::newRow("no rows arrived") << 1 << 50 << 300.0 << 100.0 << 50 << -1 << true << 0.0 << 0.0 << none;
        // Fewer rows than the held row needs: the hold goes.
        QTest::newRow("rows gone") << 10 << 50 << 300.0 << 100.0 << 5 << -1 << false << 0.0 << 0.0 << none;
        QTest::newRow("no row at the top") << -1 << 50 << 0.0 << 0.0 << 100 << -1 << false << 0.0 << 0.0 << none;
    }
    void restoreAfterArrivingRows()
    {
        QFETCH(int, index);
        QFETCH(int, held);
        QFETCH(double, bottom);
        QFETCH(double, contentY);
        QFETCH(int, count);
        QFETCH(int, restored);
        QFETCH(bool, stillHeld);
        QFETCH(double, newBottom);
        QFETCH(double, newY);
        QFETCH(double, keptY);
        TranscriptPlace place;
        place.hold(index, bottom, contentY, held);
        QCOMPARE(place.heldIndex(), index);
        QCOMPARE(place.restore(count), restored);
        QCOMPARE(place.anchoredIndex(), restored);
        QCOMPARE(place.heldIndex() >= 0, stillHeld);
        QCOMPARE(place.holds(), stillHeld || restored >= 0);
        if (restored < 0) return;
        const std::optional<qreal> kept = place.keptContentY(newBottom, newY);
        QCOMPARE(kept.has_value(), !qIsNaN(keptY));
        if (kept) QCOMPARE(*kept, keptY);
        // Put back: the row stays while the rows around it settle, until it is let go.
        QCOMPARE(place.restore(count + 1), -1);
        QCOMPARE(place.anchoredIndex(), restored);
        place.release();
        QVERIFY(!place.holds());
    }

    // The older load ends: with no rows it lets go of the hold; with rows, the hold waits for
    // them to be put back. A new hold drops the anchored row of the last one.
    void loadEndAndNewHold_data()
    {
        QTest::addColumn<int>("countAtEnd");
        QTest::addColumn<bool>("letGo");
        QTest::newRow("nothing arrived") << 50 << true;
        QTest::newRow("rows arrived") << 100 << false;
    }
    void loadEndAndNewHold()
    {
        QFETCH(int, countAtEnd);
        QFETCH(bool, letGo);
        TranscriptPlace place;
        place.hold(2, 200, 0, 50);
        QCOMPARE(place.loadEnded(countAtEnd), letGo);
        QCOMPARE(place.heldIndex() < 0, letGo);
        QCOMPARE(place.restore(countAtEnd), letGo ? -1 : 52);

        TranscriptPlace anchored;
        anchored.hold(1, 300, 100, 50);
        QCOMPARE(anchored.restore(100), 51);
        anchored.hold(0, 120, 5000, 100);
        QCOMPARE(anchored.anchoredIndex(), -1);
        QCOMPARE(anchored.heldIndex(), 0);
        QVERIFY(anchored.loadEnded(100));
    }

    // The anchor a source makes counts the rows its view shows and knows of the older page's
    // load as the source reports it; a source has one.
    void sourceAnchorFollowsItsRowsAndTheOlderLoad()
    {
        PagedSource source;
        source.messages = 2;
        TranscriptAnchor* anchor = source.anchor();
        QCOMPARE(source.anchor(), anchor);
        QCOMPARE(anchor->rowCount(), source.entries()->count());
        QVERIFY(!anchor->loadingOlder());
        QVERIFY(!anchor->holdsRows());
        const int before = anchor->rowCount();

        source.update(2, true);
        QVERIFY(anchor->loadingOlder());
        QVERIFY(anchor->holdsRows());
        source.update(5, false);
        QCOMPARE(anchor->rowCount(), source.entries()->count());
        QCOMPARE(anchor->rowCount(), before + 3);
        QVERIFY(!anchor->loadingOlder());
        QVERIFY(!anchor->holdsRows());
    }
};

MORVANE_TEST(TranscriptPlaceTest)
#include "transcript_anchor_tests.moc"
