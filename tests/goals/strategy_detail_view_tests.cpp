// The strategy page offscreen: a running strategy with its scope opened, its menu and the stop
// confirmation answered both ways, the proposal card accepted from its button, what a member
// without the permission sees, and both pages in both themes.

#include "decisions/read_only_team.h"
#include "support/kit_harness.h"
#include "support/page_driving.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/goals/strategy_detail_controller.h"
#include "theme/app_theme.h"

#include <QQmlContext>

#include <QTest>

namespace {

// Times in this reply are read against the clock that init sets, 2026-03-04T09:15:02Z: the last
// review lies two days and a quarter of an hour back, hence "Last reviewed 2d ago". The cron text
// means minute 30, hour 17, days 1 and 15, which the tooltip must spell out as 5:30 PM on those
// days. A changed value here needs the matching text changed in runsAStrategyFromItsMenu.
const char* kRunningReply = R"({"status":"success","data":{"id":"s1","name":"Spring launch","status":"ACTIVE",
  "narrative":"Talk to every regular each week, write down what they say, and turn the best ideas into a Saturday stall.",
  "goalIds":["g1","g2"],"subjectIds":["sub1"],"playbookIds":[],"parentStrategyId":"s0",
  "expectedTimeToFirstSignalMin":90,"expectedTimeToOutcomeMin":10080,"reviewCronSchedule":"30 17 1,15 * *",
  "proposedAt":"2026-02-01T09:00:00Z","activatedAt":"2026-02-20T12:00:00Z","lastReviewedAt":"2026-03-02T09:00:00Z",
  "hydrated":{"goals":[{"id":"g1","name":"Grow revenue"},{"id":"g2","name":"Win ward 5"}],
              "subjects":[{"id":"sub1","name":"Riverside ward"}],"playbooks":[]}}})";

// Two subject ids stand beside an empty hydrated list, so the chip "2 subjects" shows that ids are
// counted, not names. 10080 minutes are exactly 7 days, while 150 minutes are two and a half hours
// and must read "3h", which pins the rounding.
const char* kProposalReply = R"({"status":"success","data":{"id":"p1","name":"Door-to-door Saturdays","status":"PENDING",
  "narrative":"Knock on fifty doors each Saturday in ward 5 and leave a card with the new opening hours.",
  "goalIds":["g2"],"subjectIds":["sub1","sub2"],"playbookIds":[],"proposedAt":"2026-03-01T09:00:00Z",
  "expectedTimeToFirstSignalMin":10080,"expectedTimeToOutcomeMin":150,"reviewCronSchedule":"0 8 * * 1",
  "hydrated":{"goals":[{"id":"g2","name":"Win ward 5"}],"subjects":[],"playbooks":[]}}})";

} // namespace

