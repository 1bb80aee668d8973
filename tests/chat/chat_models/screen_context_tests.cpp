/*
 * Follows screen data from its JSON form to the snapshot a caller asks for. One group of tests
 * pins how a record is parsed and written; the others cover a context that holds one builder with
 * its route, a registry that gathers modules by id, and page objects that fill and empty the
 * context. Builders run when a snapshot is asked for, not when they are published, so tests change
 * captured data between two queries. Clock and frames are fakes: a page's start() takes effect
 * only once the test pumps a frame.
 */
#include "record_test_util.h"

#include "models/screen_snapshot.h"
#include "state/active_screen_context.h"
#include "state/screen_context_mixins.h"
#include "state/screen_context_registry.h"
#include "support/fake_clock.h"
#include "support/fake_frame_scheduler.h"
#include "chat_model_tests.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The capture time is a dummy, because the callers check only the source or whether a snapshot
// exists. Modules, intent and target keep their defaults.
ScreenSnapshot snapshotOf(const QString& source)
{
    ScreenSnapshot s;
    s.source = source;
    s.capturedAt = QStringLiteral("t");
    return s;
}

// Count, summary and envelope keep their defaults, which the registry test sees written as
// itemCount 0, no summary key and an empty envelope object.
ScreenSnapshotModule moduleOf(const QString& id, const QString& title)
{
    ScreenSnapshotModule m;
    m.moduleId = id;
    m.title = title;
    return m;
}

} // namespace

void ScreenSnapshotRecordTest::writer_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("written");
    // The input keys run in reverse, both at the top level and inside the module, so a match
    // proves that the writer sets its own order and does not echo the input.
    QTest::newRow("intent and target")
        << R"({"targetEntityId":"g1","intent":"edit_goal_restructure","modules":[{"envelope":{"goals":[{"id":"g1"}]},"summary":"1 active","itemCount":1,"title":"Goals","moduleId":"goals.list"}],"capturedAt":"2026-03-04T09:15:02.123Z","source":"goals.list"})"
        << R"({"source":"goals.list","capturedAt":"2026-03-04T09:15:02.123Z","modules":[{"moduleId":"goals.list","title":"Goals","itemCount":1,"summary":"1 active","envelope":{"goals":[{"id":"g1"}]}}],"intent":"edit_goal_restructure","targetEntityId":"g1"})";
    QTest::newRow("add goal") << R"({"source":"goals.list","capturedAt":"c","modules":[],"intent":"add_goal"})"
                              << R"({"source":"goals.list","capturedAt":"c","modules":[],"intent":"add_goal"})";
    QTest::newRow("neither intent nor target") << R"({"source":"tasks.list","capturedAt":"c","modules":[]})"
                                               << R"({"source":"tasks.list","capturedAt":"c","modules":[]})";
    // An unknown intent is dropped and a modules value that is not an array reads as an empty
    // list. The missing source becomes "dashboard" and the missing time an empty string.
    QTest::newRow("defaults")
        << R"({"intent":"restructure","modules":{"x":1}})" << R"({"source":"dashboard","capturedAt":"","modules":[]})";
    // The bare 7 is skipped, while objects with missing fields are kept. Counts are cut toward
    // zero, so 3.7 gives 3 and -2.5 gives -2, not -3. An envelope that is an array is replaced by
    // an empty object.
    QTest::newRow("module defaults")
        << R"({"modules":[7,{"itemCount":3.7,"envelope":[1]},{"moduleId":"m","itemCount":-2.5}]})"
        << R"({"source":"dashboard","capturedAt":"","modules":[{"moduleId":"","title":"","itemCount":3,"envelope":{}},{"moduleId":"m","title":"","itemCount":-2,"envelope":{}}]})";
}

void ScreenSnapshotRecordTest::writer()
{
    QFETCH(QString, record);
    QFETCH(QString, written);
    // Comparing text makes key order and omitted keys part of the check. The temporary byte array
    // lives until the end of the full expression, so the pointer stays valid while J reads it.
    QCOMPARE(dumped(ScreenSnapshot::fromJson(J(record.toUtf8().constData())).toJson()), written);
}
MORVANE_TEST(ScreenSnapshotRecordTest)

