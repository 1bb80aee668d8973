// The connection plan page in the application window: the placeholder's one sweep, the rows,
// the billing chooser and the footer driven as a user would, and the page's look in both themes.

#include "onboarding/plans/plan_rig.h"

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "theme/app_theme.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

namespace {

// One plan that brings out each kind of row: plain, by hand, assisted, and a billing pair that
// folds into one. Goal g3 has no entry in the served goal list, and "degraded" is true so that the
// note appears. The line breaks inside the raw string are plain JSON whitespace.
const char* const kShownPlan = R"({"status":"success","data":{"buckets":{
  "connected":[{"provider":"linkedin","displayName":"LinkedIn","forGoalIds":["g1"]},{"provider":"instagram","displayName":"Instagram"}],
  "needed":[{"provider":"facebook","displayName":"Facebook","why":"Where your regulars leave their reviews.","forGoalIds":["g1","g2"]},
   {"provider":"app_store_connect","displayName":"App Store Connect","why":"Ratings and reviews of your app.","setupRoute":"app_store_connect","forGoalIds":["g2"]},
   {"provider":"assisted:pos","displayName":"Your till system","why":"Daily takings in your briefing.","assisted":true},
   {"provider":"zoho_books","displayName":"Zoho Books","why":"Your sales and invoices.","forGoalIds":["g1"]},
   {"provider":"razorpay","displayName":"Razorpay","forGoalIds":["g2"]}],
  "optional":[{"provider":"reddit","displayName":"Reddit","why":"What locals say about you.","forGoalIds":["g3"]}]},
  "noConnectionNeeded":[{"goalId":"g2","note":"I can work on this from what you told me."}],"derivedAt":"t","degraded":true}})";

} // namespace

