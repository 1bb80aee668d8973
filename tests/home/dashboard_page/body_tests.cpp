// The dashboard body over a fake orchestrator: the order of the cards, the registry, what fills
// the page, the generations of the card lists, disposal, the view mode, the tile actions against
// the loopback server and the digest audio.

#include "body_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/home/briefing/dashboard_briefing_model.h"
#include "features/home/tiles/rich_tile_model.h"
#include "models/widget_preview/home_widget_preview.h"
#include "features/dashboard/data/dashboard_config_view_model.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/app/app_root_bridge.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace dashboard_rig;

namespace {

const QString kConfig = QStringLiteral("/dashboard/config");

// Runs the orchestrator's update listener and waits for the list it asks for.
void notify(BodyRig& rig)
{
    // A failed QVERIFY returns from this helper alone: the failure is recorded, but the calling
    // test goes on with its next line.
    QVERIFY(rig.source->listener);
    // The count is taken before the listener runs, since the fetch may start inside that call. The
    // counter rises as a fetch begins, so the settle() afterwards is what gives the body time to
    // take the list in.
    const int before = rig.source->fetches;
    rig.source->listener();
    QTRY_VERIFY(rig.source->fetches > before);
    QVERIFY(settle());
}

using BodyDisplay = DashboardBodyController::Display;

} // namespace

class BodyTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void orderBeforeTheArrangementLoads()
    {
        // No arrangement is passed, so the configuration stays unanswered and the body falls back
        // on its own order. The cards come as tasks, conversations, analytics_a, analytics_b;
        // analytics_a moves to the front, while the second analytics card does not join it but
        // goes last.
        BodyRig rig([](FakeSource& s) {
            s.cards = {card("tasks_1"), card("conversations_new"), card("analytics_a"), card("analytics_b")};
        });
        QTRY_VERIFY(rig.body->loaded());
        QCOMPARE(ids(rig.body->cardList()), (QStringList{"analytics_a", "conversations_new", "tasks_1", "analytics_b"}));
    }

    void orderOfTheArrangement_data()
    {
        QTest::addColumn<QByteArray>("customizations");
        QTest::addColumn<QStringList>("shown");
        // B has order 0 and A has order 2, so b precedes a; C is hidden and drops out. The card
        // without a shape cannot be matched to a customization and follows the arranged ones.
        QTest::newRow("orders, hidden, shapeless")
            << QByteArray(R"([{"shapeId":"A","size":"medium","order":2,"hidden":false},
                              {"shapeId":"B","size":"medium","order":0,"hidden":false},
                              {"shapeId":"C","size":"medium","order":1,"hidden":true}])")
            << QStringList{"b", "a", "none"};
        // C leads with order 0. A and B tie at 1 and stay as delivered, so the sort has to be
        // stable.
        QTest::newRow("equal orders keep the delivered order")
            << QByteArray(R"([{"shapeId":"A","size":"medium","order":1,"hidden":false},
                              {"shapeId":"B","size":"medium","order":1,"hidden":false},
                              {"shapeId":"C","size":"medium","order":0,"hidden":false}])")
            << QStringList{"c", "a", "b", "none"};
    }
    void orderOfTheArrangement()
    {
        QFETCH(QByteArray, customizations);
        QFETCH(QStringList, shown);
        BodyRig rig([&](FakeSource& s) { s.cards = {shaped("a", "A"), shaped("b", "B"), shaped("c", "C"), card("none")}; },
                    customizations.constData());
        // The first card list may arrive before the configuration. Waiting for the configuration
        // and then asking for the list again makes sure that the order checked below was worked
        // out with the arrangement known.
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        notify(rig);
        QCOMPARE(ids(rig.body->cardList()), shown);
    }

    void registry()
    {
        // Entries are keyed by shape id, or by card id where a card has no shape. The first two
        // cards share shape S, so three cards give two modules.
        BodyRig rig([](FakeSource& s) {
            s.cards = {shaped("one", "S", R"(,"previewRemainder":3.7,"previewItems":[{"id":"r1","title":"x"},{"id":"r2","title":"y"}])"),
                       shaped("two", "S"), card("plain")};
        });
        QTRY_VERIFY(rig.body->loaded());
        const auto snapshot = rig.source->registry().snapshot(QDateTime());
        QVERIFY(snapshot);
        QCOMPARE(snapshot->modules.size(), 2);
        QCOMPARE(snapshot->modules[0].moduleId, QStringLiteral("S"));
        QCOMPARE(snapshot->modules[0].title, QStringLiteral("TWO")); // the later card of the shape
        QCOMPARE(snapshot->modules[1].moduleId, QStringLiteral("plain"));
        // An update of one card: the same modules, that one's entry renewed.
        HomeWidget renamed = card("plain");
        renamed.title = QStringLiteral("Renamed");
        // The first two cards are handed out again untouched, so the new title of "plain" is the
        // one difference between the lists.
        rig.source->cards = {rig.source->cards[0], rig.source->cards[1], renamed};
        notify(rig);
        QCOMPARE(rig.source->registry().snapshot(QDateTime())->modules[1].title, QStringLiteral("Renamed"));
        // A card going away: its entry goes too.
        rig.source->cards = {renamed};
        notify(rig);
        QCOMPARE(rig.source->registry().snapshot(QDateTime())->modules.size(), 1);

        // The item count adds the preview rows to the whole part of the remainder: two rows and
        // 3.7 give 2 + 3 = 5. Rounding the remainder would give 6.
        BodyRig counted([](FakeSource& s) {
            s.cards = {shaped("one", "S", R"(,"previewRemainder":3.7,"previewItems":[{"id":"r1","title":"x"},{"id":"r2","title":"y"}])")};
        });
        QTRY_VERIFY(counted.body->loaded());
        QCOMPARE(counted.source->registry().snapshot(QDateTime())->modules[0].itemCount, 5);
        // Disposal takes the body's entries out of the registry, and a registry left without
        // entries gives no snapshot at all instead of an empty one.
        counted.body->dispose();
        QVERIFY(!counted.source->registry().snapshot(QDateTime()));
    }

    void display_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("streaming");
        QTest::addColumn<bool>("withCards");
        QTest::addColumn<int>("shown");
        // Without cards the page shows Compiling as long as some may still come, that is before
        // the first load or while the stream runs, and Empty once both are over. Having cards
        // outranks a running stream, as the last row shows.
        QTest::newRow("not loaded") << true << false << false << int(BodyDisplay::Compiling);
        QTest::newRow("loaded, quiet") << false << false << false << int(BodyDisplay::Empty);
        QTest::newRow("loaded, still streaming") << false << true << false << int(BodyDisplay::Compiling);
        QTest::newRow("cards") << false << true << true << int(BodyDisplay::Layout);
    }
    void display()
    {
        QFETCH(bool, held);
        QFETCH(bool, streaming);
        QFETCH(bool, withCards);
        QFETCH(int, shown);
        BodyRig rig([&](FakeSource& s) {
            s.hold = held;
            s.streamingFlag = streaming;
            if (withCards) s.cards = {card("tasks_1")};
        });
        // A held fetch keeps the body from loading, so that row waits until the fetch is parked;
        // waiting for loaded() there would time out.
        if (held) QTRY_COMPARE(rig.source->heldCount(), 1);
        else QTRY_VERIFY(rig.body->loaded());
        QCOMPARE(int(rig.body->display()), shown);
    }

    void errorStaysUntilARefreshSucceeds()
    {
        BodyRig rig([](FakeSource& s) { s.cards = {card("tasks_1")}; });
        QTRY_VERIFY(rig.body->loaded());
        // Fetches of the full kind now throw, while other kinds still answer with the card. That
        // difference lets the update below succeed without being a successful refresh.
        rig.source->failing = DashboardCardSource::Fetch::full;
        await(rig.body->refreshWidgets());
        QCOMPARE(rig.body->display(), BodyDisplay::Error);
        // The text shown is the exception's own message, as thrown by the fake source.
        QCOMPARE(rig.body->errorText(), QStringLiteral("stream unavailable"));
        QVERIFY(!rig.body->streaming());
        notify(rig); // an orchestrator update leaves the error
        QCOMPARE(rig.body->display(), BodyDisplay::Error);
        rig.source->failing.reset();
        // A successful full refresh is what clears the error, and the card that was there all
        // along shows again.
        await(rig.body->refreshWidgets());
        QCOMPARE(rig.body->display(), BodyDisplay::Layout);
        QCOMPARE(rig.body->errorText(), QString());
    }

    void disposedWhileTheOrchestratorIsAwaited()
    {
        // With no orchestrator, ready() suspends until appear() is called, which leaves the body's
        // start half done.
        BodyRig rig([](FakeSource& s) { s.exists = false; });
        QVERIFY(settle());
        // Disposal comes while the start is suspended; appear() then resumes it. The resumed code
        // has to notice the disposal before it adds a listener, fetches or starts a watch, because
        // nothing would undo those steps any more.
        rig.body->dispose();
        rig.source->appear();
        QVERIFY(settle());
        QCOMPARE(rig.source->listenersAdded, 0);
        QCOMPARE(rig.source->fetches, 0);
        QCOMPARE(rig.source->watchesStarted, 0);
        // No watch was started, so none may be stopped either: a stop without a start could end a
        // watch that belongs to someone else.
        QCOMPARE(rig.source->watchesStopped, 0);
    }

    void watchStoppedOnlyByItsStarter()
    {
        // The counterpart of the test above: here the start runs to its end, so disposal owes
        // exactly one stop and one listener removal.
        BodyRig rig;
        QTRY_COMPARE(rig.source->watchesStarted, 1);
        rig.body->dispose();
        QCOMPARE(rig.source->watchesStopped, 1);
        QCOMPARE(rig.source->listenersRemoved, 1);
    }

    void anOlderListNeverReplacesANewer()
    {
        BodyRig rig([](FakeSource& s) { s.hold = true; });
        QTRY_COMPARE(rig.source->heldCount(), 1); // the first load
        QTRY_VERIFY(rig.source->listener);
        rig.source->listener();
        QTRY_COMPARE(rig.source->heldCount(), 2); // the update, asked later
        // release() serves the oldest held fetch, here the first load. Its list is accepted
        // although a later request is under way, because no newer list has arrived yet; being
        // overtaken by a mere request is no reason to drop it.
        rig.source->release({card("stale")});     // the first load ends first...
        QVERIFY(settle());
        QCOMPARE(ids(rig.body->cardList()), QStringList{"stale"});
        rig.source->release({card("fresh")});
        QVERIFY(settle());
        QCOMPARE(ids(rig.body->cardList()), QStringList{"fresh"});

        // ...and the other way round: the update ends first, the slow first load is dropped.
        BodyRig slow([](FakeSource& s) { s.hold = true; });
        QTRY_COMPARE(slow.source->heldCount(), 1);
        QTRY_VERIFY(slow.source->listener);
        slow.source->listener();
        QTRY_COMPARE(slow.source->heldCount(), 2);
        // releaseNewest() serves the update first, so the list of the later request is in place
        // before the first load ends.
        slow.source->releaseNewest({card("update")});
        QVERIFY(settle());
        QCOMPARE(ids(slow.body->cardList()), QStringList{"update"});
        // What is still held is the first load. Its list belongs to an earlier request than the
        // one on show, so taking it would put old cards back.
        slow.source->release({card("slow-first")});
        QVERIFY(settle());
        QCOMPARE(ids(slow.body->cardList()), QStringList{"update"});
        // Dropping the list of the first load must not leave the page waiting for it: the update's
        // list counts as loaded.
        QVERIFY(slow.body->loaded());
    }

    // A card's rich tile is made when a view first asks for it and kept with its card: a refresh
    // that brings the card unchanged leaves the tile as it was, one with new content feeds it, and
    // the tile goes once its card leaves the list. No card, no tile.
    void tilesFollowTheirCards()
    {
        const HomeWidget a = card(QStringLiteral("a"));
        const HomeWidget b = card(QStringLiteral("b"));
        BodyRig rig([&](FakeSource& s) { s.cards = {a, b}; });
        QTRY_VERIFY(rig.body->loaded());
        // tileIds() names the tiles made so far, not the cards, so it is empty although two cards
        // are loaded.
        QVERIFY(rig.body->tileIds().isEmpty());
        QVERIFY(!rig.body->tileFor(QStringLiteral("none")));
        RichTileModel* tile = rig.body->tileFor(QStringLiteral("a"));
        QVERIFY(tile);
        QCOMPARE(rig.body->tileFor(QStringLiteral("a")), tile);
        QCOMPARE(rig.body->tileIds(), QStringList{QStringLiteral("a")});
        QCOMPARE(tile->widgetId(), QStringLiteral("a"));
        // The tile uses the body's one audio object, which is how a position report reaches tiles
        // without each of them following the player.
        QCOMPARE(tile->audio(), rig.body->tileAudio());
        QCOMPARE(tile->rows()->count(), 1);

        // The spy starts after the tile was made and filled, so a signal counted here could come
        // from the unchanged list alone.
        QSignalSpy plans(tile, &RichTileModel::planChanged);
        notify(rig);
        QCOMPARE(rig.body->tileFor(QStringLiteral("a")), tile);
        QCOMPARE(plans.count(), 0);

        // Same id, new content: the tile object stays, so views holding it remain valid, and its
        // rows grow from one to two.
        rig.source->cards = {card(QStringLiteral("a"), R"({"previewItems":[{"id":"r1","title":"Row"},{"id":"r2","title":"Two"}]})"), b};
        notify(rig);
        QCOMPARE(rig.body->tileFor(QStringLiteral("a")), tile);
        QCOMPARE(tile->rows()->count(), 2);

        // A QPointer turns null when its object is destroyed, which a raw pointer cannot show.
        const QPointer<RichTileModel> gone(tile);
        rig.source->cards = {b};
        notify(rig);
        QVERIFY(!rig.body->tileFor(QStringLiteral("a")));
        QVERIFY(rig.body->tileIds().isEmpty());
        // The tile is out of the lookup at once, but its destruction may wait for the event loop,
        // hence the retrying check.
        QTRY_VERIFY(!gone);
    }

    // The briefing reads the body's cards once the body's view is whole, so that the view is
    // there to answer how much room it has; made after that, it reads them at once.
    void briefingReadsOnceTheViewIsMade_data()
    {
        QTest::addColumn<bool>("askedBeforeTheView");
        QTest::newRow("asked for by the view as it is made") << true;
        QTest::newRow("asked for after the view") << false;
    }
    void briefingReadsOnceTheViewIsMade()
    {
        QFETCH(bool, askedBeforeTheView);
        BodyRig rig([](FakeSource& s) { s.cards = {card(QStringLiteral("a"))}; });
        QTRY_VERIFY(rig.body->loaded());
        if (askedBeforeTheView) {
            // The briefing can be asked for early and exists from then on, but it has no source
            // and no entries until viewMade().
            QVERIFY(!rig.body->briefing()->source());
            QVERIFY(rig.body->briefing()->watching().isEmpty());
        }
        rig.body->viewMade();
        // In the second row this is the first call for the briefing, which must come back already
        // reading the cards.
        DashboardBriefingModel* briefing = rig.body->briefing();
        QCOMPARE(briefing->source(), rig.body->cards());
        // Which of the two lists the card belongs to is not the point here, so the sizes are
        // added: one card must appear once in total.
        QCOMPARE(briefing->watching().size() + briefing->needsYou().size(), 1);
    }

    void viewMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("nothing") << QString() << int(DashboardBodyController::ViewMode::Briefing);
        QTest::newRow("grid") << "grid" << int(DashboardBodyController::ViewMode::Grid);
        QTest::newRow("list") << "list" << int(DashboardBodyController::ViewMode::List);
        // A stored word that is not recognised falls back to the briefing, the same as having
        // nothing stored.
        QTest::newRow("unknown") << "x" << int(DashboardBodyController::ViewMode::Briefing);
    }
    void viewMode()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        BodyRig rig;
        // A null string means that the row stores nothing, so the key stays absent instead of
        // holding an empty value.
        if (!stored.isNull()) rig.env.preferences().setString(QStringLiteral("dashboard.view_mode"), stored);
        // A fresh body over the same store reads the stored mode.
        auto fake = std::make_unique<FakeSource>(rig.env.clock(), rig.env.server().origin(), rig.env.services().frameSource());
        // The rig's own body was built before the preference was written, so it cannot show what
        // is read at the start. This second body has a source of its own but shares the services,
        // and with them the store.
        DashboardBodyController body(rig.env.services(), std::move(fake));
        QCOMPARE(int(body.viewMode()), mode);
        body.cycleViewMode();
        QVERIFY(settle());
        // The modes go round from briefing to grid to list and back to briefing. The row with "x"
        // starts as briefing, so one step stores "grid" over the unknown word.
        QCOMPARE(rig.env.preferences().getString(QStringLiteral("dashboard.view_mode")).value_or(QString()),
                 mode == int(DashboardBodyController::ViewMode::Briefing) ? QStringLiteral("grid")
                 : mode == int(DashboardBodyController::ViewMode::Grid)   ? QStringLiteral("list")
                                                                            : QStringLiteral("briefing"));
    }

    void dragReorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QByteArray>("sent"); // the shape ids of the PATCH, in order; empty for none
        // The target is the place the tile ends up at. Taking b out of a, b, c, d, e leaves a, c,
        // d, e, and putting it in at 3 gives a, c, d, b, e. In the next row d goes in at 1, ahead
        // of b, so both directions follow the same rule.
        QTest::newRow("1 onto 3") << 1 << 3 << QStringList{"a", "c", "d", "b", "e"} << QByteArray("A,C,D,B");
        QTest::newRow("3 onto 1") << 3 << 1 << QStringList{"a", "d", "b", "c", "e"} << QByteArray("A,D,B,C");
        QTest::newRow("onto the next") << 1 << 2 << QStringList{"a", "c", "b", "d", "e"} << QByteArray("A,C,B,D");
        // Dropping a tile on itself changes nothing, so it must not cost a request.
        QTest::newRow("onto itself") << 2 << 2 << QStringList{"a", "b", "c", "d", "e"} << QByteArray();
    }
    void dragReorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, shown);
        QFETCH(QByteArray, sent);
        BodyRig rig(
            [](FakeSource& s) {
                // "e" has no shape id: it moves on screen, but is not sent.
                s.cards = {shaped("a", "A"), shaped("b", "B"), shaped("c", "C"), shaped("d", "D"), card("e")};
            },
            R"([{"shapeId":"A","size":"medium","order":0,"hidden":false},
                {"shapeId":"B","size":"medium","order":1,"hidden":false},
                {"shapeId":"C","size":"medium","order":2,"hidden":false},
                {"shapeId":"D","size":"medium","order":3,"hidden":false}])");
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        notify(rig);
        // Requests made while loading are forgotten, so the PATCH counted below can only be the
        // move's.
        rig.env.server().clearRequests();
        await(rig.body->moveTile(from, to));
        QCOMPARE(ids(rig.body->cardList()), shown);
        const auto patches = rig.env.server().requestsTo(QStringLiteral("PATCH"), kConfig);
        if (sent.isEmpty()) {
            // The absence of a request is worth checking only after the event loop has had time to
            // send one. The requests are asked for again because the list above was taken before
            // that wait.
            QVERIFY(settle());
            QCOMPARE(rig.env.server().requestsTo(QStringLiteral("PATCH"), kConfig).size(), 0);
            return;
        }
        QCOMPARE(patches.size(), 1);
        const Json body = Json::parse(patches[0].body.toStdString());
        QStringList order;
        // Looks up each shape in the expected sequence and collects the order number sent for it.
        // In the first row A, C, D, B must carry 0, 1, 2, 3. The position inside the JSON array
        // plays no part, and a shape left out makes the list too short.
        for (const QString& shape : QString::fromLatin1(sent).split(QLatin1Char(','))) {
            for (const Json& c : body["customizations"]) {
                if (QString::fromStdString(c["shapeId"].get<std::string>()) == shape) order << QString::number(c["order"].get<int>());
            }
        }
        QCOMPARE(order, (QStringList{"0", "1", "2", "3"}));
    }

    // Cards the seed layout streams without a customization are resized, removed and moved like
    // any other: the request carries the arrangement as shown, a customization made for each
    // shown shape in the order shown, and the tile takes its new size at once. A refusal is
    // what shows the toast, with the server's message, and puts the old arrangement back.
    void editsOfShapesTheArrangementDoesNotHold_data()
    {
        QTest::addColumn<QString>("action"); // "resize b large", "remove b", "move 2 0"
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("shown"); // the cards with their sizes, in order
        // The request body is compared as bytes, so the sequence of the keys and the lack of
        // spaces matter too. A and C appear although they were not edited: the arrangement starts
        // empty, and the whole view is written down at the first edit.
        const QByteArray resized = R"({"customizations":[{"shapeId":"A","size":"medium","order":0,"hidden":false},)"
                                   R"({"shapeId":"B","size":"large","order":1,"hidden":false},)"
                                   R"({"shapeId":"C","size":"medium","order":2,"hidden":false}]})";
        QTest::newRow("resize") << "resize b large" << 200 << resized << "" << "a:medium b:large c:medium";
        // A refusal sends the very same request; what differs is the toast and that b ends at
        // medium again.
        QTest::newRow("resize refused") << "resize b large" << 422 << resized << "Sizes are fixed here"
                                        << "a:medium b:medium c:medium";
        // Removing is sent as hidden, not left out. The shapes still shown are numbered first, A
        // with 0 and C with 1, and the hidden B follows with 2.
        QTest::newRow("remove") << "remove b" << 200
                                << QByteArray(R"({"customizations":[{"shapeId":"A","size":"medium","order":0,"hidden":false},)"
                                              R"({"shapeId":"C","size":"medium","order":1,"hidden":false},)"
                                              R"({"shapeId":"B","size":"medium","order":2,"hidden":true}]})")
                                << "" << "a:medium c:medium";
        // C moves from place 2 to place 0 and the others shift down by one, so all three orders
        // change.
        QTest::newRow("move") << "move 2 0" << 200
                              << QByteArray(R"({"customizations":[{"shapeId":"C","size":"medium","order":0,"hidden":false},)"
                                            R"({"shapeId":"A","size":"medium","order":1,"hidden":false},)"
                                            R"({"shapeId":"B","size":"medium","order":2,"hidden":false}]})")
                              << "" << "c:medium a:medium b:medium";
    }
    void editsOfShapesTheArrangementDoesNotHold()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QByteArray, sent);
        QFETCH(QString, toast);
        QFETCH(QString, shown);
        // The text begins with a comma because shaped() pastes it straight after the preview items
        // inside the JSON object.
        const QString sizes = QStringLiteral(R"(,"supportedSizes":["small","medium","large"])");
        BodyRig rig([&sizes](FakeSource& s) { s.cards = {shaped("a", "A", sizes), shaped("b", "B", sizes), shaped("c", "C", sizes)}; });
        rig.env.server().route(QStringLiteral("GET"), kConfig,
                               loopback::Reply::json(200, R"({"seedLayoutId":"founder_default","customizations":[]})"));
        // Answers the PATCH according to the row and leaves everything else unhandled. On success
        // the request comes back as the reply, so the server's arrangement is the one just sent
        // and the view has no reason to change again.
        rig.env.server().setFallback([status](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (request.method != QLatin1String("PATCH") || request.path != kConfig) return std::nullopt;
            if (status != 200) return loopback::Reply::json(status, R"({"message":"Sizes are fixed here"})");
            return loopback::Reply::json(200, request.body);
        });
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        notify(rig);
        QCOMPARE(ids(rig.body->cardList()), (QStringList{"a", "b", "c"}));
        // Writes the cards as "id:size" in the order shown, so one comparison covers order, size
        // and presence. The size is used as an index, which relies on small, medium and large
        // having the values 0, 1 and 2.
        const auto sizesShown = [&rig] {
            QStringList out;
            for (const DashboardCardRow& row : rig.body->cards()->rows())
                out << row.card.id + QLatin1Char(':') + QStringList{"small", "medium", "large"}.at(int(row.size));
            return out.join(QLatin1Char(' '));
        };
        // The starting point: a shape without a customization is shown at medium.
        QCOMPARE(sizesShown(), QStringLiteral("a:medium b:medium c:medium"));
        const QStringList words = action.split(QLatin1Char(' '));
        if (words[0] == "resize") {
            rig.body->resize(words[1], int(WidgetTileSize::fromName(words[2])));
            // Shown at once, before the answer.
            QCOMPARE(sizesShown(), QStringLiteral("a:medium b:large c:medium"));
        } else if (words[0] == "remove") {
            // The flag asks for a removal that the server keeps; a dismissal without it goes to
            // the card source instead, as the refused removal test shows.
            rig.body->dismiss(words[1], true);
        } else {
            rig.body->move(words[1].toInt(), words[2].toInt());
        }
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("PATCH"), kConfig), 1);
        QCOMPARE(rig.env.server().requestsTo(QStringLiteral("PATCH"), kConfig).first().body, sent);
        // The toast comes with the refusal, so waiting for it first keeps the next line from
        // passing or failing on a state from before the answer.
        if (!toast.isEmpty()) QTRY_COMPARE(rig.body->lastToast(), toast);
        QTRY_COMPARE(sizesShown(), shown);
        // The states are checked again once things are quiet, to catch an answer that arrives late
        // and brings a toast or undoes the edit.
        QVERIFY(settle());
        QCOMPARE(rig.body->lastToast(), toast);
        QCOMPARE(sizesShown(), shown);
    }

    void refusedRemoveBringsTheCardBack()
    {
        // Card a has a shape the arrangement knows and b has none, so the two take different paths
        // when they are removed.
        BodyRig rig([](FakeSource& s) { s.cards = {shaped("a", "A"), card("b")}; },
                    R"([{"shapeId":"A","size":"medium","order":0,"hidden":false}])");
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        notify(rig);
        // This replaces the 200 answer that the rig set up for the PATCH.
        rig.env.server().route(QStringLiteral("PATCH"), kConfig, loopback::Reply::json(400, R"({"message":"That widget is required"})"));
        // The server's message becomes the toast, and the card taken away for the removal returns
        // to its old place before b.
        await(rig.body->onTileDismiss(QStringLiteral("a"), true));
        QCOMPARE(rig.body->lastToast(), QStringLiteral("That widget is required"));
        QTRY_COMPARE(ids(rig.body->cardList()), (QStringList{"a", "b"}));

        // A lasting removal is stored by shape, which b does not have, so the user gets this hint
        // and the card stays.
        await(rig.body->onTileDismiss(QStringLiteral("b"), true));
        QCOMPARE(rig.body->lastToast(), QStringLiteral("Widget metadata not loaded yet — try again in a moment."));
        QTRY_COMPARE(ids(rig.body->cardList()), (QStringList{"a", "b"}));

        // Without the lasting flag a shape is not needed: the card source is told the card id and
        // b goes. The list holding b alone also shows that the two attempts before did not reach
        // the source.
        await(rig.body->onTileDismiss(QStringLiteral("b"), false));
        QCOMPARE(rig.source->dismissed, QStringList{"b"});
        QCOMPARE(ids(rig.body->cardList()), QStringList{"a"});
    }

    void resyncClearsItsMark()
    {
        BodyRig rig([](FakeSource& s) { s.cards = {shaped("a", "A", R"(,"supportsResync":true)")}; });
        QTRY_VERIFY(rig.body->loaded());
        // The server fails the resync on purpose. The failure is not passed on, and the module
        // refresh still runs, for card id a while the request named shape A.
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/dashboard/widgets/A/resync"), loopback::Reply::json(500, "{}"));
        QSignalSpy rows(rig.body->cards(), &QAbstractItemModel::dataChanged);
        await(rig.body->refreshWidget(QStringLiteral("A"), QStringLiteral("a")));
        QCOMPARE(rig.env.server().count(QStringLiteral("POST"), QStringLiteral("/dashboard/widgets/A/resync")), 1);
        QCOMPARE(rig.source->refreshed, QStringList{"a"});
        QVERIFY(rig.body->refreshingIds().isEmpty());
        // The mark is a row change of its own, so a view can show the card as busy between the two
        // signals.
        QCOMPARE(rows.size(), 2); // marked, then cleared

        // Unlike a failed resync, an exception from the module refresh reaches the caller. The
        // mark has to be cleared on that way out as well, or the card would look busy from then
        // on.
        rig.source->refreshThrows = true;
        bool threw = false;
        try {
            await(rig.body->refreshWidget(QStringLiteral("A"), QStringLiteral("a")));
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
        QVERIFY(rig.body->refreshingIds().isEmpty());
    }

    void digestAudio()
    {
        // A and B can be played; C has no audio mark and serves the last part of the test.
        const char* digest = R"({"previewItems":[{"id":"A","title":"a","meta":{"audioPlayable":true}},
                                                 {"id":"B","title":"b","meta":{"audioPlayable":true}},
                                                 {"id":"C","title":"c"}]})";
        BodyRig rig([&](FakeSource& s) { s.cards = {card("digest_today", digest)}; });
        QTRY_VERIFY(rig.body->loaded());
        const QString url = rig.env.server().origin() + QStringLiteral("/media/b.wav");
        // Answers are held back so that both requests are open at the same time; otherwise A could
        // be playing before B is asked for.
        rig.env.server().setHeld(true);
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/digest/A/audio"),
                               loopback::Reply::json(200, "{\"data\":{\"audioUrl\":\"http:/" "/127.0.0.1:1/a.wav\"}}"));
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/digest/B/audio"),
                               loopback::Reply::json(200, QByteArray(R"({"data":{"audioUrl":")") + url.toUtf8() + "\"}}"));
        rig.body->toggleAudioOf(QStringLiteral("digest_today"), QStringLiteral("A"));
        // Choosing B while A is still loading moves the selection to B at once, before either
        // address is known.
        rig.body->toggleAudioOf(QStringLiteral("digest_today"), QStringLiteral("B"));
        QVERIFY(rig.env.server().waitForRequests(2));
        QCOMPARE(rig.body->audio().value("playingId").toString(), QStringLiteral("B"));
        QVERIFY(rig.body->audio().value("loading").toBool());
        rig.env.server().releaseHeld();
        // Both answers arrive now, but A's belongs to a choice already given up. The player must
        // see B's address and one play, with no trace of A.
        QTRY_COMPARE(rig.player->calls, (QStringList{"url " + url, "play"}));
        QVERIFY(!rig.body->audio().value("loading").toBool());

        // A position report redraws no card; the end of the audio clears the selection.
        const int redraws = rig.body->cards()->redraws();
        QSignalSpy audio(rig.body.get(), &DashboardBodyController::audioChanged);
        // Position reports come often during playback. One signal and an unchanged redraw count
        // show that they go through the audio state alone, not through the card rows.
        Q_EMIT rig.player->positionChanged(std::chrono::milliseconds(1200));
        QCOMPARE(audio.size(), 1);
        QCOMPARE(rig.body->cards()->redraws(), redraws);
        // The tiles' audio object follows, and its toggle reaches the player.
        WidgetTileAudio* tileAudio = rig.body->tileAudio();
        QCOMPARE(tileAudio->state().position, std::chrono::milliseconds(1200));
        QCOMPARE(tileAudio->state().playingId, std::optional<QString>(QStringLiteral("B")));
        QVERIFY(tileAudio->state().playing);
        // Row 1 of the preview is B, the item that is playing, so toggling it pauses instead of
        // choosing another.
        const HomeWidgetPreviewItem b = HomeWidgetPreview::previewItems(rig.body->cardList().first()).value.at(1);
        tileAudio->toggle(b); // pauses
        QCOMPARE(rig.player->calls.last(), QStringLiteral("pause"));
        QVERIFY(!tileAudio->state().playing);
        rig.body->toggleAudioOf(QStringLiteral("digest_today"), QStringLiteral("B")); // plays again
        // The play is recorded before the event loop turns, so resuming uses the address already
        // loaded and waits for no request.
        QCOMPARE(rig.player->calls.last(), QStringLiteral("play"));
        tileAudio->seek(std::chrono::milliseconds(3000));
        QCOMPARE(rig.player->calls.last(), QStringLiteral("seek 3000"));
        // The end of the audio clears the selection, so the tiles stop showing B as current.
        Q_EMIT rig.player->completed();
        QCOMPARE(rig.body->audio().value("playingId").toString(), QString());

        // Not playable: nothing at all.
        rig.env.server().setHeld(false);
        // The earlier requests are forgotten, so a count of zero speaks for C alone.
        rig.env.server().clearRequests();
        rig.body->toggleAudioOf(QStringLiteral("digest_today"), QStringLiteral("C"));
        QVERIFY(settle());
        QCOMPARE(rig.env.server().requests().size(), 0);
    }

    void digestAudioWithoutAPlayableAddress_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // Each reply has status 200 yet gives nothing to play: the address is missing, is a local
        // file, or the object that should hold it is absent. The outcome must be the same for the
        // three.
        QTest::newRow("no audioUrl") << QByteArray(R"({"data":{}})");
        QTest::newRow("file address") << QByteArray("{\"data\":{\"audioUrl\":\"file:/" "//etc/passwd\"}}");
        QTest::newRow("no data") << QByteArray(R"({})");
    }
    void digestAudioWithoutAPlayableAddress()
    {
        QFETCH(QByteArray, reply);
        BodyRig rig([](FakeSource& s) {
            s.cards = {card("digest_today", R"({"previewItems":[{"id":"A","title":"a","meta":{"audioPlayable":true}}]})")};
        });
        QTRY_VERIFY(rig.body->loaded());
        rig.env.server().route(QStringLiteral("POST"), QStringLiteral("/digest/A/audio"), loopback::Reply::json(200, reply));
        // Awaiting the toggle means that the checks see the finished state: the selection made for
        // loading is taken back, loading is over, and the player recorded no call.
        await(rig.body->toggleAudio(HomeWidgetPreview::previewItems(rig.body->cardList()[0]).value[0]));
        QCOMPARE(rig.body->audio().value("playingId").toString(), QString());
        QVERIFY(!rig.body->audio().value("loading").toBool());
        QVERIFY(rig.player->calls.isEmpty());
    }

    void overflowRows_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("production");
        QTest::addColumn<QStringList>("rows");
        // The reset row is present in each case. "setup-lab" joins it outside production or in a
        // demo, and "why-ostrel" shows up in the demo row.
        QTest::newRow("production") << false << true << QStringList{"reset"};
        QTest::newRow("production demo") << true << true << QStringList{"reset", "setup-lab", "why-ostrel"};
        QTest::newRow("development") << false << false << QStringList{"reset", "setup-lab"};
    }
    void overflowRows()
    {
        QFETCH(bool, demo);
        QFETCH(bool, production);
        QFETCH(QStringList, rows);
        QStringList values;
        for (const QVariant& row : dashboardOverflowRows(demo, production)) values << row.toMap().value("value").toString();
        QCOMPARE(values, rows);
    }

    // A reload asked for while the stream runs (a catalogue change, the add-widget chat
    // closed) is not dropped: it runs once, however often it was asked, when the stream ends,
    // and shows what the new stream brings. A stream started meanwhile brings the change itself.
    void refreshDuringAStreamRunsAfterIt_data()
    {
        QTest::addColumn<bool>("restarted");
        QTest::newRow("the stream ends") << false;
        QTest::newRow("a stream is started meanwhile") << true;
    }
    void refreshDuringAStreamRunsAfterIt()
    {
        QFETCH(bool, restarted);
        using Fetch = DashboardCardSource::Fetch;
        BodyRig rig([](FakeSource& s) {
            s.cards = {card("tasks_1")};
            s.streamingFlag = true;
        });
        QTRY_VERIFY(rig.body->loaded());
        QVERIFY(rig.body->streaming());
        // The kind of the first load is forgotten, so the list below holds just what the refreshes
        // cause.
        rig.source->fetched.clear();
        // Asked twice while the stream runs: nothing may be fetched now, and the two must later
        // count as one.
        rig.body->refresh();
        rig.body->refresh();
        QVERIFY(settle());
        QVERIFY(rig.source->fetched.isEmpty());
        // The change the reload is for: a widget added.
        rig.source->cards = {card("tasks_1"), card("goals_1")};
        // This full fetch brings the added card, so it settles the waiting reload too. If the
        // reload still ran at the end of the stream, the count below would be 2.
        if (restarted) await(rig.body->refreshWidgets());
        // The stream ends: the orchestrator tells its listener.
        rig.source->streamingFlag = false;
        // The flag is lowered before this call, since the listener is how the body learns that the
        // stream is over; called earlier, it would find the stream still running.
        rig.source->listener();
        QTRY_VERIFY(!rig.body->streaming());
        QVERIFY(settle());
        // Full fetches alone are counted, so one of another kind made for the listener does not
        // disturb the result. In the first row the one is the postponed reload, in the second the
        // restart.
        QCOMPARE(rig.source->fetched.count(Fetch::full), 1);
        QCOMPARE(ids(rig.body->cardList()), (QStringList{"tasks_1", "goals_1"}));
        // Once the stream is over a refresh runs at once, once.
        rig.source->fetched.clear();
        rig.body->refresh();
        QVERIFY(settle());
        QCOMPARE(rig.source->fetched, QList<Fetch>{Fetch::full});
    }

    void scopeChip_data()
    {
        QTest::addColumn<QByteArray>("subjects");
        QTest::addColumn<QStringList>("rows"); // values, then the add-another label
        // Without subjects there is nothing to choose between, so there are no rows and the chip
        // is hidden, instead of a menu with just the fixed entries.
        QTest::newRow("none") << QByteArray(R"({"data":[]})") << QStringList{};
        // The subjects arrive as b, a and are listed as a, b, between the entry for everything and
        // the one for adding another. The last label depends on the categories: mixed ones give
        // "place you run", regions alone give "constituency".
        QTest::newRow("two categories")
            << QByteArray(R"({"data":[{"id":"b","name":"Zeta Farm","category":"BUSINESS"},{"id":"a","name":"Alpha Ward","category":"REGION"}]})")
            << QStringList{"__everything__", "a", "b", "__add_another__", "Add another place you run"};
        QTest::newRow("all regions")
            << QByteArray(R"({"data":[{"id":"n","name":"North","category":"REGION"},{"id":"s","name":"South","category":"REGION"}]})")
            << QStringList{"__everything__", "n", "s", "__add_another__", "Add another constituency"};
    }
    void scopeChip()
    {
        QFETCH(QByteArray, subjects);
        QFETCH(QStringList, rows);
        BodyRig rig;
        // The route has to be in place before loadAvailable() asks for it.
        rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/user/operates-subjects"), loopback::Reply::json(200, subjects));
        auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(rig.env.services()).scopeContext());
        QVERIFY(scope);
        await(scope->loadAvailable());
        QCOMPARE(rig.body->scopeChipShown(), !rows.isEmpty());
        QStringList shown;
        for (const QVariant& row : rig.body->scopeRows()) shown << row.toMap().value("value").toString();
        // The label of the last row is appended to the values, so the same comparison also covers
        // its wording.
        if (!rows.isEmpty()) shown << rig.body->scopeRows().last().toMap().value("label").toString();
        QCOMPARE(shown, rows);
        if (rows.isEmpty()) return;
        QCOMPARE(rig.body->scopeChipLabel(), QStringLiteral("Everything you run"));
        // Entry 1 is the first real subject, right after the one for everything.
        rig.body->chooseScope(rows[1]);
        // The choice may take effect later, hence the retry. With no subject chosen, value_or()
        // gives an empty string, which does not match an id.
        QTRY_COMPARE(scope->currentSubjectId().value_or(QString()), rows[1]);
        QVERIFY(rig.body->scopeChipLabel().startsWith(QStringLiteral("Focused on ")));
    }

    void resetFlow()
    {
        // An empty array still counts as an arrangement here, so the configuration is answered and
        // can load; passing none would leave the next line waiting.
        BodyRig rig([](FakeSource& s) { s.cards = {card("tasks_1")}; }, "[]");
        QTRY_VERIFY(DashboardConfigViewModel::of(rig.env.services()).isLoaded());
        // The overflow row only asks for the confirm; nothing is reset yet.
        QSignalSpy confirm(rig.body.get(), &DashboardBodyController::resetConfirmRequested);
        rig.body->chooseOverflow(QStringLiteral("reset"));
        QCOMPARE(confirm.size(), 1);
        // The wait gives a DELETE sent too early the time to reach the server and be counted.
        QVERIFY(settle());
        QCOMPARE(rig.env.server().count("DELETE", "/dashboard/config/customizations"), 0);
        rig.env.server().route(QStringLiteral("DELETE"), QStringLiteral("/dashboard/config/customizations"), loopback::Reply::json(500, "{}"));
        // The server refuses with 500: the user gets a toast, and the module data in memory stays,
        // since the arrangement was not reset.
        await(rig.body->resetToDefault());
        QVERIFY(!rig.body->lastToast().isEmpty());
        QCOMPARE(rig.source->cleared, 0);
        rig.env.server().route(QStringLiteral("DELETE"), QStringLiteral("/dashboard/config/customizations"), loopback::Reply::empty(204));
        // Read after the failed attempt, so the comparison below covers the successful one alone.
        const int fetches = rig.source->fetches;
        await(rig.body->resetToDefault());
        // After a 204 the module data is dropped once and the cards are fetched once more, so the
        // page is filled anew under the default arrangement.
        QCOMPARE(rig.source->cleared, 1);
        QCOMPARE(rig.source->fetches, fetches + 1);
    }
};

MORVANE_TEST(BodyTests)
#include "body_tests.moc"