void ActiveScreenContextTest::snapshotForRoute_data()
{
    QTest::addColumn<QString>("publishedFor"); // "<none>" for no route
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("snapshot");
    // Literals streamed into a row are stored as QString, which matches the column type.
    QTest::newRow("another page's builder") << "/notes" << "/tasks" << false;
    QTest::newRow("same path") << "/tasks" << "/tasks" << true;
    QTest::newRow("no route stored") << "<none>" << "/anything" << true;
}

void ActiveScreenContextTest::snapshotForRoute()
{
    QFETCH(QString, publishedFor);
    QFETCH(QString, asked);
    QFETCH(bool, snapshot);
    FakeClock clock;
    ActiveScreenContext context(std::make_shared<FakeFrameScheduler>(), clock);
    // Counts builder runs: a route mismatch must be refused before the builder is called, and a
    // match must call it exactly once.
    int calls = 0;
    context.setBuilder(makeScreenSnapshotBuilder([&calls] {
                           ++calls;
                           return std::optional(snapshotOf(QStringLiteral("tasks.list")));
                       }),
                       publishedFor == QLatin1String("<none>") ? std::nullopt : std::optional(publishedFor));
    QCOMPARE(context.snapshotForRoute(asked).has_value(), snapshot);
    QCOMPARE(calls, snapshot ? 1 : 0);
}

// Covers three ways to get no snapshot: no builder set yet, a builder that returns nothing, and a
// builder cleared with nullptr.
void ActiveScreenContextTest::builderMayHaveNothing()
{
    FakeClock clock;
    ActiveScreenContext context(std::make_shared<FakeFrameScheduler>(), clock);
    QCOMPARE(context.snapshotForRoute(QStringLiteral("/")), std::nullopt);
    context.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }), QStringLiteral("/t"));
    QCOMPARE(context.snapshotForRoute(QStringLiteral("/t")), std::nullopt);
    context.setBuilder(nullptr, QStringLiteral("/t"));
    QCOMPARE(context.route(), std::nullopt); // no route without a builder
    QVERIFY(!context.hasBuilder());
}

// The signal follows a change of builder or route. The count goes to 1 on the first call, stays
// there for the identical repeat, reaches 2 on the new route and 3 on the new builder.
void ActiveScreenContextTest::republishingNotifiesOnce()
{
    FakeClock clock;
    ActiveScreenContext context(std::make_shared<FakeFrameScheduler>(), clock);
    QSignalSpy changed(&context, &ActiveScreenContext::changed);
    // Kept in a variable so that the repeated calls pass the same builder. A second one made from
    // an equivalent lambda counts as different, since what builders return is not compared.
    const auto builder = makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); });
    context.setBuilder(builder, QStringLiteral("/tasks"));
    context.setBuilder(builder, QStringLiteral("/tasks"));
    QCOMPARE(changed.count(), 1);
    context.setBuilder(builder, QStringLiteral("/tasks/1"));
    context.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }),
                       QStringLiteral("/tasks/1")); // a new builder is a change
    QCOMPARE(changed.count(), 3);
}

void ActiveScreenContextTest::changesInsideAFrameCoalesce()
{
    auto frames = std::make_shared<FakeFrameScheduler>();
    FakeClock clock;
    ActiveScreenContext context(frames, clock);
    QSignalSpy changed(&context, &ActiveScreenContext::changed);

    // Inside a frame the context queues its signal as a post-frame callback; outside one it emits
    // at once, as the republishing test relies on.
    frames->beginFrame();
    context.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }), QStringLiteral("/a"));
    context.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }), QStringLiteral("/b"));
    // The state ends where it began, with no builder, yet one signal still follows: a queued
    // notification is not withdrawn when later changes undo the first.
    context.setBuilder(nullptr);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(frames->pendingCallbacks(), 1);
    frames->endFrame();
    QCOMPARE(changed.count(), 1);

    // While the end-of-frame callbacks run, a change is announced at once.
    frames->beginFrame();
    // The count rises from 1 to 2 by the time endFrame() returns, with no further frame needed.
    frames->addPostFrameCallback([&] { context.setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); })); });
    frames->endFrame();
    QCOMPARE(changed.count(), 2);
}

