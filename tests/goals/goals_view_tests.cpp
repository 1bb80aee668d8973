// The goals and strategies pages offscreen: a goal card with a proposal above its running
// strategy, the delete through the card's menu and its confirmation (cancelled, then
// confirmed), the empty goals page and its add-goal chat, the Strategize pill hidden without
// the permission, the strategies list with a proposal's two "Draft" chips, and both pages in
// both themes.

#include "goals_page_rig.h"

#include "decisions/read_only_team.h"
#include "support/kit_harness.h"
#include "support/page_driving.h"
#include "support/test_main.h"

#include "features/goals/goals_page_controller.h"
#include "features/goals/strategies_page_controller.h"
#include "theme/app_theme.h"

#include <QQmlContext>

#include <QTest>

// Drives the goals and strategies pages as QML in an offscreen window, with a test server's
// records behind them. A test seeds the rig, load() builds the controller and the harness around
// the page, and the test then clicks named items and polls until the page shows the result. What a
// click did is read from the router's location, the recorded requests and the toasts. The rig, the
// controller and the harness are shared by the helpers and made in that order, since each uses the
// one before.
class GoalsViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<GoalsPageRig> m_rig;
    // Held as a plain QObject because load() puts one of two controller types here. QML sees it
    // through a context property, which does not take ownership.
    std::unique_ptr<QObject> m_controller; // made as the page's route makes it, outlives the page
    std::unique_ptr<KitHarness> m_harness;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    bool shows(const QString& name) const { return shownOnScreen(item(name)); }
    // Looks inside one named parent only. The scope matters for strategy cards: a strategy that
    // serves three goals has a card of the same name under each of them.
    QQuickItem* in(const QString& parent, const char* name) const { return findVisualItem(item(parent), QLatin1String(name), true); }
    // A missing item gives an empty string, so a comparison with the expected text fails instead
    // of reading through null. Chips keep their text in "label", hence the property argument.
    static QString textOf(QQuickItem* found, const char* property = "text") { return found ? found->property(property).toString() : QString(); }

    // Takes the page as QML source and picks the controller by how that source begins: "GoalsPage"
    // gets the goals controller, anything else the strategies one. Records and permissions are set
    // up before this call.
    void load(const QByteArray& page, bool dark = false, int width = 1000, int height = 860)
    {
        // The old page goes first, because its bindings still point at the controller that is
        // replaced next.
        m_harness.reset();
        if (page.startsWith("GoalsPage"))
            m_controller = std::make_unique<GoalsPageController>(m_rig->env.services());
        else
            m_controller = std::make_unique<StrategiesPageController>(m_rig->env.services());
        m_harness = std::make_unique<KitHarness>(m_rig->env.services());
        // Set before the QML is loaded, so that the name resolves while the page is being created.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        AppTheme::of(m_rig->env.services()).setDark(dark);
        m_rig->env.services().toasts().attachLayer();
        // The controller binding is put in front of the last brace: "GoalsPage { anchors.fill:
        // parent }" becomes "GoalsPage { anchors.fill: parent ; controller: pageController }". The
        // leading semicolon ends the binding already there.
        QByteArray body = page;
        body.insert(body.lastIndexOf('}'), "; controller: pageController ");
        QVERIFY2(m_harness->load(body, width, height, "import Morvane.Goals\n"), qPrintable(m_harness->errors()));
    }
    // A goal with a proposal and a running strategy that also serves two other goals.
    void serveGoalWithStrategies()
    {
        // One instant serves both the rig's clock and the review date below, so the age on the
        // card does not depend on how long the test takes.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        m_rig->env.clock().set(now);
        m_rig->goal("g1", "Grow the newsletter to 5,000 readers", "on_pace",
                    J(R"({"anchorSubjectName":"The newsletter","targetValue":5000,"metricUnit":"readers","horizonKind":"window",
                          "horizonStart":"2026-03-05T00:00:00","horizonEnd":"2026-06-30T00:00:00"})"));
        m_rig->goal("g2", "Open the second location", "off_pace",
                    J(R"({"targetKind":"qualitative","targetDescription":"Doors open by autumn"})"));
        m_rig->goal("g3", "More five-star reviews", "active");
        // The ISO text drops the milliseconds, so the review is at most a second older than three
        // days and still reads "3d ago".
        const std::string reviewed = now.addDays(-3).toString(Qt::ISODate).toStdString();
        // Listed under all three goals, so it appears on each of their cards, and the card under
        // g1 has g2 and g3 left to name as also served.
        m_rig->strategy("s-run", "Weekly reader interviews", "ACTIVE", J(R"(["g1","g2","g3"])"),
                        Json{{"lastReviewedAt", reviewed}, {"lastReviewVerdict", "ON_TRACK"},
                             {"narrative", "Talk to five readers every week and write down what they ask for; the next issues answer them."}});
        m_rig->strategy("s-prop", "Door-to-door Saturdays", "PENDING", J(R"(["g1"])"), J(R"({"proposedAt":"2026-03-01T00:00:00Z"})"));
    }

