// The router's links to the rest of the application: role homes and the session fetch through
// the sign-in service, the ask hand-off from the shell, the format
// editor routes, the team context and the navigator of the application root.

#include "support/fake_frame_scheduler.h"
#include "support/test_env.h"
#include "support/team_sessions.h"
#include "support/test_main.h"

#include "router_fixture.h"

#include "routing/shell_ask_handoff.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "services/notification_service.h"
#include "state/active_screen_context.h"
#include "state/screen_context_registry.h"
#include "storage/preference_store.h"
#include "state/conversation_handoff.h"
#include "view_models/team_context_view_model.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// A fresh client and sign-in service over the test's own loopback server.
struct ServiceHarness {
    // Holds the services, loopback server, preferences and credentials that a test reaches through
    // the harness.
    TestEnv env;
    ServiceHarness()
    {
        env.services().http().init();
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
    }
    // This body runs before env is destroyed, so the services still exist when they let go of the
    // team context pointer.
    ~ServiceHarness()
    {
        env.services().setTeamContext(nullptr);
    }
    // Waits until the write has finished, so a lookup made right after it already finds the token
    // and asks the server.
    void storeToken() { await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("acc-1"))); }
};

// A signed-in router on a wide window with a frame scheduler the test drives.
struct ShellHarness {
    // The order of these members matters. They are destroyed from the last to the first, so the
    // router goes before the sign-in source and the services it was built from.
    TestEnv env;
    FakeSignIn signIn;
    // Shared between the services and the test, which passes the same scheduler to the screen
    // context it builds.
    std::shared_ptr<FakeFrameScheduler> frames = std::make_shared<FakeFrameScheduler>();
    std::unique_ptr<Router> router;
    ShellHarness()
    {
        // The session, the scheduler and the sign-in flags are all in place before createRouter,
        // so the router starts out with a signed-in operator whose onboarding is done.
        env.setSessionReader([] { return std::optional<SessionCapacities>(onboardedOperator()); });
        env.services().setFrames(frames);
        signIn.flags = {true, false};
        router = AppRouter::createRouter(env.services(), signIn.source());
    }
    ~ShellHarness()
    {
        // Takes the test's scheduler out of the services while both still exist.
        env.services().setFrames(nullptr);
    }
};

// Makes an attachment with just an id and a file name derived from it, so "a0" is named "a0.png".
Attachment attachment(const QString& id)
{
    Attachment a;
    a.id = id;
    a.fileName = id + QStringLiteral(".png");
    return a;
}

} // namespace

