// The subjects and brand kit pages in the application window at their routes, driven as a user
// would, and their look in both themes.

#include "onboarding/onboarding_rig.h"

#include "support/kit_harness.h"
#include "support/shown_page_items.h"
#include "support/signed_in_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "theme/app_theme.h"

#include <QCoroSignal>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {

// A sign-in window that stays open until the test lets it answer.
class HeldSignIn final : public QObject, public WebAuthSession {
    Q_OBJECT
public:
    // Options comes in by value, so it lives in the coroutine's frame across the wait. The
    // coroutine stops at the signal, which lets a test look at the page while a connect is still
    // under way.
    QCoro::Task<QUrl> authenticate(Options options) override
    {
        const QString scheme = options.callbackScheme;
        open = true;
        // Only an emission that comes after this point resumes the coroutine; an earlier one is
        // lost. A test must therefore see `open` become true before it emits released().
        co_await qCoro(this, &HeldSignIn::released);
        open = false;
        co_return QUrl(scheme + QStringLiteral("://oauth/callback?status=success"));
    }
    // Set with no suspension between it and the wait, so a test that reads true from the event
    // loop knows the signal has a listener.
    bool open = false; // the window is up and waits for the test
Q_SIGNALS:
    void released();
};

// The array order gives the item names the tests use: p1 is proposalCard_0 and p4 is
// proposalCard_3, and the connectors of a card are connectorRow_0 onwards. Razorpay in p1 is thus
// row 2 of card 0. Reordering an entry here breaks the indexes in the tests.
const char* const kViewConfig = R"({"subjectProposals":[
  {"id":"p1","label":"Daily sales","category":"finance","description":"The takings of yesterday in your morning briefing, from the books you keep.",
   "connectors":[{"slug":"instagram","integrated":true,"rationale":"Orders through your shop posts."},
                 {"slug":"zoho_books","integrated":true,"rationale":"Your invoices."},
                 {"slug":"razorpay","integrated":true},{"slug":"tally","label":"Tally","integrated":false}]},
  {"id":"p2","label":"Customer reviews","category":"reputation",
   "connectors":[{"slug":"zoho_crm","integrated":true},{"slug":"reddit","integrated":false},
                 {"slug":"instagram","integrated":true},{"slug":"shopify","label":"Shopify","integrated":true}]},
  {"id":"p3","label":"Local press","watchNote":"We read the local papers for you."},
  {"id":"p4","label":"Weather on market days"}],
 "catalogOptions":[{"id":"c1","label":"Flour prices"}]})";

} // namespace

