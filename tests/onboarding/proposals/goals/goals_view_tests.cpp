// The goals and strategize pages in the application window at their routes, driven as a user
// would, and their look in both themes. The strategize page runs against the local backend:
// the goal in progress has its session repaired once and its planning chat opens with a
// strategy draft.

#include "onboarding/onboarding_rig.h"

#include "support/local_backend_rig.h"
#include "support/quick_items.h"
#include "support/settle.h"
#include "support/shown_page_items.h"
#include "support/signed_in_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "features/chat/service/chat_service.h"
#include "features/chat_cards/chat_cards_feature.h"
#include "theme/app_theme.h"
#include "features/onboarding/proposals/strategize/setup_session_canvas.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

namespace {

const char* const kGoalsViewConfig = R"({"answerType":"goal-proposal","title":"What should the bakery aim for?","goalGroups":[
  {"subjectId":"s1","subjectLabel":"Riverside ward","proposals":[
     {"title":"Grow weekly online orders to 120","nl_intent":"orders","metric":"Orders a week","confidence":0.86,
      "rationale":"Your online orders grew 20% last month."},
     {"title":"Keep an eye on rival bakeries","nl_intent":"rivals","confidence":0.8}]},
  {"subjectId":"","subjectLabel":"The newsletter","proposals":[
     {"title":"Reach 2,000 newsletter readers","nl_intent":"readers","metric":"Readers","confidence":0.72},
     {"title":"Send one issue a week","nl_intent":"weekly","confidence":0.9}]}],
 "ungrouped":[{"title":"Post three times a week","nl_intent":"post","confidence":0.75},{"title":"Sell out the Saturday bake","nl_intent":"sell"}]})";

const char* const kFailingDraft = R"({"narrative":"Small, steady steps beat big launches.","conversationId":"c1",
    "goalSummary":"Grow weekly online orders",
    "subjects":[{"proposalId":"s1","proposedName":"Rival bakery","category":"ORGANIZATION","reasoning":"They set prices.",
                 "identifiers":{"keywords":["sourdough"]}}],
    "decisions":[{"proposalId":"d1","name":"Mentions","templateKey":"t","cadence":{"clampedMinutes":60},
                  "reasoning":"Buyers ask about these.","boundTo":["keyword:sourdough"],
                  "actions":[{"prose":"Reply to every mention within a day."}]}],
    "routines":[{"routineType":"Weekly digest","description":"A short summary every Friday","cadence":"Fridays"}]})";

// The planning chat's history: the user's opening turn and the strategist's draft, pending.
QByteArray failingConversation(const QDateTime& now)
{
    const QString at = now.addSecs(-60).toString(Qt::ISODate);
    return QStringLiteral(R"({"status":"success","data":{"id":"c1","title":"Strategy setup","totalMessages":2,"messages":[
        {"id":"m1","conversationId":"c1","content":"Help me build a strategy for: Grow orders.","type":"TEXT",
         "direction":"OUTBOUND","metadata":{"role":"user"},"createdAt":"%1"},
        {"id":"m2","conversationId":"c1","content":"Here is a plan.","type":"interrupt","direction":"INBOUND",
         "metadata":{"role":"assistant","type":"interrupt","interruptId":"int-d1","interruptStatus":"PENDING",
                     "payloadKind":"strategy-draft-v1","payload":%2},"createdAt":"%1"}]}})")
        .arg(at, QString::fromUtf8(kFailingDraft))
        .toUtf8();
}

// An item the user sees: shown, inside the window and inside every clipping item above it (a
// list's rows scrolled out of its view are not).
bool inView(QQuickItem* item)
{
    if (!item || !shownOnScreen(item) || item->width() <= 0 || item->height() <= 0) return false;
    const QRectF rect = WindowHarness::sceneRect(item);
    QQuickWindow* window = item->window();
    if (!window || !QRectF(0, 0, window->width(), window->height()).contains(rect)) return false;
    for (QQuickItem* above = item->parentItem(); above; above = above->parentItem()) {
        if (above->clip() && !WindowHarness::sceneRect(above).adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect)) return false;
    }
    return true;
}

} // namespace

class GoalsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // The planning chat shows its strategy drafts and interrupts through the installed cards.
    std::unique_ptr<ChatCardsFeature> m_cards;
    OnboardingShell m_shell;

    QQuickItem* page() const { return m_shell.window->currentPage(); }
    QQuickItem* shown(const QString& name) const { return shownSizedItem(page(), name); }
    // A list scrolled as far down as it goes, its bottom margin in sight.
    static bool transcriptShowsItsEnd(QQuickItem* list)
    {
        const auto real = [list](const char* name) { return list->property(name).toDouble(); };
        const double end = qMax(real("originY") - real("topMargin"),
                                real("originY") + real("contentHeight") + real("bottomMargin") - list->height());
        return qAbs(real("contentY") - end) < 1;
    }
    QQuickItem* waitShown(const QString& name, int timeoutMs = 5000) const
    {
        QQuickItem* found = nullptr;
        if (!QTest::qWaitFor([&] { return (found = shownSizedItem(m_shell.window->currentPage(), name)) != nullptr; }, timeoutMs))
            qWarning("%s is not shown", qPrintable(name));
        return found;
    }
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    // "Skip for now", then the confirmation sheet's "Skip", each tapped once it is in view.
    void confirmSkip()
    {
        tap(shown(QStringLiteral("skipForNow")));
        QQuickItem* confirm = nullptr;
        QTRY_VERIFY((confirm = findVisualItem(m_shell.window->window()->contentItem(), QStringLiteral("confirmButton"), true)));
        QTRY_VERIFY(inView(confirm));
        tap(confirm);
    }
    // The planning canvas's failure band, while it shows.
    static QQuickItem* failureBand(QQuickItem* canvas) { return shownSizedItem(canvas, QStringLiteral("canvasFailureText")); }
    static bool failureBandSays(QQuickItem* canvas, const char* text)
    {
        QQuickItem* band = failureBand(canvas);
        return band && band->property("text").toString() == QLatin1String(text);
    }
    void open(const QString& location)
    {
        Router* router = m_env->services().held<Router>();
        QVERIFY(router);
        router->go(location);
    }
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    QString textOf(const QString& name) const
    {
        QQuickItem* item = shown(name);
        return item ? item->property("text").toString() : QStringLiteral("-");
    }
    // The controller the page's route made.
    QObject* controller() const { return page() ? page()->property("controller").value<QObject*>() : nullptr; }
    void themes()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_cards = std::make_unique<ChatCardsFeature>(m_env->services());
        m_env->services().http().init();
    }
    void cleanup()
    {
        m_shell.close();
        m_cards.reset();
        m_env.reset();
    }

    // Two groups (one without a subject id), the "For you" group, a custom goal and the soft-cap
    // note; a tick, a collapse that keeps the count, and the footer.
    void goalsPage_data() { themes(); }
    void goalsPage()
    {
        QFETCH(bool, dark);
        m_env->server().route("GET", "/onboarding/state",
                              Reply::json(200, R"({"currentSubstep":{"moduleId":"goal-proposal","substepId":"pick","kind":"meta","config":)"
                                                   + QByteArray(kGoalsViewConfig) + R"(},"progress":{"completed":7,"total":12}})"));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 1500)), qPrintable(m_shell.window->errors()));
        AppTheme::of(m_env->services()).setDark(dark);
        open(QStringLiteral("/onboarding/goals"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingGoalsPage"));
        QVERIFY(waitShown(QStringLiteral("goalCard_1_1")));
        QObject* goals = controller();
        QVERIFY(goals);
        // Stripes restart in each section; the metric and rationale show only when given.
        QVERIFY(shownSizedItem(shown(QStringLiteral("goalCard_0_0")), QStringLiteral("cardRationale")));
        QVERIFY(!shownSizedItem(shown(QStringLiteral("goalCard_0_1")), QStringLiteral("cardMetric")));
        QVERIFY(!shownSizedItem(shown(QStringLiteral("goalCard_0_1")), QStringLiteral("cardRationale")));
        // Ticking the first card of the group without a subject id ticks only it.
        const int before = goals->property("canContinue").toBool() ? 1 : 0;
        QCOMPARE(before, 1);
        tap(shown(QStringLiteral("goalCard_1_0")));
        QTRY_VERIFY(!goals->property("groups").toList().at(1).toMap().value("cards").toList().at(0).toMap().value("selected").toBool());
        QVERIFY(goals->property("groups").toList().at(0).toMap().value("cards").toList().at(0).toMap().value("selected").toBool());
        tap(shown(QStringLiteral("goalCard_1_0")));
        // A goal of one's own by Enter: six picks show the note.
        QQuickItem* field = waitShown(QStringLiteral("addGoalField"));
        QVERIFY(field);
        goals->setProperty("customText", QStringLiteral("Open a second shop"));
        tap(shown(QStringLiteral("addGoalButton")));
        QVERIFY(waitShown(QStringLiteral("customGoal_0")));
        QVERIFY(waitShown(QStringLiteral("softCapNote")));
        QCOMPARE(textOf(QStringLiteral("goalsFooterText")), QStringLiteral("-"));
        QVERIFY(shown(QStringLiteral("goalsContinue"))->isEnabled());
        // The "For you" group collapses, keeping its count.
        tap(shown(QStringLiteral("forYouHeader")));
        QTRY_VERIFY(!shown(QStringLiteral("forYouCard_0")));
        QVERIFY(shown(QStringLiteral("forYouHeader")));
        tap(shown(QStringLiteral("forYouHeader")));
        QVERIFY(waitShown(QStringLiteral("forYouCard_1")));
        grab(dark ? QStringLiteral("goals_page_dark.png") : QStringLiteral("goals_page_light.png"));
    }

    // While the server drafts personalised goals the page shows the crafting view in the
    // application window, not a blank page.
    void craftingView()
    {
        m_env->server().route("GET", "/onboarding/state",
                              Reply::json(200, R"({"currentSubstep":{"moduleId":"goal-proposal","substepId":"pick","kind":"meta",)"
                                               R"("config":{"answerType":"goal-proposal","personalizing":true,"goalGroups":[]}},)"
                                               R"("progress":{"completed":7,"total":12}})"));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 900)), qPrintable(m_shell.window->errors()));
        open(QStringLiteral("/onboarding/goals"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingGoalsPage"));
        QVERIFY2(waitShown(QStringLiteral("goalsCraftingSlot")), qPrintable(m_shell.window->errors()));
        QVERIFY2(m_shell.window->errors().isEmpty(), qPrintable(m_shell.window->errors()));
    }

    // The strategize page over the local backend: the watch goal locked in, the goal in progress
    // repaired once and planned in its chat with the draft card, the third's planning session
    // unavailable.
    void strategizePage_data() { themes(); }
    void strategizePage()
    {
        QFETCH(bool, dark);
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(*m_env, {"api", "ai"}));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 1000)), qPrintable(m_shell.window->errors()));
        AppTheme::of(m_env->services()).setDark(dark);
        open(QStringLiteral("/onboarding/strategize"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingStrategizePage"));
        QObject* strategize = controller();
        QVERIFY(strategize);
        QVERIFY(waitShown(QStringLiteral("goalDot_2")));
        QCOMPARE(strategize->property("activeIndex").toInt(), 1);
        QCOMPARE(shownSizedItem(shown(QStringLiteral("goalDot_0")), QStringLiteral("dotCircle"))->width(), 36.0);
        QCOMPARE(shownSizedItem(shown(QStringLiteral("goalDot_1")), QStringLiteral("dotCircle"))->width(), 32.0);
        QCOMPARE(shown(QStringLiteral("plannedChip"))->property("label").toString(), QStringLiteral("1 of 3 planned"));
        // The repaired session's chat shows the draft the opening turn brought.
        QVERIFY(waitShown(QStringLiteral("setupSessionCanvas"), 15000));
        const bool drafted = QTest::qWaitFor([this] {
            return shown(QStringLiteral("strategyDraftCardMessage")) || shown(QStringLiteral("chatInterruptCard"));
        }, 20000);
        if (!drafted) grab(QStringLiteral("strategize_debug.png"));
        QVERIFY(drafted);
        // The transcript followed the streamed reply to its end.
        QQuickItem* transcript = shownSizedItem(shown(QStringLiteral("setupSessionCanvas")), QStringLiteral("transcriptList"));
        QVERIFY(transcript);
        QTRY_VERIFY2(transcriptShowsItsEnd(transcript), qPrintable(QStringLiteral("contentY %1 of %2").arg(transcript->property("contentY").toDouble()).arg(transcript->property("contentHeight").toDouble())));
        QVERIFY(shown(QStringLiteral("skipForNow")));
        QVERIFY(!shown(QStringLiteral("strategizeContinue"))->isEnabled());
        grab(dark ? QStringLiteral("strategize_dark.png") : QStringLiteral("strategize_light.png"));

        // The third goal: the session is unavailable; a quick draft, then its skip.
        tap(shownSizedItem(shown(QStringLiteral("goalDot_2")), QStringLiteral("dotCircle")));
        tap(waitShown(QStringLiteral("useQuickDraft")));
        tap(waitShown(QStringLiteral("skipAfterDraft")));
        QTRY_COMPARE(strategize->property("activeIndex").toInt(), 1);
        // The ratified dot shows "Locked in" and starts nothing.
        tap(shownSizedItem(shown(QStringLiteral("goalDot_0")), QStringLiteral("dotCircle")));
        QVERIFY(waitShown(QStringLiteral("sessionRatified")));
        QVERIFY(!shown(QStringLiteral("skipForNow")));
    }

    // The strategize step planned against the local backend, which then stops: every action
    // the user takes fails in view, and the draft stays pending.
    void strategizeAfterTheLocalBackendStops()
    {
        auto backend = std::make_unique<LocalBackendRig>();
        QVERIFY(backend->startSignedIn(*m_env, {"api", "ai"}));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 900)), qPrintable(m_shell.window->errors()));
        open(QStringLiteral("/onboarding/strategize"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingStrategizePage"));
        // The goal's first session is repaired once: the canvas is made again for it.
        QVERIFY(QTest::qWaitFor([&] { return shown(QStringLiteral("strategyDraftSheet")) != nullptr; }, 20000));
        QQuickItem* canvas = shown(QStringLiteral("setupSessionCanvas"));
        QVERIFY(canvas);
        auto* planning = qobject_cast<SetupSessionCanvasController*>(canvas->property("controller").value<QObject*>());
        QVERIFY(planning);
        QTRY_VERIFY(!planning->chat()->isStreaming() && !planning->chat()->isSending());
        // The backend stops: every request is refused from now on.
        backend.reset();

        const auto band = [&] { return failureBand(canvas); };
        const auto bandSays = [&](const char* text) { return failureBandSays(canvas, text); };
        const auto draftPending = [&] {
            return shownSizedItem(canvas, QStringLiteral("strategyDraftSheet")) && !shownSizedItem(canvas, QStringLiteral("resolvedInterruptBar"));
        };
        QQuickItem* list = shownSizedItem(canvas, QStringLiteral("transcriptList"));
        QQuickItem* lock = shownSizedItem(canvas, QStringLiteral("lockInButton"));
        QVERIFY(list && lock);
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd") && settleWindow(m_shell.window->window()) && inView(lock));
        m_shell.window->click(lock);
        QTRY_VERIFY(bandSays("I couldn't finish setting up this plan. Please try again."));
        QVERIFY(inView(band()));
        QVERIFY(draftPending());

        QQuickItem* field = shownSizedItem(canvas, QStringLiteral("inputField"));
        QVERIFY(field);
        m_shell.window->type(field, QStringLiteral("Make it weekly"));
        m_shell.window->press(Qt::Key_Return);
        QTRY_VERIFY(bandSays("I couldn't send your reply. Please try again."));
        QVERIFY(inView(band()));
        QVERIFY(draftPending());
        tap(shownSizedItem(canvas, QStringLiteral("canvasFailureRetry")));
        QTRY_VERIFY(bandSays("I couldn't send your reply. Please try again."));
        QCOMPARE(field->property("text").toString(), QStringLiteral("Make it weekly"));
        QVERIFY(draftPending());

        confirmSkip();
        QQuickItem* skipFailure = waitShown(QStringLiteral("skipFailureText"));
        QVERIFY(skipFailure);
        QTRY_VERIFY(inView(skipFailure));
        QVERIFY(shown(QStringLiteral("setupSessionCanvas")));
        QVERIFY(draftPending());
    }

    // The strategize step while the server fails every action: each failure says what failed
    // where the user looks, the draft stays pending (no failed turn resolves it), the typed
    // reply stays in the composer until a turn goes out, and "Try again" sends the failed
    // action again, never a load.
    void strategizeWhileTheServerFails()
    {
        loopback::Server& server = m_env->server();
        server.route("GET", "/onboarding/strategize/state", Reply::json(200, R"({"goals":[
            {"goalId":"g1","goalName":"Grow weekly online orders","sessionStatus":"in_progress","conversationId":"c1"},
            {"goalId":"g2","goalName":"Answer every review","sessionStatus":"not_started"}]})"));
        server.route("POST", "/onboarding/strategize/g1/start-session",
                     Reply::json(200, R"({"conversationId":"c1","sessionStatus":"in_progress","existing":true})"));
        server.route("GET", "/conversations/c1", Reply::json(200, failingConversation(m_env->clock().now())));
        server.route("POST", "/setup/sessions/c1/commit", Reply::json(500, "{}"));
        server.route("POST", "/conversation/respond", Reply::text(502, "down"));
        server.route("POST", "/onboarding/strategize/g1/skip", Reply::json(500, "{}"));
        await(m_env->credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        await(m_env->credentials().write(QStringLiteral("token_expires_at"), QString::number(m_env->clock().nowMs() + 3600000)));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 900)), qPrintable(m_shell.window->errors()));
        open(QStringLiteral("/onboarding/strategize"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingStrategizePage"));
        QQuickItem* canvas = waitShown(QStringLiteral("setupSessionCanvas"), 10000);
        QVERIFY(canvas);
        QVERIFY(waitShown(QStringLiteral("strategyRatificationCard")));
        const int loads = server.count("GET", "/conversations/c1");
        const auto band = [&] { return failureBand(canvas); };
        const auto bandSays = [&](const char* text) { return failureBandSays(canvas, text); };
        const auto draftPending = [&] {
            return shownSizedItem(canvas, QStringLiteral("strategyRatificationCard")) && !shownSizedItem(canvas, QStringLiteral("resolvedInterruptBar"));
        };

        // "Lock it in": the plan is not saved; the band says so in view; "Try again" locks again.
        QQuickItem* list = shownSizedItem(canvas, QStringLiteral("transcriptList"));
        QVERIFY(list);
        QQuickItem* lock = waitShown(QStringLiteral("lockInButton"));
        QVERIFY(lock);
        // Scrolled down to the draft's buttons, as the user would.
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd") && settleWindow(m_shell.window->window()) && inView(lock));
        m_shell.window->click(lock);
        QTRY_VERIFY(bandSays("I couldn't finish setting up this plan. Please try again."));
        QVERIFY(inView(band()));
        QVERIFY(!shownSizedItem(canvas, QStringLiteral("inlineErrorRow")));
        QCOMPARE(server.count("POST", "/setup/sessions/c1/commit"), 1);
        QVERIFY(draftPending());
        tap(shownSizedItem(canvas, QStringLiteral("canvasFailureRetry")));
        QTRY_COMPARE(server.count("POST", "/setup/sessions/c1/commit"), 2);
        QTRY_VERIFY(bandSays("I couldn't finish setting up this plan. Please try again."));
        QVERIFY(draftPending());

        // A reply that does not go: said in view, the draft still pending, the text kept, and
        // "Try again" sends the same turn.
        QQuickItem* field = shownSizedItem(canvas, QStringLiteral("inputField"));
        QVERIFY(field);
        m_shell.window->type(field, QStringLiteral("Make it weekly"));
        m_shell.window->press(Qt::Key_Return);
        QTRY_COMPARE(server.count("POST", "/conversation/respond"), 1);
        QTRY_VERIFY(bandSays("I couldn't send your reply. Please try again."));
        QVERIFY(inView(band()));
        QVERIFY(draftPending());
        QCOMPARE(field->property("text").toString(), QStringLiteral("Make it weekly"));
        tap(shownSizedItem(canvas, QStringLiteral("canvasFailureRetry")));
        QTRY_COMPARE(server.count("POST", "/conversation/respond"), 2);
        QTRY_VERIFY(bandSays("I couldn't send your reply. Please try again."));
        const auto sent = server.requestsTo("POST", "/conversation/respond");
        QCOMPARE(json::parse(sent.at(1).body)->value("command", std::string()), std::string("Make it weekly"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("Make it weekly"));
        QVERIFY(draftPending());

        // "Skip for now", then "Skip": the skip does not go; said in view under the header, the
        // goal's chat stays, and "Try again" skips again without asking.
        confirmSkip();
        QTRY_COMPARE(server.count("POST", "/onboarding/strategize/g1/skip"), 1);
        QQuickItem* skipFailure = waitShown(QStringLiteral("skipFailureText"));
        QVERIFY(skipFailure);
        QCOMPARE(skipFailure->property("text").toString(), QStringLiteral("I couldn't skip this goal. Please try again."));
        QTRY_VERIFY(inView(skipFailure));
        QVERIFY(shown(QStringLiteral("setupSessionCanvas")));
        QVERIFY(!shown(QStringLiteral("sessionSkipped")));
        tap(shown(QStringLiteral("skipRetry")));
        QTRY_COMPARE(server.count("POST", "/onboarding/strategize/g1/skip"), 2);
        QTRY_VERIFY(shown(QStringLiteral("skipFailureText")));
        QVERIFY(draftPending());
        QCOMPARE(server.count("GET", "/conversations/c1"), loads);

        // The server is back: "Try again" sends the reply once more and it goes; only now does
        // the composer empty.
        server.route("POST", "/conversation/respond",
                     Reply::stream({R"(data: {"metadata":{"type":"llm_token","isSynthesis":true},"text":"Weekly it is."})"
                                    "\n\ndata: [DONE]\n\n"}, 1));
        tap(shownSizedItem(canvas, QStringLiteral("canvasFailureRetry")));
        QTRY_COMPARE(server.count("POST", "/conversation/respond"), 3);
        QTRY_COMPARE(field->property("text").toString(), QString());
        QTRY_VERIFY(!band());
        QCOMPARE(json::parse(server.requestsTo("POST", "/conversation/respond").at(2).body)->value("command", std::string()),
                 std::string("Make it weekly"));
    }
};

MORVANE_TEST(GoalsViewTest)
#include "goals_view_tests.moc"
