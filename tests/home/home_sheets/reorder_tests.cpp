// The reorder sheet against the loopback server: the working copy, the drag rule, what Save
// sends and reports, and the empty and failed states.

#include "sheets_fixture.h"

#include "support/test_main.h"

#include "features/home/tiles/dashboard_sheets.h"

#include <QSignalSpy>
#include <QTest>

using namespace sheets;

// Drives a ReorderSheetController over a loopback arrangement: open() fills the draft from the
// rig's shapes, move() changes only that draft, and saving sends it as one PATCH. The outcome is
// read from three places that must agree: the close signal's flag, the message signal and the
// requests the server recorded. Each case builds its own rig, so no arrangement or request log
// carries over between rows.
class ReorderSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saves_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        // A negative index makes the test skip move(), so this row shows that saving an untouched
        // draft still sends every id.
        QTest::newRow("no move: the full order still") << -1 << -1 << QStringList({"a", "b", "c"});
        QTest::newRow("last to the top") << 2 << 0 << QStringList({"c", "a", "b"});
        // The target is a gap counted before the dragged row is taken out. With three rows, gap 3
        // lies past the last one, so moving 0 to 3 turns a, b, c into b, c, a.
        QTest::newRow("first to the end") << 0 << 3 << QStringList({"b", "c", "a"});
    }
    void saves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        ConfigRig rig({"a", "b", "c"});
        ReorderSheetController sheet(rig.env.services());
        sheet.open({{"a", "Alpha"}, {"c", "Gamma"}});
        // A shape without a title is listed by its id.
        QCOMPARE(sheet.rows().at(1).toMap().value("title").toString(), QStringLiteral("b"));
        if (from >= 0) sheet.move(from, to);
        QCOMPARE(sheet.draftIds(), order);
        QSignalSpy closed(&sheet, &ReorderSheetController::closeRequested);
        // Cleared just before saving, so the count below covers only requests made by the two
        // presses.
        rig.env.server().clearRequests();
        sheet.save();
        sheet.save(); // saving: the second press does nothing
        // save() returns before the reply arrives, so this wait runs the event loop until the
        // sheet asks to close.
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.first().first().toBool(), true);
        const auto patches = rig.env.server().requestsTo(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"));
        QCOMPARE(patches.size(), 1);
        QCOMPARE(sentOrder(patches.first()), order);
    }

    void refusedSave_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("server message") << QByteArray(R"({"message":"Layout is locked."})") << "Layout is locked.";
        QTest::newRow("no message: the arrangement's own text") << QByteArray("{}") << "The server answered with status 409";
    }
    void refusedSave()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        ConfigRig rig({"a", "b"});
        rig.env.server().route(QStringLiteral("PATCH"), QStringLiteral("/dashboard/config"), loopback::Reply::json(409, reply));
        ReorderSheetController sheet(rig.env.services());
        sheet.open({});
        sheet.move(1, 0);
        QSignalSpy closed(&sheet, &ReorderSheetController::closeRequested);
        QSignalSpy messages(&sheet, &ReorderSheetController::messageRequested);
        // Awaiting saveOrder() instead of calling save() means both signals have been emitted by
        // the time the spies are read.
        await(sheet.saveOrder());
        QCOMPARE(closed.size(), 1);
        // A refusal closes the sheet too; only the false flag and the message set it apart from a
        // successful save.
        QCOMPARE(closed.first().first().toBool(), false);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), message);
        // The arrangement is back as it was.
        QCOMPARE(rig.config().visibleCustomizations().first().shapeId, QStringLiteral("a"));
    }

    // Nothing shown: the empty text and "Edit widgets" (closing first, then the catalogue); an
    // arrangement that failed to load: only the failure text.
    void emptyStates()
    {
        ConfigRig empty(QStringList{});
        ReorderSheetController sheet(empty.env.services());
        sheet.open({});
        QCOMPARE(sheet.body(), ReorderSheetController::Body::Empty);
        // Both signals append to one list because separate spies would count them without showing
        // which came first.
        QStringList order;
        connect(&sheet, &ReorderSheetController::closeRequested, this, [&](bool saved) { order << (saved ? "closed true" : "closed false"); });
        connect(&sheet, &ReorderSheetController::addWidgetsRequested, this, [&] { order << "catalogue"; });
        sheet.editWidgets();
        QCOMPARE(order, QStringList({"closed false", "catalogue"}));

        ConfigRig failed(QStringList{}, false);
        failed.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/config"), loopback::Reply::json(500, R"({"message":"down"})"));
        // The load must follow the route above so that it meets the 500. The failure shows in
        // isLoaded(), not as an exception here.
        await(failed.config().load());
        QVERIFY(!failed.config().isLoaded());
        ReorderSheetController broken(failed.env.services());
        broken.open({});
        QCOMPARE(broken.body(), ReorderSheetController::Body::LoadFailed);
    }
};

MORVANE_TEST(ReorderSheetTest)
#include "reorder_tests.moc"
