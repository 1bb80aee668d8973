// The goal library page's controller against the loopback server: the meta line, the loads
// (an empty or unsuccessful reply is an empty library, a failure keeps the entries loaded
// before and raises no toast, a silent reload keeps what is shown until the reply), and the
// hand-off of a picked entry to a new chat with its opening text and snapshot.

#include "support/test_env.h"
#include "support/test_main.h"
#include "support/test_router.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "features/goals/goal_library_controller.h"
#include "routing/router.h"
#include "state/conversation_handoff.h"
#include "theme/ui/template_library_filter.h"

#include <QTest>

namespace {

// Pastes the items into a successful reply as raw text, unchecked, so the argument must already be
// a JSON array: "[]" gives {"status":"success","data":{"items":[]}}.
QByteArray goalLibraryReply(const QByteArray& items) { return R"({"status":"success","data":{"items":)" + items + "}}"; }

// The blanks around the first entry's metric and intent show where the code trims and where it
// keeps the text as it came. The second entry leaves out its summary, metric and hint, so a
// missing field is covered as well as an empty intent.
const QByteArray kTwoGoals = goalLibraryReply(R"([
  {"tag":"followers","title":"Grow followers","summary":"More people following you","category":"social-media","metricLabel":" Followers ","targetHint":"5,000 by June","intent":" grow to 5k "},
  {"tag":"calm","title":"A calmer week","intent":""}])");

// A fresh HTTP client, toast queue and router over a TestEnv, with the page's controller.
struct GoalLibraryRig {
    // Declared first and so destroyed last: the router and the controller below both work over its
    // services.
    TestEnv env;
    std::unique_ptr<Router> router;
    std::unique_ptr<GoalLibraryController> page;

    GoalLibraryRig()
    {
        env.services().http().init();
        env.services().toasts().attachLayer();
        router = routerOfPatterns({"/goals/library", "/conversation/new"}, QStringLiteral("/goals/library"));
        // The services get a plain pointer; the rig's unique_ptr stays the owner.
        env.services().hold(router.get());
        page = std::make_unique<GoalLibraryController>(env.services());
    }
    ~GoalLibraryRig()
    {
        // The controller goes first, while the router and the services it was built over still
        // exist.
        page.reset();
    }
    // A later call replaces the answer for the same path, which is how one test takes the page
    // from success to failure and back.
    void serve(int status, const QByteArray& body)
    {
        env.server().route(QStringLiteral("GET"), QStringLiteral("/goals/library"), loopback::Reply::json(status, body));
    }
    // Feeds the controller's entries, loading flag and error into a fresh filter and asks which
    // body it would show. No search or category is set, so the result depends on the controller's
    // state alone.
    TemplateLibraryFilter::Body body() const
    {
        TemplateLibraryFilter filter;
        filter.setEntries(page->entryMaps());
        filter.setLoading(page->loading());
        filter.setErrorText(page->errorText());
        return filter.body();
    }
};

} // namespace

class GoalLibraryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each part is trimmed first, and the dot appears only when both parts still have text: "
    // Followers " with "5,000 by June" joins, while "  " with " \t" gives an empty line, not a
    // lone separator.
    void metaLine_data()
    {
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("line");
        QTest::newRow("both empty") << "" << "" << "";
        QTest::newRow("only blanks") << "  " << " \t" << "";
        QTest::newRow("only the target hint") << "" << " 5,000 by June " << "5,000 by June";
        QTest::newRow("only the metric") << " Followers" << "" << "Followers";
        QTest::newRow("both") << " Followers " << "5,000 by June" << "Followers \u00b7 5,000 by June";
    }
    void metaLine()
    {
        QFETCH(QString, metric);
        QFETCH(QString, target);
        QFETCH(QString, line);
        GoalLibraryEntry entry;
        entry.metricLabel = metric;
        entry.targetHint = target;
        QCOMPARE(GoalLibraryController::metaLine(entry), line);
    }

    void emptyLibraries_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no entries") << goalLibraryReply("[]");
        QTest::newRow("not a success") << QByteArray(R"({"status":"error","data":{"items":[{"tag":"t","title":"T"}]}})");
        QTest::newRow("no items") << QByteArray(R"({"status":"success","data":{}})");
    }
    void emptyLibraries()
    {
        QFETCH(QByteArray, reply);
        GoalLibraryRig rig;
        rig.serve(200, reply);
        // Loading is already true before the first load is asked for, so a page that has just
        // opened does not flash the empty card.
        QVERIFY(rig.page->loading());
        QCOMPARE(rig.body(), TemplateLibraryFilter::Body::Loading);
        await(rig.page->load(false));
        QVERIFY(!rig.page->loading());
        QCOMPARE(rig.page->errorText(), QString());
        QCOMPARE(rig.body(), TemplateLibraryFilter::Body::Empty);
    }

    void failureKeepsTheEntriesAndRaisesNoToast()
    {
        GoalLibraryRig rig;
        rig.serve(200, kTwoGoals);
        await(rig.page->load(false));
        QCOMPARE(rig.page->entries().size(), 2);
        QCOMPARE(rig.page->entryMaps().first().toMap().value("meta").toString(), QStringLiteral("Followers \u00b7 5,000 by June"));

        rig.serve(500, R"({"message":"down"})");
        // A silent load that fails still sets the error text; silence covers only the time before
        // the answer.
        await(rig.page->load(true));
        QCOMPARE(rig.page->errorText(), QStringLiteral("Could not load the goal library. Tap to retry."));
        QCOMPARE(rig.page->entries().size(), 2);
        // The error wins over the entries: two are still held, yet the body is not the grid.
        QCOMPARE(rig.body(), TemplateLibraryFilter::Body::Error);
        QVERIFY(toastLines(rig.env.services().toasts()).isEmpty());

        // "Try again" is silent: the error and the entries stand until the answer comes.
        rig.serve(200, goalLibraryReply(R"([{"tag":"one","title":"Only one"}])"));
        // The held server takes the request but keeps its answer back, so the state between the
        // two can be checked.
        rig.env.server().setHeld(true);
        rig.page->refresh();
        // Two awaited loads and this refresh make three; waiting for the third proves the request
        // has left before the unchanged state is checked.
        QVERIFY(rig.env.server().waitForRequests(3));
        QVERIFY(!rig.page->loading());
        QCOMPARE(rig.body(), TemplateLibraryFilter::Body::Error);
        QCOMPARE(rig.page->entries().size(), 2);
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        // The refresh gives the test nothing to await here, so the new count is polled; the error
        // is read only after it has arrived.
        QTRY_COMPARE(rig.page->entries().size(), 1);
        QCOMPARE(rig.page->errorText(), QString());
        QCOMPARE(rig.body(), TemplateLibraryFilter::Body::Grid);

    }

    void loudReloadClearsTheError()
    {
        GoalLibraryRig rig;
        rig.serve(500, "{}");
        await(rig.page->load(false));
        QVERIFY(!rig.page->errorText().isEmpty());
        rig.serve(200, kTwoGoals);
        rig.env.server().setHeld(true);
        // The load is kept and awaited only after the release below. Awaiting it here would wait
        // for an answer the server is still holding.
        auto loading = rig.page->load(false);
        QVERIFY(rig.page->loading());
        // A loud load drops the old error at once, before any answer, where the silent one above
        // left it standing.
        QCOMPARE(rig.page->errorText(), QString());
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        await(std::move(loading));
        QCOMPARE(rig.page->entries().size(), 2);
    }

    // The opening text takes the trimmed intent and adds one space to type after, while the
    // snapshot's envelope keeps " grow to 5k " with its blanks. With an empty intent, the space
    // after the dash and the closing one meet, so that row ends in two spaces.
    void handOff_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("snapshot");
        QTest::newRow("intent trimmed in the text only")
            << 0 << QStringLiteral("I'd like to add a goal \u2014 grow to 5k ")
            << QStringLiteral(R"({"source":"goals.list","capturedAt":"2026-03-04T08:00:00.000Z","modules":[{"moduleId":"goal_library.entry",)"
                              R"("title":"Grow followers","itemCount":1,"summary":"More people following you",)"
                              R"("envelope":{"tag":"followers","intent":" grow to 5k "}}],"intent":"add_goal"})");
        QTest::newRow("empty intent")
            << 1 << QStringLiteral("I'd like to add a goal \u2014  ")
            << QStringLiteral(R"({"source":"goals.list","capturedAt":"2026-03-04T08:00:00.000Z","modules":[{"moduleId":"goal_library.entry",)"
                              R"("title":"A calmer week","itemCount":1,"summary":"","envelope":{"tag":"calm","intent":""}}],"intent":"add_goal"})");
    }
    void handOff()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, snapshot);
        GoalLibraryRig rig;
        // Set with an offset of one hour on purpose: 09:00 at +01:00 must come out in the snapshot
        // as 08:00:00.000Z, which shows that the time is converted to UTC.
        rig.env.clock().set(QDateTime::fromString(QStringLiteral("2026-03-04T09:00:00+01:00"), Qt::ISODate));
        rig.serve(200, kTwoGoals);
        await(rig.page->load(false));
        // Counted after the load, so that only requests caused by the hand-off would change the
        // number.
        const qsizetype sent = rig.env.server().requests().size();

        rig.page->useEntry(index);
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/conversation/new"));
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(rig.router->currentPage()->state.extra);
        QCOMPARE(handoff.prefilledText, std::optional<QString>(text));
        QVERIFY(handoff.snapshot);
        // The snapshot is compared as text, so the order of its keys counts as well as their
        // values.
        QCOMPARE(json::dumpQ(handoff.snapshot->toJson()), snapshot);
        QCOMPARE(rig.env.server().requests().size(), sent); // nothing is created or sent

        // Back to the library first; from the chat's own location, a wrongly accepted index would
        // go unnoticed.
        rig.router->pop();
        // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
        // Neither it nor -1 may navigate.
        rig.page->useEntry(2); // no such entry
        rig.page->useEntry(-1);
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/goals/library"));
    }
};

MORVANE_TEST(GoalLibraryTest)
#include "goal_library_tests.moc"
