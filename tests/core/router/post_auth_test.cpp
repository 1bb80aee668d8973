/*
 * Checks where a session is sent after sign-in, which home route it gets and which routes it may
 * open. destinationFor picks the route from the session, the window width and the remembered
 * leader, and may set the current team on the way. handlePostAuth goes on to navigate, provided
 * the page that asked is still alive. FakeTeam plays the team context and keeps what was set on
 * it, so tests read the side effects from it after the awaited call.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "router_fixture.h"

#include "routing/post_auth_navigation.h"

#include <QTest>

namespace {
// The id is what a remembered leader is matched against; the name is derived from it, "a" giving
// "Leader a".
SessionTeamMembership membership(const QString& leader)
{
    SessionTeamMembership m;
    m.leaderId = leader;
    m.leaderName = QStringLiteral("Leader ") + leader;
    return m;
}
} // namespace

class PostAuthNavigationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void destinations_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("currentTeam"); // the leader set as current team, "" none
        // kinds: 0 onboarded operator with teams a and b, 1 operator not onboarded,
        // 2 member of a, 3 member of a and b, 4 supporter only, 5 nothing
        QTest::newRow("operator wide") << 1280.0 << 0 << "b" << "/dashboard" << "b";
        // Same session as the row above; only the width differs, and 700 leads to the unified home
        // instead of the dashboard.
        QTest::newRow("operator narrow") << 700.0 << 0 << "b" << "/unified-home" << "b";
        // An operator with a workspace is not asked to choose a team: without a remembered leader
        // the dashboard opens and no team is current.
        QTest::newRow("operator no memory") << 1280.0 << 0 << "" << "/dashboard" << "";
        QTest::newRow("operator onboarding") << 1280.0 << 1 << "" << "/onboarding/start" << "";
        // A single membership leaves no choice, so it becomes the current team without any memory.
        QTest::newRow("one team") << 1280.0 << 2 << "" << "/dashboard" << "a";
        QTest::newRow("two teams remembered") << 1280.0 << 3 << "a" << "/dashboard" << "a";
        QTest::newRow("two teams no memory") << 1280.0 << 3 << "" << "/team-selector" << "";
        // A remembered leader counts only if it is among the memberships. "z" is not, so the
        // selector opens as if nothing were remembered.
        QTest::newRow("two teams unknown memory") << 1280.0 << 3 << "z" << "/team-selector" << "";
        QTest::newRow("supporter") << 1280.0 << 4 << "" << "/supporter-home" << "";
        QTest::newRow("nothing") << 1280.0 << 5 << "" << "/onboarding/start" << "";
    }
    void destinations()
    {
        QFETCH(double, width);
        QFETCH(int, kind);
        QFETCH(QString, remembered);
        QFETCH(QString, destination);
        QFETCH(QString, currentTeam);
        TestEnv env;
        env.services().made<WindowWidth>().value = width;
        FakeTeam team;
        team.active = false;
        // An empty column leaves the leader unset, which is not the same as remembering an empty
        // id.
        if (!remembered.isEmpty()) team.lastLeader = remembered;
        env.services().setTeamContext(&team);

        SessionContext s;
        // Kinds 0 and 1 both own a workspace; the first field of OwnWorkspace is true only for
        // kind 0, the onboarded one. Kind 5 matches no branch and keeps the default session.
        if (kind <= 1) {
            s.hasOwnWorkspace = true;
            s.ownWorkspace = OwnWorkspace{kind == 0, std::nullopt};
            if (kind == 0) s.teamMemberships = QList<SessionTeamMembership>{membership("a"), membership("b")};
        }
        if (kind == 2) s.teamMemberships = QList<SessionTeamMembership>{membership("a")};
        if (kind == 3) s.teamMemberships = QList<SessionTeamMembership>{membership("a"), membership("b")};
        if (kind == 4) s.supporterOf = {SupporterOf{"l1"}};

        QCOMPARE(await(PostAuthNavigation::destinationFor(s, &env.services())), destination);
        // No current team reads as an empty string, matching "" in the table.
        QCOMPARE(team.current ? team.current->leaderId : QString(), currentTeam);
        // Both teams are offered to the operator even when none of them was made current.
        if (kind == 0) QCOMPARE(team.available.size(), 2);
    }

    void handlePostAuthNavigates()
    {
        TestEnv env;
        FakeSignIn signIn;
        signIn.flags = {true, true};
        auto router = AppRouter::createRouter(env.services(), signIn.source());
        QCOMPARE(router->currentLocation(), QStringLiteral("/login"));
        SessionContext s;
        s.supporterOf = {SupporterOf{"l1"}};
        QObject page;
        await(PostAuthNavigation::handlePostAuth(&page, &env.services(), s));
        // A supporter's destination is "/supporter-home"; the router then redirects it, so the
        // final location differs from the one in the table above.
        QCOMPARE(router->currentLocation(), QStringLiteral("/unified-home")); // via "/supporter-home"

        // A page that has gone does not navigate.
        router->go("/notes");
        auto* gone = new QObject;
        QPointer<QObject> ref(gone);
        // Deleting the object turns the QPointer null. Had the call still navigated, the location
        // would have left "/notes".
        delete gone;
        await(PostAuthNavigation::handlePostAuth(ref, &env.services(), s));
        QCOMPARE(router->currentLocation(), QStringLiteral("/notes"));
    }

    void homeRoute()
    {
        TestEnv env;
        QObject page;
        env.setSessionFetcher([]() -> QCoro::Task<std::optional<SessionContext>> {
            SessionContext s;
            s.supporterOf = {SupporterOf{"l1"}};
            co_return s;
        });
        QCOMPARE(await(RoleBasedNavigation::getHomeRoute(env.services(), &page)).value_or(QString()), QStringLiteral("/supporter-home"));
        env.setSessionFetcher([]() -> QCoro::Task<std::optional<SessionContext>> {
            // The co_return below is not reached but makes the lambda a coroutine, so the
            // exception is kept in the task and comes out when it is awaited. The failure then
            // leads to "/login".
            throw std::runtime_error("offline");
            co_return std::nullopt;
        });
        QCOMPARE(await(RoleBasedNavigation::getHomeRoute(env.services(), &page)).value_or(QString()), QStringLiteral("/login"));
        FakeTeam team;
        env.services().setTeamContext(&team);
        // The throwing fetcher is still installed, so "/dashboard" can only come from the team
        // context.
        QCOMPARE(await(RoleBasedNavigation::getHomeRoute(env.services(), &page)).value_or(QString()), QStringLiteral("/dashboard"));
    }

    void canAccessRoute_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("who"); // 0 leader without team, 1 member with task_view, 2 no session
        QTest::addColumn<bool>("allowed");
        // Access to "/settings" does not carry over to the accounts page below it; the next row
        // allows the parent for the same member.
        QTest::newRow("settings accounts member") << "/settings/accounts" << 1 << false;
        QTest::newRow("settings member") << "/settings" << 1 << true;
        QTest::newRow("office member") << "/office" << 1 << false;
        QTest::newRow("tasks member") << "/tasks" << 1 << true;
        // The member holds only "task_view", which opens "/tasks" but not "/notes".
        QTest::newRow("notes member") << "/notes" << 1 << false;
        QTest::newRow("office leader") << "/office" << 0 << true;
        QTest::newRow("anything leader") << "/goals" << 0 << true;
        QTest::newRow("no session") << "/tasks" << 2 << false;
        // A public route stays open even without a session.
        QTest::newRow("public no session") << "/contact" << 2 << true;
    }
    void canAccessRoute()
    {
        QFETCH(QString, route);
        QFETCH(int, who);
        QFETCH(bool, allowed);
        TestEnv env;
        FakeTeam team;
        team.granted = {"task_view"};
        // For 2, neither this reader nor the team context is installed, which makes the case
        // without a session.
        if (who == 0) env.setSessionReader([] { return std::optional<SessionCapacities>(onboardedOperator()); });
        if (who == 1) env.services().setTeamContext(&team);
        QCOMPARE(RoleBasedNavigation::canAccessRoute(env.services(), route), allowed);
    }
};
MORVANE_TEST(PostAuthNavigationTest)

#include "post_auth_test.moc"