// Each test, and each data row of a test, runs between its own init() and cleanup(), so no server
// state or page state carries over. The lookups come in two kinds: page(), shown(), inside(),
// cardOpened() and rowPressable() read the present moment and suit polling with QTRY, while
// waitShown(), within() and inWindow() wait for an item to appear.
class SubjectsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Shared with the services, which use it for sign-ins, while the test keeps this handle to
    // watch and release it.
    std::shared_ptr<HeldSignIn> m_signIn;
    OnboardingShell m_shell;

    QQuickItem* page() const { return m_shell.window->currentPage(); }
    QQuickItem* shown(const QString& name) const { return shownSizedItem(page(), name); }
    QQuickItem* waitShown(const QString& name) const
    {
        // The lambda asks for the current page on every try, so the wait also works while the
        // window is still changing pages.
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // What shows inside `outer` now, and the same waited for (cards open and close animated).
    QQuickItem* inside(const QString& outer, const QString& inner) const
    {
        QQuickItem* box = shownSizedItem(page(), outer);
        return box ? shownSizedItem(box, inner) : nullptr;
    }
    QQuickItem* within(const QString& outer, const QString& inner) const
    {
        QQuickItem* found = nullptr;
        // Polls for up to five seconds. On a timeout it warns and returns null without failing the
        // test, so the caller has to check the result or pass it to tap(), which does.
        if (!QTest::qWaitFor([&] { return (found = inside(outer, inner)) != nullptr; }, 5000))
            qWarning("%s in %s is not shown", qPrintable(inner), qPrintable(outer));
        return found;
    }
    QQuickItem* inWindow(const QString& name) const
    {
        // Searches from the window's content item instead of the current page, as the tests do for
        // the dialog's title and buttons.
        return waitShownSizedItem([this] { return m_shell.window->window()->contentItem(); }, name);
    }
    void tap(QQuickItem* item)
    {
        // A failed QVERIFY returns from this helper only. The failure is recorded, but the calling
        // test carries on with its next line.
        QVERIFY(item);
        // Cards move while they open and close, so the window has to come to rest before the click
        // is aimed at the item.
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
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
        // save() does not create folders, so the output folder must exist or this check fails.
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), Reply::json(status, body));
    }
    void themes()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Waits for the row but reads the pill at once. A row without a pill, such as one that shows a
    // button, gives "-", which matches none of the expected texts; after a change the result
    // therefore has to be polled.
    QString pillText(const QString& card, int row) const
    {
        QQuickItem* rowItem = within(card, QStringLiteral("connectorRow_%1").arg(row));
        QQuickItem* text = rowItem ? shownSizedItem(rowItem, QStringLiteral("connectorPillText")) : nullptr;
        return text ? text->property("text").toString() : QStringLiteral("-");
    }
    // Null when the row shows no button, for example when it has a pill in its place.
    QQuickItem* rowButton(const QString& card, int row) const
    {
        QQuickItem* rowItem = within(card, QStringLiteral("connectorRow_%1").arg(row));
        return rowItem ? shownSizedItem(rowItem, QStringLiteral("connectorButton")) : nullptr;
    }
    // Whether that card has finished opening: its body fully shown and its chevron turned.
    bool cardOpened(const QString& card) const
    {
        QQuickItem* body = inside(card, QStringLiteral("cardBody"));
        QQuickItem* chevron = inside(card, QStringLiteral("cardChevron"));
        // The turn is read from the chevron's first child, not from the chevron itself. Both
        // targets, 1.0 and 180.0, are non-zero, which qFuzzyCompare needs to be of use.
        return body && qFuzzyCompare(body->opacity(), 1.0) && chevron && !chevron->childItems().isEmpty()
            && qFuzzyCompare(chevron->childItems().first()->rotation(), 180.0);
    }
    // Whether that row's button shows and can be pressed, read at once.
    bool rowPressable(const QString& card, int row) const
    {
        // Uses inside() so that QTRY_VERIFY can poll it without a nested wait. A missing row or
        // button also gives false, so a "not pressable" check means something only once the button
        // is known to exist.
        QQuickItem* rowItem = inside(card, QStringLiteral("connectorRow_%1").arg(row));
        QQuickItem* button = rowItem ? shownSizedItem(rowItem, QStringLiteral("connectorButton")) : nullptr;
        return button && button->isEnabled();
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_signIn = std::make_shared<HeldSignIn>();
        // The held sign-in and the routes below are in place before the shell opens on these
        // services, so nothing the window asks for can come too early for them.
        m_env->services().setWebAuth(m_signIn);
        // The view config is spliced in as the value of "config", so it has to remain one complete
        // JSON object.
        route("GET", "/onboarding/state",
              R"({"currentSubstep":{"moduleId":"subjects","substepId":"pick","kind":"meta","config":)" + QByteArray(kViewConfig)
                  + R"(},"progress":{"completed":6,"total":12}})");
        route("GET", "/oauth/connections", R"({"data":[]})");
        // The one connection reported as connected. The instagram rows, row 0 of card 0 and row 2
        // of card 1, are the ones the tests expect to read "Connected".
        route("GET", "/oauth/product-connections", R"({"data":[{"product":"meta_instagram","connected":true}]})");
        route("POST", "/oauth/initiate-connection", R"({"connectionToken":"t","redirectUrl":"/oauth/local-connect"})");
        route("GET", "/brand-kits/default", R"({"status":"success","data":{"id":"k1","name":"Demo Bakery","houseTone":"Warm and plain.",)"
                                            R"("brandColors":{"primary":"D97548","secondary":"1A1A1A"},"logoFileId":"f1"}})");
        route("POST", "/onboarding/brand-kit/ack", R"({"data":{"skipped":true}})");
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 1500)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // Lets a sign-in that a failed test left waiting run to its end before the window and the
        // services go. With nobody waiting, the signal does nothing.
        if (m_signIn) Q_EMIT m_signIn->released();
        // The window was opened on the services of m_env, so it closes before they are destroyed.
        m_shell.close();
        m_env.reset();
    }

    // An opened card with its rows in every state: connected, connecting, the buttons held back
    // meanwhile, and a card whose subject the team sets up.
    void subjectsPage_data() { themes(); }
    void subjectsPage()
    {
        QFETCH(bool, dark);
        // Set before the page opens, so the page is built in the theme that the screenshot is
        // named after.
        AppTheme::of(m_env->services()).setDark(dark);
        open(QStringLiteral("/onboarding/subjects"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingSubjectsPage"));
        QVERIFY(waitShown(QStringLiteral("proposalCard_3")));
        // Without connectors or a note: no chevron, and the header ticks.
        QVERIFY(!inside(QStringLiteral("proposalCard_3"), QStringLiteral("cardChevron")));
        tap(within(QStringLiteral("proposalCard_3"), QStringLiteral("cardHeader")));
        auto* controller = page()->property("controller").value<QObject*>();
        QVERIFY(controller);
        // Proposals start ticked, so a single tap on the header has to clear the tick.
        QTRY_VERIFY(!controller->property("proposals").toList().at(3).toMap().value("ticked").toBool());
        // A watch note only: the header opens the note.
        tap(within(QStringLiteral("proposalCard_2"), QStringLiteral("cardHeader")));
        QVERIFY(within(QStringLiteral("proposalCard_2"), QStringLiteral("watchNote")));

        // The team asked for on the second card: "On it" where no launch is offered, and the note
        // on the row that is not integrated.
        tap(within(QStringLiteral("proposalCard_1"), QStringLiteral("cardChevron")));
        QCOMPARE(pillText(QStringLiteral("proposalCard_1"), 2), QStringLiteral("Connected"));
        // Row 3 is shopify, marked integrated, yet its button leads to the dialog for the team and
        // not to a sign-in.
        tap(rowButton(QStringLiteral("proposalCard_1"), 3));
        QQuickItem* title = inWindow(QStringLiteral("fdeTitle"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Which tool do you use for Customer reviews?"));
        tap(inWindow(QStringLiteral("fdeConfirm")));
        QTRY_COMPARE(pillText(QStringLiteral("proposalCard_1"), 3), QStringLiteral("On it"));
        // The request counts for the whole card: confirming it from row 3 also changes row 1,
        // which was never tapped. Once row 3 has changed, row 1 is compared without polling.
        QCOMPARE(pillText(QStringLiteral("proposalCard_1"), 1), QStringLiteral("On it"));
        QQuickItem* redditRow = within(QStringLiteral("proposalCard_1"), QStringLiteral("connectorRow_1"));
        QVERIFY(redditRow && shownSizedItem(redditRow, QStringLiteral("connectorTeamNote")));
        QVERIFY(rowButton(QStringLiteral("proposalCard_1"), 0)); // zoho_crm can be launched: still "Connect"

        // A connect on the first card: its row spins, every other button waits.
        tap(within(QStringLiteral("proposalCard_0"), QStringLiteral("cardChevron")));
        QCOMPARE(pillText(QStringLiteral("proposalCard_0"), 0), QStringLiteral("Connected"));
        // Row 1 is zoho_books. Its sign-in stays held until released() below, so the checks in
        // between see a steady "connecting" state.
        tap(rowButton(QStringLiteral("proposalCard_0"), 1));
        QVERIFY(within(QStringLiteral("proposalCard_0"), QStringLiteral("connectorSpinner")));
        // Shows that the button exists, since rowPressable() would also be false for a row with no
        // button.
        QVERIFY(rowButton(QStringLiteral("proposalCard_0"), 2));
        QTRY_VERIFY(!rowPressable(QStringLiteral("proposalCard_0"), 2));
        QVERIFY(rowButton(QStringLiteral("proposalCard_0"), 3));
        QVERIFY(!rowPressable(QStringLiteral("proposalCard_0"), 3));
        // The hold reaches across cards: this is the zoho_crm button on the second card, seen to
        // exist above.
        QVERIFY(!rowPressable(QStringLiteral("proposalCard_1"), 0));
        // Cards 0 to 2 were opened above and must be at rest for the picture. Card 3 is left out
        // because it has no chevron, so cardOpened() could never be true for it.
        for (int card = 0; card < 3; ++card) QTRY_VERIFY(cardOpened(QStringLiteral("proposalCard_%1").arg(card)));
        grab(dark ? QStringLiteral("subjects_page_dark.png") : QStringLiteral("subjects_page_light.png"));

        // Waits until the sign-in is really listening; a release sent earlier would be lost and
        // the buttons would stay held.
        QTRY_VERIFY(m_signIn->open);
        Q_EMIT m_signIn->released();
        QTRY_VERIFY(rowPressable(QStringLiteral("proposalCard_0"), 2));
    }

    // Nothing ticked and no own subject: the status line, "Continue" off, "Skip for now" on; the
    // dialog's "Not now" records nothing.
    void nothingPicked()
    {
        open(QStringLiteral("/onboarding/subjects"));
        QVERIFY(waitShown(QStringLiteral("proposalCard_3")));
        // All four proposals start ticked, so one tap on each leaves none ticked.
        for (int i = 0; i < 4; ++i) tap(within(QStringLiteral("proposalCard_%1").arg(i), QStringLiteral("cardTick")));
        QVERIFY(waitShown(QStringLiteral("subjectsHint")));
        QVERIFY(!waitShown(QStringLiteral("subjectsContinue"))->isEnabled());
        QVERIFY(waitShown(QStringLiteral("subjectsSkip"))->isEnabled());
        // Ticking opened the card; unticking closed it.
        QTRY_VERIFY(!inside(QStringLiteral("proposalCard_0"), QStringLiteral("connectorRow_0")));
        tap(within(QStringLiteral("proposalCard_0"), QStringLiteral("cardTick")));
        QVERIFY(within(QStringLiteral("proposalCard_0"), QStringLiteral("connectorRow_0")));
        // Row 3 is tally, which is not integrated, so its button opens the dialog.
        tap(rowButton(QStringLiteral("proposalCard_0"), 3));
        tap(inWindow(QStringLiteral("fdeNotNow")));
        // Gives a wrongly recorded request time to show up, as the flag below is read only once.
        QVERIFY(settleWindow(m_shell.window->window()));
        auto* controller = page()->property("controller").value<QObject*>();
        QVERIFY(!controller->property("proposals").toList().first().toMap().value("setUpRequested").toBool());
    }

    // The payment set-up page is the router's placeholder until it is built: it shows over the
    // window with a way to close it, and closing it records nothing and reads the lists again.
    void thePlaceholderSetUpPage()
    {
        open(QStringLiteral("/onboarding/subjects"));
        QVERIFY(waitShown(QStringLiteral("proposalCard_0")));
        tap(within(QStringLiteral("proposalCard_0"), QStringLiteral("cardChevron")));
        // Counted just before the tap, so the reads made while the page loaded do not matter and
        // only the one after closing is measured.
        const int reads = m_env->server().count("GET", "/oauth/product-connections");
        tap(rowButton(QStringLiteral("proposalCard_0"), 2));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_RazorpayByokSetupPage"));
        // The router's path stays on the subjects page although the window names the set-up page
        // as current: it lies on top and does not replace the route.
        QCOMPARE(m_env->services().held<Router>()->currentPath(), QStringLiteral("/onboarding/subjects"));
        tap(waitShown(QStringLiteral("placeholderClose")));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingSubjectsPage"));
        QTRY_COMPARE(m_env->server().count("GET", "/oauth/product-connections"), reads + 1);
        QTRY_VERIFY(rowPressable(QStringLiteral("proposalCard_0"), 2));
    }

    void brandKitPage_data() { themes(); }
    void brandKitPage()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        open(QStringLiteral("/onboarding/brand-kit"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingBrandKitPage"));
        QQuickItem* name = waitShown(QStringLiteral("brandKitName"));
        QVERIFY(name);
        // Polled because the field can be on screen before the kit's reply has filled it.
        QTRY_COMPARE(name->property("text").toString(), QStringLiteral("Demo Bakery"));
        QCOMPARE(waitShown(QStringLiteral("logoText"))->property("text").toString(), QStringLiteral("Logo uploaded"));
        QVERIFY(shown(QStringLiteral("topBarBack")));
        grab(dark ? QStringLiteral("onboarding_brand_kit_dark.png") : QStringLiteral("onboarding_brand_kit_light.png"));
        tap(waitShown(QStringLiteral("brandKitSkip")));
        QQuickItem* done = waitShown(QStringLiteral("brandKitDoneText"));
        QVERIFY(done);
        QCOMPARE(done->property("text").toString(), QStringLiteral("Skipped for now. Add it anytime from Setup."));
    }

    // The default kit that could not be read: the error view with "Try again" in place of the
    // form (no name, no save), until the kit reads and fills the form.
    void brandKitPageAfterAFailedLoad()
    {
        // The queued reply answers the first read only; the next one falls back to the route set
        // in init(), which holds the good kit. That is what lets the retry succeed.
        m_env->server().enqueue(QStringLiteral("GET"), QStringLiteral("/brand-kits/default"), Reply::json(500, R"({"message":"down"})"));
        open(QStringLiteral("/onboarding/brand-kit"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingBrandKitPage"));
        QQuickItem* failure = waitShown(QStringLiteral("brandKitLoadError"));
        QVERIFY(failure);
        QCOMPARE(shownSizedItem(failure, QStringLiteral("friendlyErrorTitle"))->property("text").toString(),
                 QStringLiteral("I couldn't load your brand kit"));
        QQuickItem* retry = shownSizedItem(failure, QStringLiteral("friendlyErrorButton"));
        QVERIFY(retry);
        QCOMPARE(retry->property("text").toString(), QStringLiteral("Try again"));
        // shown() reads at once, which is enough here because the error view has already been
        // waited for. The name is passed as the message so that a failure tells which item was
        // showing.
        for (const char* name : {"brandKitName", "brandKitSave", "brandKitSkip"}) QVERIFY2(!shown(QLatin1String(name)), name);
        grab(QStringLiteral("onboarding_brand_kit_load_error.png"));
        tap(retry);
        QQuickItem* name = waitShown(QStringLiteral("brandKitName"));
        QVERIFY(name);
        QTRY_COMPARE(name->property("text").toString(), QStringLiteral("Demo Bakery"));
        QVERIFY(!shown(QStringLiteral("brandKitLoadError")));
        // One read failed and one came from "Try again"; a third would mean the page also retried
        // by itself.
        QCOMPARE(m_env->server().count("GET", "/brand-kits/default"), 2);
        // Neither the failed load nor the retry may create a kit on the server.
        QCOMPARE(m_env->server().count("POST", "/brand-kits"), 0);
    }
};

MORVANE_TEST(SubjectsViewTest)

#include "subjects_view_tests.moc"