// Covers what the router side gets from the real services when a test installs no reader or check
// of its own, and how a navigator finds its router.
class SessionWiringTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With nothing installed, the role home comes from the sign-in service: no stored token
    // answers at once without a request; a session from "/auth/me" gives its role home, which
    // the cached lookup then reads too.
    void homeFromSignInService_data()
    {
        QTest::addColumn<bool>("token");
        QTest::addColumn<QByteArray>("session"); // the data of "/auth/me"; empty: a 500
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("home");
        // The width would suit a dashboard, but without a token the answer is the sign-in page.
        QTest::newRow("no token") << false << QByteArray() << 1280.0 << "/login";
        QTest::newRow("supporter") << true << QByteArray(R"({"userId":"u1","supporterOf":[{"operatorId":"l1"}]})")
                                   << 1280.0 << "/supporter-home";
        // 700 lies below the 840 limit of the expanded layout, so an operator gets the unified
        // home and not the dashboard.
        QTest::newRow("operator narrow")
            << true << QByteArray(R"({"userId":"u1","hasOwnWorkspace":true,"ownWorkspace":{"onboardingComplete":true}})")
            << 700.0 << "/unified-home";
        // Unfinished onboarding comes before the width: 1280 would otherwise lead to the
        // dashboard.
        QTest::newRow("operator onboarding")
            << true << QByteArray(R"({"userId":"u1","hasOwnWorkspace":true,"ownWorkspace":{"onboardingComplete":false}})")
            << 1280.0 << "/onboarding/start";
        // A token whose session cannot be fetched ends at the same place as no token, but after
        // one request.
        QTest::newRow("server down") << true << QByteArray() << 1280.0 << "/login";
    }
    void homeFromSignInService()
    {
        QFETCH(bool, token);
        QFETCH(QByteArray, session);
        QFETCH(double, width);
        QFETCH(QString, home);
        ServiceHarness h;
        // Set before any lookup, since an operator's home is chosen from it.
        h.env.services().made<WindowWidth>().value = width;
        if (token) h.storeToken();
        // An empty session column turns into a 500. Otherwise the column's JSON is placed as it
        // stands in the "data" field of a success reply.
        h.env.server().route("GET", "/auth/me",
                             session.isEmpty() ? loopback::Reply::json(500, R"({"message":"down"})")
                                               : loopback::Reply::json(200, R"({"status":"success","data":)" + session + "}"));
        // This lookup reads the cache and does not fetch. The request count checked below would be
        // too high if it did.
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(h.env.services()), QStringLiteral("/login")); // nothing cached yet
        // The asynchronous lookup is tied to this object, so it has to stay alive until the await
        // has returned.
        QObject page;
        QCOMPARE(await(RoleBasedNavigation::getHomeRoute(h.env.services(), &page), 5000).value_or(QString()), home);
        // One fetch must be enough, and without a token the server must not be asked at all.
        QCOMPARE(h.env.server().count("GET", "/auth/me"), token ? 1 : 0);
        // The fetch has filled the cache, so the lookup that answered "/login" before now gives
        // the same home as the asynchronous one.
        QCOMPARE(RoleBasedNavigation::getHomeRouteSync(h.env.services()), home);
    }

    // Read marks follow the sign-in service's user when no other check is installed.
    void readMarksNeedSignedInUser()
    {
        ServiceHarness h;
        // Every request would be answered with success and recorded, so a mark that was sent by
        // mistake shows up in the count below. No token is stored in this test, hence there is no
        // signed-in user.
        h.env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, "{}"); });
        auto& service = h.env.services().notifications();
        await(service.markNotificationAsRead(QStringLiteral("n1")));
        QCOMPARE(h.env.server().requests().size(), 0);
    }

    // The root values' navigator follows whichever router is current, also after a rebuild.
    void navigatorFollowsCurrentRouter()
    {
        TestEnv env;
        FakeSignIn signIn;
        signIn.flags = {true, false};
        env.setSessionReader([] { return std::optional<SessionCapacities>(onboardedOperator()); });
        // Built while no router exists yet, so it cannot have kept one from its construction and
        // must look up the current one for each call.
        AppRouterNavigator navigator(env.services());
        auto first = AppRouter::createRouter(env.services(), signIn.source());
        navigator.go(QStringLiteral("/notes"));
        QCOMPARE(first->currentLocation(), QStringLiteral("/notes"));
        // Creating a router makes it the current one even though the first is still alive. The
        // first one's location, unchanged below, shows that the navigator moved just the second.
        auto second = AppRouter::createRouter(env.services(), signIn.source());
        navigator.go(QStringLiteral("/tasks"));
        QCOMPARE(second->currentLocation(), QStringLiteral("/tasks"));
        QCOMPARE(first->currentLocation(), QStringLiteral("/notes"));
        // The navigator now outlives the router it last used, and the next call must not reach the
        // destroyed object.
        second.reset();
        navigator.go(QStringLiteral("/calendar")); // no router: nothing happens
    }
};
MORVANE_TEST(SessionWiringTest)


class AskHandoffTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row names where the question is asked and what can describe that screen. On the home
    // routes the snapshot comes from the registered dashboard modules, elsewhere from the page's
    // own builder. The rows often supply both, to show that the source which does not fit the
    // location is left alone.
    void pushes_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("attachments");
        QTest::addColumn<bool>("dashboardModules");
        QTest::addColumn<int>("pageBuilder"); // 0 none, 1 describes the page, 2 throws
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<QString>("snapshotSource"); // empty: no snapshot
        QTest::newRow("home with modules") << "/unified-home" << "hi" << 0 << true << 1 << "/conversation/new?query=hi"
                                           << "dashboard";
        // The builder is registered for "/tasks", so it does not speak for "/dashboard", and
        // without modules no snapshot is left.
        QTest::newRow("dashboard without modules")
            << "/dashboard" << "hi" << 0 << false << 1 << "/conversation/new?query=hi" << "";
        // The text must be encoded, or the "&" would end the query value and start a second
        // parameter. The modules registered in this row do not count on "/tasks".
        QTest::newRow("page without builder") << "/tasks" << "a b&c=d" << 0 << true << 0
                                              << "/conversation/new?query=a%20b%26c%3Dd" << "";
        // The builder is registered under "/tasks" and still applies when the location carries a
        // query.
        QTest::newRow("page with builder") << "/tasks?filter=x" << "hi" << 0 << true << 1
                                           << "/conversation/new?query=hi" << "tasks";
        QTest::newRow("attachments only") << "/tasks" << "hi" << 2 << false << 0 << "/conversation/new?query=hi" << "";
        // An exception in the builder costs the snapshot but nothing else: the page is still
        // pushed, with its attachment.
        QTest::newRow("builder throws") << "/tasks" << "hi" << 1 << false << 2 << "/conversation/new?query=hi" << "";
    }
    void pushes()
    {
        QFETCH(QString, location);
        QFETCH(QString, text);
        QFETCH(int, attachments);
        QFETCH(bool, dashboardModules);
        QFETCH(int, pageBuilder);
        QFETCH(QString, pushed);
        QFETCH(QString, snapshotSource);
        ShellHarness h;
        // Uses the harness's scheduler and clock and is declared after the harness, so it is
        // destroyed before them.
        ActiveScreenContext screen(h.frames, h.env.clock());
        if (dashboardModules) {
            screen.dashboardTiles().registerModule(
                QStringLiteral("m1"), ScreenContextScope::moduleFor(QStringLiteral("m1"), QStringLiteral("Tasks"), {}, {}));
        }
        if (pageBuilder > 0) {
            // Copied into the builder below by value, so the builder does not depend on this
            // block's variable, which ends before the builder is called.
            const bool throws = pageBuilder == 2;
            screen.setBuilder(makeScreenSnapshotBuilder([throws]() -> std::optional<ScreenSnapshot> {
                                  if (throws) throw std::runtime_error("broken");
                                  ScreenSnapshot s;
                                  s.source = QStringLiteral("tasks");
                                  return s;
                              }),
                              QStringLiteral("/tasks"));
        }
        // Without attachments this stays without a value, which is not the same as an empty list.
        std::optional<QList<Attachment>> files;
        if (attachments > 0) {
            files = QList<Attachment>();
            for (int i = 0; i < attachments; ++i) files->append(attachment(QStringLiteral("a%1").arg(i)));
        }

        h.router->go(location);
        // Read back from the router instead of taken from the row, so the check after the pop
        // compares with the location really held.
        const QString before = h.router->currentLocation();
        QVERIFY(ShellAskHandoff::ask(h.router.get(), text, files, &screen));
        QCOMPARE(h.router->currentLocation(), pushed);
        // Refers to the page the router holds, so it is used only up to the pop below.
        const PageEntry& page = *h.router->currentPage();
        QCOMPARE(page.page, QStringLiteral("ConversationDetailPage"));
        // The page gets the decoded text, so "a%20b%26c%3Dd" in the location is "a b&c=d" again
        // here.
        QCOMPARE(page.arguments.value("query").toString(), text);
        // No id is passed along, since the page is to start a new conversation.
        QVERIFY(!page.arguments.contains("conversationId"));

        // The extra is left invalid when there is nothing to carry, instead of holding an empty
        // hand-off.
        const bool expectExtra = attachments > 0 || !snapshotSource.isEmpty();
        QCOMPARE(page.state.extra.isValid(), expectExtra);
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(page.state.extra);
        // The text travels in the query alone; setting it here too would give the page two sources
        // for it.
        QVERIFY(!handoff.prefilledText);
        QCOMPARE(handoff.snapshot ? handoff.snapshot->source : QString(), snapshotSource);
        QCOMPARE(handoff.attachments ? int(handoff.attachments->size()) : 0, attachments);
        // A part that is absent has no key in the arguments at all, so a page can test for the
        // key.
        QCOMPARE(page.arguments.contains("attachments"), attachments > 0);
        QCOMPARE(page.arguments.contains("snapshot"), !snapshotSource.isEmpty());

        // Pushed, not replaced: back returns to the page asked from.
        QVERIFY(h.router->pop());
        QCOMPARE(h.router->currentLocation(), before);
    }

    // The walker page lies outside the shell, so the question is refused with false and the
    // location stays. A null router gets the same answer instead of a crash.
    void nothingWithoutShell()
    {
        ShellHarness h;
        h.router->go(QStringLiteral("/onboarding/walker"));
        QVERIFY(!ShellAskHandoff::ask(h.router.get(), QStringLiteral("hi"), std::nullopt, nullptr));
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/onboarding/walker"));
        QVERIFY(!ShellAskHandoff::ask(nullptr, QStringLiteral("hi"), std::nullopt, nullptr));
    }
};
MORVANE_TEST(AskHandoffTest)

class FormatEditorRoutesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The studio covers the whole window over the shell and leaves it unchanged when popped.
    void studioOverShell()
    {
        ShellHarness h;
        h.router->go(QStringLiteral("/notes"));
        // The file id is decoded from its path segment, so "f%201" reaches the page as "f 1". The
        // extra is deliberately of the wrong type: it must be replaced by an empty map and not
        // handed to the page.
        h.router->push(QStringLiteral("/documents/manuscript/f%201/editor"), QStringLiteral("not a payload"));
        const PageEntry& page = *h.router->currentPage();
        QCOMPARE(page.page, QStringLiteral("StudioWorkspacePage"));
        QCOMPARE(page.arguments.value("fileId").toString(), QStringLiteral("f 1"));
        QCOMPARE(page.arguments.value("payload"), QVariant(QVariantMap())); // the empty payload
        QCOMPARE(page.transition, PageTransitionKind::platform);
        // The top entry of the root stack is the page itself and not the shell host, which is what
        // puts it over the whole window.
        QVERIFY(!h.router->rootStack().constLast().isShellHost);
        QVERIFY(h.router->pop());
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/notes"));
    }
};
MORVANE_TEST(FormatEditorRoutesTest)

class TeamContextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows one view model from no team to a chosen team and then to a new list of teams.
    // Without a team each question about permissions or the demo account is answered with false.
    void currentTeam()
    {
        ServiceHarness h;
        TeamContextViewModel team(h.env.preferences(), h.env.services().auth());
        QVERIFY(!team.hasCurrentTeam());
        QVERIFY(!team.hasPermission(QStringLiteral("task_view")));
        QVERIFY(!team.isActiveWorkspaceDemo());
        QVERIFY(!team.teamMemberships());
        // Attached after the first checks, so its count starts at the first real change.
        QSignalSpy changed(&team, &TeamContextViewModel::changed);

        // A copy of the fixture's membership, changed before it is handed over: one permission is
        // granted and the leader is marked as a demo account.
        SessionTeamMembership m = sessionWithTeams(false, 1).teamMemberships->first();
        m.permissions.setFlag(QStringLiteral("task_view"), true);
        m.leaderIsDemoAccount = true;
        await(team.setCurrentTeam(m.leaderId, m));
        // The whole switch is announced once, although the id, the permissions and the stored
        // preference all change.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(team.currentLeaderId().value_or(QString()), QStringLiteral("L1"));
        // The id is also written to the preferences, so the last team can be found again apart
        // from the current one.
        QCOMPARE(h.env.preferences().getString(QStringLiteral("lastLeaderId")).value_or(QString()), QStringLiteral("L1"));
        QCOMPARE(team.lastLeaderId().value_or(QString()), QStringLiteral("L1"));
        QVERIFY(team.hasPermission(QStringLiteral("task_view")));
        QVERIFY(!team.hasPermission(QStringLiteral("calendar_view")));
        // An unknown key is refused just like a known one that was not granted.
        QVERIFY(!team.hasPermission(QStringLiteral("no_such_key")));
        QCOMPARE(team.grantedPermissions(), QStringList{QStringLiteral("task_view")});
        QVERIFY(team.isActiveWorkspaceDemo());

        // Replacing the list is announced as a change of its own, the second, but it does not
        // touch the team in use.
        team.setAvailableTeams(*sessionWithTeams(false, 2).teamMemberships);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(team.teamMemberships()->size(), 2);
        QVERIFY(team.hasCurrentTeam()); // the current team stays
    }

    // As the application's team context, a member without the permission is refused "/tasks"
    // and sent to the role home.
    void guardsRoutes()
    {
        ShellHarness h;
        TeamContextViewModel team(h.env.preferences(), h.env.services().auth());
        // The services keep a plain pointer to an object on this test's stack. The object is
        // destroyed before the harness, which is why the pointer is cleared again at the end.
        h.env.services().setTeamContext(&team);
        h.router->go(QStringLiteral("/tasks"));
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/tasks")); // own workspace: nothing restricted
        // The membership is used as the fixture gives it, without granting "task_view" as the test
        // above does.
        SessionTeamMembership m = sessionWithTeams(false, 1).teamMemberships->first();
        await(team.setCurrentTeam(m.leaderId, m));
        // The router is already at "/tasks" when asked again. The guard must still run with the
        // new team, and the window is wide, so the role home is "/dashboard".
        h.router->go(QStringLiteral("/tasks"));
        QCOMPARE(h.router->currentLocation(), QStringLiteral("/dashboard"));
        h.env.services().setTeamContext(nullptr);
    }
};
MORVANE_TEST(TeamContextTest)

#include "wiring_test.moc"