private Q_SLOTS:
    void init() { m_rig = std::make_unique<GoalsPageRig>(); }
    void cleanup()
    {
        // Reverse order of creation: the page lets go of its controller, then the controller of
        // the services that the rig owns.
        m_harness.reset();
        m_controller.reset();
        m_rig.reset();
    }

    // Runs on one loaded page from start to end. The router only records where a click leads; the
    // harness keeps showing the goals page, so the steps after a navigation go on with the same
    // cards.
    void goalCardAndDelete()
    {
        serveGoalWithStrategies();
        load("GoalsPage { anchors.fill: parent }", false, 1000, 1400); // tall enough for every card's menu
        QTRY_VERIFY(shows(QStringLiteral("strategyCard_s-run")));
        QCOMPARE(textOf(in("goal_g1", "strategiesHeader")), QStringLiteral("Strategies running"));
        QCOMPARE(textOf(in("goal_g1", "pillLabel")), QStringLiteral("Restrategize"));
        QQuickItem* proposal = in("goal_g1", "strategyCard_s-prop");
        QQuickItem* running = in("goal_g1", "strategyCard_s-run");
        // A proposal's card carries this fixed title in place of the strategy's own name,
        // "Door-to-door Saturdays".
        QCOMPARE(textOf(findVisualItem(proposal, QStringLiteral("strategyTitle"))), QStringLiteral("Strategy proposed — review"));
        // Scene coordinates make the two cards comparable whatever their parents are, and the
        // retry gives the layout time to place them.
        QTRY_VERIFY(proposal->mapToScene({0, 0}).y() < running->mapToScene({0, 0}).y());
        QCOMPARE(textOf(findVisualItem(running, QStringLiteral("reviewedChip")), "label"), QStringLiteral("Reviewed 3d ago · on track"));
        QCOMPARE(textOf(findVisualItem(running, QStringLiteral("alsoServes"))),
                 QStringLiteral("Also serves: Open the second location, More five-star reviews"));

        // A strategy card opens the strategy.
        clickWhenStill(running);
        QCOMPARE(m_rig->router->currentLocation(), QStringLiteral("/strategies/s-run"));

        // Cancelled: nothing is sent. Confirmed: one delete, and the goal leaves the list.
        for (const bool confirm : {false, true}) {
            clickWhenStill(in("goal_g3", "goalMenuButton"));
            // The wait only shows that the row exists; the click below looks it up afresh.
            QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Delete")));
            clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Delete")));
            QTRY_VERIFY(shows(QStringLiteral("destructiveConfirmButton")));
            QCOMPARE(textOf(item(QStringLiteral("dialogTitle"))), QStringLiteral("Delete this goal?"));
            clickWhenStill(item(confirm ? QStringLiteral("destructiveConfirmButton") : QStringLiteral("cancelButton")));
            // The dialog has to be gone before the next round, or its button could be taken for
            // that of the new dialog.
            QTRY_VERIFY(!shows(QStringLiteral("destructiveConfirmButton")));
            if (!confirm) {
                // Time for a wrongly sent request to arrive; counted at once, it would be missed.
                QVERIFY(settle());
                QCOMPARE(m_rig->requests("DELETE", "/goals/g3"), 0);
            }
        }
        // The list holds exactly one line, so the cancelled round raised no toast either.
        QTRY_COMPARE(toastLines(m_rig->env.services().toasts()), QStringList{"success|Deleted|"});
        QCOMPARE(m_rig->requests("DELETE", "/goals/g3"), 1);
        // Asks for the item itself and not its visibility: the card must be removed, not just
        // hidden.
        QTRY_VERIFY(!item(QStringLiteral("goal_g3")));
        QTRY_VERIFY(shows(QStringLiteral("goal_g1")));

        clickWhenStill(item(QStringLiteral("browseLibrary")));
        QCOMPARE(m_rig->router->currentLocation(), QStringLiteral("/goals/library"));
        NO_QML_WARNINGS();
    }

    // Nothing is seeded, so the page loads an empty list. The controls are hidden here, unlike in
    // the strategies list when a filter leaves it empty.
    void noGoalsYet()
    {
        load("GoalsPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("goalsEmpty")));
        QVERIFY(!shows(QStringLiteral("goalsControls")));
        QCOMPARE(textOf(item(QStringLiteral("emptyTitle"))), QStringLiteral("You haven't declared a goal yet"));
        QVERIFY(shows(QStringLiteral("browseGoalLibrary")));
        clickWhenStill(item(QStringLiteral("addGoalButton")));
        QCOMPARE(m_rig->router->currentLocation(), QStringLiteral("/conversation/new"));
        NO_QML_WARNINGS();
    }

    void noPillWithoutThePermission()
    {
        ReadOnlyTeam team;
        m_rig->env.services().setTeamContext(&team);
        m_rig->goal("g1", "Grow");
        load("GoalsPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("goal_g1")));
        // Checked only after the goal is on screen; before that, the pill would be absent for want
        // of a card. The menu button stays, so the permission takes away the pill alone.
        QVERIFY(!in("goal_g1", "strategizePill"));
        QVERIFY(in("goal_g1", "goalMenuButton"));
    }

    // On a narrow window the page's own bar holds the action to the strategies list.
    void strategiesActionOnANarrowWindow()
    {
        m_rig->goal("g1", "Grow");
        // The other tests load at 1000 wide; 420 brings out the narrow layout.
        load("GoalsPage { anchors.fill: parent }", false, 420, 800);
        QTRY_VERIFY(shows(QStringLiteral("goal_g1")));
        QTRY_VERIFY(shows(QStringLiteral("strategiesAction")));
        clickWhenStill(item(QStringLiteral("strategiesAction")));
        QCOMPARE(m_rig->router->currentLocation(), QStringLiteral("/strategies"));
        NO_QML_WARNINGS();
    }

    void strategiesList()
    {
        serveGoalWithStrategies();
        load("StrategiesPage { anchors.fill: parent }");
        QTRY_VERIFY(shows(QStringLiteral("strategy_s-prop")));
        QCOMPARE(textOf(in("strategy_s-prop", "draftChip"), "label"), QStringLiteral("Draft"));
        QVERIFY(!in("strategy_s-prop", "statusChip")); // one "Draft" on the row, not two
        QVERIFY(in("strategy_s-run", "statusChip"));
        QVERIFY(!in("strategy_s-run", "draftChip"));
        // The three goals come from the seeded goalIds. No subjects were seeded, and the footer
        // still counts them as 0.
        QCOMPARE(textOf(in("strategy_s-run", "strategyFooter")), QStringLiteral("3 goals · 0 subjects"));

        clickWhenStill(item(QStringLiteral("filterPill_0")));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Stopped")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Stopped")));
        // Neither seeded strategy is stopped, so the list is empty through the filter alone. The
        // controls must stay, since the filter pill is the way back.
        QTRY_VERIFY(shows(QStringLiteral("strategiesEmpty")));
        QVERIFY(shows(QStringLiteral("strategiesControls")));
        QVERIFY(shows(QStringLiteral("goToGoalsButton")));
        clickWhenStill(item(QStringLiteral("filterPill_0")));
        QTRY_VERIFY(openMenuRow(*m_harness, QStringLiteral("Everything")));
        clickWhenStill(openMenuRow(*m_harness, QStringLiteral("Everything")));
        QTRY_VERIFY(shows(QStringLiteral("strategy_s-run")));

        clickWhenStill(item(QStringLiteral("strategy_s-run")));
        QCOMPARE(m_rig->router->currentLocation(), QStringLiteral("/strategies/s-run"));
        NO_QML_WARNINGS();
    }

    // "ready" names the item whose appearance shows that the records have arrived, so no picture
    // is taken of a loading page.
    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<QString>("file");
        // Qt Test turns a plain literal into a QString for a QString column; the page column is a
        // QByteArray and needs its type spelled out.
        QTest::newRow("goals light") << false << QByteArray("GoalsPage { anchors.fill: parent }") << "strategyCard_s-run" << "goals_light.png";
        QTest::newRow("goals dark") << true << QByteArray("GoalsPage { anchors.fill: parent }") << "strategyCard_s-run" << "goals_dark.png";
        QTest::newRow("strategies light") << false << QByteArray("StrategiesPage { anchors.fill: parent }") << "strategy_s-run"
                                          << "strategies_light.png";
        QTest::newRow("strategies dark") << true << QByteArray("StrategiesPage { anchors.fill: parent }") << "strategy_s-run"
                                         << "strategies_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QByteArray, page);
        QFETCH(QString, ready);
        QFETCH(QString, file);
        serveGoalWithStrategies();
        load(page, dark);
        QTRY_VERIFY(shows(ready));
        // The picture is saved for viewing and not compared with a reference. What is checked is
        // that it exists and is painted in the surface of its theme; a failure prints the colour
        // near the top left corner.
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(GoalsViewTests)
#include "goals_view_tests.moc"
