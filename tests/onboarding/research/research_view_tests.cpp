// The research page in the application window at its route: pieces in each state, a locked
// row, the chapters, the hook in the progress strip, and the cards driven as a user would.

#include "onboarding/onboarding_rig.h"

#include "support/shown_page_items.h"
#include "support/signed_in_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "features/onboarding/research/onboarding_research_controller.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

using loopback::Reply;

// Each test gets a new server and a new window: init registers the replies and opens the shell,
// the test replaces any reply it wants changed, and only then does it navigate. Pieces are reached
// by index, in the order init's config reply lists them: voice 0, offer 1, people 2, press 3.
class ResearchViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Opened on services owned by m_env, so it has to close before m_env goes; being declared
    // after it, it is also destroyed first.
    OnboardingShell m_shell;

    QQuickItem* page() const { return m_shell.window->currentPage(); }
    QQuickItem* shown(const QString& name) const { return shownSizedItem(page(), name); }
    // Passes a callable instead of a page pointer, so the page can be asked for afresh while a
    // navigation is under way.
    QQuickItem* waitShown(const QString& name) const
    {
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // Names such as pieceLooksRight and accordionHeader occur in more than one card, so a lookup
    // has to be scoped to its card. Only the outer item is waited for; the inner one is looked up
    // once, and null comes back if either is not shown.
    QQuickItem* within(const QString& outer, const QString& inner) const
    {
        QQuickItem* box = waitShown(outer);
        return box ? shownSizedItem(box, inner) : nullptr;
    }
    // A null item fails here before it can reach click. The window is settled first so that the
    // click goes to where the item has come to rest.
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    // Gives null while there is no page or its controller is of another type, so a QTRY wait can
    // poll it during navigation.
    OnboardingResearchController* controller() const
    {
        return page() ? qobject_cast<OnboardingResearchController*>(page()->property("controller").value<QObject*>()) : nullptr;
    }
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    void route(const char* method, const QString& path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), path, Reply::json(status, body));
    }
    static QString generate(const char* id) { return QStringLiteral("/onboarding/substep/research/%1/generate").arg(QLatin1String(id)); }
    // Ends on the Body view, which the page reaches because init answers the identity hint with
    // 404. A test that serves a hint has to navigate by itself, or the last wait here runs out.
    void openPage()
    {
        Router* router = m_env->services().held<Router>();
        QVERIFY(router);
        router->go(QStringLiteral("/onboarding/research"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingResearchPage"));
        QTRY_VERIFY(controller() && controller()->view() == OnboardingResearchController::View::Body);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        route("GET", "/onboarding/config/substeps/research", R"({"substeps":[
            {"id":"voice","title":"How you sound","description":"The tone your posts carry."},
            {"id":"offer","title":"What you sell"},
            {"id":"people","title":"Who buys from you"},
            {"id":"press","title":"Press and mentions"}]})");
        // The press piece arrives already completed, which gives the locked row, and init
        // registers no generate reply for it. The second competitor has only an id and a name, and
        // the first has an empty handle, so the page is also drawn from sparse data.
        route("GET", "/onboarding/state", R"({"currentSubstep":{"moduleId":"research","substepId":"research","kind":"research",
            "config":{"operatesCandidates":{"singleLocationLikely":true,"prefilled":true,"locations":[{"name":"High Street"}]},
                      "competitorProposals":[{"id":"c1","name":"Acme Breads","angle":"The chain two streets away.",
                        "platforms":[{"platform":"instagram","handle":"acme"},{"platform":"YOUTUBE","handle":""}],
                        "website":"https:\/\/acme.example\/"},{"id":"c2","name":"Crumb & Co"}]}},
            "progress":{"completed":3,"total":11},
            "researchStatuses":{"press":{"status":"COMPLETED","source":"qa_interview","content":"- In the local paper"}}})");
        route("GET", "/onboarding/identity-hint", "{}", 404);
        route("POST", generate("voice"), R"({"candidates":[{"label":"Warm and neighbourly"},{"label":"Early-morning energy"}],
            "source":"research","summary":"A family bakery that talks to its street like old friends.",
            "pamperingHooks":[{"text":"Your sourdough posts get twice the saves.","confidence":0.9}]})");
        route("POST", generate("offer"), R"({"candidates":[],"source":"research"})");
        // The failure is told in the body of a 200 reply, not by the HTTP status, and still has to
        // bring the piece to Load::Error.
        route("POST", generate("people"), R"({"status":"failed","message":"The research service is busy."})");
        route("POST", "/onboarding/substep/research/offer/commit", "{}");
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 2200)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        m_shell.close();
        m_env.reset();
    }

    // Every kind of piece, a folded chapter and a hook in the strip, in both themes.
    void looks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void looks()
    {
        QFETCH(bool, dark);
        // Set before the page is opened, so the page is built in the theme it is grabbed in.
        AppTheme::of(m_env->services()).setDark(dark);
        openPage();
        OnboardingResearchController* research = controller();
        // Index 2 is the people piece; its failed reply has to be in before its controls are
        // looked for below.
        QTRY_COMPARE(research->pieces()->rows().at(2).load, ResearchPiece::Load::Error);
        QVERIFY(waitShown(QStringLiteral("researchPiece_press")));
        QVERIFY(within(QStringLiteral("researchPiece_press"), QStringLiteral("lockedRow")));
        QVERIFY(within(QStringLiteral("researchPiece_people"), QStringLiteral("pieceControls")));
        QVERIFY(within(QStringLiteral("researchPiece_offer"), QStringLiteral("pieceLooksRight")));
        QVERIFY(waitShown(QStringLiteral("researchSummary")));
        QQuickItem* aside = waitShown(QStringLiteral("onboardingAside"));
        QVERIFY(aside);
        // The fixed opening "And btw, " is followed by the hook from the voice reply, unchanged.
        QCOMPARE(aside->property("text").toString(), QStringLiteral("And btw, Your sourdough posts get twice the saves."));
        research->confirmSingleLocation();
        QVERIFY(within(QStringLiteral("operatesChapter"), QStringLiteral("chapterDoneMark")));
        grab(dark ? QStringLiteral("research_page_dark.png") : QStringLiteral("research_page_light.png"));
    }

    // Where an item is in the window.
    static QRectF inWindow(QQuickItem* item) { return item ? QRectF(item->mapToScene(QPointF(0, 0)), item->size()) : QRectF(); }

    // Continue with "Where you operate" unanswered names it, in view; once it is answered one
    // press continues, whatever watching the competitors came to.
    void continueNamesTheOpenQuestion()
    {
        route("POST", "/onboarding/substep/research/voice/commit", "{}");
        route("POST", "/onboarding/substep/research/people/commit", "{}");
        route("POST", "/onboarding/substep/footprint/locations/commit", "{}");
        // The reply reports a failed watch for c1 and says nothing of c2, and Continue must still
        // carry on.
        route("POST", "/onboarding/substep/competitors/confirm/commit",
              R"({"outcomes":[{"id":"c1","name":"Acme Breads","status":"failed"}]})");
        openPage();
        // The controller goes with its page, and QPointer then turns null, which is how the end of
        // the test sees that the page was left.
        QPointer<OnboardingResearchController> research = controller();
        // Both pieces must have finished loading before the button's place is recorded, or a card
        // still growing could move it for reasons unrelated to the hint.
        QTRY_COMPARE(research->pieces()->rows().at(0).load, ResearchPiece::Load::Ready);
        QTRY_COMPARE(research->pieces()->rows().at(2).load, ResearchPiece::Load::Error);
        QVERIFY(settleWindow(m_shell.window->window()));
        const QRectF button = inWindow(waitShown(QStringLiteral("researchContinue")));
        tap(waitShown(QStringLiteral("researchContinue")));
        QQuickItem* hint = waitShown(QStringLiteral("researchContinueHint"));
        QVERIFY(hint);
        // The line comes beside the button, which stays under the pointer.
        QVERIFY(settleWindow(m_shell.window->window()));
        QCOMPARE(inWindow(waitShown(QStringLiteral("researchContinue"))), button);
        QCOMPARE(hint->property("text").toString(), QStringLiteral("Answer \u201cWhere you operate\u201d to continue."));
        QVERIFY(inWindow(waitShown(QStringLiteral("researchScroll"))).contains(inWindow(hint)));
        // Pending work is let through first; a zero read straight after the press could merely be
        // early.
        QVERIFY(settle());
        QCOMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/research/voice/commit")), 0);

        tap(waitShown(QStringLiteral("singleLocationYes")));
        QTRY_VERIFY(!shown(QStringLiteral("researchContinueHint")));
        tap(waitShown(QStringLiteral("researchContinue")));
        // The page is left for the walker after the one press.
        QTRY_VERIFY(research.isNull());
        QCOMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/competitors/confirm/commit")), 1);
    }

    // The auto-skip notice sits under the scroll area: scrolled to its end, the page's last
    // actions show above it, and nothing of the page lies under it.
    void noticeCoversNothing()
    {
        // Replaces init's reply for the same path, so it must be registered before openPage sets
        // off the request.
        route("POST", generate("offer"), R"({"candidates":[],"source":"research","autoSkipped":true})");
        m_shell.window->window()->resize(1100, 700);
        openPage();
        QQuickItem* notice = waitShown(QStringLiteral("researchAutoSkipNotice"));
        QVERIFY(notice);
        QQuickItem* scroll = waitShown(QStringLiteral("researchScroll"));
        QVERIFY(scroll);
        QVERIFY(settleWindow(m_shell.window->window()));
        QVERIFY(!inWindow(scroll).intersects(inWindow(notice)));
        // The furthest scroll position is content height less view height: 1500 of content in a
        // view of 600 ends at 900. Setting the property jumps there with no flick to wait for.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        QVERIFY(settleWindow(m_shell.window->window()));
        // The scroll area and the notice were shown above not to overlap, so lying wholly inside
        // the scroll area proves the button uncovered.
        QVERIFY(inWindow(scroll).contains(inWindow(waitShown(QStringLiteral("researchContinue")))));
    }

    // Typing hides "Looks right"; "Looks right" folds the card and a title tap opens it again;
    // "Skip for now" folds a failed one; "Answer" opens the interview.
    // A hint holds the page at the identity card, in the application window as a user gets it;
    // confirming it starts the research.
    void identityGate()
    {
        route("GET", "/onboarding/identity-hint", R"({"data":{"name":"Asha Rao","website":"asha.example"}})");
        route("POST", "/onboarding/identity-hint/confirm", "{}");
        Router* router = m_env->services().held<Router>();
        QVERIFY(router);
        router->go(QStringLiteral("/onboarding/research"));
        QTRY_VERIFY(controller() && controller()->view() == OnboardingResearchController::View::Identity);
        QVERIFY2(waitShown(QStringLiteral("researchIdentityCard")), qPrintable(m_shell.window->errors()));
        QVERIFY2(m_shell.window->errors().isEmpty(), qPrintable(m_shell.window->errors()));
    }

    // Text goes in through the piece's holder, while buttons and titles are tapped. The steps
    // build on each other, and the Answer tap comes last because it leaves the page.
    void cardsByHand()
    {
        openPage();
        QTRY_COMPARE(controller()->pieces()->rows().at(0).load, ResearchPiece::Load::Ready);
        QTRY_COMPARE(controller()->pieces()->rows().at(2).load, ResearchPiece::Load::Error);
        QQuickItem* looksRight = within(QStringLiteral("researchPiece_voice"), QStringLiteral("pieceLooksRight"));
        QVERIFY(looksRight);
        OnboardingResearchController* research = controller();
        // The third line is not among the voice reply's two candidates, so the text now differs
        // from what was generated.
        research->pieces()->rows().at(0).holder->setText(QStringLiteral("- Warm and neighbourly\n- Early-morning energy\n- x"));
        // The offer card has a button of the same name, so the page-wide lookup alone cannot tell;
        // the scoped one decides whether the voice card's button has gone.
        QTRY_VERIFY(!shown(QStringLiteral("pieceLooksRight")) || !within(QStringLiteral("researchPiece_voice"), QStringLiteral("pieceLooksRight")));
        research->pieces()->rows().at(0).holder->setText(QStringLiteral("- Warm and neighbourly\n- Early-morning energy"));
        looksRight = within(QStringLiteral("researchPiece_voice"), QStringLiteral("pieceLooksRight"));
        tap(looksRight);
        QTRY_VERIFY(research->pieces()->rows().at(0).approved);
        QVERIFY(within(QStringLiteral("researchPiece_voice"), QStringLiteral("pieceDoneMark")));
        // Opening a folded card again withdraws its approval; a skip is withdrawn the same way
        // further down.
        tap(within(QStringLiteral("researchPiece_voice"), QStringLiteral("accordionHeader")));
        QTRY_VERIFY(!research->pieces()->rows().at(0).approved);

        tap(within(QStringLiteral("researchPiece_people"), QStringLiteral("pieceSkip")));
        QTRY_VERIFY(research->pieces()->rows().at(2).skipped);
        tap(within(QStringLiteral("researchPiece_people"), QStringLiteral("accordionHeader")));
        QTRY_VERIFY(!research->pieces()->rows().at(2).skipped);
        // The card has opened to its end before its button is tapped.
        QQuickItem* card = within(QStringLiteral("researchPiece_people"), QStringLiteral("sectionCard"));
        QVERIFY(card);
        // A tap during the opening could miss, because the button is still moving.
        QTRY_COMPARE(card->property("progress").toDouble(), 1.0);
        tap(within(QStringLiteral("researchPiece_people"), QStringLiteral("pieceAnswer")));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingVerticalQAPage"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
MORVANE_TEST(ResearchViewTest)

#include "research_view_tests.moc"