void ActiveScreenContextTest::noNotificationAfterDisposal()
{
    auto frames = std::make_shared<FakeFrameScheduler>();
    FakeClock clock;
    auto context = std::make_unique<ActiveScreenContext>(frames, clock);
    QSignalSpy changed(context.get(), &ActiveScreenContext::changed);
    frames->beginFrame();
    context->setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }));
    // Disposal falls between queueing and the end of the frame, so the queued callback runs on a
    // disposed object and must stay silent. The later setBuilder() must be silent too.
    context->dispose();
    frames->endFrame();
    context->setBuilder(nullptr);
    QCOMPARE(changed.count(), 0);

    // A context destroyed with a notification pending leaves a harmless callback behind.
    auto other = std::make_unique<ActiveScreenContext>(frames, clock);
    frames->beginFrame();
    other->setBuilder(makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); }));
    // There is no comparison after this: the check is that endFrame() can run the queued callback
    // although its context no longer exists.
    other.reset();
    frames->endFrame();
}
MORVANE_TEST(ActiveScreenContextTest)

void ScreenContextRegistryTest::registerInOrder()
{
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123Z"), Qt::ISODateWithMs);
    // The name given here becomes the source of the snapshots the registry builds.
    ScreenContextRegistry registry(QStringLiteral("dashboard"));
    QCOMPARE(registry.snapshot(QDateTime()), std::nullopt); // nothing registered: no snapshot, not an empty one

    // An empty id is ignored, both here and when unregistering below.
    registry.registerModule(QString(), moduleOf(QStringLiteral("x"), QStringLiteral("ignored")));
    QCOMPARE(registry.count(), 0);
    registry.registerModule(QStringLiteral("tasks"), moduleOf(QStringLiteral("tasks"), QStringLiteral("Tasks")));
    registry.registerModule(QStringLiteral("goals"), moduleOf(QStringLiteral("goals"), QStringLiteral("Goals")));
    registry.registerModule(QStringLiteral("news"), moduleOf(QStringLiteral("news"), QStringLiteral("News")));
    // Registering an existing id replaces the module but keeps its place, so "My tasks" still
    // comes before "News" in the output.
    registry.registerModule(QStringLiteral("tasks"), moduleOf(QStringLiteral("tasks"), QStringLiteral("My tasks")));
    registry.unregisterModule(QStringLiteral("goals"));
    registry.unregisterModule(QString());

    const auto snapshot = registry.snapshot(now);
    QVERIFY(snapshot.has_value());
    // The capture time is the one passed in by the caller, written with milliseconds and a Z.
    QCOMPARE(dumped(snapshot->toJson()),
             QStringLiteral(R"({"source":"dashboard","capturedAt":"2026-03-04T09:15:02.123Z","modules":[)"
                            R"({"moduleId":"tasks","title":"My tasks","itemCount":0,"envelope":{}},)"
                            R"({"moduleId":"news","title":"News","itemCount":0,"envelope":{}}]})"));
    registry.clearAll();
    QCOMPARE(registry.snapshot(QDateTime()), std::nullopt);
}

// A scope remembers the id it last registered. It removes that id when an update brings another
// one, and again when it is destroyed.
void ScreenContextRegistryTest::scopeFollowsItsTile()
{
    // Declared outside the block so that it outlives the scope, whose destructor unregisters from
    // it.
    ScreenContextRegistry registry(QStringLiteral("dashboard"));
    {
        ScreenContextScope scope(registry);
        scope.update(QStringLiteral("card-1"), QStringLiteral("Inbox"), QStringLiteral("3 new"),
                     J(R"({"previewItems":[{"a":1},{"a":2}],"previewRemainder":4})"));
        // The count is the two preview rows plus the remainder of 4, which gives 6. The metadata
        // is carried over whole as the envelope. The invalid time does not matter, as only the
        // module is examined.
        QCOMPARE(dumped(registry.snapshot(QDateTime())->modules[0].toJson()),
                 QStringLiteral(R"({"moduleId":"card-1","title":"Inbox","itemCount":6,"summary":"3 new","envelope":{"previewItems":[{"a":1},{"a":2}],"previewRemainder":4}})"));

        // Rebuilt under a new id: the old id goes.
        scope.update(QStringLiteral("layout-9"), QStringLiteral("Inbox"), std::nullopt, std::nullopt);
        QCOMPARE(registry.count(), 1);
        QCOMPARE(registry.snapshot(QDateTime())->modules[0].moduleId, QStringLiteral("layout-9"));
        QCOMPARE(registry.snapshot(QDateTime())->modules[0].itemCount, 0);
    }
    QCOMPARE(registry.count(), 0); // unmounted
}
MORVANE_TEST(ScreenContextRegistryTest)

