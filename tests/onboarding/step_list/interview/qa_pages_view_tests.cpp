// The interview pages in the application window at their routes: which interview the card runs,
// where back and "Continue to your workspace" lead, and the card's look in both themes.

#include "support/kit_harness.h"
#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "theme/app_theme.h"
#include "utils/url_opener.h"
#include "features/onboarding/step_list/onboarding_qa_card_controller.h"
#include "features/onboarding/step_list/onboarding_qa_page_controller.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

// QTest runs init and cleanup around every test function and every data row, so each row of routes
// starts with its own server, an empty request log and a newly opened window. Only the two turns
// inside a row share them.
class QAPagesViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Lives as long as the test object while m_env is rebuilt for each row, so cleanup closes the
    // shell before it drops the services the shell was opened with.
    OnboardingShell m_shell;

    Router* router() const { return m_env->services().held<Router>(); }
    QQuickItem* waitShown(const QString& name) const
    {
        // Hands over a lookup instead of a page pointer: after a route change the current page is
        // a different item, and a pointer taken too early would name the page being left.
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // A failed QVERIFY returns from this helper alone. QTest marks the test failed, but the caller
    // goes on with its next line.
    void tap(const QString& name)
    {
        QQuickItem* item = waitShown(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    loopback::Request lastNext() const
    {
        // Needs at least one recorded request, since last() on an empty list is invalid. Callers
        // first wait for the question to show, which can't happen before the request was answered.
        return m_env->server().requestsTo(QStringLiteral("GET"), QStringLiteral("/onboarding/qa/next")).last();
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        // This question is the standing reply for the row. It is routed before the shell opens, so
        // an interview page finds it on its first fetch.
        m_env->server().route("GET", "/onboarding/qa/next", Reply::json(200, R"({"question":"Who are you?","answerType":"text"})"));
        m_env->server().route("POST", "/onboarding/qa/answer", Reply::json(200, "{}"));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 900)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        m_shell.close();
        m_env.reset();
    }

    void routes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("substep");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("done");
        QTest::newRow("vertical") << "/onboarding/vertical/qa" << QVariant() << "personal_background"
                                  << "/onboarding/vertical/ready" << "/dashboard";
        // The same location as the next row, but with nothing passed along: the substep is then
        // personal_background, and both ways out lead to /onboarding/walker.
        QTest::newRow("interview without extra") << "/onboarding/research/interview" << QVariant() << "personal_background"
                                                 << "/onboarding/walker" << "/onboarding/walker";
        // The extra map steers the page here: substepId picks the interview, and returnTo is the
        // target of both back and finish, in place of /onboarding/walker.
        QTest::newRow("research piece")
            << "/onboarding/research/interview"
            << QVariant(QVariantMap{{"stepId", "research"}, {"substepId", "competitors"}, {"returnTo", "/onboarding/research"}})
            << "competitors" << "/onboarding/research" << "/onboarding/research";
    }
    // Visits the location twice per row, because back and finish each leave the page. For
    // "vertical", the first turn ends at /onboarding/vertical/ready; the second goes in again,
    // answers, and ends at /dashboard.
    void routes()
    {
        QFETCH(QString, location);
        QFETCH(QVariant, extra);
        QFETCH(QString, substep);
        QFETCH(QString, back);
        QFETCH(QString, done);
        for (const bool goBack : {true, false}) {
            router()->go(location, extra);
            QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingVerticalQAPage"));
            // The item's name holds step and substep, so waiting for it proves which interview is
            // on the card and also that its request is in the log for the two checks below.
            QVERIFY(waitShown(QStringLiteral("qa-text-research-") + substep));
            QCOMPARE(lastNext().queryValue(QStringLiteral("stepId")), QStringLiteral("research"));
            QCOMPARE(lastNext().queryValue(QStringLiteral("substepId")), substep);
            QVERIFY(!shownSizedItem(m_shell.window->currentPage(), QStringLiteral("qaContinueToWorkspace")));
            if (goBack) {
                tap(QStringLiteral("topBarBack"));
                QTRY_COMPARE(router()->currentPath(), back);
                continue;
            }
            // Queued before the answer is sent, because the card asks for the next question after
            // answering. That fetch must get the done reply, or the button tapped below would not
            // appear.
            m_env->server().enqueue("GET", "/onboarding/qa/next", Reply::json(200, R"({"done":true,"summary":"Thanks."})"));
            auto* card = m_shell.window->currentPage()->property("controller").value<OnboardingQAPageController*>()->card();
            QVERIFY(card);
            card->submitText(QStringLiteral("A baker"));
            tap(QStringLiteral("qaContinueToWorkspace"));
            QTRY_COMPARE(router()->currentPath(), done);
        }
    }

    void developerPage()
    {
        // Only substepId is in the query, so the "research" expected below is the page's own
        // default for the step.
        router()->go(QStringLiteral("/onboarding/qa-test?substepId=x"));
        QQuickItem* line = waitShown(QStringLiteral("qaTestingLine"));
        QVERIFY(line);
        QCOMPARE(line->property("text").toString(), QStringLiteral(R"(Testing stepId="research" / substepId="x")"));
        QVERIFY(waitShown(QStringLiteral("qa-text-research-x")));
        QCOMPARE(lastNext().queryValue(QStringLiteral("stepId")), QStringLiteral("research"));
    }
};

