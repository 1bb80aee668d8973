// The team members service against the loopback server: the reply shapes of the member list,
// the record's reading and writing, the cached people list and the member calls' bodies.

#include "team_fixture.h"

#include "support/test_main.h"

#include "app/root_clock.h"
#include "services/team_service.h"
#include "features/dashboard/data/dashboard_root.h"
#include "storage/data_cache.h"
#include "utils/json.h"
#include "features/dashboard/data/team_switch_flow.h"

#include <QTest>

using loopback::Reply;

namespace {
// Runs TeamService's calls over real HTTP against the loopback server. The tests that talk to it
// build their own TeamFixture, route canned replies, await the call, and then check both the
// returned value and the requests the server recorded. The member record is tested without a
// server, straight from parsed JSON. The helper here dereferences the parse result unchecked, so
// it must be given well-formed text.
Json parsed(const QByteArray& text) { return *json::parse(std::string_view(text.constData(), std::size_t(text.size()))); }

// Shared by the list, record and people tests. The member id (m1) and the user id (u7) differ on
// purpose of the checks below, which tell them apart. Role, primary flag and onboarding status
// also differ from the defaults of a bare record, so a field that was not read would show. The
// optional fields such as phone and joinedAt are left out.
const QByteArray kMember = R"({"id":"m1","userId":"u7","name":"Lea Park","email":"lea@park.io","role":"ADMIN","isPrimary":true,)"
                           R"("status":"ACTIVE","onboardingStatus":"DONE","createdAt":"2026-01-02T03:04:05.000Z",)"
                           R"("updatedAt":"2026-01-02T03:04:05.000Z"})";
} // namespace

class TeamServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The test asks for page 2 with limit 20, so a row without paging in its reply expects page 2
    // back. The page count tells the outcomes apart: 1 for a successful reply without paging, 0
    // for a failed one.
    void memberList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<bool>("hasNext");
        // The reply's own paging wins over both the request and the item count: page 3 although 2
        // was asked for, and a total of 11 although one item came.
        QTest::newRow("items with paging") << 200
            << QByteArray(R"({"status":"success","data":{"items":[)" + kMember + R"(],"pagination":{"page":3,"limit":5,"total":11,"totalPages":3,"hasNext":false,"hasPrevious":true}}})")
            << 1 << 3 << 11 << 3 << false;
        // With no paging block the total is the number of items, here 2, on a single page.
        QTest::newRow("a bare list") << 200 << QByteArray(R"({"status":"success","data":[)" + kMember + "," + kMember + "]}") << 2 << 2 << 2 << 1 << false;
        QTest::newRow("an empty map") << 200 << QByteArray(R"({"status":"success","data":{}})") << 0 << 2 << 0 << 1 << false;
        QTest::newRow("ok counts too") << 200 << QByteArray(R"({"status":"ok","data":{}})") << 0 << 2 << 0 << 1 << false;
        // HTTP 200 is not enough: the status in the body decides, and the failure gives an empty
        // list with zero pages.
        QTest::newRow("an error status") << 200 << QByteArray(R"({"status":"error"})") << 0 << 2 << 0 << 0 << false;
        QTest::newRow("a server error") << 500 << QByteArray(R"({"message":"down"})") << 0 << 2 << 0 << 0 << false;
        // One member with a wrongly typed field fails the whole list instead of being skipped or
        // read as false; zero pages shows it ended as a failure.
        QTest::newRow("a primary flag as text") << 200 << QByteArray(R"({"status":"success","data":[{"isPrimary":"yes"}]})") << 0 << 2 << 0 << 0 << false;
    }
    void memberList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, members);
        QFETCH(int, page);
        QFETCH(int, total);
        QFETCH(int, totalPages);
        QFETCH(bool, hasNext);
        TeamFixture f;
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/teams/members"), Reply::json(status, reply));
        const PaginatedResponse<TeamMember> got = await(TeamService::getTeamMembers(f.env.services().http(), PaginationParams{2, 20}, nowOnRootClock(f.env.services())));
        QCOMPARE(got.items.size(), members);
        QCOMPARE(got.pagination.page, page);
        QCOMPARE(got.pagination.total, total);
        QCOMPARE(got.pagination.totalPages, totalPages);
        QCOMPARE(got.pagination.hasNext, hasNext);
        // Exactly one request is expected in every row, so the failing replies are not retried
        // either.
        const auto sent = f.env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/teams/members"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(sent[0].queryValue(QStringLiteral("limit")), QStringLiteral("20"));
    }

    void memberRecord()
    {
        // A fixed time with milliseconds stands in for the missing createdAt and updatedAt, and
        // has to come back digit for digit as 02.123Z in the dump below.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123Z"), Qt::ISODateWithMs);
        const TeamMember bare = TeamMember::fromJson(parsed(R"({"id":"m2","userId":"u8"})"), now);
        QCOMPARE(bare.role, QStringLiteral("MEMBER"));
        QCOMPARE(bare.status, QStringLiteral("ACTIVE"));
        QCOMPARE(bare.onboardingStatus, QStringLiteral("PENDING"));
        QVERIFY(!bare.isPrimary);
        QCOMPARE(bare.createdAt, now);
        // Compared as text, so the key order counts too. A missing name or email is written as an
        // empty string, while the other missing optional fields are written as null.
        QCOMPARE(json::dump(bare.toJson()),
                 std::string(R"({"id":"m2","userId":"u8","name":"","email":"","phone":null,"avatar":null,"introduction":null,)"
                             R"("smLinks":null,"languages":null,"onboardingStatus":"PENDING","twitterId":null,"role":"MEMBER",)"
                             R"("isPrimary":false,"joinedAt":null,"status":"ACTIVE","createdAt":"2026-03-04T09:15:02.123Z",)"
                             R"("updatedAt":"2026-03-04T09:15:02.123Z"})"));
        // Only an absent field gets a default. A present one of the wrong type, or a date that
        // cannot be read, throws, which is what the memberList row with a text flag relies on.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, TeamMember::fromJson(parsed(R"({"name":7})"), now));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, TeamMember::fromJson(parsed(R"({"joinedAt":"soon"})"), now));
        const TeamMember full = TeamMember::fromJson(parsed(kMember), now);
        QCOMPARE(TeamMember::fromJson(full.toJson(), now), full);
    }

    // The people list comes from the cache within 300 s, and afresh after a switch's flush.
    void membersAsUsers()
    {
        TeamFixture f;
        // Three entries go in and two come out: the plain string is skipped, while the map without
        // a user id is kept.
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/teams/members"),
                             Reply::json(200, R"({"status":"success","data":{"items":[)" + kMember
                                                  + R"(,{"email":"no-id@x.org","phone":"+1 555"},"not a member"]}})"));
        const auto users = await(TeamService::getTeamMembersAsUsers(f.env.services().http(), f.env.services().sharedPreferences(), f.env.clock().now()));
        QVERIFY(users);
        QCOMPARE(users->size(), 2);
        QCOMPARE(users->at(0).id, QStringLiteral("u7"));
        QCOMPARE(users->at(0).name, std::optional<QString>(QStringLiteral("Lea Park")));
        // The missing userId becomes an empty id, and the missing role stays unset here, unlike
        // TeamMember::fromJson, which fills in MEMBER.
        QCOMPARE(users->at(1).id, QString());
        QCOMPARE(users->at(1).phone, std::optional<QString>(QStringLiteral("+1 555")));
        QVERIFY(!users->at(1).role);
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/teams/members")), 1);
        // The test clock has not been advanced since the first call, so this one falls inside the
        // cache window.
        const auto again = await(TeamService::getTeamMembersAsUsers(f.env.services().http(), f.env.services().sharedPreferences(), f.env.clock().now()));
        QCOMPARE(again->size(), 2);
        // The second answer came from the cache; the cache then refreshes itself once.
        QTRY_COMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/teams/members")), 2);
        // Checked before the flush so that the key's absence afterwards is proof that the flush
        // removed it.
        QVERIFY(f.env.preferences().getString(QStringLiteral("team_members_raw_data")));
        await(TeamSwitchFlow::flushTeamCaches(DashboardRoot::menuCounts(f.env.services()), f.env.preferences(), DashboardRoot::orchestrator(f.env.services()),
                                              f.env.services().auth().sessionCache()));
        QVERIFY(!f.env.preferences().getString(QStringLiteral("team_members_raw_data")));
        // Forgets the two earlier requests, so the count of one below belongs to the call after
        // the flush alone.
        f.env.server().clearRequests();
        await(TeamService::getTeamMembersAsUsers(f.env.services().http(), f.env.services().sharedPreferences(), f.env.clock().now()));
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/teams/members")), 1);
    }

    void memberCalls()
    {
        TeamFixture f;
        const QString encoded = QStringLiteral("/teams/members/a%2Fb%3Fc");
        // The id's "/" and "?" stay inside its one segment, as the target sent shows.
        f.env.server().setFallback([encoded](const loopback::Request& r) -> std::optional<Reply> {
            // Requests for other paths are declined here. The prefix test also lets the
            // /permissions path below the member through.
            if (!r.target.startsWith(encoded)) return std::nullopt;
            // The refusal comes with HTTP 200, so removeTeamMember can return false only by
            // reading the body's status.
            if (r.method == QLatin1String("DELETE")) return Reply::json(200, R"({"status":"error"})");
            if (r.method == QLatin1String("GET")) return Reply::json(200, R"({"status":"success","data":{"name":"Lea"}})");
            return Reply::json(200, R"({"status":"success"})");
        });
        // Without an introduction the body must hold the role alone, with no null key; sent[0] and
        // sent[1] below compare the two forms.
        QVERIFY(await(TeamService::updateMemberProfile(f.env.services().http(), QStringLiteral("a/b?c"), QStringLiteral("MEMBER"))));
        QVERIFY(await(TeamService::updateMemberProfile(f.env.services().http(), QStringLiteral("a/b?c"), QStringLiteral("ADMIN"), QStringLiteral("Hi"))));
        QVERIFY(await(TeamService::updateMemberPermissions(f.env.services().http(), QStringLiteral("a/b?c"), {{QStringLiteral("task_view"), true}, {QStringLiteral("ai_chat"), false}})));
        QVERIFY(!await(TeamService::removeTeamMember(f.env.services().http(), QStringLiteral("a/b?c"))));
        // The caller gets the contents of data, without the status around it.
        QCOMPARE(json::dump((*await(TeamService::getTeamMemberDetails(f.env.services().http(), QStringLiteral("a/b?c"))))), std::string(R"({"name":"Lea"})"));
        QList<loopback::Request> sent = f.env.server().requests();
        QCOMPARE(sent.size(), 5);
        QCOMPARE(sent[0].target, encoded);
        QCOMPARE(sent[0].body, QByteArray(R"({"role":"MEMBER"})"));
        QCOMPARE(sent[1].body, QByteArray(R"({"role":"ADMIN","introduction":"Hi"})"));
        QCOMPARE(sent[2].target, encoded + QStringLiteral("/permissions"));
        // The keys go in the order given (the editor sends its table order).
        QCOMPARE(sent[2].body, QByteArray(R"({"permissions":{"task_view":true,"ai_chat":false}})"));
        QCOMPARE(sent[3].method, QStringLiteral("DELETE"));
        QCOMPARE(sent[3].target, encoded);

        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/teams/members/gone"), Reply::json(404, R"({"message":"no"})"));
        // Has to be set before the call that logs. QTest also fails the test if the expected
        // message never arrives, so the logging itself is checked.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[TeamService\\] Failed to fetch team member details: ")));
        // A 404 ends as an empty result, not as an exception reaching the caller.
        QVERIFY(!await(TeamService::getTeamMemberDetails(f.env.services().http(), QStringLiteral("gone"))));
    }
};

MORVANE_TEST(TeamServiceTest)
#include "team_service_test.moc"