ScreenContextPublisher::Environment ScreenContextMixinTest::env()
{
    // The context is passed as a plain pointer, so a page must not outlive it. The location is a
    // callback, so pages see later changes of m_location.
    return {.context = m_context.get(), .currentLocation = [this] { return m_location; }, .scheduler = m_frames};
}

void ScreenContextRegistryTest::tileItemCount_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<qint64>("count");
    // Two rows plus 3.7 cut to 3 gives 5. The qint64 cast is needed because the streamed type has
    // to match the column's type exactly.
    QTest::newRow("two rows and a fractional remainder") << R"({"previewItems":[{"id":"a"},{"id":"b"}],"previewRemainder":3.7})" << qint64(5);
    QTest::newRow("a remainder written as text counts nothing") << R"({"previewItems":[{"id":"a"}],"previewRemainder":"4"})" << qint64(1);
    QTest::newRow("no rows, a whole remainder") << R"({"previewRemainder":4.0})" << qint64(4);
}

void ScreenContextRegistryTest::tileItemCount()
{
    QFETCH(QString, metadata);
    const ScreenSnapshotModule m = ScreenContextScope::moduleFor(QStringLiteral("m"), QStringLiteral("T"), std::nullopt,
                                                                 J(metadata.toUtf8().constData()));
    // QTEST compares with the current row's "count" column directly, so that column needs no
    // QFETCH.
    QTEST(m.itemCount, "count");
}

// Qt Test calls this before each test function and each data row, so no builder, pending callback
// or location carries over.
void ScreenContextMixinTest::init()
{
    m_frames = std::make_shared<FakeFrameScheduler>();
    m_context = std::make_unique<ActiveScreenContext>(m_frames, m_clock);
    m_location.clear();
}

void ScreenContextMixinTest::detailPagePublishesAfterItsFirstFrame()
{
    // Captured by reference and read at every query. It is declared before the page so that it
    // outlives the page.
    std::optional<Json> note; // not loaded yet
    m_location = QStringLiteral("/notes/42?tab=links#top");
    SingleEntityScreenContext page(env(), {.moduleId = QStringLiteral("notes.detail"), .serializeLoaded = [&note] { return note; }});
    page.start();
    QVERIFY(!m_context->hasBuilder());
    m_frames->pumpFrame();
    // Query and fragment are cut off, so "/notes/42?tab=links#top" is stored as "/notes/42".
    QCOMPARE(m_context->route(), QStringLiteral("/notes/42"));
    QCOMPARE(m_context->snapshotForRoute(QStringLiteral("/notes/42")), std::nullopt); // still loading

    // The new data is picked up without publishing again. The numeric id 42 comes out as the text
    // "42" in the target.
    note = J(R"({"id":42,"title":"Ideas","tags":[],"isPrivate":false,"contentPreview":"..."})");
    const auto snapshot = m_context->snapshotForRoute(QStringLiteral("/notes/42"));
    QVERIFY(snapshot.has_value());
    QCOMPARE(snapshot->targetEntityId, QStringLiteral("42"));
    QCOMPARE(snapshot->source, QStringLiteral("notes.detail"));
    QCOMPARE(snapshot->modules.size(), 1);
    QCOMPARE(snapshot->modules[0].title, QStringLiteral("This note"));
    QCOMPARE(snapshot->modules[0].itemCount, 1);
    QCOMPARE(snapshot->modules[0].summary, std::nullopt);
    QCOMPARE(dumped(snapshot->modules[0].envelope), dumped(*note));

    // A missing id leaves the target unset but does not suppress the snapshot.
    note = J(R"({"title":"No id"})");
    QCOMPARE(m_context->snapshotForRoute(QStringLiteral("/notes/42"))->targetEntityId, std::nullopt);
}

