// The switchers' rules: what the team pill shows, the sheet's search and cards, the personal
// card, and the selector's pick.

#include "team_fixture.h"

#include "support/test_main.h"

#include "features/settings/team/team_selector_controller.h"
#include "routing/app_router.h"
#include "routing/router.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/dashboard_root.h"
#include "storage/data_cache.h"
#include "utils/json.h"
#include "widgets/shell/team_switcher_model.h"

#include <QTest>

namespace {
// Tests the switching logic below the views: TeamSwitcherModel for the pill and the cards, and
// TeamSelectorController for the selector. Tests that need a session sign in through TeamFixture
// and choose the current team before building the model; the others parse memberships from short
// JSON texts with the helpers here. The two ways of switching end differently: the model goes to
// the /switching route, the controller straight to the member home.
SessionTeamMembership teamOf(const char* text) { return SessionTeamMembership::fromJson(*json::parse(std::string_view(text)), QDateTime::currentDateTime()); }

// Keeps the order of the texts, so an unfiltered row number matches the position in the list.
QList<SessionTeamMembership> teamsNamed(std::initializer_list<const char*> texts)
{
    QList<SessionTeamMembership> out;
    for (const char* t : texts) out << teamOf(t);
    return out;
}

// Reads through the model's rows, so it sees the names left after the query, in the order shown.
QStringList shownNames(const TeamSwitcherModel& model)
{
    QStringList names;
    for (int i = 0; i < model.rowCount(); ++i) names << model.data(model.index(i), TeamSwitcherModel::LeaderNameRole).toString();
    return names;
}
} // namespace

class TeamSwitchersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pill_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QString>("current"); // a leader id, or empty
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("chevron");
        QTest::addColumn<QString>("workingFor");
        QTest::addColumn<QString>("initial");
        QTest::newRow("no teams, own workspace") << QByteArray(R"({"status":"success","data":{"userId":"u1"}})") << "" << false << false << "yourself" << "";
        // One team is enough for the pill, but the chevron appears only from two.
        QTest::newRow("one team") << QByteArray(R"({"status":"success","data":{"userId":"u1","teamMemberships":[{"leaderId":"L1","leaderName":"Nora Diaz"}]}})")
                                  << "L1" << true << false << "Nora Diaz" << "N";
        QTest::newRow("two teams, own workspace") << QByteArray(TeamFixture::kSession) << "" << true << true << "yourself" << "";
        // The empty name falls back to the leader id for the text, L1, but the initial is a fixed
        // T and not the id's first letter.
        QTest::newRow("an unnamed leader") << QByteArray(R"({"status":"success","data":{"userId":"u1","teamMemberships":[{"leaderId":"L1","leaderName":""},{"leaderId":"L2"}]}})")
                                           << "L1" << true << true << "L1" << "T";
    }
    void pill()
    {
        QFETCH(QByteArray, session);
        QFETCH(QString, current);
        QFETCH(bool, shown);
        QFETCH(bool, chevron);
        QFETCH(QString, workingFor);
        QFETCH(QString, initial);
        TeamFixture f;
        f.signIn(session);
        // An empty id leaves the user in their own workspace. A non-empty one must be among the
        // row's memberships, because the fixture dereferences the lookup unchecked.
        if (!current.isEmpty()) await(f.team.setCurrentTeam(current, f.membership(current)));
        TeamSwitcherModel pill(f.env.services());
        QCOMPARE(pill.pillShown(), shown);
        QCOMPARE(pill.chevronShown(), chevron);
        QCOMPARE(pill.workingFor(), workingFor);
        QCOMPARE(pill.activeInitial(), initial);
        QCOMPARE(pill.teamCurrent(), !current.isEmpty());
    }

    // Without a held session context the pill counts the team context's teams.
    void pillCountsTheTeamContextsTeams()
    {
        TeamFixture f;
        // No one is signed in here, so there is no session to count from; two teams are needed for
        // the chevron to show as well.
        f.team.setAvailableTeams(teamsNamed({R"({"leaderId":"L1","leaderName":"A"})", R"({"leaderId":"L2","leaderName":"B"})"}));
        TeamSwitcherModel pill(f.env.services());
        QVERIFY(pill.pillShown());
        QVERIFY(pill.chevronShown());
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        // The third team has no e-mail, and still has to be listed and searched without trouble.
        QTest::newRow("empty") << "" << QStringList{"alice Lind", "Bo Chen", "Owner Team"};
        // The query is trimmed and compared without regard to case: " ALI " finds "alice Lind".
        QTest::newRow("capitals and spaces") << " ALI " << QStringList{"alice Lind"};
        QTest::newRow("the e-mail only") << "studio" << QStringList{"Bo Chen"};
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        TeamSwitcherModel model;
        model.setMemberships(teamsNamed({R"({"leaderId":"L1","leaderName":"alice Lind","leaderEmail":"a@lind.se"})",
                                         R"({"leaderId":"L2","leaderName":"Bo Chen","leaderEmail":"bo@studio.cn"})",
                                         R"({"leaderId":"L3","leaderName":"Owner Team","role":"OWNER","permissions":{"ai_chat":true}})"}));
        model.setQuery(query);
        QCOMPARE(shownNames(model), shown);
    }

    // The cards' badges, the current card refusing a pick, and the personal card always
    // starting a switch.
    void cards()
    {
        TeamFixture f;
        f.signIn();
        auto router = AppRouter::createRouter(f.env.services());
        // Services get a bare pointer while the local variable keeps ownership, so the entry has
        // to be cleared before the router goes.
        f.env.services().hold(router.get());
        await(f.team.setCurrentTeam(QStringLiteral("L1"), f.membership(QStringLiteral("L1"))));
        TeamSwitcherModel model(f.env.services());
        QCOMPARE(model.data(model.index(0), TeamSwitcherModel::RoleNameRole).toString(), QStringLiteral("Administrator"));
        // Nora's membership grants teamView and taskView, hence 2.
        QCOMPARE(model.data(model.index(0), TeamSwitcherModel::PermissionsLabelRole).toString(), QStringLiteral("2 permissions"));
        // Omar's only grant is ai_chat, which the label does not count.
        QCOMPARE(model.data(model.index(1), TeamSwitcherModel::PermissionsLabelRole).toString(), QStringLiteral("0 permissions"));
        QVERIFY(model.data(model.index(0), TeamSwitcherModel::ActiveRole).toBool());
        QVERIFY(!model.select(0));
        QVERIFY(model.select(1));
        QCOMPARE(router->currentLocation(), QStringLiteral("/switching?target=Omar%20Reyes"));
        // A second pick within 500 ms is ignored; after it one goes through.
        model.switchToPersonal();
        // The test clock has not moved since the pick, so the location must still be the first
        // one.
        QCOMPARE(router->currentLocation(), QStringLiteral("/switching?target=Omar%20Reyes"));
        f.env.clock().advance(std::chrono::milliseconds(500));
        // Besides the 500 ms, the first switch has to have finished; that happens through the
        // event loop, so it is waited for.
        QTRY_VERIFY(!TeamSwitch::running(f.env.services()));
        model.switchToPersonal();
        QCOMPARE(router->currentLocation(), QStringLiteral("/switching?target=your%20account"));
        // The router is destroyed before the fixture, being declared later, so the services must
        // let go of the pointer first.
        f.env.services().hold<Router>(nullptr);
    }

    // A pick on the selector is a change of workspace without the switching page: the team is
    // remembered, the data cache is empty, and the member home follows with no session fetch.
    void selectorPick()
    {
        TeamFixture f;
        f.signIn();
        // Only records the locations, so the test sees where the controller goes without any page
        // being built.
        RecordingNavigator navigator;
        MenuCountsBus& counts = DashboardRoot::menuCounts(f.env.services());
        const SessionContextCache sessionCache = f.env.services().auth().sessionCache();
        TeamSelectorController selector(&f.team, &navigator, counts, f.env.services().sharedPreferences(), sessionCache);
        selector.setSession(*f.env.services().auth().sessionContext());
        QVERIFY(!selector.empty());
        QCOMPARE(selector.teams()->data(selector.teams()->index(0), TeamSelectorModel::PrimaryRole).toBool(), true);
        QCOMPARE(selector.teams()->data(selector.teams()->index(1), TeamSelectorModel::RoleNameRole).toString(), QStringLiteral("Viewer"));
        // Put in place so that its absence after the pick shows the data cache was emptied.
        f.env.preferences().setString(QStringLiteral("tasks_data"), QStringLiteral("[1]"));
        f.env.preferences().setString(QStringLiteral("tasks_data_time"), QStringLiteral("1"));
        // Fills the session cache for u1 from a local loader, without a request; otherwise the
        // check for no entry below could pass without the pick doing anything.
        await(sessionCache.getSessionContext(f.env.clock(), QStringLiteral("u1"), []() -> QCoro::Task<std::optional<SessionContext>> {
            co_return SessionContext{};
        }));
        // Signing in already fetched /auth/me, so the count of zero below would fail without this.
        f.env.server().clearRequests();
        selector.select(1);
        // The pick finishes asynchronously. Comparing the whole list also rules out a second
        // navigation, such as one to the switching page.
        QTRY_COMPARE(navigator.locations, QStringList{QStringLiteral("/team-member-home")});
        QCOMPARE(f.lastLeader(), std::optional<QString>(QStringLiteral("L2")));
        QVERIFY(!f.env.preferences().getString(QStringLiteral("tasks_data")));
        // The flush is selective: the signed-in user's own entry has to survive it.
        QVERIFY(f.env.preferences().getString(QStringLiteral("user_data")));
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/auth/me")), 0);
        // The session context cached for the workspace left is dropped.
        QVERIFY(!sessionCache.hasEntry());
        // The menu's counts are those of the workspace picked.
        QTRY_VERIFY(!f.env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts")).isEmpty());
        // Waiting for a first request above keeps last() off an empty list. Retrying on the last
        // one allows for a further request still on its way.
        QTRY_COMPARE(f.env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/dashboard/menu-counts")).last().header(QStringLiteral("X-Morvane-Effected-Id")),
                     QStringLiteral("L2"));

        // A session without memberships makes the selector empty, even though the team context it
        // shares has just been given a team.
        TeamSelectorController none(&f.team, &navigator, counts, f.env.services().sharedPreferences(), sessionCache);
        none.setSession(SessionContext{});
        QVERIFY(none.empty());
    }
};

MORVANE_TEST(TeamSwitchersTest)
#include "team_switchers_test.moc"