// Qt Test runs init() and cleanup() around each test and each data row, so every run gets a fresh
// environment and window, and neither theme nor server state carries over.
class ConnectionPlanViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<ScriptedSignIn> m_signIn;
    // Declared after the environment, so it is destroyed first; the window uses the environment's
    // services.
    OnboardingShell m_shell;

    QQuickItem* page() const { return m_shell.window->currentPage(); }
    QQuickItem* shown(const QString& name) const { return shownSizedItem(page(), name); }
    QQuickItem* waitShown(const QString& name) const
    {
        // The page is looked up again on each attempt, so a page that appears or is replaced
        // during the wait is still found.
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // Waits for the outer item but looks for the inner one once. A null result can mean that
    // either is absent, so a negative check needs proof that the outer item is there.
    QQuickItem* within(const QString& outer, const QString& inner) const
    {
        QQuickItem* box = waitShown(outer);
        return box ? shownSizedItem(box, inner) : nullptr;
    }
    void tap(QQuickItem* item)
    {
        // A failed check leaves this helper alone, and the calling test runs on with the failure
        // recorded. Settling before the click keeps the item from moving away under it.
        QVERIFY(item);
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        // The picture is saved and not compared with a reference. QImage does not create folders,
        // so the output folder must exist.
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), Reply::json(status, body));
    }
    void openPlan()
    {
        m_env->services().held<Router>()->go(QStringLiteral("/onboarding/connection-plan"));
        // Navigation may take some turns of the event loop; later lookups rely on the plan page
        // being the current one.
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingConnectionPlanPage"));
    }
    // Looked up afresh on each call, and null while there is no page or no sweep in it.
    QObject* sweep() const { return page() ? page()->findChild<QObject*>(QStringLiteral("placeholderSweep")) : nullptr; }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_signIn = std::make_shared<ScriptedSignIn>();
        m_env->services().setWebAuth(m_signIn);
        route("GET", "/onboarding/state", R"({"currentSubstep":{"moduleId":"connection-plan","substepId":"plan","kind":"meta"},
            "progress":{"completed":6,"total":11}})");
        route("GET", "/onboarding/connection-plan", kShownPlan);
        route("GET", "/goals", R"({"status":"success","data":[{"id":"g1","name":"Grow the newsletter"},{"id":"g2","name":"Open the second shop"}]})");
        route("POST", "/onboarding/connection-plan/ack", R"({"data":{"ackedAt":"now"}})");
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 1500)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The window goes before the services it was opened on.
        m_shell.close();
        m_env.reset();
    }

    // The rows, the strip, the notes and the footer as the plan gives them, in both themes.
    void plan_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void plan()
    {
        QFETCH(bool, dark);
        // Set before the page is opened, so the page is built in the theme under test.
        AppTheme::of(m_env->services()).setDark(dark);
        openPlan();
        QVERIFY(waitShown(QStringLiteral("planRow_facebook")));
        QCOMPARE(shownItemsNamed(page(), QStringLiteral("connectedChip")).size(), 2);
        QVERIFY(within(QStringLiteral("planRow_facebook"), QStringLiteral("rowGoals")));
        // A second glyph shows that Zoho Books and Razorpay were folded into one row.
        QVERIFY(within(QStringLiteral("planRow_billing"), QStringLiteral("rowSecondGlyph")));
        QCOMPARE(within(QStringLiteral("planRow_assisted:pos"), QStringLiteral("rowAction"))->property("text").toString(),
                 QStringLiteral("Ask my team"));
        QVERIFY(waitShown(QStringLiteral("degradedNote")));
        QVERIFY(waitShown(QStringLiteral("nothingNeededCard")));
        QVERIFY(!shown(QStringLiteral("allSetCard")));
        QVERIFY(within(QStringLiteral("optionalSection"), QStringLiteral("planRow_reddit")));
        // Only goals with a name get a chip: Reddit's goal has none.
        QVERIFY(!within(QStringLiteral("planRow_reddit"), QStringLiteral("rowGoals")));
        QVERIFY(waitShown(QStringLiteral("topBarBack")));
        grab(dark ? QStringLiteral("connection_plan_dark.png") : QStringLiteral("connection_plan_light.png"));
    }

    // "Choose" opens the 260-wide chooser at the button; "Neither" skips the billing tools, and
    // Continue acknowledges.
    void chooserAndContinue()
    {
        openPlan();
        tap(within(QStringLiteral("planRow_billing"), QStringLiteral("rowAction")));
        // The menu is searched for from the window's content item, because it is not part of the
        // page's own item tree.
        QQuickItem* overlay = m_shell.window->window()->contentItem();
        QList<QQuickItem*> rows;
        // Each attempt refills the list, so once the wait succeeds it holds exactly the three rows
        // and at(2) below is the last one, "Neither".
        QVERIFY(QTest::qWaitFor([&] { return (rows = shownItemsNamed(overlay, QStringLiteral("menuRow"))).size() == 3; }, 5000));
        QQuickItem* menu = shownSizedItem(overlay, QStringLiteral("menuRows"));
        QVERIFY(menu);
        QCOMPARE(menu->width(), 260.0);
        tap(rows.at(2));
        QVERIFY(waitShown(QStringLiteral("rowNote")));
        QCOMPARE(within(QStringLiteral("planRow_billing"), QStringLiteral("rowPill"))->property("text").toString(),
                 QStringLiteral("Skipped"));
        tap(waitShown(QStringLiteral("connectionPlanContinue")));
        QVERIFY(waitShown(QStringLiteral("confirmedCard")));
        // Needed providers in plan order, then the optional one. The fold affects the display
        // alone: both billing tools are sent under their own names, and the two connected
        // providers are missing.
        QCOMPARE(m_env->server().requestsTo("POST", "/onboarding/connection-plan/ack").last().body,
                 QByteArray(R"({"skippedProviders":["facebook","app_store_connect","assisted:pos","zoho_books","razorpay","reddit"],)"
                            R"("choices":{"billing":"none"}})"));
    }

    // One sweep drives the placeholder while the plan is read, and stops once it is gone.
    void placeholderSweep()
    {
        // Held before the page opens, so the plan cannot arrive before the placeholder has been
        // seen.
        m_env->server().setHeld(true);
        openPlan();
        QVERIFY(waitShown(QStringLiteral("connectionPlanPlaceholder")));
        QTRY_VERIFY(sweep() && sweep()->property("running").toBool());
        QCOMPARE(sweep()->property("period").toInt(), 1200);
        // Waits until at least two requests are held. Holding is then switched off before the
        // waiting ones are released, so that any later request is answered directly.
        QTRY_VERIFY(m_env->server().heldCount() >= 2);
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QVERIFY(waitShown(QStringLiteral("planRow_facebook")));
        // The sweep object is still found after the placeholder has gone, so it has to be stopped,
        // not merely hidden.
        QTRY_VERIFY(!sweep()->property("running").toBool());
        QVERIFY(!shown(QStringLiteral("connectionPlanPlaceholder")));
    }
};

MORVANE_TEST(ConnectionPlanViewTest)

#include "connection_plan_view_tests.moc"
