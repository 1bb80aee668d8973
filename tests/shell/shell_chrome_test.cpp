/*
 * Drives the parts around a page: the chrome registry with its publishers, the top bar, the window
 * menus and the guard that closes the artifact panel. Pages publish into one registry held by the
 * services, and the bar reads its newest entry, so what shows depends on push and pop order. Bar
 * updates and panel closing wait for a frame, which the tests step by hand through f.frames. Many
 * checks therefore come in pairs, one before the frame to show that nothing has happened yet and
 * one after it. The back button, title width and tooltips are decided by static functions, tested
 * directly with plain values.
 */
#include "shell_fixture.h"

#include "support/test_main.h"

#include "app/theme_provider.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "support/open_panel_artifact.h"
#include "widgets/app/app_root_bridge.h"
#include "features/shell/artifact_panel_session_guard.h"
#include "widgets/shell/page_chrome_publisher.h"
#include "features/shell/desktop_top_bar_model.h"
#include "widgets/shell/shell_top_bar.h"
#include "widgets/shell/window_menus.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Sets the title alone, so the other fields keep their defaults.
PageChrome titled(const char* title)
{
    PageChrome chrome;
    chrome.title = QString::fromLatin1(title);
    return chrome;
}
QString currentTitle(const PageChromeRegistry& registry) { return registry.current().title.value_or(QStringLiteral("<none>")); }
} // namespace

