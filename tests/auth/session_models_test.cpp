// Records of the signed-in user: session context, permissions, user, the context cache and the
// global sign-in state.

#include "support/test_env.h"
#include "support/test_main.h"

#include "models/session_context.h"
#include "utils/json.h"
#include "models/user.h"
#include "app/auth_state.h"
#include "services/session_context_cache.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// Dereferences the parse result without checking it, so it is only for literals known to be valid
// JSON; malformed text would leave nothing to dereference.
Json parse(const char* text) { return *json::parse(std::string_view(text)); }
} // namespace

// Most tests here read a record from JSON, check its values, then write it and read it back to
// show that nothing was lost. Methods ending in _data supply the rows for the method of the same
// name. Wrong kinds are expected to surface as json::TypeError, except where a row or check shows
// that a reader tolerates them. The last two tests leave JSON aside and cover time-based caching
// and change signals.
class SessionModelsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row streams its values in the order of the columns added here: the input object, the
    // key asked for, the expected answer and whether reading must throw. A failing row's granted
    // value is never compared.
    void permissions_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("fails");
        QTest::newRow("snake") << R"({"ai_chat":true})" << "ai_chat" << true << false;
        // The key is asked in snake_case, yet the input only has aiChat. The reader must fall back
        // to the camelCase spelling, so the answer is true.
        QTest::newRow("camel fallback") << R"({"aiChat":true})" << "ai_chat" << true << false;
        QTest::newRow("snake wins over camel") << R"({"ai_chat":false,"aiChat":true})" << "ai_chat" << false << false;
        QTest::newRow("absent") << R"({})" << "task_view" << false << false;
        QTest::newRow("null is absent") << R"({"task_view":null})" << "task_view" << false << false;
        // A key outside the known set is dropped on reading. Even {"root":true} answers false, and
        // the written form still has 61 keys.
        QTest::newRow("unknown key never granted") << R"({"root":true})" << "root" << false << false;
        QTest::newRow("not a bool fails") << R"({"task_view":"yes"})" << "task_view" << false << true;
        // A null under the snake_case key counts as absent, so the camelCase value is used. The
        // next row is the contrast: false is a real value and stops the fallback.
        QTest::newRow("camel used when snake is null") << R"({"team_view":null,"teamView":true})" << "team_view" << true << false;
        QTest::newRow("snake false beats camel true") << R"({"team_view":false,"teamView":true})" << "team_view" << false << false;
        QTest::newRow("true as text fails") << R"({"team_view":"true"})" << "team_view" << false << true;
        QTest::newRow("a number fails") << R"({"team_view":1})" << "team_view" << false << true;
        // The fallback applies to the input only. A question must use the exact snake_case key, so
        // neither teamView nor TEAM_VIEW finds the stored true.
        QTest::newRow("camelCase key never asked") << R"({"team_view":true})" << "teamView" << false << false;
        QTest::newRow("capitals never asked") << R"({"team_view":true})" << "TEAM_VIEW" << false << false;
        QTest::newRow("empty key") << R"({"team_view":true})" << "" << false << false;
        QTest::newRow("profile_manage") << R"({"profile_manage":true})" << "profile_manage" << true << false;
        // Similar names are not aliases: profile_manage is set in the input, but asking for
        // profile_management must still be refused.
        QTest::newRow("no profile_management") << R"({"profile_manage":true})" << "profile_management" << false << false;
        QTest::newRow("reviews by camelCase") << R"({"reviewsManage":true})" << "reviews_manage" << true << false;
        QTest::newRow("no reviews_management") << R"({"reviews_manage":true})" << "reviews_management" << false << false;
    }
    void permissions()
    {
        QFETCH(QString, json);
        QFETCH(QString, key);
        QFETCH(bool, granted);
        QFETCH(bool, fails);
        // The local QString named json does not hide the namespace here, because a name in front
        // of :: is looked up only among namespaces, types and templates.
        const Json input = *json::parse(json.toUtf8());
        if (fails) {
            // The kind is checked while reading, not when a permission is asked for, so one bad
            // value rejects the whole object.
            QVERIFY_THROWS_EXCEPTION(json::TypeError, TeamMemberPermissions::fromJson(input));
            return;
        }
        const auto permissions = TeamMemberPermissions::fromJson(input);
        QCOMPARE(permissions.hasPermission(key), granted);
        const Json written = permissions.toJson();
        // The size does not depend on the input: absent permissions are written too, and unknown
        // ones are not added.
        QCOMPARE(written.size(), std::size_t(61));
        QCOMPARE(TeamMemberPermissions::fromJson(written), permissions);
    }

    // Nothing given: all 61 keys written as null and none granted; a round trip keeps true,
    // false and absent apart.
    void permissionsWriteEveryKey()
    {
        const auto none = TeamMemberPermissions::fromJson(Json::object());
        const Json written = none.toJson();
        QCOMPARE(written.size(), std::size_t(61));
        // The written object is kept in a variable because items() refers into it; iterating over
        // a temporary would leave the loop with dangling references.
        for (const auto& [key, value] : written.items()) {
            QVERIFY2(value.is_null(), key.c_str());
            QVERIFY(!none.hasPermission(QString::fromStdString(key)));
        }
        QCOMPARE(QString::fromStdString(written.begin().key()), QStringLiteral("ai_chat"));
        const auto only = TeamMemberPermissions::fromJson(parse(R"({"ai_chat":true})"));
        // Only true counts as granted here; the other 60 keys are absent and must not be listed.
        QCOMPARE(only.grantedKeys(), QStringList{QStringLiteral("ai_chat")});
        const auto mixed = TeamMemberPermissions::fromJson(parse(R"({"ai_chat":true,"team_view":false})"));
        const auto back = TeamMemberPermissions::fromJson(mixed.toJson());
        // flag() is used instead of hasPermission() because the latter answers false both for a
        // stored false and for an absent key. Here ai_chat gives true, team_view gives false and
        // task_view gives an empty optional.
        QCOMPARE(back.flag(QStringLiteral("ai_chat")), std::optional<bool>(true));
        QCOMPARE(back.flag(QStringLiteral("team_view")), std::optional<bool>(false));
        QCOMPARE(back.flag(QStringLiteral("task_view")), std::optional<bool>());
    }

    void sessionContextReaders()
    {
        // A fixed time keeps the result repeatable. It differs from the joinedAt in the input, so
        // the checks can tell a value that was read from one that was filled in.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123"), Qt::ISODateWithMs);
        // The three teams cover a blank operatorId, both ids present, and nothing at all. Unlike
        // the permissions, the context has no snake_case spelling: user_id sits beside userId and
        // must not replace it.
        const auto c = SessionContext::fromJson(parse(R"({
            "userId": "u1", "hasOwnWorkspace": true,
            "ownWorkspace": {"onboardingComplete": true, "onboardingStep": null},
            "teamMemberships": [
                {"leaderId": "L1", "operatorId": "", "role": null, "permissions": {"taskView": true},
                 "joinedAt": "2026-01-02T03:04:05.000Z"},
                {"operatorId": "O2", "leaderId": "L2", "leaderPersonaLayoutId": "p"},
                {}
            ],
            "user_id": "snake is ignored",
            "aiConsent": {"granted": "yes", "version": "3", "grantedAt": 17}
        })"), now);
        QCOMPARE(c.userId, QStringLiteral("u1"));
        QVERIFY(c.ownWorkspace && c.ownWorkspace->onboardingComplete && !c.ownWorkspace->onboardingStep);
        QVERIFY(c.supporterOf.isEmpty());
        QVERIFY(c.teamMemberships);
        const auto& teams = *c.teamMemberships;
        QCOMPARE(teams.size(), 3);
        // The blank operatorId is treated as missing and leaderId takes its place, giving L1. In
        // the second team operatorId is filled, so O2 wins over L2 even though both are present.
        QCOMPARE(teams[0].operatorId, QStringLiteral("L1"));
        // A null role becomes MEMBER instead of failing.
        QCOMPARE(teams[0].role, QStringLiteral("MEMBER"));
        // The input says taskView, so this also shows that nested permissions go through the same
        // camelCase fallback.
        QVERIFY(teams[0].permissions.hasPermission(QStringLiteral("task_view")));
        QCOMPARE(teams[0].joinedAt, QDateTime::fromString(QStringLiteral("2026-01-02T03:04:05.000Z"), Qt::ISODateWithMs));
        QCOMPARE(teams[1].operatorId, QStringLiteral("O2"));
        QCOMPARE(teams[2].operatorId, QString());
        QCOMPARE(teams[2].joinedAt, now); // none given: the caller's time
        QVERIFY(c.aiConsent);
        // Consent is read leniently: the text "yes" is not taken as true and does not throw. A
        // missing requiresConsent becomes true, the text version is dropped, and the number 17 is
        // kept as the text 17.
        QCOMPARE(c.aiConsent->granted, false);
        QCOMPARE(c.aiConsent->requiresConsent, true);
        QVERIFY(!c.aiConsent->version);
        QCOMPARE(c.aiConsent->grantedAt, std::optional<QString>(QStringLiteral("17")));

        // Round trip keeps every field; absent optionals are written as null.
        QCOMPARE(SessionContext::fromJson(c.toJson(), now), c);
        const Json empty = SessionContext::fromJson(Json::object(), now).toJson();
        // The comparison is on text, so the order of the keys matters as well as their values.
        // supporterOf is written as an empty list, while teamMemberships stays null because it may
        // be absent.
        QCOMPARE(json::dumpQ(empty), QStringLiteral(R"({"userId":"","hasOwnWorkspace":false,"ownWorkspace":null,)"
                                                    R"("supporterOf":[],"teamMemberships":null,"isDemoAccount":false,)"
                                                    R"("personaLayoutId":null,"aiConsent":null})"));
    }

    void sessionContextShapes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("teams"); // -1: none
        QTest::newRow("no teams key") << R"({})" << false << -1;
        QTest::newRow("empty teams") << R"({"teamMemberships":[]})" << false << 0;
        QTest::newRow("null teams") << R"({"teamMemberships":null})" << false << -1;
        // Null means no teams, but an object in place of the array is an error. The -1 in the
        // failing rows only fills the column, as those rows return before the count is compared.
        QTest::newRow("teams not an array") << R"({"teamMemberships":{}})" << true << -1;
        QTest::newRow("bool as text") << R"({"hasOwnWorkspace":"true"})" << true << -1;
        QTest::newRow("team item not object") << R"({"teamMemberships":[1]})" << true << -1;
        // A consent of the wrong kind is dropped without an error, unlike a wrong kind for the
        // teams or for hasOwnWorkspace.
        QTest::newRow("aiConsent not object is none") << R"({"aiConsent":"granted"})" << false << -1;
    }
    void sessionContextShapes()
    {
        QFETCH(QString, json);
        QFETCH(bool, fails);
        QFETCH(int, teams);
        const Json input = *json::parse(json.toUtf8());
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(json::TypeError, SessionContext::fromJson(input, QDateTime::currentDateTime()));
            return;
        }
        const auto c = SessionContext::fromJson(input, QDateTime::currentDateTime());
        // Mapping an absent list to -1 keeps it distinct from a list that is present but empty,
        // which gives 0.
        QCOMPARE(c.teamMemberships ? int(c.teamMemberships->size()) : -1, teams);
        QVERIFY(!c.aiConsent);
    }

    void user_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("fails");
        QTest::newRow("minimal") << R"({"id":"1","email":"a@b.c"})" << false;
        QTest::newRow("full") << R"({"id":"1","email":"a@b.c","name":"A","emailVerified":true,)"
                                 R"("createdAt":"2026-01-02T03:04:05.000Z"})" << false;
        // Only id and email are required. The other fields may be missing, but one that is present
        // with the wrong kind or an unreadable date still throws.
        QTest::newRow("missing email") << R"({"id":"1"})" << true;
        QTest::newRow("numeric id") << R"({"id":1,"email":"a@b.c"})" << true;
        QTest::newRow("bad date") << R"({"id":"1","email":"a@b.c","createdAt":"yesterday"})" << true;
        QTest::newRow("wrong optional kind") << R"({"id":"1","email":"a@b.c","phoneVerified":"no"})" << true;
    }
    void user()
    {
        QFETCH(QString, json);
        QFETCH(bool, fails);
        const Json input = *json::parse(json.toUtf8());
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(json::TypeError, User::fromJson(input));
            return;
        }
        const User u = User::fromJson(input);
        QCOMPARE(User::fromJson(u.toJson()), u);
        // All 12 keys are written even when the input had only two, so the size is the same for
        // the minimal and the full row.
        QCOMPARE(u.toJson().size(), std::size_t(12));
    }
    void minimalUserWritesNulls()
    {
        const User u = User::fromJson(parse(R"({"id":"1","email":"a@b.c"})"));
        QCOMPARE(json::dumpQ(u.toJson()),
                 QStringLiteral(R"({"id":"1","email":"a@b.c","name":null,"phone":null,"avatar":null,"role":null,)"
                                R"("status":null,"emailVerified":null,"phoneVerified":null,"onboardingStatus":null,)"
                                R"("createdAt":null,"updatedAt":null})"));
    }

    void cacheAgeAndUser()
    {
        const SessionContextCache cache;
        TestEnv env;
        int fetches = 0;
        bool failNext = false;
        // The coroutine reaches its captures through this lambda object, so the lambda must
        // outlive each fetch. The number in userId tells which fetch produced a context, and a
        // repeated number reveals a cache hit.
        auto fetch = [&]() -> QCoro::Task<std::optional<SessionContext>> {
            ++fetches;
            if (failNext) co_return std::nullopt;
            SessionContext c;
            c.userId = QStringLiteral("fetch-%1").arg(fetches);
            co_return c;
        };
        QCOMPARE(await(cache.getSessionContext(env.clock(), QStringLiteral("u1"), fetch))->userId, QStringLiteral("fetch-1"));
        // One second below the age at which the entry expires: the second call must return fetch-1
        // again without raising the counter.
        env.clock().advance(std::chrono::seconds(299));
        QCOMPARE(await(cache.getSessionContext(env.clock(), QStringLiteral("u1"), fetch))->userId, QStringLiteral("fetch-1"));
        QCOMPARE(fetches, 1);
        // Another user never sees this user's context.
        QCOMPARE(await(cache.getSessionContext(env.clock(), QStringLiteral("u2"), fetch))->userId, QStringLiteral("fetch-2"));
        // The u2 entry was stored at 299 s, so its age is now exactly 300 s and it is no longer
        // served. The fetch that follows fails, and the caller gets nothing rather than the
        // expired context.
        env.clock().advance(std::chrono::seconds(300));
        failNext = true;
        QVERIFY(!await(cache.getSessionContext(env.clock(), QStringLiteral("u2"), fetch)));
        QCOMPARE(fetches, 3);
        QVERIFY(cache.hasEntry()); // a failed fetch keeps the old entry
        cache.clear();
        QVERIFY(!cache.hasEntry());
    }

    void authStateNotifiesOnChange()
    {
        AuthState state;
        QSignalSpy spy(&state, &AuthState::changed);
        state.setAuthenticated(true);
        // Setting the value already held must not emit, so the two calls together count as one
        // change.
        state.setAuthenticated(true);
        QCOMPARE(spy.count(), 1);
        QVERIFY(state.loggedIn());
        state.setAuthenticated(false);
        QCOMPARE(spy.count(), 2);
    }
};
MORVANE_TEST(SessionModelsTest)

#include "session_models_test.moc"