// The card alone: a multi-select question with the free-text box open beside a done view.
class QACardViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void looks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Two controllers share one server, yet must end in different views. Both first load the
    // question; then the route is changed and only doneCard fetches again, so askingCard stays on
    // its question.
    void looks()
    {
        QFETCH(bool, dark);
        // Locals are destroyed in reverse order: the harness first, then the controllers its
        // window binds to, and the environment they all use last. Keep the declarations in this
        // order.
        TestEnv env;
        env.services().http().init();
        env.server().route("GET", "/onboarding/qa/next", Reply::json(200, R"({"question":"Where do customers find you?",
            "rationale":"Your website mentions Instagram and weekend markets.","answerType":"multi-select",
            "options":["Instagram","Google reviews","Word of mouth","Weekend markets"]})"));
        // Made as the question pages make them: by C++, with the step and substep set.
        OnboardingQACardController askingCard(env.services().http(), env.services().urls());
        askingCard.setStepId(QStringLiteral("research"));
        askingCard.setSubstepId(QStringLiteral("channels"));
        OnboardingQACardController doneCard(env.services().http(), env.services().urls());
        doneCard.setStepId(QStringLiteral("research"));
        doneCard.setSubstepId(QStringLiteral("done"));
        KitHarness harness(env.services());
        // Set before the window is loaded, so that the cards are built in the row's theme from the
        // start.
        AppTheme::of(env.services()).setDark(dark);
        QQuickWindow* window = harness.load(R"(
            required property OnboardingQACardController asking
            required property OnboardingQACardController answered
            color: AppTheme.bg
            Row {
                x: 24; y: 24; spacing: 32
                OnboardingQACard { objectName: "askingCard"; width: 440; controller: window.asking }
                OnboardingQACard { objectName: "doneCard"; width: 440; controller: window.answered }
            })", 970, 560, kOnboardingImports,
            {{QStringLiteral("asking"), QVariant::fromValue(&askingCard)}, {QStringLiteral("answered"), QVariant::fromValue(&doneCard)}});
        QVERIFY2(window, qPrintable(harness.errors()));
        OnboardingQACardController* asking = &askingCard;
        OnboardingQACardController* done = &doneCard;
        // Both cards must hold the question before the route changes. Otherwise askingCard's first
        // request could still be under way and be answered with the done reply.
        QTRY_COMPARE(asking->view(), OnboardingQACardController::View::Question);
        QTRY_COMPARE(done->view(), OnboardingQACardController::View::Question);
        env.server().route("GET", "/onboarding/qa/next", Reply::json(200, R"({"done":true,
            "summary":"I have what I need to start. I will watch your reviews and draft your weekly posts.",
            "extractedData":{"businessName":"Demo Bakery","city":"Pune","channels":["Instagram","Weekend markets"],
                             "teamSize":4,"founded":2019}})"));
        done->fetchNext();
        QTRY_COMPARE(done->view(), OnboardingQACardController::View::Done);
        // The question offers four options, so 0 and 3 choose the first and the last, leaving two
        // unselected chips between them in the picture.
        asking->tapChip(0);
        asking->tapChip(3);
        asking->openTellMe();
        asking->setTellMeText(QStringLiteral("We also cater small weddings."));
        // Rows count from 0. The reply holds five extracted values, but the card is to show rows
        // only up to index 3, so qaDoneRow_4 must be missing.
        QVERIFY(harness.item(QStringLiteral("qaDoneRow_3")));
        QVERIFY(!harness.item(QStringLiteral("qaDoneRow_4")));
        // One file name per theme, so the second row does not overwrite the first row's picture.
        QVERIFY(!saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("onboarding_interview_dark.png") : QStringLiteral("onboarding_interview_light.png"))
                     .isNull());
        // Looks at the errors once more, since the done view, the chosen chips and the text box
        // came up only after the check that followed loading.
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

MORVANE_TEST(QAPagesViewTest)
MORVANE_TEST(QACardViewTest)

#include "qa_pages_view_tests.moc"