// Each test starts on a fresh environment from init; load then builds a controller and a page over
// it, and the test clicks items found by name while the loopback server answers. Replies can be
// held at the server, to look at a state that would otherwise pass too quickly, and then released.
// Results are read back from the visible items, the server's request counts, the toast queue and,
// for the themes, a saved picture.
class StrategyDetailViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<StrategyDetailController> m_controller; // made as the route makes it, outlives the page
    // Declared last and so destroyed first: the page inside it points at the controller, which was
    // itself built on the environment's services.
    std::unique_ptr<KitHarness> m_harness;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    // False for a missing item as well as for a hidden one. Visibility in Qt Quick is the
    // effective one, so an item under a hidden parent counts as hidden too.
    bool shows(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    // The item must already exist, as its pointer is used unchecked; wait for it with shows first.
    QString textOf(const QString& name) const { return item(name)->property("text").toString(); }
    static void click(QQuickItem* target) { clickWhenStill(target); }
    QQuickItem* menuRow(const QString& label) const { return openMenuRow(*m_harness, label); }
    // The shown items of that name, in the order they are laid out.
    QList<QQuickItem*> shownItems(const QString& name) const
    {
        return shownVisualItems(m_harness->window()->contentItem(), name);
    }
    // A property that an item lacks reads as an empty string, just like an empty value.
    QStringList texts(const QString& name, const char* property = "text") const
    {
        QStringList out;
        for (QQuickItem* found : shownItems(name)) out << found->property(property).toString();
        return out;
    }
    // May be called again within one test: the environment stays, with its routes and team
    // context, while page and controller are replaced. The id is pasted into QML source as it is,
    // so it must hold no quotes or backslashes.
    void load(const char* id, bool dark = false, int height = 900)
    {
        // The old page has to go before its controller is replaced below, because a context
        // property takes no ownership and QML would be left with a dead pointer.
        m_harness.reset();
        m_controller = std::make_unique<StrategyDetailController>(m_env->services());
        m_controller->setRouteArguments({{QStringLiteral("id"), QString::fromLatin1(id)}});
        m_harness = std::make_unique<KitHarness>(m_env->services());
        // Set before the page is loaded, since the page's controller binding looks this name up
        // when it is created.
        m_harness->engine().rootContext()->setContextProperty(QStringLiteral("pageController"), m_controller.get());
        AppTheme::of(m_env->services()).setDark(dark);
        m_env->services().toasts().attachLayer();
        const QByteArray body = QByteArray("StrategyDetailPage { anchors.fill: parent; routeArguments: ({ id: \"") + id
            + "\" }); controller: pageController }";
        QVERIFY2(m_harness->load(body, 600, height, "import Morvane.Goals\n"), qPrintable(m_harness->errors()));
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so request counts and
    // toasts don't carry over. Only the two GETs are routed here; a test that posts adds its own
    // route before the click.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        // A fixed time keeps the relative texts stable. The activation time in acceptsAProposal's
        // reply equals it to the second, which is why that test expects "Started Just now".
        m_env->clock().set(QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02Z"), Qt::ISODate));
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/strategies/s1"), loopback::Reply::json(200, kRunningReply));
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/strategies/p1"), loopback::Reply::json(200, kProposalReply));
    }
    // Runs after a failed test as well. It takes things down in the reverse order of their
    // building, so nothing outlives what it points at.
    void cleanup()
    {
        m_harness.reset();
        m_controller.reset();
        m_env.reset();
    }

    // The scope opens to its named goals; the menu's "Stop" asks, and only its confirm is sent.
    void runsAStrategyFromItsMenu()
    {
        // Held before the load, or the answer could arrive before the skeleton is ever seen.
        m_env->server().setHeld(true);
        load("s1");
        QTRY_VERIFY(shows(QStringLiteral("strategySkeleton")));
        // Holding ends before the release, so later requests such as the stop are answered without
        // another release.
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QTRY_VERIFY(shows(QStringLiteral("strategyContent")));
        QCOMPARE(textOf(QStringLiteral("strategyHeadline")), QStringLiteral("Spring launch"));
        QCOMPARE(item(QStringLiteral("strategyStatusChip"))->property("label").toString(), QStringLiteral("Running"));
        QVERIFY(shows(QStringLiteral("restrategizeLink")));
        QVERIFY(shows(QStringLiteral("supersessionCard")));
        QCOMPARE(texts(QStringLiteral("scopeSummary")), (QStringList{"2 goals", "1 subject", "No playbooks yet — proposal is anchored on your profile alone"}));
        QCOMPARE(texts(QStringLiteral("historyLine")), (QStringList{"Started 20/2/2026", "Last reviewed 2d ago"}));
        QCOMPARE(texts(QStringLiteral("cadenceLine"), "tooltip"), (QStringList{"", "", "On the 1st and 15th of each month at 5:30 PM"}));

        // Headers come in layout order: goals, subjects, playbooks. The first one therefore lists
        // the two hydrated goal names.
        click(shownItems(QStringLiteral("scopeHeader")).first());
        QTRY_COMPARE(texts(QStringLiteral("scopeRowLabel")), (QStringList{"Grow revenue", "Win ward 5"}));
        click(shownItems(QStringLiteral("scopeHeader")).at(2)); // nothing to open
        QVERIFY(settle());
        // Still the two goal rows: the click on the empty playbooks header neither added rows nor
        // closed the goals.
        QCOMPARE(texts(QStringLiteral("scopeRowLabel")).size(), 2);

        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/strategies/s1/abandon"),
                              loopback::Reply::json(200, R"({"status":"success","data":{"id":"s1","name":"Spring launch","status":"ABANDONED","goalIds":["g1","g2"]}})"));
        // Cancel goes first because it must leave the strategy running, with its menu still there
        // for the second pass. The other way round, the count of 0 could not be checked.
        for (bool confirm : {false, true}) {
            click(item(QStringLiteral("strategyActionsButton")));
            QTRY_VERIFY(menuRow(QStringLiteral("Stop")));
            click(menuRow(QStringLiteral("Stop")));
            QTRY_VERIFY(shows(QStringLiteral("destructiveConfirmButton")));
            QCOMPARE(textOf(QStringLiteral("dialogTitle")), QStringLiteral("Stop this strategy?"));
            QVERIFY(textOf(QStringLiteral("dialogBody")).contains(QLatin1String("This plan also serves: Grow revenue, Win ward 5")));
            click(item(confirm ? QStringLiteral("destructiveConfirmButton") : QStringLiteral("cancelButton")));
            QTRY_VERIFY(!shows(QStringLiteral("destructiveConfirmButton")));
            if (!confirm) {
                // Let the page settle before counting, as a request sent by mistake might not have
                // reached the server right after the click.
                QVERIFY(settle());
                QCOMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/strategies/s1/abandon")), 0);
            }
        }
        // The chip changes only once the reply is in, so waiting for it lets the count below be
        // checked without a wait.
        QTRY_COMPARE(item(QStringLiteral("strategyStatusChip"))->property("label").toString(), QStringLiteral("Stopped"));
        QCOMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/strategies/s1/abandon")), 1);
        QCOMPARE(toastLines(m_env->services().toasts()), QStringList{"success|Stopped|"});
        QVERIFY(!shows(QStringLiteral("strategyControls")));
        // The returned record names no goals: the goals are counted and closed.
        QCOMPARE(texts(QStringLiteral("scopeRowLabel")), QStringList{});
        NO_QML_WARNINGS();
    }

    // Accepting from the card: "Starting…" with both buttons off, then the full detail.
    void acceptsAProposal()
    {
        load("p1");
        QTRY_VERIFY(shows(QStringLiteral("strategyProposalCard")));
        QVERIFY(!shows(QStringLiteral("strategyHeader")));
        QVERIFY(!shows(QStringLiteral("approvalsCard")));
        QVERIFY(shows(QStringLiteral("strategyScopeCard")));
        QCOMPARE(texts(QStringLiteral("proposalScopeChip"), "label"), (QStringList{"1 goal", "2 subjects", "0 playbooks"}));
        QCOMPARE(texts(QStringLiteral("proposalCadenceLine")),
                 (QStringList{"First signal expected in 7d", "Outcome expected in 3h", "Review on Monday mornings"}));
        QVERIFY(!shows(QStringLiteral("proposalViewOnly")));

        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/strategies/p1/activate"),
                              loopback::Reply::json(200, R"({"status":"success","data":{"id":"p1","name":"Door-to-door Saturdays","status":"ACTIVE","goalIds":["g2"],"proposedAt":"2026-03-01T09:00:00Z","activatedAt":"2026-03-04T09:15:02Z"}})"));
        // Held so that the "Starting…" state lasts until the checks on it are done.
        m_env->server().setHeld(true);
        click(item(QStringLiteral("proposalAccept")));
        QTRY_COMPARE(textOf(QStringLiteral("proposalAccept")), QStringLiteral("Starting…"));
        QVERIFY(!item(QStringLiteral("proposalAccept"))->isEnabled());
        QVERIFY(!item(QStringLiteral("proposalSkip"))->isEnabled());
        // A second click on the now disabled button, which must not send another request. The held
        // count shows one, and the total after the release is compared with one again.
        click(item(QStringLiteral("proposalAccept")));
        QTRY_COMPARE(m_env->server().heldCount(), 1);
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QTRY_VERIFY(shows(QStringLiteral("strategyHeader")));
        QVERIFY(!shows(QStringLiteral("strategyProposalCard")));
        QCOMPARE(m_env->server().count(QStringLiteral("POST"), QStringLiteral("/strategies/p1/activate")), 1);
        // The activation reply carries no lastReviewedAt, which gives the "No reviews yet" line.
        QCOMPARE(texts(QStringLiteral("historyLine")), (QStringList{"Started Just now", "No reviews yet — I'll do the first check on schedule."}));
        QCOMPARE(textOf(QStringLiteral("strategyControlButton")), QStringLiteral("Pause"));
        QCOMPARE(toastLines(m_env->services().toasts()), QStringList{"success|Strategy running|"});
        NO_QML_WARNINGS();
    }

    // A member without "strategies_management": no actions, no link, no controls, a view-only card.
    void aViewerManagesNothing()
    {
        ReadOnlyTeam team;
        // Set before the first load, so the page never appears with an owner's rights, and kept by
        // the environment for the second load.
        m_env->services().setTeamContext(&team);
        load("s1");
        QTRY_VERIFY(shows(QStringLiteral("strategyContent")));
        // Stricter than the two checks below: the button must not exist at all, not merely be
        // hidden.
        QVERIFY(!item(QStringLiteral("strategyActionsButton")));
        QVERIFY(!shows(QStringLiteral("restrategizeLink")));
        QVERIFY(!shows(QStringLiteral("strategyControls")));
        load("p1");
        QTRY_VERIFY(shows(QStringLiteral("proposalViewOnly")));
        QCOMPARE(textOf(QStringLiteral("proposalViewOnly")), QStringLiteral("View only — ask the owner to accept or refine this draft."));
        QVERIFY(!shows(QStringLiteral("proposalFooter")));
        NO_QML_WARNINGS();
    }

    void looksInBothThemes_data()
    {
        // Two pages times two themes. Each row needs its own file name, because all four pictures
        // go to the same folder.
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("detail light") << QByteArray("s1") << false << "strategy_detail_light.png";
        QTest::newRow("detail dark") << QByteArray("s1") << true << "strategy_detail_dark.png";
        QTest::newRow("proposal light") << QByteArray("p1") << false << "strategy_proposal_light.png";
        QTest::newRow("proposal dark") << QByteArray("p1") << true << "strategy_proposal_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(QByteArray, id);
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // Taller than the default 900, which leaves more room for the opened scope in the picture.
        load(id.constData(), dark, 1250);
        QTRY_VERIFY(shows(QStringLiteral("strategyContent")));
        // Only the running strategy has its scope opened. Comparing a QByteArray with a literal
        // compares the characters, not the pointers.
        if (id == "s1") {
            click(shownItems(QStringLiteral("scopeHeader")).first());
            QTRY_VERIFY(shows(QStringLiteral("scopeRowLabel")));
        }
        // The macro must expand to a plain string literal, as QStringLiteral accepts nothing else.
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message names the colour found near the top left corner, at pixel (2, 2).
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(StrategyDetailViewTests)
#include "strategy_detail_view_tests.moc"
