#include "shell_fixture.h"

#include "support/fake_clock.h"
#include "support/test_main.h"

#include "features/auth/team_switching_controller.h"
#include "storage/data_cache.h"
#include "storage/preference_store.h"

#include <QTest>

using loopback::Reply;

// The team switch: a new workspace becomes current, the session is fetched again, what the
// old workspace left in the caches is gone, and a failure or a silent server puts the
// workspace from before the switch back.
class ShellTeamSwitchTest : public QObject {
    Q_OBJECT

    static SessionTeamMembership membership(ShellFixture& f, const QString& leaderId)
    {
        return *f.env.services().auth().sessionContext()->membershipForLeader(leaderId);
    }
    static QVariantMap toTeam(const SessionTeamMembership& m)
    {
        return {{QStringLiteral("target"), m.leaderName}, {QStringLiteral("membership"), QVariant::fromValue(m)}};
    }
    static std::optional<QString> lastLeader(ShellFixture& f) { return f.env.preferences().getString(QStringLiteral("lastLeaderId")); }
    // A signed-in user working in Nora Diaz's team, with something in the data cache.
    static void inNorasTeam(ShellFixture& f)
    {
        f.signIn();
        await(f.team.setCurrentTeam(QStringLiteral("L1"), membership(f, QStringLiteral("L1"))));
        f.env.preferences().setString(QStringLiteral("contacts_data"), QStringLiteral("[1]"));
        f.env.preferences().setString(QStringLiteral("contacts_data_time"), QStringLiteral("1"));
        f.router->go(QStringLiteral("/switching"));
    }

private Q_SLOTS:
    void switchLeavesNothingBehind_data()
    {
        QTest::addColumn<QString>("to"); // a leader id, or empty for the own workspace
        QTest::addColumn<QString>("progress");
        QTest::newRow("another team") << "L2" << "Switching to Omar Reyes...";
        QTest::newRow("own workspace") << "" << "Switching to your account...";
    }
    void switchLeavesNothingBehind()
    {
        QFETCH(QString, to);
        QFETCH(QString, progress);
        ShellFixture f;
        inNorasTeam(f);
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts"),
                             Reply::json(200, R"({"status":"success","data":{}})"));
        f.env.server().clearRequests();

        TeamSwitchingController controller(f.env.services());
        controller.setRouteArguments(to.isEmpty() ? QVariantMap{{QStringLiteral("target"), QStringLiteral("your account")}}
                                                  : toTeam(membership(f, to)));
        QCOMPARE(controller.progressText(), progress);
        controller.start();
        QTRY_VERIFY(f.router->currentPath() != QStringLiteral("/switching"));

        QVERIFY(!controller.failed());
        QCOMPARE(lastLeader(f), to.isEmpty() ? std::nullopt : std::optional<QString>(to));
        QCOMPARE(f.team.hasCurrentTeam(), !to.isEmpty());
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/auth/me")), 1);
        QVERIFY(!f.env.preferences().getString(QStringLiteral("contacts_data")));
        QCOMPARE(f.router->currentPath(), RoleBasedNavigation::homeForSession(f.env.services(), *f.env.services().auth().sessionContext()));
        // The counts of the team left are zeroed and fetched for the new workspace.
        QTRY_COMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts")), 1);
    }

    void noArgumentsMeansTheOwnWorkspace()
    {
        TestEnv env;
        TeamSwitchingController controller(env.services());
        controller.setRouteArguments({});
        QCOMPARE(controller.progressText(), QStringLiteral("Switching to account..."));
    }

    void refusedSessionRestoresTheTeam()
    {
        ShellFixture f;
        inNorasTeam(f);
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"), Reply::json(401, R"({"message":"no"})"));
        TeamSwitchingController controller(f.env.services());
        controller.setRouteArguments(toTeam(membership(f, QStringLiteral("L2"))));
        controller.start();
        QTRY_VERIFY(controller.failed());
        QCOMPARE(controller.errorText(), QString::fromLatin1(TeamSwitchingController::kFailureText));
        QCOMPARE(lastLeader(f), std::optional<QString>(QStringLiteral("L1")));
        QCOMPARE(f.team.currentLeaderName(), QStringLiteral("Nora Diaz"));
        QCOMPARE(controller.stayLabel(), QStringLiteral("Stay on Nora Diaz"));
    }

    void silentServerHitsTheTimeLimitAndRetryStartsAgain()
    {
        ShellFixture f;
        inNorasTeam(f);
        FakeClock* clock = &f.env.clock();
        f.env.server().setHeld(true);
        TeamSwitchingController controller(f.env.services());
        controller.setRouteArguments(toTeam(membership(f, QStringLiteral("L2"))));
        controller.start();
        QVERIFY(f.env.server().waitForRequests(1));
        QCOMPARE(lastLeader(f), std::optional<QString>(QStringLiteral("L2")));
        clock->advance(std::chrono::milliseconds(TeamSwitchingController::kTimeLimitMs));
        QTRY_VERIFY(controller.failed());
        QCOMPARE(controller.errorText(), QString::fromLatin1(TeamSwitchingController::kTimeLimitText));
        QCOMPARE(lastLeader(f), std::optional<QString>(QStringLiteral("L1")));

        // A retry runs the switch again; failing again restores the workspace from before the
        // first attempt, not the one of the failed attempt.
        f.env.server().clearRequests();
        controller.retry();
        QVERIFY(!controller.failed());
        QVERIFY(f.env.server().waitForRequests(1));
        clock->advance(std::chrono::milliseconds(TeamSwitchingController::kTimeLimitMs));
        QTRY_VERIFY(controller.failed());
        QCOMPARE(lastLeader(f), std::optional<QString>(QStringLiteral("L1")));
        f.env.server().setHeld(false);
    }

    void personalSnapshotOffersTheOwnAccount()
    {
        ShellFixture f;
        f.signIn();
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"), Reply::json(500, R"({"message":"down"})"));
        FakeClock* clock = &f.env.clock();
        TeamSwitchingController controller(f.env.services());
        controller.setRouteArguments(toTeam(membership(f, QStringLiteral("L1"))));
        controller.start();
        // The three session attempts pause between them on the clock. The page's time limit
        // waits on it the whole time; a second wait is the pause after a failed attempt.
        for (int i = 0; i < 20 && !controller.failed(); ++i) {
            QTRY_VERIFY(controller.failed() || clock->pendingDelays() > 1);
            clock->advance(std::chrono::milliseconds(500));
        }
        QVERIFY(controller.failed());
        QCOMPARE(controller.errorText(), QString::fromLatin1(TeamSwitchingController::kFailureText));
        QVERIFY(!lastLeader(f));
        QVERIFY(!f.team.hasCurrentTeam());
        QCOMPARE(controller.stayLabel(), QStringLiteral("Stay on your account"));
    }
};
MORVANE_TEST(ShellTeamSwitchTest)

#include "shell_team_switch_test.moc"
