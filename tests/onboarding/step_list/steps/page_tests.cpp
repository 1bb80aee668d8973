// The step-list page's and the summary page's controllers over the application's router and the
// loopback server: which step they show, what they send, the toasts, where they lead, and the
// summary's delayed refetch on the fake clock.

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/signed_in_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "features/onboarding/step_list/onboarding_page_controller.h"
#include "features/onboarding/step_list/onboarding_summary_controller.h"
#include "utils/responsive_utils.h"
#include "features/onboarding/step_list/onboarding_step_presentation.h"

#include <QTest>

using loopback::Reply;
using namespace std::chrono_literals;
using Page = OnboardingPageController;

namespace {
// Runs the page and summary controllers against canned replies from the loopback server, with time
// moved by hand through the environment's clock. A page test sets its routes, calls open() to load
// the page to its content view, then acts on the controller and checks the card, the requests sent
// or the router's path. Replacing a route between steps is how a test changes what the next poll
// or reload reads. The environment, router and page are rebuilt for each slot, and the steps below
// are the default configuration.
const QByteArray kSteps = R"({"steps":[{"id":"introduction","order":1,"title":"Intro","requiresUserInput":true},
    {"id":"a","order":2,"title":"A"},{"id":"b","order":3,"title":"B","canSkip":true},{"id":"c","order":4,"title":"C"}]})";
} // namespace

class StepPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    SignedInRouter m_router;
    std::unique_ptr<Page> m_page;

    loopback::Server& server() { return m_env->server(); }
    // The routes are set before start(), which loads from them, and the router is put on
    // /onboarding first so that later path checks have a known starting point. The caller gets a
    // reference to m_page, valid until cleanup() or another open().
    Page& open(const QByteArray& status, const QByteArray& config = kSteps)
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/config"), Reply::json(200, config));
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding"), Reply::json(200, status));
        m_router.router->go(QStringLiteral("/onboarding"));
        m_page = std::make_unique<Page>(m_env->services());
        m_page->start();
        // QTRY_COMPARE returns from the enclosing function when it fails, with a plain return that
        // would not compile in a function returning a reference. The lambda takes that return, so
        // a timeout is recorded as a failure while open() still goes on to return the page.
        [&] { QTRY_COMPARE(m_page->view(), Page::View::Content); }();
        return *m_page;
    }
    QString cardStep() const { return m_page->card().value(QStringLiteral("stepId")).toString(); }
    // Looks through the toasts queued at this moment and compares whole titles; callers that
    // expect a toast to turn up later wrap it in QTRY_VERIFY.
    bool toasted(const QString& title) const
    {
        ToastQueue& toasts = m_env->services().toasts();
        for (quint64 id : toasts.ids())
            if (toasts.titleOf(id) == title) return true;
        return false;
    }

