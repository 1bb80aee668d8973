// The widget orchestrator over a real socket, the SQLite cache, the fake clock and the fake
// frame scheduler: fills, the stream, dismissals, freshness, scopes and accounts.

#include "dashboard_fixtures.h"

#include "app/app_lifecycle.h"
#include "storage/box_store.h"
#include "utils/async.h"
#include "support/fake_frame_scheduler.h"
#include "support/json_literal.h"
#include "support/sse_test_server.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// A "*" after an id marks a fresh card, so one list comparison checks which cards show, their
// order and their freshness: "tasks_card*" came from the stream, "tasks_card" from the cache.
QStringList cardIds(const QList<HomeWidget>& widgets)
{
    QStringList out;
    for (const auto& w : widgets) out.append(w.id + (w.isFresh ? QStringLiteral("*") : QString()));
    return out;
}

// The argument is the text of a JSON object, not a quoted string: {"*":6} gives
// {"data":{"changedAt":{"*":6}}}.
QByteArray beaconBody(const char* changedAt) { return QByteArray(R"({"data":{"changedAt":)") + changedAt + "}}"; }

// One orchestrator with its fakes; the account it reads can be changed by the test.
struct Rig {
    // Declared first, and so destroyed last: the members below take their clock, credentials and
    // file log from it.
    TestEnv env;
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    // An in-memory database, so a rig starts with no cached modules and no dismissals.
    std::shared_ptr<BoxStore> store = std::make_shared<BoxStore>(QStringLiteral(":memory:"));
    std::shared_ptr<WidgetCacheService> cache = std::make_shared<WidgetCacheService>(env.clock(), store);
    // The orchestrator gets this through a callback, not as a copy, so writing to account.userId
    // is enough to sign in another user.
    DashboardScope account{QStringLiteral("user-a"), QString(), QString()};
    AppLifecycle lifecycle{env.credentials(), env.services().fileLog()};
    std::unique_ptr<WidgetOrchestrator> orchestrator;
    int listenerCalls = 0;

    // A test that must hold a stream open passes the origin of its own SSE server; streams() and
    // streamRequests() still speak of the environment's server and are of no use there.
    explicit Rig(const QString& origin = {})
    {
        // The fake frames go in before frameSource() is read for the orchestrator below, so that
        // its listener calls wait for pumpFrame().
        env.services().setFrames(frames);
        // The account callback captures this, so the rig must stay where it was built for as long
        // as the orchestrator lives.
        orchestrator = std::make_unique<WidgetOrchestrator>(env.clock(), WidgetOrchestratorParts{
            engineAt(origin.isEmpty() ? env.server().origin() : origin), nullptr, cache, [this] { return account; }, &lifecycle, env.services().frameSource()});
        orchestrator->addUpdateListener(this, [this] { ++listenerCalls; });
    }
    ~Rig()
    {
        // The orchestrator goes first, while the lifecycle, the account and the frames it was
        // given still exist; then the fake frames are taken out of the services.
        orchestrator.reset();
        env.services().setFrames(nullptr);
    }
    // The returned pointer is the registered object itself, so a test can set failing on it or
    // read its tapped and dismissed lists afterwards.
    std::shared_ptr<ModuleCardProvider> provide(const QString& module, int priority)
    {
        auto provider = std::make_shared<ModuleCardProvider>(orchestrator.get(), module, priority);
        orchestrator->registerProvider(provider);
        return provider;
    }
    // A route answers however many requests come, and a second call puts new events in place of
    // the old, as when the second user signs in.
    void streams(const QList<QByteArray>& events)
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"), loopback::Reply::stream(events, 1));
    }
    // Collects without starting a request, so it can be called between steps without changing
    // request counts. It still reads the cache when memory has nothing for the scope.
    QStringList cards() { return cardIds(await(orchestrator->getAllWidgets(false, false, true))); }
    // Runs a collection with its background fetch and waits for the fetch to end.
    void fillFromStream()
    {
        // This returns with the cards already at hand while the fetch goes on, hence the wait on
        // the next line. If that wait times out, it leaves this helper and not the calling test.
        await(orchestrator->getAllWidgets());
        QTRY_VERIFY(!orchestrator->isFetching());
    }
    int streamRequests() { return env.server().count(QStringLiteral("GET"), QStringLiteral("/dashboard/stream")); }
};

} // namespace

