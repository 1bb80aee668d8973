/*
 * Runs the router against a real window and checks what its two page stacks show: "rootStack" for
 * the whole window and "shellStack" inside the shell's page. For each test, init builds the
 * environment, the features, the router and the window, and cleanup takes them down in a set
 * order. Tests navigate through the router, the bridge or the sign-in state and then look at the
 * item on top of a stack. Pages load and animate over several turns of the event loop, so most
 * checks wait with QTRY.
 */
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "features/auth/auth_feature.h"
#include "features/auth/team_switching_controller.h"
#include "features/chat/chat_feature.h"
#include "features/home/home_feature.h"
#include "features/onboarding/onboarding_feature.h"
#include "features/shell/shell_feature.h"
#include "routing/app_router.h"
#include "models/session_context.h"
#include "net/dio_client.h"
#include "app/auth_state.h"
#include "app/navigation_history.h"
#include "routing/role_based_navigation.h"
#include "widgets/router/router_bridge.h"
#include "routing/page_registry.h"

#include <QPointer>

#include <QQuickItem>
#include <QTest>

namespace {
// How a page leaves its router view.
enum RouterViewLeave { rootPop, rootReplace, rootGo, shellPop, shellReplace, shellSwitch, shellCleared };
} // namespace

// Drives the real window: the router view shows the routed page, inside the shell container
// for shell routes, and goes back.
class RouterViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Created after the sign-in feature and before the others; the order is kept in init.
    std::unique_ptr<Router> m_router;
    // The sign-in pages and the onboarding pages that the tests below open.
    std::unique_ptr<AuthFeature> m_auth;
    std::unique_ptr<OnboardingFeature> m_onboarding;
    std::unique_ptr<HomeFeature> m_home;
    std::unique_ptr<ChatFeature> m_chat;
    // The frame around the shell's pages.
    std::unique_ptr<ShellFeature> m_shell;
    // The window shows items that use the router and the features, so it is the last to be made
    // and the first to go.
    std::unique_ptr<WindowHarness> m_window;

    // The bridge belongs to the current environment's services, so it is fetched anew and not kept
    // from one test to the next.
    RouterBridge& bridge() { return RouterBridge::of(m_env->services()); }
    QQuickItem* stack(const char* name) const { return m_window->item(QString::fromLatin1(name)); }
    // Gives the name of the item on top of the stack, in the form "page_" followed by the routed
    // page's name.
    QString currentPage(const char* stackName) const { return m_window->currentPageName(QString::fromLatin1(stackName)); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        // An operator whose own workspace is onboarded, so signing in leads to "/dashboard" and
        // not to onboarding.
        m_env->setSessionReader([] {
            SessionCapacities s;
            s.hasOwnWorkspace = s.ownWorkspacePresent = s.ownWorkspaceOnboarded = true;
            return std::optional<SessionCapacities>(s);
        });
        // Before the router, whose first page is the sign-in page.
        m_auth = std::make_unique<AuthFeature>(m_env->services());
        m_router = AppRouter::createRouter(m_env->services());
        m_onboarding = std::make_unique<OnboardingFeature>(m_env->services());
        m_home = std::make_unique<HomeFeature>(m_env->services());
        m_chat = std::make_unique<ChatFeature>(m_env->services());
        m_shell = std::make_unique<ShellFeature>(m_env->services());
        m_window = std::make_unique<WindowHarness>(m_env->services());
        // Stops the test at once with the collected errors if the window did not load, since
        // everything after this needs it.
        QVERIFY2(m_window->window(), qPrintable(m_window->errors()));
    }
    void cleanup()
    {
        // Items go first, while the router and the controllers they are bound to still exist. The
        // router and the features follow, and the environment goes last because all of them were
        // built on its services.
        m_window.reset();
        m_router.reset();
        m_shell.reset();
        m_chat.reset();
        m_home.reset();
        m_onboarding.reset();
        m_auth.reset();
        m_env.reset();
        // Checked after the teardown, so warnings from bindings that run during destruction count
        // too.
        NO_QML_WARNINGS();
    }

    // A page whose controller a feature's builder makes: the view gets it as the page's
    // "controller", and it goes once the page has left and its item is gone.
    void featurePageGetsItsController()
    {
        int made = 0;
        // Registered under the sign-in page's name, so the probe takes that page's place. The
        // registry belongs to this test's environment, and the next test starts with a new one.
        m_env->services().made<PageRegistry>().add(
            QStringLiteral("LoginScreen"), QUrl::fromLocalFile(QStringLiteral(MORVANE_SOURCE_DIR "/tests/core/router_view/FeatureProbePage.qml")),
            [&made](const RouteState&, const QVariantMap&) {
                auto* controller = new QObject;
                controller->setObjectName(QStringLiteral("probe %1").arg(++made));
                return controller;
            });
        // The sign-in page is already showing from init. The added query makes a different
        // location, so the page is built again, this time from the probe.
        m_router->go(QStringLiteral("/login?again=1"));
        QTRY_VERIFY(m_window->item(QStringLiteral("probeText")));
        QQuickItem* text = m_window->item(QStringLiteral("probeText"));
        // The number in the name shows that the builder has run just once for the page.
        QCOMPARE(text->property("text").toString(), QStringLiteral("probe 1"));
        QVERIFY(text->isVisible());
        // The page is in its stack, at the stack's size, when it completes.
        QQuickItem* probe = stack("rootStack")->property("currentItem").value<QQuickItem*>();
        QCOMPARE(probe->property("parentWhenCompleted").value<QQuickItem*>(), stack("rootStack"));
        QCOMPARE(probe->property("sizeWhenCompleted").toSizeF(), stack("rootStack")->size());
        // A watching pointer that does not keep the controller alive, so it turns null when the
        // controller is destroyed.
        QPointer<QObject> controller = m_router->currentPage()->controller.get();
        QVERIFY(controller);
        // Signing in is enough to move the router off the sign-in page, which makes the probe
        // leave without a direct call.
        m_env->services().authState().setAuthenticated(true);
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_V2DashboardPage"));
        QTRY_VERIFY(!controller);
    }

    // Every way a page leaves its view with transitions on: the page's bindings read its
    // controller while it animates out, and the controller goes only once the page's item is
    // destroyed (then it goes, and nothing is left behind).
    void leavingPageKeepsItsController_data()
    {
        // The ways of leaving are stored as int, so the enum needs no metatype of its own.
        QTest::addColumn<int>("leave");
        QTest::addColumn<QString>("busyStack"); // the stack that animates the step
        QTest::newRow("root pop") << int(rootPop) << QStringLiteral("rootStack");
        QTest::newRow("root replace") << int(rootReplace) << QStringLiteral("rootStack");
        QTest::newRow("root go elsewhere") << int(rootGo) << QStringLiteral("rootStack");
        QTest::newRow("shell pop") << int(shellPop) << QStringLiteral("shellStack");
        QTest::newRow("shell replace") << int(shellReplace) << QStringLiteral("shellStack");
        QTest::newRow("shell switches page") << int(shellSwitch) << QStringLiteral("shellStack");
        // The probe sits in the shell's stack, but the shell as a whole is being replaced, so it
        // is the root stack that animates.
        QTest::newRow("shell left for sign-in") << int(shellCleared) << QStringLiteral("rootStack");
    }
    void leavingPageKeepsItsController()
    {
        QFETCH(int, leave);
        QFETCH(QString, busyStack);
        // Relies on the order of the enum: the ways out of the shell come last, starting with
        // shellPop. A new value has to be added on the right side of it.
        const bool inShell = leave >= shellPop;
        const QString probe = inShell ? QStringLiteral("NotesPage") : QStringLiteral("ContactUsPage");
        const QString stackName = inShell ? QStringLiteral("shellStack") : QStringLiteral("rootStack");
        m_env->services().made<PageRegistry>().add(
            probe, QUrl::fromLocalFile(QStringLiteral(MORVANE_SOURCE_DIR "/tests/core/router_view/FeatureProbePage.qml")),
            [](const RouteState&, const QVariantMap&) {
                auto* controller = new QObject;
                controller->setObjectName(QStringLiteral("leaving probe"));
                return controller;
            });
        // With transitions off a page could leave at once, and the time in which it still needs
        // its controller would not be tested.
        bridge().setAnimated(true);
        if (inShell) {
            m_env->services().authState().setAuthenticated(true);
            m_router->go(QStringLiteral("/tasks"));
        }
        const QString base = inShell ? QStringLiteral("page_TasksPage") : QStringLiteral("page_LoginScreen");
        // The starting page has to be in place first, so the probe enters as a step of its own.
        QTRY_COMPARE(m_window->currentPageName(stackName), base);

        // These two ways need the probe as the shell's only page, so it is reached with go. The
        // others push it over the starting page.
        if (leave == shellSwitch || leave == shellCleared) m_router->go(QStringLiteral("/notes"));
        else m_router->push(inShell ? QStringLiteral("/notes") : QStringLiteral("/contact"));
        QTRY_COMPARE(m_window->currentPageName(stackName), QStringLiteral("page_") + probe);
        QPointer<QQuickItem> page = m_window->currentPage(stackName);
        // Both stacks must have finished bringing the probe in. Otherwise the busy check after
        // leaving could see the entering transition and pass for the wrong reason.
        QTRY_VERIFY(!m_window->item(busyStack)->property("busy").toBool());
        QTRY_VERIFY(!m_window->item(stackName)->property("busy").toBool());
        QPointer<QObject> controller = qvariant_cast<QObject*>(page->property("controller"));
        QVERIFY(controller);

        // Context of the connection below: the connection ends with it, so the lambda is not
        // called once this function has returned.
        QObject watch;
        bool itemGone = false;
        bool controllerOutlivedItem = false;
        connect(page, &QObject::destroyed, &watch, [&] {
            itemGone = true;
            // Recorded at the moment the item is destroyed. Looking later could not tell which of
            // the two went first.
            controllerOutlivedItem = !controller.isNull();
        });
        switch (leave) {
        case rootPop:
        case shellPop: QVERIFY(m_router->pop()); break;
        case rootReplace: m_router->replace(QStringLiteral("/login?again=1")); break;
        case shellReplace: m_router->replace(QStringLiteral("/tasks")); break;
        case rootGo: m_router->go(QStringLiteral("/login?again=1")); break;
        case shellSwitch: m_router->go(QStringLiteral("/tasks")); break;
        // Signing out makes the router leave the shell, with no navigation call from the test.
        case shellCleared: m_env->services().authState().setAuthenticated(false); break;
        }
        // Checked without waiting, since the transition has to start within the call that caused
        // the step.
        QVERIFY2(m_window->item(busyStack)->property("busy").toBool(), "the step runs a transition");
        // The page is on its way out now, and its bindings still read this controller.
        QVERIFY(controller);
        QTRY_VERIFY(itemGone);
        QVERIFY2(controllerOutlivedItem, "the controller went before its page's item");
        // Waited for, because the controller may go some time after the item; it must go in the
        // end, or it would be leaked.
        QTRY_VERIFY(!controller);
        NO_QML_WARNINGS();
    }

    // One long walk through the window: sign in, move within the shell, go back, push and pop,
    // leave the shell and sign out. Each part starts from the page where the one before it ended.
    void navigateAndBack()
    {
        QTRY_COMPARE(currentPage("rootStack"), QStringLiteral("page_LoginScreen"));

        m_env->services().authState().setAuthenticated(true);
        // The location changes within the call that signs in, so it is compared directly, while
        // the pages in the stacks take time to load.
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/dashboard"));
        QTRY_COMPARE(currentPage("rootStack"), QStringLiteral("page_ShellHost"));
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_V2DashboardPage"));

        bridge().go(QStringLiteral("/tasks"));
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_TasksPage"));
        auto* page = stack("shellStack")->property("currentItem").value<QQuickItem*>();
        QCOMPARE(page->property("routeLocation").toString(), QStringLiteral("/tasks"));
        // The tasks page is a placeholder here that prints the name of its route, which shows that
        // the routed name reached the item.
        auto* label = page->findChild<QQuickItem*>("placeholderRouteName");
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), QStringLiteral("TasksPage"));

        // Back through the history returns to the dashboard.
        bridge().goBack();
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_V2DashboardPage"));

        // A pushed page covers the current one and pop uncovers it: the page on top is shown,
        // holds the stack's focus and fills the stack; the covered one hides, and the popped
        // one is destroyed.
        QQuickItem* shellStack = stack("shellStack");
        // Keeps hold of the item itself, so the checks after the pop can tell the old page from a
        // new one that looks the same.
        const QPointer<QQuickItem> dashboard = shellStack->property("currentItem").value<QQuickItem*>();
        bridge().push(QStringLiteral("/conversation/new?query=hi"));
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_ConversationDetailPage"));
        QCOMPARE(shellStack->property("depth").toInt(), 2);
        const QPointer<QQuickItem> pushed = shellStack->property("currentItem").value<QQuickItem*>();
        // Visibility and focus are settled once the transition is over, so the checks below wait
        // for its end.
        QTRY_VERIFY(!shellStack->property("busy").toBool());
        QVERIFY(pushed->isVisible() && pushed->hasFocus());
        QVERIFY(dashboard && !dashboard->isVisible());
        // Resized while the dashboard is covered. The page on top must follow at once, and the
        // dashboard must have the new size when it is uncovered.
        m_window->window()->resize(m_window->window()->width() - 40, m_window->window()->height() - 30);
        QTRY_COMPARE(pushed->size(), shellStack->size());
        QVERIFY(bridge().pop());
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_V2DashboardPage"));
        // The same item as before the push, so the page was kept with its state and not built
        // again.
        QCOMPARE(shellStack->property("currentItem").value<QQuickItem*>(), dashboard.data());
        QVERIFY(dashboard->isVisible() && dashboard->hasFocus());
        QCOMPARE(dashboard->size(), shellStack->size());
        QTRY_VERIFY(!pushed);

        // A top-level page replaces the shell; signing out lands on the sign-in page.
        bridge().go(QStringLiteral("/onboarding/welcome"));
        QTRY_COMPARE(currentPage("rootStack"), QStringLiteral("page_OnboardingWelcomePage"));
        // Signing out follows straight away, without waiting for the notes page. The last change
        // must win even when an earlier step may still be loading.
        bridge().go(QStringLiteral("/notes"));
        m_env->services().authState().setAuthenticated(false);
        QTRY_COMPARE(currentPage("rootStack"), QStringLiteral("page_LoginScreen"));
    }

    // The onboarding entry shows its loading page, then goes on to where the walker's state
    // leads.
    void onboardingEntry()
    {
        // The client and the reply have to be ready before the navigation, because the entry page
        // asks for the state as soon as it opens.
        m_env->services().http().init();
        m_env->server().route("GET", "/onboarding/state",
                              loopback::Reply::json(200, R"({"currentSubstep":{"moduleId":"m","substepId":"s"},"progress":{"completed":1},"personaSet":true})"));
        m_env->services().authState().setAuthenticated(true);
        bridge().go(QStringLiteral("/onboarding/start"));
        // Checked without waiting, as the loading page gives way once the reply has arrived.
        QCOMPARE(currentPage("rootStack"), QStringLiteral("page_OnboardingEntryPage"));
        QTRY_COMPARE(m_router->currentLocation(), QStringLiteral("/onboarding/walker"));
        QTRY_COMPARE(currentPage("rootStack"), QStringLiteral("page_OnboardingWalkerPage"));
    }

    // The team selector route waits for the session, then shows the selector to a member of
    // others' teams and sends an operator on to the role home.
    void teamSelectorGate()
    {
        // Captured by reference, so the same fetcher can answer differently on the second visit.
        bool ownWorkspace = false;
        m_env->setSessionFetcher([&ownWorkspace]() -> QCoro::Task<std::optional<SessionContext>> {
            SessionContext s;
            s.hasOwnWorkspace = ownWorkspace;
            // Two default memberships are enough to make the user a member of others' teams; their
            // contents are not looked at.
            s.teamMemberships = QList<SessionTeamMembership>{SessionTeamMembership(), SessionTeamMembership()};
            co_return s;
        });
        m_env->services().authState().setAuthenticated(true);
        bridge().go(QStringLiteral("/team-selector"));
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_TeamSelectorGate"));
        auto* gate = stack("shellStack")->property("currentItem").value<QQuickItem*>();
        auto* selector = gate->findChild<QQuickItem*>("teamSelectorGateSelector");
        QVERIFY(selector);
        // The gate is shown before its session is there, so the selector's item appears later and
        // has to be waited for.
        QTRY_VERIFY(selector->property("item").value<QQuickItem*>());
        auto* page = selector->property("item").value<QQuickItem*>();
        QCOMPARE(page->property("routeName").toString(), QStringLiteral("TeamSelectorPage"));
        // The session the gate fetched is handed on to the selector page as a route argument.
        QVERIFY(page->property("routeArguments").toMap().value("sessionContext").isValid());

        ownWorkspace = true;
        // Leaves the gate first, so the second visit is a new one that fetches the changed
        // session. Having an own workspace now, the user is sent on to the dashboard.
        bridge().go(QStringLiteral("/notes"));
        bridge().go(QStringLiteral("/team-selector"));
        QTRY_COMPARE(m_router->currentLocation(), QStringLiteral("/dashboard"));
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_V2DashboardPage"));
    }

    // The workspace switch's page shows its controller's state: here a switch without a team
    // context fails, and the page offers the retry.
    void teamSwitchingPageShowsItsController()
    {
        m_env->services().authState().setAuthenticated(true);
        bridge().go(QStringLiteral("/switching?target=Omar"));
        QTRY_COMPARE(currentPage("shellStack"), QStringLiteral("page_TeamSwitchingPage"));
        auto* page = stack("shellStack")->property("currentItem").value<QQuickItem*>();
        QVERIFY(page);
        QQuickItem* error = nullptr;
        // The search is part of the waited condition, since the text may be created after the page
        // and become visible later still.
        QTRY_VERIFY((error = page->findChild<QQuickItem*>("switchingErrorText")) && error->isVisible());
        // Compared with the controller's own constant, so the check follows the text if its
        // wording changes.
        QCOMPARE(error->property("text").toString(), QString::fromLatin1(TeamSwitchingController::kFailureText));
        QVERIFY(page->findChild<QQuickItem*>("switchingRetryButton")->isVisible());
    }

    // The page for an unknown location appears in the root stack, outside the shell, even for a
    // signed-in user. It is given the requested location as an argument, so it can tell which one
    // was not found.
    void unknownLocationShowsNotFound()
    {
        m_env->services().authState().setAuthenticated(true);
        bridge().go(QStringLiteral("/no/such/page"));
        QTRY_COMPARE(currentPage("rootStack"), QStringLiteral("page_NotFoundPage"));
        auto* page = stack("rootStack")->property("currentItem").value<QQuickItem*>();
        QCOMPARE(page->property("routeArguments").toMap().value("location").toString(), QStringLiteral("/no/such/page"));
    }
};
MORVANE_TEST(RouterViewTest)

#include "router_view_test.moc"