void ScreenContextMixinTest::contextTitles_data()
{
    QTest::addColumn<QString>("moduleId");
    QTest::addColumn<QString>("override"); // empty for the default rule
    QTest::addColumn<QString>("title");
    QTest::newRow("notes") << "notes.detail" << "" << "This note";
    // The default title takes the module id up to the dot, drops one final s and puts "This" in
    // front: "address" becomes "addres".
    QTest::newRow("one trailing s only") << "address.detail" << "" << "This addres";
    QTest::newRow("no s") << "audit.detail" << "" << "This audit";
    QTest::newRow("team member") << "team.detail" << "This team member" << "This team member";
}

void ScreenContextMixinTest::contextTitles()
{
    QFETCH(QString, moduleId);
    QFETCH(QString, override);
    QFETCH(QString, title);
    // An empty column must become nullopt, so that the default rule applies. The page is never
    // started, since neither the title nor buildSnapshot() needs a publication.
    SingleEntityScreenContext page(env(), {.moduleId = moduleId,
                                           .serializeLoaded = [] { return std::optional(J(R"({"id":"m1"})")); },
                                           .contextTitle = override.isEmpty() ? std::nullopt : std::optional(override)});
    QCOMPARE(page.contextTitle(), title);
    QCOMPARE(page.buildSnapshot()->modules[0].title, title);
}

// The callback queued by start() outlives the page. When the frame runs it must notice that the
// page is gone and publish nothing.
void ScreenContextMixinTest::pageGoneBeforeItsFirstFrame()
{
    auto page = std::make_unique<ScreenContextRegistrar>(env(), [] { return std::optional(snapshotOf(QStringLiteral("tasks.list"))); });
    page->start();
    page.reset();
    m_frames->pumpFrame();
    QVERIFY(!m_context->hasBuilder());
}

// The context has a single slot: the detail page overwrites the list's builder, and its
// destruction empties the slot instead of bringing the list back.
void ScreenContextMixinTest::pushedPageClearsAndListIsNotRestored()
{
    m_location = QStringLiteral("/notes");
    ScreenContextRegistrar list(env(), [] { return std::optional(snapshotOf(QStringLiteral("notes.list"))); });
    list.start();
    m_frames->pumpFrame();
    QCOMPARE(m_context->snapshotForRoute(QStringLiteral("/notes"))->source, QStringLiteral("notes.list"));

    m_location = QStringLiteral("/notes/7");
    auto detail = std::make_unique<SingleEntityScreenContext>(
        env(), SingleEntityScreenContext::Host{.moduleId = QStringLiteral("notes.detail"),
                                               .serializeLoaded = [] { return std::optional(J(R"({"id":"7"})")); }});
    detail->start();
    m_frames->pumpFrame();
    QCOMPARE(m_context->snapshotForRoute(QStringLiteral("/notes/7"))->targetEntityId, QStringLiteral("7"));
    // A hand-off on another path carries nothing.
    QCOMPARE(m_context->snapshotForRoute(QStringLiteral("/notes")), std::nullopt);

    const auto held = m_context->builder();
    m_location = QStringLiteral("/notes");
    // The location has already gone back to "/notes" here, so the clean-up must not depend on it
    // still matching the detail's route.
    detail.reset(); // popped
    QVERIFY(!m_context->hasBuilder());
    QCOMPARE(m_context->snapshotForRoute(QStringLiteral("/notes")), std::nullopt);
    QCOMPARE((*held)(), std::nullopt); // a builder kept past its page describes nothing

    list.start(); // only the first start counts
    m_frames->pumpFrame();
    QVERIFY(!m_context->hasBuilder());
}

void ScreenContextMixinTest::builderErrorsReachTheCaller()
{
    m_location = QStringLiteral("/tasks");
    // The return type is written out because a lambda that only throws would otherwise deduce
    // void.
    ScreenContextRegistrar page(env(), []() -> std::optional<ScreenSnapshot> { throw json::TypeError("bad task"); });
    page.start();
    // Publishing does not run the builder, so this frame passes quietly and the exception
    // surfaces, with its own type, only at the query.
    m_frames->pumpFrame();
    QVERIFY_THROWS_EXCEPTION(json::TypeError, m_context->snapshotForRoute(QStringLiteral("/tasks")));
}
MORVANE_TEST(ScreenContextMixinTest)

