// The strategize step: its client against the loopback server, the goal session controller's
// state machine as a table, and the strategize page's controller (goals by id, skips,
// ratifications, the commit).

#include "onboarding/proposals/goals/goals_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/onboarding/proposals/onboarding_strategize_controller.h"
#include "app/app_root_values.h"
#include "app/toast_queue.h"
#include "services/auth_service.h"
#include "features/onboarding/proposals/onboarding_strategize_api.h"
#include "features/onboarding/proposals/strategize/goal_session_controller.h"
#include "features/onboarding/proposals/strategize/setup_session_canvas.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using State = GoalSessionController::State;
using Page = OnboardingStrategizeController;
using loopback::Reply;

namespace {

// PageRig::stateReads counts GETs to this path, which is how the tests tell a refresh from the
// first load.
const char* const kStatePath = "/onboarding/strategize/state";

// Built with the client's own path function, so a route registered here is encoded like the
// request it has to match; g1 gives /onboarding/strategize/g1/start-session.
QString startPath(const char* goal) { return OnboardingStrategizeApi::goalPath(QString::fromLatin1(goal), "start-session"); }

// Without a conversation argument, conversationId stays unset, which is not the same as an empty
// id. The name comes from the id, so g1 is called "Goal g1".
StrategizeGoalEntry goalEntry(const char* id, const char* status = "not_started", const char* conversation = nullptr)
{
    StrategizeGoalEntry e;
    e.goalId = QString::fromLatin1(id);
    e.goalName = QStringLiteral("Goal ") + e.goalId;
    e.sessionStatus = QString::fromLatin1(status);
    if (conversation) e.conversationId = QString::fromLatin1(conversation);
    return e;
}

// Keeps a request open so that a controller stays in its loading state for as long as a test
// needs. The status and body are placeholders that are never sent.
Reply silentReply()
{
    Reply r = Reply::json(200, "{}");
    r.neverRespond = true;
    return r;
}

// For tests that drive the client or one goal controller directly, with no page around them.
struct SessionRig : GoalsPagesRig {
    SessionRig()
        : GoalsPagesRig("/onboarding/strategize")
    {
    }
    // The caller owns the controller, which works over the rig's HTTP service. Declare it after
    // the rig so that it is destroyed first.
    std::unique_ptr<GoalSessionController> make(StrategizeGoalEntry entry)
    {
        return std::make_unique<GoalSessionController>(OnboardingStrategizeApi(env.services().http()), std::move(entry));
    }
    // Counts starts since the last clearRequests; in() clears at its end, so the starts it needed
    // itself are not included.
    int starts(const char* goal = "g1") { return server().count("POST", startPath(goal)); }
    // Brings a controller of goal g1 into the state, through the server's answers.
    std::unique_ptr<GoalSessionController> in(State state)
    {
        // Ratified and Skipped follow from the entry's status alone. The remaining states begin
        // with a not_started entry, which means Idle, and are reached by requests.
        const char* status = state == State::Ratified ? "ratified" : state == State::Skipped ? "skipped" : "not_started";
        auto c = make(goalEntry("g1", status));
        const QString start = startPath("g1");
        const QString fallback = OnboardingStrategizeApi::goalPath(QStringLiteral("g1"), "fallback-proposal");
        switch (state) {
        // The answer is queued for the single start made below, so a test can afterwards route a
        // different answer for the next start, as startFrom does with c7.
        case State::Active: server().enqueue("POST", start, Reply::json(200, R"({"conversationId":"c1"})")); break;
        case State::Loading: server().enqueue("POST", start, silentReply()); break;
        case State::Error: server().enqueue("POST", start, Reply::json(500, "{}")); break;
        // The three fallback states share this first leg: the draft can be requested once a start
        // has been refused with 503.
        case State::FallbackAvailable:
        case State::FallbackDone:
        case State::FallbackLoading: server().enqueue("POST", start, Reply::json(503, "{}")); break;
        default: break;
        }
        if (state != State::Idle && state != State::Ratified && state != State::Skipped) {
            c->startSession();
            // FallbackDone and FallbackLoading take two legs, so the first wait is for
            // FallbackAvailable, and the block below does the rest.
            const State reached = state == State::FallbackDone || state == State::FallbackLoading ? State::FallbackAvailable : state;
            // Loading is set before startSession returns, so the state alone would end the wait
            // too early. Waiting for the request as well makes sure that clearRequests below
            // removes it; otherwise it could arrive later and be counted as the test's own. A
            // timeout only warns, because QVERIFY leaves with a plain return and this function
            // returns a pointer.
            if (!QTest::qWaitFor([&] { return c->state() == reached && (reached != State::Loading || server().count("POST", start) > 0); }))
                qWarning("the controller did not reach its state");
        }
        if (state == State::FallbackDone || state == State::FallbackLoading) {
            server().enqueue("POST", fallback, state == State::FallbackDone ? Reply::json(200, "{}") : silentReply());
            c->requestFallback();
            // FallbackLoading is also set at once, so this wait needs the request's arrival too
            // before the log is cleared.
            if (!QTest::qWaitFor([&] { return c->state() == state && server().count("POST", fallback) > 0; }))
                qWarning("the controller did not reach its fallback state");
        }
        // Counts in a test start from zero: startFrom expects no start from Active, although one
        // start was needed to get there.
        server().clearRequests();
        return c;
    }
};

// The page is a member of the derived struct, so it is destroyed before the environment in the
// base whose services it was built from.
struct PageRig : GoalsPagesRig {
    std::unique_ptr<Page> page;
    explicit PageRig(const QByteArray& goals)
        : GoalsPagesRig("/onboarding/strategize")
    {
        // The goals are routed before the page exists, because start() reads them. The commit
        // succeeds by default; a test that wants it to fail replaces the answer after
        // construction.
        serveGoals(goals);
        server().route("*", "/onboarding/strategize/commit", Reply::json(200, "{}"));
    }
    // Takes the bare JSON array and wraps it, so "[]" is served as {"goals":[]}. Calling it again
    // during a test changes what the page's next refresh reads, not what the page already holds.
    void serveGoals(const QByteArray& goals) { server().route("GET", kStatePath, Reply::json(200, R"({"goals":)" + goals + "}")); }
    // Waits only until the skeleton is gone, so the page may come back as Ready or as LoadError;
    // loadFailure relies on the second.
    Page& open()
    {
        page = std::make_unique<Page>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return page->view() != Page::View::Skeleton; })) qWarning("the page stayed loading");
        return *page;
    }
    // Includes the first load, so one refresh after open() makes it 2.
    int stateReads() { return count("GET", kStatePath); }
};

