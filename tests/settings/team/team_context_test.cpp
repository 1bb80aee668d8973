// Whom the user works for: the team context's restore and its two workspaces, the delegation
// headers every request carries, and what a switch leaves in the data cache.

#include "team_fixture.h"

#include "support/fake_frame_scheduler.h"
#include "support/test_main.h"

#include "models/session_context.h"
#include "net/http_types.h"
#include "services/record_fetch.h"
#include "storage/data_cache.h"
#include "utils/json.h"
#include "features/shell/artifact_panel_session_guard.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {
SessionContext sessionOf(const char* text) { return SessionContext::fromJson(*json::parse(std::string_view(text)), QDateTime::currentDateTime()); }

const char* const kTwoTeams = R"({"userId":"u1","teamMemberships":[)"
                              R"({"leaderId":"L1","leaderName":"Nora Diaz"},{"leaderId":"L2","leaderName":"Omar Reyes"},)"
                              R"j({"leaderId":"L2","leaderName":"Omar Reyes (second)"}]})j";
} // namespace

class TeamContextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What a restore does with the stored leader, for each shape of the session's list.
    void restore_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("session"); // empty: no session context at all
        QTest::addColumn<QString>("current"); // the leader name made current, empty for none
        QTest::addColumn<bool>("kept");       // "lastLeaderId" still stored
        QTest::newRow("a leader among the memberships") << "L1" << kTwoTeams << "Nora Diaz" << true;
        QTest::newRow("the first of one leader's two") << "L2" << kTwoTeams << "Omar Reyes" << true;
        QTest::newRow("an unknown leader") << "L9" << kTwoTeams << "" << false;
        QTest::newRow("an empty list") << "L1" << R"({"userId":"u1","teamMemberships":[]})" << "" << false;
        QTest::newRow("no membership list") << "L1" << R"({"userId":"u1"})" << "" << true;
        QTest::newRow("no session context") << "L1" << "" << "" << true;
        QTest::newRow("nothing stored") << "" << kTwoTeams << "" << false;
    }
    void restore()
    {
        QFETCH(QString, stored);
        QFETCH(QString, session);
        QFETCH(QString, current);
        QFETCH(bool, kept);
        TestEnv env;
        TeamContextViewModel team(env.preferences(), env.services().auth());
        if (!stored.isEmpty()) env.preferences().setString(QStringLiteral("lastLeaderId"), stored);
        QSignalSpy changed(&team, &TeamContextViewModel::changed);
        const std::optional<SessionContext> given =
            session.isEmpty() ? std::nullopt : std::optional<SessionContext>(sessionOf(session.toUtf8().constData()));
        if (!current.isEmpty()) QTest::ignoreMessage(QtDebugMsg, qPrintable("[TeamContext] Restored from storage: " + stored + " (" + current + ")"));
        if (!kept && !stored.isEmpty()) QTest::ignoreMessage(QtDebugMsg, qPrintable("[TeamContext] Cleared stale lastLeaderId: " + stored));
        await(team.restoreFromStorage(given));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(team.currentTeam() ? team.currentTeam()->leaderName : QString(), current);
        QCOMPARE(team.currentLeaderId().has_value(), !current.isEmpty());
        QCOMPARE(env.preferences().getString(QStringLiteral("lastLeaderId")).has_value(), kept);
        QVERIFY(!team.isRestoring());
        if (current == QLatin1String("Nora Diaz")) QVERIFY(!team.hasPermission(QStringLiteral("team_view")));
    }

    // A restore does nothing while a team is current, and a second one started while the first
    // runs returns at once; without an argument it reads the session the sign-in service holds.
    void restoreGuardsAndTheHeldSession()
    {
        TeamFixture f;
        f.signIn();
        f.env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L1"));
        QSignalSpy changed(&f.team, &TeamContextViewModel::changed);
        await(f.team.restoreFromStorage());
        QCOMPARE(f.team.currentLeaderName(), QStringLiteral("Nora Diaz"));
        QVERIFY(f.team.hasPermission(QStringLiteral("team_view")));
        QVERIFY(!f.team.hasPermission(QStringLiteral("team_management")));
        QCOMPARE(f.team.teamMemberships()->size(), 2);
        QCOMPARE(changed.count(), 1);
        await(f.team.restoreFromStorage());
        QCOMPARE(changed.count(), 1);

        await(f.team.clearAndNavigateToPersonal());
        QVERIFY(!f.lastLeader());
        QVERIFY(!f.team.currentTeam() && !f.team.currentLeaderId() && !f.team.currentPermissions());
        QCOMPARE(f.team.teamMemberships()->size(), 2);
        f.env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L2"));
        changed.clear();
        auto first = f.team.restoreFromStorage();
        auto second = f.team.restoreFromStorage();
        await(std::move(second));
        await(std::move(first));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.team.currentLeaderName(), QStringLiteral("Omar Reyes"));
    }

    void workspaceFlags()
    {
        TestEnv env;
        TeamContextViewModel bare(env.preferences(), env.services().auth());
        QVERIFY(!bare.isActiveWorkspaceDemo());
        QVERIFY(!bare.activePersonaLayoutId());
        QVERIFY(!bare.hasPermission(QStringLiteral("ai_chat")));
        QVERIFY(!bare.teamMemberships());

        TeamFixture f;
        f.signIn();
        QVERIFY(!f.team.isActiveWorkspaceDemo());
        QCOMPARE(f.team.activePersonaLayoutId(), std::optional<QString>(QStringLiteral("own-layout")));
        await(f.team.setCurrentTeam(QStringLiteral("L1"), f.membership(QStringLiteral("L1"))));
        QVERIFY(f.team.isActiveWorkspaceDemo());
        QCOMPARE(f.team.activePersonaLayoutId(), std::optional<QString>(QStringLiteral("nora-layout")));
        await(f.team.setCurrentTeam(QStringLiteral("L2"), f.membership(QStringLiteral("L2"))));
        QVERIFY(!f.team.isActiveWorkspaceDemo());
        QVERIFY(!f.team.activePersonaLayoutId());
    }

    // A desktop start with a stored leader: the shell's guard restores that team after the first
    // frame, so the pill and the permission checks name the leader the requests act for.
    void desktopGuardRestoresAfterTheFirstFrame()
    {
        TeamFixture f;
        auto frames = std::make_shared<FakeFrameScheduler>();
        f.env.services().setFrames(frames);
        f.signIn();
        f.env.preferences().setString(QStringLiteral("lastLeaderId"), QStringLiteral("L1"));
        ArtifactPanelSessionGuard guard(f.env.services());
        QVERIFY(!f.team.hasCurrentTeam());
        frames->endFrame();
        QTRY_VERIFY(f.team.hasCurrentTeam());
        QCOMPARE(f.team.currentLeaderName(), QStringLiteral("Nora Diaz"));
    }

    // The delegation headers name the stored leader on every request but the sign-in ones, also
    // while no session context is held (between a switch's drop and its fetch).
    void delegationHeaders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("dropSession");
        QTest::addColumn<bool>("carried");
        QTest::newRow("a list") << "/tasks" << false << true;
        QTest::newRow("a list without a held session") << "/tasks" << true << true;
        QTest::newRow("the session") << "/auth/me" << false << false;
        QTest::newRow("the AI consent") << "/user/ai-consent" << true << false;
    }
    void delegationHeaders()
    {
        QFETCH(QString, path);
        QFETCH(bool, dropSession);
        QFETCH(bool, carried);
        TeamFixture f;
        f.signIn();
        await(f.team.setCurrentTeam(QStringLiteral("L2"), f.membership(QStringLiteral("L2"))));
        if (dropSession) f.env.services().auth().dropSessionContext();
        f.env.server().route(QStringLiteral("GET"), path, Reply::json(200, R"({"status":"success","data":[]})"));
        f.env.server().clearRequests();
        await(record_fetch::get(f.env.services().http(), path));
        const auto sent = f.env.server().requestsTo(QStringLiteral("GET"), path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].header(QStringLiteral("X-Morvane-Effected-Id")), carried ? QStringLiteral("L2") : QString());
        QCOMPARE(sent[0].header(QStringLiteral("X-Morvane-Effector-Id")), carried ? QStringLiteral("u1") : QString());
    }

    // A list fetch that a switch's clear overtakes answers its caller but leaves nothing for the
    // next workspace; a fetch begun after the clear is stored.
    void aFetchOvertakenByAClearIsNotStored()
    {
        TestEnv env;
        env.server().route(QStringLiteral("GET"), QStringLiteral("/teams/members"), Reply::json(200, R"([1])"));
        const auto fetch = [&http = env.services().http()]() -> QCoro::Task<Json> {
            HttpResponse r = co_await http.send(RequestOptions::get(DioClient::url(QStringLiteral("/teams/members"), MicroserviceHost::api)));
            co_return r.data;
        };
        env.services().http().init();
        env.server().setHeld(true);
        auto waiting = DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("members"), 300, fetch);
        QVERIFY(env.server().waitForRequests(1));
        DataCache::clearAll(env.preferences());
        env.server().releaseHeld();
        env.server().setHeld(false);
        QCOMPARE(json::dump(await(std::move(waiting))), std::string("[1]"));
        QVERIFY(!env.preferences().getString(QStringLiteral("members_data")));
        await(DataCache::getOrFetch(env.services().sharedPreferences(), env.clock().now(), QStringLiteral("members"), 300, fetch));
        QVERIFY(env.preferences().getString(QStringLiteral("members_data")));
    }
};

MORVANE_TEST(TeamContextTest)
#include "team_context_test.moc"