// Each test builds its own Rig, so nothing carries over between tests or data rows. Most follow
// one pattern: queue or route the server's answers, start a collection, wait for isFetching() to
// fall, then compare cards().
class WidgetOrchestratorTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Providers are asked in order of falling priority, and equal priorities keep the order of
    // registration: 12 comes first, then the two 9s as they were added.
    void registrationOrder()
    {
        Rig rig;
        auto calendar = rig.provide(QStringLiteral("calendar"), 9);
        auto queue = rig.provide(QStringLiteral("calendar_queue"), 12);
        rig.provide(QStringLiteral("notes"), 9);
        // With priority 50 this one would lead the list if it were added or took the first one's
        // place; a module id already registered is ignored.
        auto duplicate = std::make_shared<ModuleCardProvider>(rig.orchestrator.get(), QStringLiteral("calendar"), 50);
        rig.orchestrator->registerProvider(duplicate);
        QCOMPARE(rig.orchestrator->providerOrder(), (QStringList{"calendar_queue", "calendar", "notes"}));
        // A card id that begins with both module ids goes to the one asked first.
        await(rig.orchestrator->handleWidgetTap(QStringLiteral("calendar_queue")));
        await(rig.orchestrator->dismissWidget(QStringLiteral("calendar_queue")));
        QCOMPARE(queue->tapped, QStringList{"calendar_queue"});
        QCOMPARE(queue->dismissed, QStringList{"calendar_queue"});
        QVERIFY(calendar->tapped.isEmpty());
    }

    // Cards show from the cache at once (not fresh), then from the stream (fresh).
    void fillsFromCacheThenStream()
    {
        Rig rig;
        rig.provide(QStringLiteral("tasks"), 10);
        rig.provide(QStringLiteral("goals"), 5);
        // Saved at the fake clock's present time, so the entry is still valid when the first
        // collection reads it.
        await(rig.cache->saveModuleData(DashboardScope{QStringLiteral("user-a"), {}, {}}, QStringLiteral("tasks"),
                                        std::make_shared<const Json>(J(R"({"title":"cached"})")), rig.env.clock().now(), {}));
        rig.streams({moduleEvent("tasks", R"({"title":"streamed"})", "", R"(,"shapeId":"tasks_shape")"), moduleEvent("goals")});
        // The goals module has no cache entry, so its provider reports no widgets yet; the tasks
        // card has no "*" because its data came from the cache.
        QCOMPARE(cardIds(await(rig.orchestrator->getAllWidgets())), QStringList{"tasks_card"});
        QVERIFY(rig.orchestrator->isFetching());
        QTRY_VERIFY(!rig.orchestrator->isFetching());
        // Both are fresh now, in priority order 10 then 5, although the goals event carried just
        // an empty object: data that is empty still counts as data.
        QCOMPARE(rig.cards(), (QStringList{"tasks_card*", "goals_card*"}));
        QCOMPARE(json::string(*rig.orchestrator->getModuleData(QStringLiteral("tasks")), "title"), QStringLiteral("streamed"));
        QCOMPARE(rig.orchestrator->getShapeIdForModule(QStringLiteral("tasks")), std::optional<QString>(QStringLiteral("tasks_shape")));
        // A card whose id is not its module's has its module's shape.
        QCOMPARE(rig.orchestrator->getShapeIdForModule(QStringLiteral("tasks_card")), std::optional<QString>(QStringLiteral("tasks_shape")));
        // The goals event had no shapeId, so the lookup finds the module but has no shape to give.
        QCOMPARE(rig.orchestrator->getShapeIdForModule(QStringLiteral("goals_card")), std::nullopt);
        // An ordinary fill leaves out the "full" parameter; a change of subject sends it, as
        // subjectsKeepTheirCards checks.
        QVERIFY(!rig.env.server().requests().constFirst().query.hasQueryItem(QStringLiteral("full")));
    }

    // However many updates arrive, each listener is called once after the next frame.
    void oneListenerCallPerFrame()
    {
        Rig rig;
        int second = 0;
        // The keys are plain addresses that tell listeners apart. This one throws, to show that
        // the listener after it is still called.
        rig.orchestrator->addUpdateListener(&second, [] { throw std::runtime_error("listener broke"); });
        rig.orchestrator->addUpdateListener(&rig.listenerCalls, [&second] { ++second; });
        rig.orchestrator->addUpdateListener(&second, [] {}); // same key: not added again
        QList<QByteArray> events;
        // No provider is registered for these 40 modules; an update asks for a frame whether or
        // not a card comes of it.
        for (int i = 0; i < 40; ++i) events.append(moduleEvent("m" + QByteArray::number(i)));
        rig.streams(events);
        rig.fillFromStream();
        // The stream has ended but no frame has run, so no listener has been called, and the 40
        // updates share one pending callback.
        QCOMPARE(rig.listenerCalls, 0);
        QCOMPARE(rig.frames->pendingCallbacks(), 1);
        rig.frames->pumpFrame();
        QCOMPARE(rig.listenerCalls, 1);
        QCOMPARE(second, 1); // after the one that threw
        // A frame with no update since the last one calls nobody.
        rig.frames->pumpFrame();
        QCOMPARE(rig.listenerCalls, 1);
    }

    // A dismissal is lifted when the module now has a non-empty hash that differs from the one at
    // dismissal. An empty or expired hash says nothing about a change, so the card stays hidden.
    void dismissalHashes_data()
    {
        QTest::addColumn<QString>("hashAtDismissal");
        QTest::addColumn<QString>("now"); // the module's hash now; "expired" when its entry is
        QTest::addColumn<bool>("shown");
        QTest::newRow("A, still A") << "A" << "A" << false;
        QTest::newRow("A, expired") << "A" << "expired" << false;
        QTest::newRow("A, empty") << "A" << "" << false;
        QTest::newRow("A, then B") << "A" << "B" << true;
        // Dismissed while the hash was unknown: the first real hash counts as a change and brings
        // the card back.
        QTest::newRow("none, then B") << "" << "B" << true;
    }
    void dismissalHashes()
    {
        QFETCH(QString, hashAtDismissal);
        QFETCH(QString, now);
        QFETCH(bool, shown);
        Rig rig;
        rig.provide(QStringLiteral("tasks"), 10);
        const DashboardScope scope{QStringLiteral("user-a"), {}, {}};
        const auto data = std::make_shared<const Json>(J(R"({"title":"t"})"));
        await(rig.cache->saveModuleData(scope, QStringLiteral("tasks"), data, rig.env.clock().now(), hashAtDismissal));
        // This collection also loads the module with its hash, which the dismissal on the next
        // line records.
        QCOMPARE(rig.cards(), QStringList{"tasks_card"});
        await(rig.orchestrator->dismissWidget(QStringLiteral("tasks_card")));
        QCOMPARE(rig.orchestrator->dismissedCount(), 1);
        // Six minutes is past the life of a cache entry. The card would be missing then for want
        // of data alone, so it is the dismissedCount() check below that proves the dismissal was
        // kept.
        if (now == QLatin1String("expired")) rig.env.clock().advance(6min);
        else await(rig.cache->saveModuleData(scope, QStringLiteral("tasks"), data, rig.env.clock().now(), now));
        QCOMPARE(rig.cards(), shown ? QStringList{"tasks_card"} : QStringList{});
        // A card that comes back loses its dismissal both in memory and in the store; otherwise a
        // restart would hide it again.
        QCOMPARE(rig.orchestrator->dismissedCount(), shown ? 0 : 1);
        QCOMPARE(await(rig.cache->getDismissedWidgetsWithHashes(scope)).size(), shown ? 0 : 1);
        // A restarted orchestrator reads the same dismissals.
        WidgetOrchestrator restarted(rig.env.clock(), WidgetOrchestratorParts{engineAt(rig.env.server().origin()), nullptr, rig.cache,
                                                             [] { return DashboardScope{QStringLiteral("user-a"), {}, {}}; }, &rig.lifecycle,
                                                             rig.env.services().frameSource()});
        // Stored dismissals are read here, before any collection has run.
        await(restarted.initialize());
        QCOMPARE(restarted.dismissedCount(), shown ? 0 : 1);
    }

    void failingProviderIsPassedOver()
    {
        Rig rig;
        // Its hasWidgets() still answers true once the data is in, so the collection does reach
        // the getWidgets() that throws, and must go on to goals.
        rig.provide(QStringLiteral("tasks"), 10)->failing = true;
        rig.provide(QStringLiteral("goals"), 5);
        rig.streams({moduleEvent("tasks"), moduleEvent("goals")});
        rig.fillFromStream();
        QCOMPARE(rig.cards(), QStringList{"goals_card*"});
    }

    // A key is dirty when its number rose or it is new. A dirty "*" stands for everything, so the
    // result is then "*" alone, whatever else changed.
    void dirtyModules_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QStringList>("dirty");
        QTest::newRow("tasks and goals") << R"({"*":5,"tasks":1})" << R"({"*":5,"tasks":2,"goals":1})" << QStringList{"tasks", "goals"};
        QTest::newRow("all rose") << R"({"*":5,"tasks":2})" << R"({"*":6})" << QStringList{"*"};
        QTest::newRow("all new") << R"({"tasks":2})" << R"({"tasks":3,"*":1})" << QStringList{"*"};
        // The fall of "*" from 5 to 4 and the loss of "notes" are no changes to fetch; "tasks" is
        // new and so dirty even with the value 0.
        QTest::newRow("all fell, key gone") << R"({"*":5,"notes":1})" << R"({"*":4,"tasks":0})" << QStringList{"tasks"};
    }
    void dirtyModules()
    {
        QFETCH(QString, previous);
        QFETCH(QString, next);
        QFETCH(QStringList, dirty);
        const auto beacon = [](const QString& text) {
            FreshnessBeacon out;
            const Json doc = J(text.toUtf8().constData());
            for (auto it = doc.begin(); it != doc.end(); ++it) out.append({QString::fromStdString(it.key()), it.value().get<qint64>()});
            return out;
        };
        // The lists are compared in order, so dirty modules must come out as the newer beacon
        // lists them.
        QCOMPARE(WidgetOrchestrator::computeDirtyModules(beacon(previous), beacon(next)), dirty);
    }

    // The first beacon only records; later ones refresh up to six modules two at a time, and
    // a "*" or seven modules run the whole stream.
    void freshnessWatch_data()
    {
        // Each row is the second beacon, compared with a first one of {"*":5,"tasks":1}. Keeping
        // "*" at 5 leaves the choice to the single modules: six new keys are refreshed singly, a
        // seventh tips it to one whole stream.
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QStringList>("refreshed");
        QTest::addColumn<int>("streams");
        QTest::newRow("two modules") << beaconBody(R"({"*":5,"tasks":2,"goals":1})") << QStringList{"tasks", "goals"} << 0;
        QTest::newRow("all") << beaconBody(R"({"*":6})") << QStringList{} << 1;
        QTest::newRow("six") << beaconBody(R"({"*":5,"a":1,"b":1,"c":1,"d":1,"e":1,"f":1})")
                             << QStringList{"a", "b", "c", "d", "e", "f"} << 0;
        QTest::newRow("seven") << beaconBody(R"({"*":5,"a":1,"b":1,"c":1,"d":1,"e":1,"f":1,"g":1})") << QStringList{} << 1;
    }
    void freshnessWatch()
    {
        QFETCH(QByteArray, second);
        QFETCH(QStringList, refreshed);
        QFETCH(int, streams);
        Rig rig;
        auto& server = rig.env.server();
        // Queued answers are used in order: the first check gets the baseline, the second gets the
        // row's beacon.
        server.enqueue(QStringLiteral("GET"), QStringLiteral("/dashboard/freshness"), loopback::Reply::json(200, beaconBody(R"({"*":5,"tasks":1})")));
        server.enqueue(QStringLiteral("GET"), QStringLiteral("/dashboard/freshness"), loopback::Reply::json(200, second));
        server.setFallback([](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (!request.path.startsWith(QLatin1String("/dashboard/refresh/"))) return std::nullopt;
            // 19 is the length of "/dashboard/refresh/", so a request for
            // "/dashboard/refresh/tasks" is answered with an update of "tasks".
            return loopback::Reply::stream({moduleEvent(request.path.mid(19).toUtf8())});
        });
        rig.streams({});
        rig.orchestrator->stopFreshnessWatch(); // without a start: stays at 0
        QCOMPARE(rig.orchestrator->freshnessWatchers(), 0);
        rig.orchestrator->startFreshnessWatch();
        rig.orchestrator->startFreshnessWatch();
        // The check is due 75 seconds after the start: nothing at 74, one request at 75. Two
        // starts share one timer, or two requests would show.
        rig.env.clock().advance(74s);
        QCOMPARE(server.count(QStringLiteral("GET"), QStringLiteral("/dashboard/freshness")), 0);
        rig.env.clock().advance(1s);
        QTRY_COMPARE(server.count(QStringLiteral("GET"), QStringLiteral("/dashboard/freshness")), 1);
        // The first check must be over before the next begins, as its beacon is what the second is
        // compared with.
        QTRY_VERIFY(!rig.orchestrator->isCheckingFreshness());
        QCOMPARE(server.requests().size(), 1); // the first beacon refreshes nothing
        Q_EMIT rig.lifecycle.stateChanged(Qt::ApplicationActive); // a return to the foreground checks at once
        QTRY_COMPARE(server.count(QStringLiteral("GET"), QStringLiteral("/dashboard/freshness")), 2);
        QStringList got;
        // The list is built anew on each try until it has the expected length, and got keeps the
        // last one for the comparison below.
        QTRY_COMPARE((got = [&] {
                         QStringList paths;
                         for (const auto& r : server.requests()) {
                             if (r.path.startsWith(QLatin1String("/dashboard/refresh/"))) paths.append(r.path.mid(19));
                         }
                         return paths;
                     }()).size(), refreshed.size());
        // The two of a pair go out together and may arrive in either order; pairs go one
        // after the other.
        QStringList expected = refreshed;
        // Sorting pair by pair in both lists forgives a swap within a pair but not between pairs:
        // "b","a","c","d" passes, "a","c","b","d" fails. The bound keeps an odd last entry in
        // range.
        for (qsizetype i = 0; i < got.size(); i += 2) {
            std::sort(got.begin() + i, got.begin() + std::min(i + 2, got.size()));
            std::sort(expected.begin() + i, expected.begin() + std::min(i + 2, expected.size()));
        }
        QCOMPARE(got, expected);
        QTRY_COMPARE(rig.streamRequests(), streams);
        if (streams) QVERIFY(!server.requestsTo(QStringLiteral("GET"), QStringLiteral("/dashboard/stream")).constFirst().query.hasQueryItem(QStringLiteral("full")));
        // A request is logged before its answer has been read, so the data needs a wait of its
        // own.
        for (const QString& module : refreshed) QTRY_VERIFY(rig.orchestrator->getModuleData(module));
        // Two starts need two stops; once stopped, neither the timer nor a resume checks.
        rig.orchestrator->stopFreshnessWatch();
        // One start is still open, so the watch keeps its lifecycle observer until the second
        // stop.
        QCOMPARE(rig.lifecycle.observerCount(), 1);
        rig.orchestrator->stopFreshnessWatch();
        QCOMPARE(rig.lifecycle.observerCount(), 0);
        // A check still running from before would be taken for a new one below.
        QTRY_VERIFY(!rig.orchestrator->isCheckingFreshness());
        Q_EMIT rig.lifecycle.stateChanged(Qt::ApplicationActive);
        // 150 seconds is two full intervals, enough for a timer left running to show itself.
        rig.env.clock().advance(150s);
        QVERIFY(!rig.orchestrator->isCheckingFreshness()); // no check started
        QCOMPARE(rig.env.clock().pendingDelays(), 0);      // and the timer has ended
    }

    // A team reset while the stream runs: the next update of the old stream is dropped and
    // the stream closed.
    void teamResetMidStream()
    {
        SseTestServer sse;
        QVERIFY(sse.listen());
        // The stream sends one event and then stays open, so the test decides when the next one
        // comes.
        sse.enqueue({200, {moduleEvent("tasks")}, 1, true});
        Rig rig(sse.origin());
        rig.provide(QStringLiteral("tasks"), 10);
        await(rig.orchestrator->getAllWidgets());
        // The first update must have been applied, or the reset would come before the stream had
        // given anything to clear.
        QTRY_VERIFY(rig.orchestrator->getModuleData(QStringLiteral("tasks")));
        await(rig.orchestrator->resetForTeamSwitch());
        // The reset ends the fetch at once for callers, without waiting for the server to send or
        // close.
        QVERIFY(!rig.orchestrator->isFetching());
        QVERIFY(!rig.orchestrator->getModuleData(QStringLiteral("tasks")));
        // This event wakes the old stream, which sees that its team is gone, drops the update and
        // closes the connection.
        sse.push(moduleEvent("goals"));
        QTRY_COMPARE(sse.openConnections(), 0);
        QVERIFY(!rig.orchestrator->getModuleData(QStringLiteral("goals")));
        // The cache is checked too: the tasks entry from before the reset must be gone, and the
        // late goals update must not have been written.
        QVERIFY(await(rig.cache->getAllValidModules(DashboardScope{QStringLiteral("user-a"), {}, {}})).isEmpty());
    }

    // A single refresh that answers after the team was left is not applied.
    void lateRefreshDropped()
    {
        SseTestServer sse;
        QVERIFY(sse.listen());
        // No event is sent at first, so the refresh below stays waiting until the test pushes its
        // answer.
        sse.enqueue({200, {}, 1, true});
        Rig rig(sse.origin());
        bool done = false;
        // The lambda captures nothing and takes its pointers as parameters: a coroutine keeps its
        // parameters, while captures would be gone with the temporary lambda at the first
        // suspension.
        detach([](WidgetOrchestrator* o, bool* flag) -> QCoro::Task<void> {
            co_await o->refreshModule(QStringLiteral("tasks"));
            *flag = true;
        }(rig.orchestrator.get(), &done), QStringLiteral("refresh"));
        // The request must have reached the server before the reset, or the refresh would not be a
        // late one.
        QTRY_COMPARE(sse.requests().size(), 1);
        await(rig.orchestrator->resetForTeamSwitch());
        sse.push(moduleEvent("tasks"));
        // The dropped refresh still has to finish, so that whoever awaits it is not left hanging.
        QTRY_VERIFY(done);
        QVERIFY(!rig.orchestrator->getModuleData(QStringLiteral("tasks")));
        QVERIFY(await(rig.cache->getAllValidModules(DashboardScope{QStringLiteral("user-a"), {}, {}})).isEmpty());
    }

    // Subject A's cards never show under subject B, from memory or from the cache.
    void subjectsKeepTheirCards()
    {
        Rig rig;
        rig.provide(QStringLiteral("tasks"), 10);
        // Subject A alone gets a tasks update; any other stream is empty, so a card seen under B
        // or under no subject could only be A's.
        rig.env.server().setFallback([](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (request.path != QLatin1String("/dashboard/stream")) return std::nullopt;
            if (request.queryValue(QStringLiteral("subject_id")) == QLatin1String("A")) return loopback::Reply::stream({moduleEvent("tasks")});
            return loopback::Reply::stream({});
        });
        await(rig.orchestrator->setScope(std::optional<QString>(QStringLiteral("A"))));
        // Called by name through the meta-object system with a plain string; QVERIFY shows that
        // such a method exists and takes it.
        QVERIFY(QMetaObject::invokeMethod(rig.orchestrator.get(), "setScope", Q_ARG(QString, QStringLiteral("A")))); // the same id does nothing
        QTRY_VERIFY(!rig.orchestrator->isFetching());
        QCOMPARE(rig.cards(), QStringList{"tasks_card*"});
        // One request in all: the repeated id started no second fetch, and cards() starts none.
        QCOMPARE(rig.env.server().requests().size(), 1);
        QCOMPARE(rig.env.server().requests().constFirst().query.queryItemValue(QStringLiteral("full")), QStringLiteral("true"));
        QVERIFY(QMetaObject::invokeMethod(rig.orchestrator.get(), "setScope", Q_ARG(QString, QStringLiteral("B"))));
        QTRY_VERIFY(!rig.orchestrator->isFetching());
        QCOMPARE(rig.cards(), QStringList{});
        await(rig.orchestrator->setScope(std::nullopt));
        QTRY_VERIFY(!rig.orchestrator->isFetching());
        QCOMPARE(rig.cards(), QStringList{});
        QVERIFY(!rig.env.server().requests().constLast().query.hasQueryItem(QStringLiteral("subject_id")));
    }

    // Another user signed in sees nothing of the first one's cards or dismissals; sign-out
    // deletes the module entries.
    void usersSeeOnlyTheirOwn()
    {
        Rig rig;
        rig.provide(QStringLiteral("tasks"), 10);
        rig.provide(QStringLiteral("goals"), 5);
        // Both modules carry the same hash "h" for both users, so no card below can come back
        // because its hash changed.
        rig.streams({moduleEvent("tasks", "{}", "h"), moduleEvent("goals", "{}", "h")});
        rig.fillFromStream();
        await(rig.orchestrator->dismissWidget(QStringLiteral("goals_card")));
        QCOMPARE(rig.cards(), QStringList{"tasks_card*"});
        // The orchestrator is not told of the change; it has to notice the new user from the
        // account callback at the next collection.
        rig.account.userId = QStringLiteral("user-b");
        rig.streams({moduleEvent("goals", "{}", "h")});
        QCOMPARE(rig.cards(), QStringList{});
        QCOMPARE(rig.orchestrator->dismissedCount(), 0);
        rig.fillFromStream();
        QCOMPARE(rig.cards(), QStringList{"goals_card*"}); // not dismissed for this user
        rig.account.userId = QStringLiteral("user-a");
        // No "*" here: what user A had in memory was dropped at the switch, and the card is read
        // back from the cache.
        QCOMPARE(rig.cards(), QStringList{"tasks_card"}); // from user A's own cache, goals still dismissed
        await(rig.orchestrator->resetForSignOut());
        // Counted over all scopes, so user B's goals entry must be gone as well as user A's
        // entries.
        QCOMPARE(rig.store->countEverywhere(QStringLiteral("widget_cache")), 0);
        // User A's dismissal of the goals card outlives the sign-out, ready for the next sign-in.
        QCOMPARE(rig.store->countEverywhere(QStringLiteral("dismissed_widgets")), 1);
    }
};

// The test class has Q_OBJECT in a .cpp file, so the moc output must be included below it for its
// slots to be found and run.
MORVANE_TEST(WidgetOrchestratorTests)
#include "orchestrator_tests.moc"