private Q_SLOTS:
    // The HTTP service is initialised before the router starts and the user signs in. The profile
    // route gives the name Asha, from which the introduction's initial text is built.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        server().route(QStringLiteral("GET"), QStringLiteral("/user/profile"), Reply::json(200, R"({"name":"Asha"})"));
        m_router.start(m_env->services());
        m_router.signIn();
    }
    // Teardown runs against the order of construction: the page and the router both work on the
    // environment's services, so the environment goes last.
    void cleanup()
    {
        m_page.reset();
        m_router.stop();
        m_env.reset();
    }

    void shownStep_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("content");
        // A current step that the configuration knows is shown even when it is already completed,
        // although b and c are still open. Its content is then the badge.
        QTest::newRow("current names a completed step")
            << QByteArray(R"({"currentStepId":"a","stepStatuses":{"introduction":"COMPLETED","a":"COMPLETED"}})") << "a"
            << int(StepListLook::Content::Badge);
        // With no current step the first one that is not final is taken. Completed and skipped
        // both count as final, which leaves c, and its missing status entry is read as pending.
        QTest::newRow("first not final, pending assumed")
            << QByteArray(R"({"stepStatuses":{"introduction":"COMPLETED","a":"COMPLETED","b":"SKIPPED"}})") << "c"
            << int(StepListLook::Content::PendingNote);
        // An id that matches no configured step is passed over in favour of the same search. The
        // failed introduction counts as final, so a is chosen.
        QTest::newRow("current unknown to the configuration")
            << QByteArray(R"({"currentStepId":"zz","stepStatuses":{"introduction":"FAILED"}})") << "a"
            << int(StepListLook::Content::PendingNote);
    }
    void shownStep()
    {
        QFETCH(QByteArray, status);
        QFETCH(QString, step);
        QFETCH(int, content);
        Page& page = open(status);
        QCOMPARE(cardStep(), step);
        QCOMPARE(page.card().value(QStringLiteral("content")).toInt(), content);
        // In each row c has no final status, so the page may not report that all is complete.
        QVERIFY(!page.allComplete());
    }

    // Every step final while the overall state is in progress: the panel, and the page stays; a
    // later completed poll moves on to the summary once.
    void allCompleteThenSummaryOnce()
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/summary"), Reply::json(200, "{}"));
        Page& page = open(R"({"overallStatus":"IN_PROGRESS","stepStatuses":{"introduction":"COMPLETED","a":"COMPLETED",
            "b":"SKIPPED","c":"IN_PROGRESS"}})");
        QVERIFY(page.hasCard());
        // Failed is a final state too. Once c turns from in progress to failed, no step is left to
        // show, though the overall state has not changed.
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding"), Reply::json(200,
            R"({"overallStatus":"IN_PROGRESS","stepStatuses":{"introduction":"COMPLETED","a":"COMPLETED","b":"SKIPPED","c":"FAILED"}})"));
        // The first poll is due 20 s after the load, so this step triggers one status read, which
        // picks up the new route.
        m_env->clock().advance(20s);
        QTRY_VERIFY(page.allComplete());
        QVERIFY(!page.hasCard());
        // Lets outstanding work finish before the path is checked; without it, a navigation still
        // on its way could be missed.
        QVERIFY(settle());
        QCOMPARE(m_router.router->currentPath(), QStringLiteral("/onboarding"));
        // The overall state alone decides here: it says completed while c is listed as in
        // progress, and the page still moves on to the summary.
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding"), Reply::json(200,
            R"({"overallStatus":"COMPLETED","stepStatuses":{"introduction":"COMPLETED","c":"IN_PROGRESS"}})"));
        page.retry(); // nothing: the shown step is gone
        page.tryAgain();
        QTRY_COMPARE(m_router.router->currentPath(), QStringLiteral("/onboarding/summary"));
        // Goes back by hand and reloads the same completed status, to show that a second completed
        // reply does not navigate again.
        m_router.router->go(QStringLiteral("/onboarding"));
        page.tryAgain();
        // The four reads are the load, the poll and the two tryAgain() calls. Waiting for the
        // fourth makes sure the reply under test was asked for before the path is checked.
        QTRY_COMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/onboarding")), 4);
        QVERIFY(settle());
        QCOMPARE(m_router.router->currentPath(), QStringLiteral("/onboarding"));
    }

    void introductionInput()
    {
        server().route(QStringLiteral("PUT"), QStringLiteral("/onboarding/kick-off"), Reply::json(200, "{}"));
        Page& page = open(R"({"currentStepId":"introduction","stepStatuses":{}})");
        // The profile arrives by its own request, so the text may be filled in after the page
        // shows its content. A name without an introduction gives the name and a separator.
        QTRY_COMPARE(page.card().value(QStringLiteral("initialText")).toString(), QStringLiteral("Asha - "));
        QCOMPARE(page.card().value(QStringLiteral("formId")).toString(), QStringLiteral("input-introduction-Asha - "));
        QVERIFY(page.submitAllowed());
        // Choosing linkedin makes its username a condition for submitting. Three spaces do not
        // meet it, while a name with a trailing space does.
        page.togglePlatform(QStringLiteral("linkedin"));
        QVERIFY(!page.submitAllowed());
        page.setLinkedinUsername(QStringLiteral("   "));
        QVERIFY(!page.submitAllowed());
        page.setLinkedinUsername(QStringLiteral("asha-rao "));
        QVERIFY(page.submitAllowed());
        // Takes linkedin out of the choice again but leaves the username in place, which is why
        // the body below still carries it.
        page.togglePlatform(QStringLiteral("linkedin"));
        page.submit(QStringLiteral("  Asha - I bake  "));
        QTRY_COMPARE(server().count(QStringLiteral("PUT"), QStringLiteral("/onboarding/kick-off")), 1);
        // The body is compared as text, so key order counts. The introduction is trimmed, the
        // username keeps its trailing space, and twitter is sent although this test never toggled
        // it.
        QCOMPARE(QString::fromUtf8(server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/onboarding/kick-off")).first().body),
                 QStringLiteral(R"({"step":"introduction","introduction":"Asha - I bake","onboardingPlatforms":["twitter"],"linkedinUsername":"asha-rao "})"));
    }

    void failedKickOff()
    {
        server().route(QStringLiteral("PUT"), QStringLiteral("/onboarding/kick-off"), Reply::json(500, R"({"message":"down"})"));
        Page& page = open(R"({"currentStepId":"introduction","stepStatuses":{}})");
        m_env->services().toasts().attachLayer(); // as the window's toast layer does
        page.submit(QStringLiteral("I bake"));
        QTRY_COMPARE(page.view(), Page::View::Error);
        QVERIFY(page.errorText().startsWith(QStringLiteral("Failed to submit step: ")));
        QTRY_VERIFY(toasted(page.errorText()));
    }

    void skipForNowInANarrowWindow()
    {
        Page& page = open(R"({"currentStepId":"b","stepStatuses":{}})");
        // Remembered after the load, so that the comparison at the end covers what the skip itself
        // sends: nothing.
        const int sent = server().requests().size();
        // The width is set before the option is chosen because it has a part in the destination.
        // The dont_show test leaves the width alone and ends at /dashboard.
        m_env->services().made<WindowWidth>().value = 600;
        page.chooseOption(QStringLiteral("skip_now"));
        QTRY_COMPARE(m_router.router->currentPath(), QStringLiteral("/unified-home"));
        QCOMPARE(server().requests().size(), sent);
    }

    void dontShowAgain()
    {
        // The reply wraps the status in a data object, unlike the bare status replies used by
        // open().
        server().route(QStringLiteral("PUT"), QStringLiteral("/onboarding/complete"), Reply::json(200, R"({"data":{"overallStatus":"COMPLETED"}})"));
        Page& page = open(R"({"currentStepId":"b","stepStatuses":{}})");
        page.chooseOption(QStringLiteral("dont_show"));
        QTRY_COMPARE(m_router.router->currentPath(), QStringLiteral("/dashboard"));
        QCOMPARE(QString::fromUtf8(server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/onboarding/complete")).first().body),
                 QStringLiteral(R"({"reason":"user_skipped"})"));
    }

    // Without a supporter card the summary is read once more after 4 s, never a third time; a
    // failed refetch keeps what was loaded.
    void summaryRefetch_data()
    {
        QTest::addColumn<bool>("refetchFails");
        QTest::newRow("refetch brings the card") << false;
        QTest::newRow("refetch fails") << true;
    }
    void summaryRefetch()
    {
        QFETCH(bool, refetchFails);
        // The queued reply serves the first read and the route set below serves the ones after it.
        // The first has one step and no card, which is what calls for a second read.
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/summary"),
                         Reply::json(200, R"({"steps":[{"stepId":"a","status":"COMPLETED"}]})"));
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/summary"),
                       refetchFails ? Reply::json(500, "{}")
                                    : Reply::json(200, R"({"steps":[],"supporterCard":{"cardId":"k","supportLink":"https:\/\/s.test\/k"}})"));
        OnboardingSummaryController summary(m_env->services());
        summary.start();
        QTRY_COMPARE(summary.view(), OnboardingSummaryController::View::Content);
        QCOMPARE(summary.steps().size(), 1);
        // Stops 100 ms short of the 4 s delay: 3900 + 100 = 4000. Settling first shows that
        // nothing was sent early.
        m_env->clock().advance(3900ms);
        QVERIFY(settle());
        QCOMPARE(summary.fetchCount(), 1);
        m_env->clock().advance(100ms);
        QTRY_COMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/onboarding/summary")), 2);
        if (refetchFails) {
            // The server has counted the request by now, but the failed reply may not have been
            // handled; settling gives it the chance to disturb the view before that is ruled out.
            QVERIFY(settle());
            QCOMPARE(summary.view(), OnboardingSummaryController::View::Content);
            QCOMPARE(summary.steps().size(), 1);
        } else {
            QTRY_VERIFY(summary.hasSupporterCard());
        }
        // Well past another 4 s delay. In the failing row there is still no card, and even so no
        // third read follows.
        m_env->clock().advance(30s);
        QVERIFY(settle());
        QCOMPARE(server().count(QStringLiteral("GET"), QStringLiteral("/onboarding/summary")), 2);
    }

    void summaryRetry()
    {
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/summary"), Reply::json(500, R"({"message":"down"})"));
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/summary"),
                       Reply::json(200, R"({"steps":[],"supporterCard":{"cardId":"k","supportLink":"l"}})"));
        OnboardingSummaryController summary(m_env->services());
        summary.start();
        QTRY_COMPARE(summary.view(), OnboardingSummaryController::View::Error);
        QVERIFY(summary.errorText().startsWith(QStringLiteral("Failed to load summary: ")));
        summary.retry();
        QTRY_COMPARE(summary.view(), OnboardingSummaryController::View::Content);
        // An empty step list gives a rate of 0%, not a division by zero.
        QCOMPARE(summary.rateText(), QStringLiteral("0% success"));
    }
};

MORVANE_TEST(StepPagesTest)

#include "page_tests.moc"