// The page chrome hand-over, the top bar's decisions, the window menus and the panel guard.
class ShellChromeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The newest live page's chrome shows; a page beneath changes nothing until it is on top.
    void registryFollowsNewestEntry()
    {
        TestEnv env;
        PageChromeRegistry& registry = env.services().pageChrome();
        // push() returns the handle that replace() and pop() need later, so a page can reach its
        // own entry wherever it lies in the stack.
        const auto tasks = registry.push(titled("Tasks"));
        const auto detail = registry.push(titled("Task"));
        QCOMPARE(currentTitle(registry), QStringLiteral("Task"));
        registry.replace(tasks, titled("Tasks (3)"));
        QCOMPARE(currentTitle(registry), QStringLiteral("Task"));
        const auto notes = registry.push(titled("Notes"));
        // Leaves "Tasks (3)" below "Notes". Removing by handle matters here: taking off the top
        // entry instead would drop "Notes".
        registry.pop(detail); // from the middle
        QCOMPARE(currentTitle(registry), QStringLiteral("Notes"));
        registry.pop(notes);
        QCOMPARE(currentTitle(registry), QStringLiteral("Tasks (3)"));
        // A second pop with a used handle must do nothing; otherwise it would take away the entry
        // of another live page.
        registry.pop(notes); // not on the stack any more
        QCOMPARE(currentTitle(registry), QStringLiteral("Tasks (3)"));
        registry.pop(tasks);
        QCOMPARE(currentTitle(registry), QStringLiteral("<none>"));
        QCOMPARE(registry.size(), 0);
        // An empty registry still answers current() with default chrome, so readers need no check
        // for emptiness.
        QVERIFY(registry.current().actions.isEmpty());
        QVERIFY(!registry.current().showBack);
        QVERIFY(!registry.current().hidePanelToggles);
    }

    // A scaffold publishes from its making, republishes its changes and pops when it goes; the
    // bar takes each change when the frame after the build that published it begins (so that
    // frame shows it, not the one after), and notifies only the parts that changed.
    void publisherAndTopBarModel()
    {
        ShellFixture f(true);
        auto older = std::make_unique<PageChromePublisher>(&f.env.services().pageChrome());
        older->setTitle(QStringLiteral("Dashboard"));
        older->setHidePanelToggles(true);
        // Held by pointer so the test can destroy the bar midway. The reference below dangles
        // after barOwner.reset(), so later steps must use the next bar.
        auto barOwner = std::make_unique<DesktopTopBarModel>(f.env.services());
        DesktopTopBarModel& bar = *barOwner;
        bar.viewShown();
        // A new bar has the current chrome at once; only later changes wait for a frame. The
        // mounted flag, in contrast, is set a frame after viewShown().
        QCOMPARE(bar.title(), QStringLiteral("Dashboard"));
        QVERIFY(bar.hidePanelToggles());
        QVERIFY(!f.env.services().shellChrome().shellTopBarMounted());
        f.frames->pumpFrame();
        QVERIFY(f.env.services().shellChrome().shellTopBarMounted());

        // The spies start after the first chrome was taken, so their counts cover only the changes
        // made from here on.
        QSignalSpy titles(&bar, &DesktopTopBarModel::titleChanged);
        QSignalSpy actions(&bar, &DesktopTopBarModel::actionsChanged);
        QSignalSpy toggles(&bar, &DesktopTopBarModel::hidePanelTogglesChanged);
        QObject refresh;
        QObject more;
        auto newer = std::make_unique<PageChromePublisher>(&f.env.services().pageChrome());
        newer->setTitle(QStringLiteral("Notes"));
        newer->setShowBack(true);
        newer->setActions({QVariant::fromValue(&refresh), QVariant::fromValue(&more)});
        newer->setTitle(QStringLiteral("Notes (1)"));
        QCOMPARE(bar.title(), QStringLiteral("Dashboard")); // still inside the page's build
        // The frame is split into begin and end so that the title can be checked inside it.
        // pumpFrame() would not show whether the change came at the start or only after the end.
        f.frames->beginFrame();
        QCOMPARE(bar.title(), QStringLiteral("Notes (1)"));
        f.frames->endFrame();
        QVERIFY(bar.showBack());
        // The newer page never set this value, so it falls back to its default. Entries are not
        // merged: the true set by the older page does not show through, which gives the one
        // toggles notice below.
        QVERIFY(!bar.hidePanelToggles());
        QCOMPARE(bar.actions().size(), 2);
        QCOMPARE(titles.size(), 1); // the build's two titles, taken once
        QCOMPARE(actions.size(), 1);
        QCOMPARE(toggles.size(), 1);

        // A binding's new list of the same components, and a title set again, change nothing.
        newer->setActions({QVariant::fromValue(&refresh), QVariant::fromValue(&more)});
        newer->setTitle(QStringLiteral("Notes (1)"));
        f.frames->pumpFrame();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(titles.size(), 1);
        // This list really differs, so the actions notice goes from 1 to 2 while the titles count
        // stays at 1.
        newer->setActions({QVariant::fromValue(&more)});
        f.frames->pumpFrame();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(bar.actions().constFirst().value<QObject*>(), &more);
        QCOMPARE(titles.size(), 1);

        // Changed beneath the newer page, this title stays hidden now but must be the one that
        // appears when the newer page goes.
        older->setTitle(QStringLiteral("Dashboard (2)"));
        f.frames->pumpFrame();
        QCOMPARE(bar.title(), QStringLiteral("Notes (1)"));

        newer.reset();
        f.frames->pumpFrame();
        QCOMPARE(bar.title(), QStringLiteral("Dashboard (2)"));
        QVERIFY(bar.actions().isEmpty());
        older.reset();
        f.frames->pumpFrame();
        QVERIFY(!bar.hasTitle());
        // A new bar that comes before the old one goes keeps the flag set.
        auto next = std::make_unique<DesktopTopBarModel>(f.env.services());
        next->viewShown();
        f.frames->pumpFrame();
        QVERIFY(f.env.services().shellChrome().shellTopBarMounted());
        // The new bar was counted before the old one went, so the old bar's destructor must not
        // clear a flag that the new one still needs.
        barOwner.reset();
        QVERIFY(f.env.services().shellChrome().shellTopBarMounted());
        // The bar's view goes with the wide frame while the shell keeps its model; it comes back
        // counted from the frame after.
        next->viewGone();
        // Going takes effect at once, while coming waits for a frame.
        QVERIFY(!f.env.services().shellChrome().shellTopBarMounted());
        next->viewShown();
        QVERIFY(!f.env.services().shellChrome().shellTopBarMounted());
        f.frames->pumpFrame();
        QVERIFY(f.env.services().shellChrome().shellTopBarMounted());
        // A view that goes before its first frame is never counted.
        next->viewGone();
        next->viewShown();
        next->viewGone();
        f.frames->pumpFrame();
        QVERIFY(!f.env.services().shellChrome().shellTopBarMounted());
        next->viewShown();
        f.frames->pumpFrame();
        // Destroying the model with its view still shown must clear the flag too, without a
        // viewGone() before it.
        next.reset();
        QVERIFY(!f.env.services().shellChrome().shellTopBarMounted());
    }

    void titleWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("menus");
        QTest::addColumn<double>("expected");
        QTest::newRow("900 with centre and menus") << 900.0 << true << true << 138.0;
        // However wide the bar is, the title gets at most 320. At the other end, 300 with both the
        // centre and the menus leaves it 0.
        QTest::newRow("wide, capped") << 2000.0 << false << false << 320.0;
        QTest::newRow("caption buttons bound") << 400.0 << false << false << 202.0;
        QTest::newRow("no room") << 300.0 << true << true << 0.0;
    }
    void titleWidth()
    {
        QFETCH(double, width);
        QFETCH(bool, centre);
        QFETCH(bool, menus);
        QFETCH(double, expected);
        QCOMPARE(TopBarNavigation::titleMaxWidth(width, centre, menus, 120), expected);
    }

    void backDecisions_data()
    {
        QTest::addColumn<QVariant>("chromeShowBack");
        QTest::addColumn<bool>("canPop");
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<int>("history");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("step");
        using S = TopBarNavigation::BackStep;
        // An invalid QVariant means the page's chrome says nothing about the button. The rows pin
        // the order of the steps: own action, overlay, history, router pop, fallback.
        QTest::newRow("own action") << QVariant() << true << true << true << 5 << true << int(S::runAction);
        QTest::newRow("overlay pops") << QVariant() << true << false << true << 5 << true << int(S::popRouter);
        // Two entries are the least that history needs, since one of them is the present location.
        // With 1, as in the next row, the router pops instead.
        QTest::newRow("history before pop") << QVariant() << true << false << false << 2 << true << int(S::historyBack);
        QTest::newRow("one entry pops") << QVariant() << true << false << false << 1 << true << int(S::popRouter);
        QTest::newRow("nothing: fallback, no button") << QVariant() << false << false << false << 1 << false << int(S::fallback);
        // Visibility and step are decided apart: the button is hidden, yet the step is still the
        // page's own action. The last row is the reverse, a shown button with only the fallback
        // left.
        QTest::newRow("chrome hides it") << QVariant(false) << true << true << false << 3 << false << int(S::runAction);
        QTest::newRow("chrome shows it") << QVariant(true) << false << false << false << 0 << true << int(S::fallback);
    }
    void backDecisions()
    {
        QFETCH(QVariant, chromeShowBack);
        QFETCH(bool, canPop);
        QFETCH(bool, hasAction);
        QFETCH(bool, overlay);
        QFETCH(int, history);
        QFETCH(bool, shown);
        QFETCH(int, step);
        // Keeps "not set" apart from "set to false". Calling toBool() on an invalid variant gives
        // false, which would hide the button in the rows that expect the default.
        const std::optional<bool> own = chromeShowBack.isValid() ? std::optional<bool>(chromeShowBack.toBool()) : std::nullopt;
        QCOMPARE(TopBarNavigation::showBack(own, canPop, hasAction), shown);
        QCOMPARE(int(TopBarNavigation::backStep(hasAction, overlay, canPop, history)), step);
    }

    // With two recorded locations back goes to the previous one, even though the router could
    // pop the page pushed on top.
    void backWithTwoHistoryEntries()
    {
        ShellFixture f;
        f.signIn();
        f.router->go(QStringLiteral("/tasks"));
        f.router->go(QStringLiteral("/notes"));
        f.router->push(QStringLiteral("/notes/n1"));
        // Waits for the locations to be recorded; with fewer than two entries, back would take
        // another step than the one tested.
        QTRY_VERIFY(f.env.services().history().entries().size() >= 2);
        QVERIFY(f.router->canPop());
        // The empty first argument means no action of the page's own, and "/dashboard" is the
        // fallback, which must not be used here.
        TopBarNavigation::of(f.env.services()).back({}, QStringLiteral("/dashboard"));
        QTRY_COMPARE(f.router->currentPath(), QStringLiteral("/notes"));
    }

    void helpAndContactLocations()
    {
        QCOMPARE(TopBarNavigation::helpLocation(QStringLiteral("/login")), QStringLiteral("/profile/help"));
        // Only the start is compared, so the wording of the topic can change freely. "/login"
        // above gets no topic at all.
        QVERIFY(TopBarNavigation::helpLocation(QStringLiteral("/goals")).startsWith(QStringLiteral("/profile/help?topic=")));
        QCOMPARE(TopBarNavigation::contactLocation(false), QStringLiteral("/contact"));
        QCOMPARE(TopBarNavigation::contactLocation(true), QStringLiteral("/settings/contact"));
        // The two flags run opposite ways: false means the conversation list is showing, but that
        // the document panel is not.
        QCOMPARE(TopBarNavigation::middleColumnTooltip(false), QStringLiteral("Hide conversation list"));
        QCOMPARE(TopBarNavigation::documentPanelTooltip(false), QStringLiteral("Show document panel"));
    }

    void windowMenuActions()
    {
        ShellFixture f;
        f.signIn();
        auto* theme = qobject_cast<ThemeProvider*>(AppRootBridge::of(f.env.services()).themeProvider());
        QVERIFY(theme);
        // A fixed start makes the cycle predictable: from system, three triggers give light, dark
        // and system again.
        theme->setThemeMode(ThemeProvider::ThemeMode::System);
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            WindowMenus::of(f.env.services()).trigger(QStringLiteral("dark-mode"));
            seen << theme->themeModeName();
        }
        QCOMPARE(seen, (QStringList{"light", "dark", "system"}));

        WindowMenus::of(f.env.services()).trigger(QStringLiteral("settings"));
        QCOMPARE(f.router->currentLocation(), QStringLiteral("/settings/accounts"));

        QSignalSpy console(&f.env.services().shellChrome(), &ShellChromeState::consoleVisibleChanged);
        WindowMenus::of(f.env.services()).trigger(QStringLiteral("console"));
        QVERIFY(f.env.services().shellChrome().consoleVisible());
        QCOMPARE(WindowMenus::consoleTooltip(true), QStringLiteral("Hide console"));
        WindowMenus::of(f.env.services()).trigger(QStringLiteral("console"));
        // One notice for each of the two triggers: shown, then hidden again.
        QCOMPARE(console.count(), 2);
        QCOMPARE(WindowMenus::consoleTooltip(false), QStringLiteral("Show console"));

        auto* panel = qobject_cast<ArtifactPanelController*>(AppRootBridge::of(f.env.services()).artifactPanel());
        QVERIFY(panel);
        // Compares with the state found here, so the test does not rely on whether the panel
        // starts open.
        const bool visible = panel->visible();
        WindowMenus::of(f.env.services()).trigger(QStringLiteral("document-panel"));
        QCOMPARE(panel->visible(), !visible);
        // An unknown row id must be ignored: the location stays where the settings row left it.
        WindowMenus::of(f.env.services()).trigger(QStringLiteral("no-such-row"));
        QCOMPARE(f.router->currentLocation(), QStringLiteral("/settings/accounts"));

        QStringList labels;
        for (const QVariant& row : WindowMenus::fileMenu()) labels << row.toMap().value("label").toString();
        // The labels end in the single ellipsis character U+2026; three full stops would not
        // match.
        QCOMPARE(labels, (QStringList{QStringLiteral("Check for Updates\u2026"), QStringLiteral("Settings\u2026"), "Exit"}));
        QCOMPARE(WindowMenus::themeTooltip(QStringLiteral("dark")), QStringLiteral("Theme: Dark"));
    }

    // Sign-out closes an open or still loading panel after the frame; a notice that leaves the
    // signed-in flag as it was, or a panel showing only an error, is left alone.
    void guardOnSignOut_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("closed");
        QTest::newRow("open artifact") << "open" << true;
        QTest::newRow("still loading") << "loading" << true;
        QTest::newRow("error only") << "error" << false;
    }
    void guardOnSignOut()
    {
        QFETCH(QString, state);
        QFETCH(bool, closed);
        ShellFixture f(true);
        // Sets the flag directly instead of signing in, so the test decides when each auth notice
        // arrives.
        f.env.services().authState().setAuthenticated(true);
        ShellChromeState& chrome = f.env.services().shellChrome();
        ArtifactPanelController panel(f.env.preferences(), f.env.services().clock(), f.env.services().frameSource(),
                                      {.collapseMiddleColumn = [&chrome](bool collapsed) { chrome.setMiddleColumnCollapsed(collapsed); }});
        // Made after the panel it points to, so it is destroyed first and never outlives it.
        ArtifactPanelSessionGuard guard(f.env.services(), &panel);
        if (state == QLatin1String("open")) openPanelArtifact(panel, QStringLiteral("Plan.md"));
        else if (state == QLatin1String("loading")) panel.beginLoading(QStringLiteral("Plan.md"));
        else panel.cancelLoading(QStringLiteral("I couldn't open it."));
        f.frames->pumpFrame(); // the guard's start-up work

        // A notice with the signed-in flag still true. The guard has to compare the flag with its
        // last value; closing on each notice would fail the check below in all three rows.
        f.env.services().authState().setPostAuthInProgress(true);
        Q_EMIT f.env.services().authState().changed();
        f.frames->pumpFrame();
        QVERIFY(panel.isShown());

        f.env.services().authState().setAuthenticated(false);
        // The panel must not close within the setter's own call; the guard defers that to the
        // frame pumped next.
        QVERIFY(panel.isShown()); // not inside the notice
        f.frames->pumpFrame();
        QCOMPARE(panel.isShown(), !closed);
        // Closing the panel must also give the middle column back, through the callback handed to
        // the controller above.
        if (closed) QVERIFY(!chrome.middleColumnCollapsed());

        // Signing in again neither brings back a closed panel nor closes the one that shows an
        // error.
        f.env.services().authState().setAuthenticated(true);
        f.frames->pumpFrame();
        QCOMPARE(panel.isShown(), !closed);
    }

    // A team change closes the panel; leaving conversations and editors detaches the panel from
    // its conversation, which then closes after the frame.
    void guardOnTeamAndRoute()
    {
        ShellFixture f(true);
        f.signIn();
        ArtifactPanelController panel(f.env.preferences(), f.env.services().clock(), f.env.services().frameSource(), {.http = &f.env.services().http()});
        ArtifactPanelSessionGuard guard(f.env.services(), &panel);
        f.frames->pumpFrame();

        panel.setActiveConversationId(QStringLiteral("c1"));
        openPanelArtifact(panel, QStringLiteral("Notes.md"));
        // A conversation and an editor both count as places where the panel keeps its
        // conversation, so moving from one to the other leaves "c1" attached.
        f.router->go(QStringLiteral("/conversation/c1"));
        f.router->go(QStringLiteral("/documents/d1/editor"));
        f.frames->pumpFrame();
        QCOMPARE(panel.activeConversationIdText(), QStringLiteral("c1"));
        f.router->go(QStringLiteral("/tasks"));
        // Detaching happens at once with the route change; the artifact itself goes only after the
        // frame.
        QVERIFY(panel.activeConversationIdText().isEmpty());
        f.frames->pumpFrame();
        QVERIFY(!panel.hasArtifact());

        openPanelArtifact(panel, QStringLiteral("Deck"));
        // A copy, taken before the switch, so it does not depend on what the switch does to the
        // session's list. The fixture's sign-in must supply at least one membership, as first()
        // needs a list that is not empty.
        const auto membership = f.env.services().auth().sessionContext()->teamMemberships->first();
        await(f.team.setCurrentTeam(membership.leaderId, membership));
        // The finished switch alone does not close the panel; like the sign-out case, it waits for
        // the next frame.
        QVERIFY(panel.hasArtifact());
        f.frames->pumpFrame();
        QVERIFY(!panel.hasArtifact());
    }
};
MORVANE_TEST(ShellChromeTest)

#include "shell_chrome_test.moc"