// One goal of each kind: g1 is resolved, so the page opens on g2 at index 1. Some tests change a
// goal by replacing its "sessionStatus" text, so each status must occur once and keep this exact
// spelling, without spaces.
const char* const kThreeGoals = R"([
  {"goalId":"g1","goalName":"Watch rivals","category":"VIGILANCE","sessionStatus":"ratified"},
  {"goalId":"g2","goalName":"Grow orders","sessionStatus":"in_progress","conversationId":"c2"},
  {"goalId":"g3","goalName":"Answer reviews","sessionStatus":"not_started"}])";

} // namespace

// Qt Test calls each private slot; a slot named with the _data suffix fills the rows for the test
// of the same name. Tests that talk to the server build a rig of their own for each row.
class StrategizeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // --- the client ---

    void readsState_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("read"); // ids:status:conversation, or the failure's text start
        QTest::newRow("no goals key") << QByteArray("{}") << "";
        QTest::newRow("null goals") << QByteArray(R"({"goals":null})") << "";
        // The number and the text are dropped. Goal a has no status and no conversation, so it
        // reads as a:not_started:-, while b keeps both of its values.
        QTest::newRow("items that are not objects skipped, status defaults")
            << QByteArray(R"({"goals":[1,"x",{"goalId":"a","strategyId":"s"},{"goalId":"b","sessionStatus":"in_progress","conversationId":"c"}]})")
            << "a:not_started:-,b:in_progress:c";
        // An object is refused, unlike a missing or null key, which reads as an empty list.
        QTest::newRow("goals not a list") << QByteArray(R"({"goals":{}})") << "!";
        // A lone "!" accepts any failure text; the row asks only that the read fails instead of
        // turning 4 into an id.
        QTest::newRow("a number where a text belongs") << QByteArray(R"({"goals":[{"goalId":4}]})") << "!";
        QTest::newRow("not an object") << QByteArray("[1]") << "!Unexpected GET /onboarding/strategize/state shape: [1]";
    }
    void readsState()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, read);
        SessionRig rig;
        rig.server().route("GET", kStatePath, Reply::json(200, reply));
        QString got;
        try {
            const QList<StrategizeGoalEntry> goals = await(OnboardingStrategizeApi(rig.env.services().http()).getState());
            QStringList parts;
            // An unset conversation is written as "-", so it can't be mistaken for an empty id.
            for (const StrategizeGoalEntry& g : goals) parts << g.goalId + ":" + g.sessionStatus + ":" + g.conversationId.value_or("-");
            got = parts.join(',');
        } catch (const std::exception& e) {
            got = QStringLiteral("!") + QString::fromUtf8(e.what());
        }
        // Failures are compared by their start only, so a row can give as much of the message as
        // matters to it.
        if (read.startsWith('!')) QVERIFY2(got.startsWith(read), qPrintable(got));
        else QCOMPARE(got, read);
    }

    // Ids are one encoded segment; no request carries a body.
    void goalPathsAndBodies()
    {
        SessionRig rig;
        // Answers whatever path is requested, so a wrongly encoded path shows up in the comparison
        // at the end and not as a failed call. The one JSON object serves all four calls.
        rig.server().setFallback([](const loopback::Request&) { return std::optional<Reply>(Reply::json(200, R"({"conversationId":"c"})")); });
        OnboardingStrategizeApi api(rig.env.services().http());
        // Left unencoded, the slash would split the id into two segments and the question mark
        // would begin a query.
        await(api.startSession(QStringLiteral("a/b?c")));
        await(api.fallbackProposal(QStringLiteral("a/b?c")));
        await(api.skipGoal(QStringLiteral("a/b?c")));
        await(api.commit());
        QStringList seen;
        for (const loopback::Request& r : rig.server().requests()) {
            seen << r.method + " " + r.target;
            QVERIFY(r.body.isEmpty());
        }
        // Each call is awaited before the next, so the order of the requests is fixed and can be
        // compared too. The targets still hold their percent escapes: a/b?c appears as a%2Fb%3Fc.
        QCOMPARE(seen, (QStringList{"POST /onboarding/strategize/a%2Fb%3Fc/start-session", "POST /onboarding/strategize/a%2Fb%3Fc/fallback-proposal",
                                    "POST /onboarding/strategize/a%2Fb%3Fc/skip", "POST /onboarding/strategize/commit"}));
    }

    // --- the session controller ---

    void createdFromEntry()
    {
        SessionRig rig;
        QCOMPARE(rig.make(goalEntry("g1", "ratified"))->state(), State::Ratified);
        QCOMPARE(rig.make(goalEntry("g1", "skipped"))->state(), State::Skipped);
        // An in_progress entry does not begin as Active: it keeps its conversation id but waits in
        // Idle until startSession is called.
        auto resumed = rig.make(goalEntry("g1", "in_progress", "c9"));
        QCOMPARE(resumed->state(), State::Idle);
        QCOMPARE(resumed->conversationIdText(), QStringLiteral("c9"));
        // The id is taken over from an in_progress entry, but ignored when the status says
        // not_started.
        QCOMPARE(rig.make(goalEntry("g1", "not_started", "c9"))->conversationIdText(), QString());
    }

    // startSession from every state: a request only from idle, skipped, fallbackAvailable and error.
    void startFrom_data()
    {
        QTest::addColumn<State>("from");
        QTest::addColumn<bool>("sends");
        QTest::newRow("idle") << State::Idle << true;
        QTest::newRow("skipped") << State::Skipped << true;
        QTest::newRow("fallbackAvailable") << State::FallbackAvailable << true;
        QTest::newRow("error") << State::Error << true;
        QTest::newRow("loading") << State::Loading << false;
        QTest::newRow("active") << State::Active << false;
        QTest::newRow("ratified") << State::Ratified << false;
        QTest::newRow("fallbackLoading") << State::FallbackLoading << false;
        QTest::newRow("fallbackDone") << State::FallbackDone << false;
    }
    void startFrom()
    {
        QFETCH(State, from);
        QFETCH(bool, sends);
        SessionRig rig;
        auto c = rig.in(from);
        QCOMPARE(c->state(), from);
        // Routed after in() has used its own answer. The id c7 differs from the c1 of an active
        // session, so the check below proves that the new answer was taken.
        rig.server().route("POST", startPath("g1"), Reply::json(200, R"({"conversationId":"c7"})"));
        c->startSession();
        if (sends) {
            // Must be checked before the event loop runs again, since Loading is set inside
            // startSession.
            QCOMPARE(c->state(), State::Loading);
            QTRY_COMPARE(c->state(), State::Active);
            QCOMPARE(c->conversationIdText(), QStringLiteral("c7"));
            QCOMPARE(rig.starts(), 1);
        } else {
            // Gives a request that should not have been sent time to reach the server before the
            // count is read.
            QVERIFY(settle());
            QCOMPARE(c->state(), from);
            QCOMPARE(rig.starts(), 0);
        }
    }

    void startOutcomes_data()
    {
        QTest::addColumn<QByteArray>("goal");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("conversation");
        QTest::newRow("503") << QByteArray("g1") << 503 << QByteArray("{}") << State::FallbackAvailable << "" << "";
        // The fallback is offered for this code in the body as well as for the status 503, so a
        // 409 carrying it is no error.
        QTest::newRow("one-shot-available in the body") << QByteArray("g1") << 409 << QByteArray(R"({"code":"one-shot-available"})")
                                                        << State::FallbackAvailable << "" << "";
        // The goal id puts "503" into the request path. The decision must rest on the reply's
        // status, not on finding those digits in an error text that may name the path.
        QTest::newRow("500 for a goal id holding 503") << QByteArray("g-503") << 500 << QByteArray("{}") << State::Error
                                                       << "Could not start your planning session." << "";
        // A JSON object without the id still makes the session active, with an empty conversation
        // text; a reply that is no object, as in the next row, is an error despite its 200.
        QTest::newRow("no conversationId") << QByteArray("g1") << 200 << QByteArray("{}") << State::Active << "" << "";
        QTest::newRow("a reply that is no object") << QByteArray("g1") << 200 << QByteArray("[]") << State::Error
                                                   << "Could not start your planning session." << "";
    }
    void startOutcomes()
    {
        QFETCH(QByteArray, goal);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(State, state);
        QFETCH(QString, message);
        QFETCH(QString, conversation);
        SessionRig rig;
        // With the client's error handling and a frame that would show its toasts.
        rig.env.services().auth().attachToClient(rig.env.services().toasts(), rig.env.services().rootValues());
        QObject frame;
        rig.env.services().setApplicationContext(&frame);
        // Declared after the frame, so it runs first on leaving the test and clears the context
        // while the frame still exists, even when a check fails early.
        const auto unmount = qScopeGuard([&rig] { rig.env.services().setApplicationContext(nullptr); });
        rig.env.services().toasts().attachLayer();
        auto c = rig.make(goalEntry(goal.constData()));
        rig.server().route("POST", startPath(goal.constData()), Reply::json(status, body));
        c->startSession();
        // Waits for any end of Loading, so a wrong outcome is reported by the comparisons below
        // with its actual state instead of as a timeout.
        QTRY_VERIFY(c->state() != State::Loading);
        QCOMPARE(c->state(), state);
        QCOMPARE(c->errorMessageText(), message);
        QCOMPARE(c->conversationIdText(), conversation);
        // The session card words every outcome itself: no general error toast beside it.
        QCOMPARE(rig.env.services().toasts().count(), 0);
    }

    // A ratification while the start runs: the start's answer is dropped.
    void ratifiedDuringStart()
    {
        SessionRig rig;
        auto c = rig.in(State::Loading);
        c->markRatified();
        QCOMPARE(c->state(), State::Ratified);
        QVERIFY(settle());
        QCOMPARE(c->state(), State::Ratified);
    }

    void fallback_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("message");
        QTest::newRow("created") << 200 << State::FallbackDone << "";
        // A failed draft ends in Error and does not go back to FallbackAvailable; startSession is
        // accepted from both.
        QTest::newRow("failed") << 500 << State::Error << "Could not create a draft. Please try again.";
    }
    void fallback()
    {
        QFETCH(int, status);
        QFETCH(State, state);
        QFETCH(QString, message);
        SessionRig rig;
        auto c = rig.in(State::FallbackAvailable);
        rig.server().route("POST", OnboardingStrategizeApi::goalPath(QStringLiteral("g1"), "fallback-proposal"), Reply::json(status, "{}"));
        c->requestFallback();
        QCOMPARE(c->state(), State::FallbackLoading);
        QTRY_COMPARE(c->state(), state);
        QCOMPARE(c->errorMessageText(), message);
    }

    // The repair: once per reset, a new conversation makes it active again; the same one, a
    // failure or a second attempt end in error (the last without a request).
    void heal_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<State>("after");
        QTest::addColumn<QString>("conversation");
        // The controller arrives here with c1 from in(State::Active); the read names c2 for the
        // same goal, so it moves to c2.
        QTest::newRow("a newer conversation") << QByteArray(R"({"goals":[{"goalId":"g1","conversationId":"c2"}]})") << 200
                                              << State::Active << "c2";
        // Getting c1 again means there is no other conversation to move to, so the repair counts
        // as failed and the id is kept.
        QTest::newRow("the same conversation") << QByteArray(R"({"goals":[{"goalId":"g1","conversationId":"c1"}]})") << 200
                                               << State::Error << "c1";
        // The list does hold c2, but under g9. The entry has to be found by goal id, not by its
        // place in the list.
        QTest::newRow("the goal missing") << QByteArray(R"({"goals":[{"goalId":"g9","conversationId":"c2"}]})") << 200 << State::Error
                                          << "c1";
        QTest::newRow("a failed read") << QByteArray("{}") << 500 << State::Error << "c1";
    }
    void heal()
    {
        QFETCH(QByteArray, state);
        QFETCH(int, status);
        QFETCH(State, after);
        QFETCH(QString, conversation);
        SessionRig rig;
        auto c = rig.in(State::Active);
        rig.server().route("GET", kStatePath, Reply::json(status, state));
        c->healSession();
        QCOMPARE(c->state(), State::Loading);
        QTRY_COMPARE(c->state(), after);
        QCOMPARE(c->conversationIdText(), conversation);
        if (after == State::Error) QCOMPARE(c->errorMessageText(), QStringLiteral("Could not load the session. Please try again."));
        // A second repair without a reset sends nothing; after a reset it reads again.
        c->healSession();
        // The refusal is immediate and applies even when the first repair succeeded: in the first
        // row the state goes from Active straight to Error.
        QCOMPARE(c->state(), State::Error);
        QVERIFY(settle());
        QCOMPARE(rig.count("GET", kStatePath), 1);
        c->reset();
        QCOMPARE(c->state(), State::Idle);
        // A reset allows another repair and returns to Idle, but does not forget the conversation.
        QCOMPARE(c->conversationIdText(), conversation);
        c->healSession();
        QTRY_COMPARE(rig.count("GET", kStatePath), 2);
    }

    // A repair answered after the page released the controller changes nothing.
    void disposedDuringRepair()
    {
        SessionRig rig;
        auto c = rig.in(State::Active);
        // Held before the repair is sent, so that its answer cannot arrive until releaseHeld,
        // after the controller has been disposed.
        rig.server().setHeld(true);
        rig.server().route("GET", kStatePath, Reply::json(200, R"({"goals":[{"goalId":"g1","conversationId":"c2"}]})"));
        // A disposed controller deletes itself later, so the unique_ptr has to give it up or it
        // would be deleted twice. The QPointer then shows when it is gone without touching the raw
        // pointer.
        GoalSessionController* raw = c.release();
        QPointer<GoalSessionController> alive(raw);
        raw->healSession();
        QVERIFY(rig.server().waitForRequests(1));
        // Created after healSession, so the change to Loading is not counted and any signal seen
        // here would come from dispose or the late answer.
        QSignalSpy changes(raw, &GoalSessionController::changed);
        raw->dispose();
        QVERIFY(raw->isDisposed());
        rig.server().releaseHeld();
        QTRY_VERIFY(!alive); // deleted later
        QCOMPARE(changes.count(), 0);
    }

    void syncEntry_data()
    {
        QTest::addColumn<State>("from");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<State>("after");
        QTest::addColumn<bool>("notifies");
        // A live session is not ended by an entry that says skipped, but it does give way to one
        // that says ratified, as the next row shows.
        QTest::newRow("active, skipped: unchanged") << State::Active << QByteArray("skipped") << State::Active << false;
        QTest::newRow("active, ratified") << State::Active << QByteArray("ratified") << State::Ratified << true;
        QTest::newRow("loading, in progress: unchanged") << State::Loading << QByteArray("in_progress") << State::Loading << false;
        QTest::newRow("error, skipped") << State::Error << QByteArray("skipped") << State::Skipped << true;
        // The server can take a skip back: the goal returns to Idle and can be started again.
        QTest::newRow("skipped, not started") << State::Skipped << QByteArray("not_started") << State::Idle << true;
        QTest::newRow("fallbackDone, ratified") << State::FallbackDone << QByteArray("ratified") << State::Ratified << true;
    }
    void syncEntry()
    {
        QFETCH(State, from);
        QFETCH(QByteArray, status);
        QFETCH(State, after);
        QFETCH(bool, notifies);
        SessionRig rig;
        auto c = rig.in(from);
        // The spy is set up after in(), so the changes needed to reach the starting state are left
        // out of the count.
        QSignalSpy changes(c.get(), &GoalSessionController::changed);
        c->syncEntry(goalEntry("g1", status.constData()));
        QCOMPARE(c->state(), after);
        QCOMPARE(changes.count(), notifies ? 1 : 0);
    }

    // --- the page ---

    // Each conversation the slot shows gets a canvas of its own, made over the page's root; the
    // one before is released (its chat stops answering the view) and goes; the last goes with the
    // page.
    void canvasPerConversation()
    {
        PageRig rig(kThreeGoals);
        Page& page = rig.open();
        // The page owns the canvases and deletes them, so the test holds them through QPointers,
        // which turn null when that happens.
        QPointer<SetupSessionCanvasController> first = page.canvasFor(QStringLiteral("c2"));
        QVERIFY(first);
        QCOMPARE(first->conversationId(), QStringLiteral("c2"));
        QPointer<SetupSessionCanvasController> second = page.canvasFor(QStringLiteral("c3"));
        QVERIFY(second && second != first);
        QCOMPARE(second->conversationId(), QStringLiteral("c3"));
        // The replaced canvas is released at once but deleted only when the event loop runs, so
        // here it must still exist; the wait below sees it go.
        QVERIFY(first && first->isReleased());
        QVERIFY(!second->isReleased());
        QTRY_VERIFY(!first);
        // Destroying the page deletes the last canvas directly, with no event loop in between. The
        // page reference is dangling from here on.
        rig.page.reset();
        QVERIFY(!second);
    }

    void noGoals()
    {
        PageRig rig("[]");
        Page& page = rig.open();
        QCOMPARE(page.view(), Page::View::Ready);
        QVERIFY(!page.hasGoals());
        // An empty list does not count as all goals resolved, so the page is ready but can't be
        // continued.
        QVERIFY(!page.canContinue());
        QCOMPARE(page.body(), Page::Body::Nothing);
    }

    // The chip counts only ratified goals as planned and names the skipped ones beside them.
    void plannedChip_data()
    {
        QTest::addColumn<int>("ratified");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("none yet") << 0 << 0 << 3 << "0 of 3 planned";
        QTest::newRow("all ratified") << 3 << 0 << 3 << "3 of 3 planned";
        // Two ratified and one skipped of three give "2 of 3 planned, 1 skipped", not 3 of 3. With
        // no skipped goals the second part is left out.
        QTest::newRow("one skipped") << 2 << 1 << 3 << "2 of 3 planned, 1 skipped";
        QTest::newRow("all skipped") << 0 << 2 << 2 << "0 of 2 planned, 2 skipped";
    }
    void plannedChip()
    {
        QFETCH(int, ratified);
        QFETCH(int, skipped);
        QFETCH(int, total);
        QFETCH(QString, text);
        QCOMPARE(strategize_page::plannedText(ratified, skipped, total), text);
    }

    // Every goal resolved at open: the first shows its resolved body, nothing starts, "Continue" is on.
    void allResolvedAtOpen()
    {
        PageRig rig(R"([{"goalId":"g1","goalName":"A","sessionStatus":"ratified"},{"goalId":"g2","goalName":"B","sessionStatus":"skipped"}])");
        Page& page = rig.open();
        // With no unresolved goal to open on, the page falls back to index 0.
        QCOMPARE(page.activeIndex(), 0);
        QCOMPARE(page.body(), Page::Body::Ratified);
        QVERIFY(page.canContinue());
        QCOMPARE(page.plannedText(), QStringLiteral("1 of 2 planned, 1 skipped")); // a skipped goal is not "planned"
        // Done means that no goal is left open, so it holds here although just one of the two is
        // planned.
        QVERIFY(page.plannedDone());
        QVERIFY(!page.activeCanSkip());
        page.commit();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.count("POST", "/onboarding/strategize/commit"), 1);
        QCOMPARE(rig.server().requestsTo("POST", startPath("g1")).size() + rig.server().requestsTo("POST", startPath("g2")).size(), 0);
    }

    // The dots: a ratified goal shows "Locked in" and sends nothing; a skipped one its body, and
    // "Plan this goal" starts it again.
    void dotsOfResolvedGoals()
    {
        PageRig rig(kThreeGoals);
        rig.server().route("POST", startPath("g2"), Reply::json(200, R"({"conversationId":"c2"})"));
        rig.server().route("POST", startPath("g3"), Reply::json(200, R"({"conversationId":"c3"})"));
        Page& page = rig.open();
        // g1 is ratified, so the first unresolved goal is g2 at index 1. The page starts its
        // session by itself, and the canvas appears when the answer arrives.
        QCOMPARE(page.activeIndex(), 1);
        QTRY_COMPARE(page.body(), Page::Body::Canvas);
        QCOMPARE(page.canvasConversationId(), QStringLiteral("c2"));
        QCOMPARE(page.initialMessage(), QStringLiteral("Help me build a strategy for: Grow orders."));
        QCOMPARE(page.goals().at(1).toMap().value("mark").value<Page::Mark>(), Page::Mark::ActiveGoal);
        QCOMPARE(page.goals().at(0).toMap().value("tooltip").toString(), QStringLiteral("Watch rivals\nLocked in"));
        page.tapDot(0);
        QCOMPARE(page.body(), Page::Body::Ratified);
        QCOMPARE(page.activeStatusLabel(), QStringLiteral("Locked in"));
        QVERIFY(settle());
        QCOMPARE(rig.server().count("POST", startPath("g1")), 0);
        // g3 is skipped on the server meanwhile; its dot shows the skipped body.
        rig.serveGoals(QByteArray(kThreeGoals).replace(R"("sessionStatus":"not_started")", R"("sessionStatus":"skipped")"));
        // The entry's new status comes from the refresh after the skip, so the changed goals have
        // to be served before this call.
        page.skipGoal(QStringLiteral("g3"));
        QTRY_COMPARE(page.goalEntries().at(2).sessionStatus, QStringLiteral("skipped"));
        page.tapDot(2);
        QCOMPARE(page.body(), Page::Body::Skipped);
        QVERIFY(!page.activeCanSkip());
        page.restartActive();
        QTRY_COMPARE(page.body(), Page::Body::Canvas);
        QCOMPARE(page.canvasConversationId(), QStringLiteral("c3"));
    }

    // Skipping the last unresolved goal while its chat is live: the refresh reports it skipped
    // and its body turns skipped, which closes the chat.
    void skippingTheLastGoalClosesItsChat()
    {
        PageRig rig(R"([{"goalId":"g1","goalName":"A","sessionStatus":"ratified"},{"goalId":"g2","goalName":"B","sessionStatus":"not_started"}])");
        rig.server().route("POST", startPath("g2"), Reply::json(200, R"({"conversationId":"c2"})"));
        rig.serve("POST", "/onboarding/strategize/g2/skip", 200, "{}");
        Page& page = rig.open();
        QTRY_COMPARE(page.body(), Page::Body::Canvas);
        rig.serveGoals(R"([{"goalId":"g1","goalName":"A","sessionStatus":"ratified"},{"goalId":"g2","goalName":"B","sessionStatus":"skipped"}])");
        // Skipping from the view takes two steps: the request alone sends nothing yet as far as
        // this flow goes, and the confirmation carries it out.
        page.requestSkipActive();
        page.confirmSkipActive();
        QTRY_COMPARE(page.body(), Page::Body::Skipped);
        // With no unresolved goal left to move to, the page stays on g2 and shows its skipped
        // body.
        QCOMPARE(page.activeIndex(), 1);
        QCOMPARE(page.canvasConversationId(), QString());
        QVERIFY(page.canContinue());
    }

    // A ratification marks the goal at once, before the refresh answers, and then moves on.
    void ratificationBeforeRefresh()
    {
        PageRig rig(kThreeGoals);
        rig.server().route("POST", startPath("g2"), Reply::json(200, R"({"conversationId":"c2"})"));
        rig.server().route("POST", startPath("g3"), Reply::json(200, R"({"conversationId":"c3"})"));
        Page& page = rig.open();
        QTRY_COMPARE(page.body(), Page::Body::Canvas);
        rig.serveGoals(QByteArray(kThreeGoals).replace(R"("sessionStatus":"in_progress")", R"("sessionStatus":"ratified")"));
        // Held before the ratification so that the refresh stays unanswered and the state in
        // between can be checked.
        rig.server().setHeld(true);
        page.goalRatified(QStringLiteral("g2"));
        QCOMPARE(page.sessionFor(QStringLiteral("g2"))->state(), State::Ratified);
        QCOMPARE(page.body(), Page::Body::Ratified);
        QTRY_COMPARE(rig.server().heldCount(), 1);
        // The goal is already marked, but moving on waits for the refresh.
        QCOMPARE(page.activeIndex(), 1);
        // Holding is turned off before the refresh is released. In the other order, the start of
        // g3 that follows the refresh could be held in turn, and its canvas would never appear.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(page.activeIndex(), 2);
        QTRY_COMPARE(page.canvasConversationId(), QStringLiteral("c3"));
    }

    // A refresh that swaps two goals: each keeps its own controller.
    void controllersFollowGoalIds()
    {
        PageRig rig(R"([{"goalId":"g1","goalName":"A"},{"goalId":"g2","goalName":"B"}])");
        rig.server().route("POST", startPath("g1"), Reply::json(200, R"({"conversationId":"c1"})"));
        rig.server().route("POST", startPath("g2"), Reply::json(200, R"({"conversationId":"c2"})"));
        rig.serve("POST", "/onboarding/strategize/g2/skip", 200, "{}");
        Page& page = rig.open();
        QTRY_COMPARE(page.canvasConversationId(), QStringLiteral("c1"));
        page.tapDot(1);
        QTRY_COMPARE(page.canvasConversationId(), QStringLiteral("c2"));
        // Taken before the refresh, so the comparisons below can tell the same objects from new
        // ones.
        GoalSessionController* first = page.sessionFor(QStringLiteral("g1"));
        GoalSessionController* second = page.sessionFor(QStringLiteral("g2"));
        rig.serveGoals(R"([{"goalId":"g2","goalName":"B","sessionStatus":"skipped"},{"goalId":"g1","goalName":"A","sessionStatus":"in_progress","conversationId":"c1"}])");
        page.skipGoal(QStringLiteral("g2"));
        QTRY_COMPARE(page.goalEntries().at(0).goalId, QStringLiteral("g2"));
        // The refresh puts g1 at index 1. Matched by index, it would have received the controller
        // that belongs to g2 and its conversation c2.
        QCOMPARE(page.sessionFor(QStringLiteral("g1")), first);
        QCOMPARE(page.sessionFor(QStringLiteral("g2")), second);
        QCOMPARE(first->conversationIdText(), QStringLiteral("c1"));
        // By itself, syncEntry leaves an active session active when the entry says skipped, so the
        // page has to do more than pass the entry on for a goal whose chat is open.
        QCOMPARE(second->state(), State::Skipped);
        // The next unresolved goal, g1, is now at index 1 and active with its own chat.
        QTRY_COMPARE(page.activeIndex(), 1);
        QCOMPARE(page.canvasConversationId(), QStringLiteral("c1"));
    }

    // A skip the server does not take: said for that goal, whose chat stays and which stays
    // active; "Try again" sends the same skip, and once it is taken the walk moves on.
    void failedSkipStaysWithTheGoal()
    {
        PageRig rig(R"([{"goalId":"g1","goalName":"A"},{"goalId":"g2","goalName":"B"}])");
        rig.server().route("POST", startPath("g1"), Reply::json(200, R"({"conversationId":"c1"})"));
        rig.server().route("POST", startPath("g2"), Reply::json(200, R"({"conversationId":"c2"})"));
        rig.serve("POST", "/onboarding/strategize/g1/skip", 500, "{}");
        Page& page = rig.open();
        QTRY_COMPARE(page.body(), Page::Body::Canvas);
        page.confirmSkipActive();
        // Set before any answer arrives; while the skip is on its way, no other can be offered.
        QVERIFY(page.skipping());
        QVERIFY(!page.activeCanSkip());
        page.confirmSkipActive(); // one skip at a time
        QTRY_COMPARE(page.skipError(), QStringLiteral("I couldn't skip this goal. Please try again."));
        // A failed skip is followed by a refresh as well: one read for the load and one after the
        // failure.
        QTRY_COMPARE(rig.stateReads(), 2);
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/strategize/g1/skip"), 1);
        QCOMPARE(page.activeIndex(), 0);
        QCOMPARE(page.canvasConversationId(), QStringLiteral("c1"));
        QVERIFY(page.activeCanSkip());
        // Another goal's view says nothing of it.
        page.tapDot(1);
        QCOMPARE(page.skipError(), QString());
        // The error is kept with g1 and only hidden while g2 is shown, so going back brings it up
        // again.
        page.tapDot(0);
        QCOMPARE(page.skipError(), QStringLiteral("I couldn't skip this goal. Please try again."));

        rig.serve("POST", "/onboarding/strategize/g1/skip", 200, "{}");
        // Both the skip's answer and the goals must change before the retry, because the page
        // moves on by what the refresh reports.
        rig.serveGoals(R"([{"goalId":"g1","goalName":"A","sessionStatus":"skipped"},{"goalId":"g2","goalName":"B"}])");
        page.retrySkip();
        QTRY_COMPARE(page.activeIndex(), 1);
        // Two skips in all: the failed one and the retry. The second confirmation further up added
        // none.
        QCOMPARE(rig.count("POST", "/onboarding/strategize/g1/skip"), 2);
        QCOMPARE(page.skipError(), QString());
        QCOMPARE(page.sessionFor(QStringLiteral("g1"))->state(), State::Skipped);
    }

    void failedCommit()
    {
        PageRig rig(R"([{"goalId":"g1","goalName":"A","sessionStatus":"ratified"}])");
        rig.serve("POST", "/onboarding/strategize/commit", 500, "{}");
        Page& page = rig.open();
        page.commit();
        // Continuing is blocked as soon as the commit is sent, which prevents a second one; after
        // the failure it is allowed again so the user can retry.
        QVERIFY(!page.canContinue());
        QTRY_COMPARE(page.commitError(), QStringLiteral("Could not save your plans. Please try again."));
        QVERIFY(page.canContinue());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/strategize"));
    }

    void loadFailure()
    {
        PageRig rig("[]");
        // Has to come after the rig's constructor, which routes a successful read, and before
        // open(), which makes the first one.
        rig.serve("GET", kStatePath, 500, "{}");
        Page& page = rig.open();
        QCOMPARE(page.view(), Page::View::LoadError);
        rig.serveGoals("[]");
        // Retrying reads the state again; the empty list now served is a valid answer, so the page
        // becomes Ready.
        page.retry();
        QTRY_COMPARE(page.view(), Page::View::Ready);
    }
};

// The Q_OBJECT class is defined in a source file, so its moc file is included below, after the
// class; without it the slots' meta-object code would be missing at link time.
MORVANE_TEST(StrategizeTest)
#include "strategize_tests.moc"
