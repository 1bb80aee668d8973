// The walker page in the application window: a substep under the onboarding frame and its
// progress strip, the three question cards driven as a user would, and its look in both themes.

#include "walker_rig.h"

#include "support/sent_requests.h"
#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_main.h"

#include "theme/app_theme.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

class WalkerViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    OnboardingShell m_shell;

    // The shown item of that name in the page, searched through the item tree (delegates too).
    QQuickItem* shown(const QString& name) const { return shownSizedItem(m_shell.window->currentPage(), name); }
    QQuickItem* waitShown(const QString& name) const
    {
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    void tap(const QString& name)
    {
        QQuickItem* item = waitShown(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    void serveState(const QByteArray& state)
    {
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/state"), Reply::json(200, state));
    }
    QStringList commits() const
    {
        QStringList out;
        for (const auto& r :
             m_env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/m/s/commit")))
            out << dumped(requestJson(r).value("editedOutputs", Json()));
        return out;
    }
    void openWalker()
    {
        RouterBridge::of(m_env->services()).go(QStringLiteral("/onboarding/walker"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWalkerPage"));
    }

    // The walk over a server whose research step lists nothing to research for the profession:
    // the research page commits the step and the walk goes on; with `advances` false the server
    // keeps the walk on that step, as a fault would, until the user steps back.
    void serveResearchStep(bool advances, std::shared_ptr<bool> moved)
    {
        m_env->server().setFallback([advances, moved](const loopback::Request& r) -> std::optional<Reply> {
            if (r.method == QLatin1String("GET") && r.path == QLatin1String("/onboarding/state")) {
                if (*moved) return Reply::json(200, moduleState("text", R"({"question":"Tell us"})"));
                return Reply::json(200, R"({"currentSubstep":{"moduleId":"research","substepId":"research","kind":"research",)"
                                        R"("title":"What I found about you"},"progress":{"completed":4,"total":31}})");
            }
            if (r.method == QLatin1String("GET") && r.path == QLatin1String("/onboarding/config/substeps/research"))
                return Reply::json(200, R"({"substeps":[]})");
            if (r.method == QLatin1String("POST") && r.path == QLatin1String("/onboarding/substep/research/research/commit")) {
                if (advances) *moved = true;
                return Reply::json(200, "{}");
            }
            if (r.method == QLatin1String("POST") && r.path == QLatin1String("/onboarding/walker/back")) {
                *moved = true;
                return Reply::json(200, R"({"ok":true})");
            }
            return std::nullopt;
        });
    }
    int researchCommits() const
    {
        return m_env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/research/research/commit"));
    }

    // Where the item is in the window.
    QRectF inWindow(const QString& name) const
    {
        QQuickItem* item = waitShown(name);
        if (!item) return {};
        return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/m/s/commit"),
                              Reply::json(200, "{}"));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 800)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        m_shell.close();
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void singleSelectUnderTheFrame_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "onboarding_walker_light.png";
        QTest::newRow("dark") << true << "onboarding_walker_dark.png";
    }
    void singleSelectUnderTheFrame()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        AppTheme::of(m_env->services()).setDark(dark);
        serveState(
            R"({"currentSubstep":{"moduleId":"m","substepId":"s","kind":"module","answerType":"single-select",)"
            R"("title":"How big is your team?","description":"We tune what we watch to the size of your business.",)"
            R"("config":{"question":"Pick the closest fit","rationale":"Your site lists four people.",)"
            R"("options":["Just me","2-10","11-50","51+"],"default":"2-10"}},"progress":{"completed":2,"total":9}})");
        openWalker();
        QVERIFY(waitShown(QStringLiteral("singleSelectCard")));
        QCOMPARE(waitShown(QStringLiteral("onboardingProgressLabel"))->property("text").toString(),
                 QStringLiteral("2 of 9"));
        QCOMPARE(waitShown(QStringLiteral("walkerTitle"))->property("text").toString(),
                 QStringLiteral("How big is your team?"));
        QVERIFY(shown(QStringLiteral("topBarBack")));
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));

        tap(QStringLiteral("radio-11-50"));
        tap(QStringLiteral("questionSubmit"));
        QTRY_COMPARE(commits(), QStringList{QStringLiteral(R"({"picked":"11-50"})")});
    }

    // A default that is no option leaves nothing chosen and Continue disabled; no question shows
    // no rationale either.
    void defaultNotAnOption()
    {
        serveState(moduleState("single-select", R"({"options":["a","b"],"default":"c","rationale":"Why"})"));
        openWalker();
        QQuickItem* submit = waitShown(QStringLiteral("questionSubmit"));
        QVERIFY(submit);
        QVERIFY(!submit->isEnabled());
        QVERIFY(!shown(QStringLiteral("questionRationale")));
        QVERIFY(!shown(QStringLiteral("questionText")));
    }

    // Ticks beyond the suggested maximum still commit, in tick order.
    void multiSelectTickOrder()
    {
        serveState(moduleState("multi-select", R"({"question":"Which?","options":["a","b","c"],"maxSelections":2})"));
        openWalker();
        tap(QStringLiteral("multi-select-c"));
        tap(QStringLiteral("multi-select-a"));
        tap(QStringLiteral("multi-select-b"));
        tap(QStringLiteral("questionSubmit"));
        QTRY_COMPARE(commits(), QStringList{QStringLiteral(R"({"picked":["c","a","b"]})")});
    }

    // A minimum of none enables Continue with nothing ticked; pressing it commits nothing.
    void multiSelectMinimumOfNone()
    {
        serveState(moduleState("multi-select", R"({"options":["a"],"minSelections":0})"));
        openWalker();
        QQuickItem* submit = waitShown(QStringLiteral("questionSubmit"));
        QVERIFY(submit && submit->isEnabled());
        SentRequests sent(m_env->server(), m_env->services().http());
        tap(QStringLiteral("questionSubmit"));
        QVERIFY(sent.settle());
        QCOMPARE(sent.count(), 0);
    }

    // A draft can be sent unedited and goes trimmed.
    void textDraftSentAsIs()
    {
        serveState(moduleState("text", R"({"question":"Tell us","draft":"  We bake bread.  "})"));
        openWalker();
        QVERIFY(waitShown(QStringLiteral("textEditCard")));
        tap(QStringLiteral("questionSubmit"));
        QTRY_COMPARE(commits(), QStringList{QStringLiteral(R"({"text":"We bake bread."})")});
    }

    // An answer type this client does not know offers to skip the substep.
    void unknownTypeSkipped()
    {
        serveState(moduleState("slider", "{}"));
        openWalker();
        tap(QStringLiteral("walkerSkipUnknown"));
        QTRY_COMPARE(commits(), QStringList{QStringLiteral(R"({"skipped":true})")});
    }

    void nothingToResearchWalksOn()
    {
        serveResearchStep(true, std::make_shared<bool>(false));
        openWalker();
        QVERIFY(waitShown(QStringLiteral("textEditCard")));
        QCOMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWalkerPage"));
        QCOMPARE(researchCommits(), 1);
        const auto sent = m_env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/research/research/commit"));
        QCOMPARE(dumped(requestJson(sent.first())), QStringLiteral(R"({"editedOutputs":{"pickedCandidates":[]}})"));
    }

    // A server that never moves the walk on: the walk goes to the research page and back twice,
    // then stops on the walker's error view, which says so and offers the step back.
    void plantedBounceStops()
    {
        serveResearchStep(false, std::make_shared<bool>(false));
        openWalker();
        QQuickItem* title = waitShown(QStringLiteral("walkerErrorTitle"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("I got stuck moving between two onboarding steps."));
        QCOMPARE(waitShown(QStringLiteral("walkerErrorMessage"))->property("text").toString(),
                 QString::fromLatin1(OnboardingWalkMoves::kStuck));
        QVERIFY(settleWindow(m_shell.window->window()));
        QCOMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWalkerPage"));
        QCOMPARE(researchCommits(), 2);
        tap(QStringLiteral("walkerStuckBack"));
        QVERIFY(waitShown(QStringLiteral("textEditCard")));
        QCOMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back")), 1);
        QVERIFY(!shown(QStringLiteral("walkerErrorTitle")));
    }

    // The walk's channels question: its Continue stays where it is while the user picks, past
    // the suggested maximum and back.
    void picksKeepContinueInPlace()
    {
        serveState(moduleState("text", R"({"config":{"answerType":"multi-select",)"
                                       R"("question":"Pick every channel that brings you customers",)"
                                       R"("options":["Instagram","Google reviews","Word of mouth","Newsletter","Events"],)"
                                       R"("maxSelections":3}})"));
        openWalker();
        QVERIFY(waitShown(QStringLiteral("multiSelectCard")));
        QVERIFY(settleWindow(m_shell.window->window()));
        const QRectF before = inWindow(QStringLiteral("questionSubmit"));
        QVERIFY(!before.isEmpty());
        for (const char* pick : {"Instagram", "Google reviews", "Word of mouth", "Newsletter", "Google reviews"}) {
            tap(QStringLiteral("multi-select-") + QLatin1String(pick));
            QVERIFY(settleWindow(m_shell.window->window()));
            QCOMPARE(inWindow(QStringLiteral("questionSubmit")), before);
        }
        tap(QStringLiteral("questionSubmit"));
        QTRY_COMPARE(commits(), QStringList{QStringLiteral(R"({"picked":["Instagram","Word of mouth","Newsletter"]})")});
    }

    // The reviews of the free answer's categories: the second card's Continue sits where the
    // first one's did, and neither moves while the user picks a chip.
    void reviewsKeepContinueInPlace()
    {
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/m/s/commit"),
                              Reply::json(200, R"({"categoryInferences":[
            {"goalId":"g1","goalName":"Grow the newsletter to 5,000 readers","category":"growth","confidence":0.82,
             "needsConfirmation":true,"reasoning":"You talk about reaching more readers every week."},
            {"goalId":"g2","goalName":"Open the second location","category":"INTEL","confidence":0.456,"needsConfirmation":true}]})"));
        m_env->server().route(QStringLiteral("PATCH"), QStringLiteral("/goals/g1"), Reply::json(200, R"({"data":{"id":"g1"}})"));
        serveState(moduleState("text", R"({"question":"What does your business do?","draft":"We run a small bakery."})"));
        openWalker();
        tap(QStringLiteral("questionSubmit"));
        QVERIFY(waitShown(QStringLiteral("walkerCategoryReview")));
        QVERIFY(settleWindow(m_shell.window->window()));
        const QRectF first = inWindow(QStringLiteral("continueButton"));
        QVERIFY(!first.isEmpty());
        for (const char* chip : {"optionChip_3", "optionChip_1", "optionChip_0"}) {
            tap(QLatin1String(chip));
            QVERIFY(settleWindow(m_shell.window->window()));
            QCOMPARE(inWindow(QStringLiteral("continueButton")), first);
        }
        tap(QStringLiteral("continueButton"));
        QTRY_COMPARE(waitShown(QStringLiteral("questionProgress"))->property("text").toString(), QStringLiteral("REVIEW 2 OF 2"));
        QVERIFY(settleWindow(m_shell.window->window()));
        QCOMPARE(inWindow(QStringLiteral("continueButton")), first);
        // The second review starts from its own recommendation, not the first one's pick.
        QVERIFY(waitShown(QStringLiteral("optionChip_4"))->property("selected").toBool());
        tap(QStringLiteral("optionChip_2"));
        QVERIFY(settleWindow(m_shell.window->window()));
        QCOMPARE(inWindow(QStringLiteral("continueButton")), first);
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(QStringLiteral("walker_review_second.png"))));
    }

    // The back control asks the walker to step back; answered 204 it hides itself.
    void backControl()
    {
        serveState(moduleState("text", "{}"));
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back"), Reply::empty(204));
        openWalker();
        QVERIFY(waitShown(QStringLiteral("textEditCard")));
        tap(QStringLiteral("topBarBack"));
        QTRY_COMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back")), 1);
        QTRY_VERIFY(!shown(QStringLiteral("topBarBack")));
        QCOMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWalkerPage"));
    }
};

MORVANE_TEST(WalkerViewTest)

#include "walker_view_tests.moc"
