// The sign-in services of the client against the local backend's own endpoints, started
// in-process on free ports: what a developer does by hand with the demo account, end to end.

#include "auth/auth_fixture.h"
#include "support/test_main.h"

#include "support/local_backend_rig.h"

#include "local_backend.h"
#include "routing/post_auth_navigation.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace {
const QString kEmail = QStringLiteral("demo@morvane.local");
const QString kPassword = QStringLiteral("demo-password");
const QString kMemberEmail = QStringLiteral("member@morvane.local");
const QString kMemberPassword = QStringLiteral("member-password");

// The ids of the tasks the backend lists for a request acting for `leader` (none: the user's own).
QStringList taskIds(const QString& leader)
{
    loopback::Request request;
    request.method = QStringLiteral("GET");
    request.path = request.target = QStringLiteral("/tasks");
    if (!leader.isEmpty()) request.headers.append({"X-Morvane-Effected-Id", leader.toUtf8()});
    const std::optional<loopback::Reply> reply = LocalBackend::answer(QStringLiteral("api"), request);
    QStringList ids;
    if (!reply || reply->status != 200) return ids;
    const auto body = nlohmann::json::parse(reply->body.toStdString(), nullptr, false);
    for (const auto& task : body.value("data", nlohmann::json::array())) ids << QString::fromStdString(task.value("id", ""));
    return ids;
}

// The client, fresh, with its four services pointed at the local backend.
class Client {
public:
    Client()
    {
        if (!backend.start({QStringLiteral("auth"), QStringLiteral("api"), QStringLiteral("sm"), QStringLiteral("ai")}))
            qFatal("local backend could not start");
        env.preferences().setBool(QStringLiteral("fss_v10_migrated"), true);
        AuthFixture::startSignInServices(env.services());
    }
    // What a new run of the client starts from: the stores stay, every service is new.
    void restart() { AuthFixture::restart(env); }

    AuthService& auth() { return env.services().auth(); }
    QString stored(const QString& key) { return env.credentials().entries().value(key); }

    TestEnv env;
    LocalBackendRig backend;
};

QCoro::Task<QString> signInOutcome(AuthService& auth, QString email, QString password)
{
    try {
        const User user = co_await auth.signInWithEmail(email, password);
        co_return user.id;
    } catch (const HttpFailure& failure) {
        co_return QString::number(failure.statusCode().value_or(0));
    }
}
} // namespace

class LocalBackendClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signIn_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("outcome"); // the user id, or the failure's status
        QTest::newRow("demo account") << kEmail << kPassword << "demo-user-1";
        QTest::newRow("team member account") << kMemberEmail << kMemberPassword << "member-user-1";
        QTest::newRow("member e-mail, demo password") << kMemberEmail << kPassword << "401";
        QTest::newRow("e-mail in capitals") << kEmail.toUpper() << kPassword << "demo-user-1";
        QTest::newRow("wrong password") << kEmail << QStringLiteral("nope") << "401";
        QTest::newRow("unknown account") << QStringLiteral("x@morvane.local") << kPassword << "401";
    }
    void signIn()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, outcome);
        Client client;
        QCOMPARE(await(signInOutcome(client.auth(), email, password)), outcome);
        const bool ok = outcome.endsWith(QLatin1String("-user-1"));
        QCOMPARE(client.auth().isSignedIn(), ok);
        QCOMPARE(client.stored(QStringLiteral("access_token")).isEmpty(), !ok);
        QCOMPARE(client.stored(QStringLiteral("refresh_token")).isEmpty(), !ok);
    }

    // The member has no workspace of their own and two teams, none remembered: the team selector.
    // The demo user goes to their own home. Each keeps their own session through a refresh.
    void whereEachAccountLands()
    {
        Client client;
        await(client.auth().signInWithEmail(kMemberEmail, kMemberPassword));
        QVERIFY(await(client.auth().refreshTokens()));
        const std::optional<SessionContext> member = await(client.auth().fetchSessionContext());
        QVERIFY(member);
        QCOMPARE(member->userId, QStringLiteral("member-user-1"));
        QVERIFY(!member->hasOwnWorkspace);
        QCOMPARE(member->teamMemberships.value_or(QList<SessionTeamMembership>()).size(), 2);
        QCOMPARE(await(PostAuthNavigation::destinationFor(*member, &client.env.services())), QStringLiteral("/team-selector"));

        await(client.auth().signOut(QStringLiteral("user_manual_ccc")));
        await(client.auth().signInWithEmail(kEmail, kPassword));
        const std::optional<SessionContext> demo = await(client.auth().fetchSessionContext());
        QVERIFY(demo);
        QCOMPARE(demo->userId, QStringLiteral("demo-user-1"));
        QVERIFY(demo->hasOwnWorkspace);
        QVERIFY(await(PostAuthNavigation::destinationFor(*demo, &client.env.services())) != QLatin1String("/team-selector"));
    }

    // A request acting for a leader sees that leader's tasks, none of the user's own, and the
    // user's own workspace keeps its tasks.
    void tasksFollowTheActingLeader()
    {
        Client client;
        const QStringList own = taskIds({});
        const QStringList nora = taskIds(QStringLiteral("leader-nora"));
        const QStringList omar = taskIds(QStringLiteral("leader-omar"));
        QVERIFY(own.contains(QStringLiteral("local-task-1")));
        QVERIFY(!nora.isEmpty() && !omar.isEmpty());
        for (const QString& id : nora) QVERIFY2(!own.contains(id) && !omar.contains(id), qPrintable(id));
        for (const QString& id : omar) QVERIFY2(!own.contains(id), qPrintable(id));

        // The home's tasks tile counts the leader's tasks: Nora has one stuck and two due later.
        loopback::Request stream;
        stream.method = QStringLiteral("GET");
        stream.path = stream.target = QStringLiteral("/dashboard/stream");
        stream.headers = {{"Authorization", "Bearer local"}, {"X-Morvane-Effected-Id", "leader-nora"}};
        const std::optional<loopback::Reply> reply = LocalBackend::answer(QStringLiteral("api"), stream);
        QVERIFY(reply);
        QByteArray events = reply->body;
        for (const loopback::Chunk& chunk : reply->chunks) events += chunk.data;
        const qsizetype tasks = events.indexOf("\"module\":\"tasks\"");
        QVERIFY(tasks > 0);
        const QByteArray line = events.mid(events.lastIndexOf("data: ", tasks) + 6, events.indexOf('\n', tasks) - events.lastIndexOf("data: ", tasks) - 6);
        const auto update = nlohmann::json::parse(line.toStdString(), nullptr, false);
        QCOMPARE(update["data"].value("blockedCount", -1), 1);
        QCOMPARE(update["data"].value("overdueCount", -1), 0);
        QCOMPARE(update["data"].value("upcomingCount", -1), 2);
    }

    // Sign in, start again on the stored session, refresh the tokens, sign out.
    void sessionLifecycle()
    {
        Client client;
        await(client.auth().signInWithEmail(kEmail, kPassword));
        const QString firstRefresh = client.stored(QStringLiteral("refresh_token"));

        client.restart();
        QVERIFY(!client.auth().isSignedIn());
        await(client.auth().initialize());
        QVERIFY(client.auth().isSignedIn());
        QCOMPARE(client.auth().currentUser()->email, kEmail);
        QVERIFY(client.auth().sessionContext());
        QCOMPARE(client.auth().sessionContext()->userId, QStringLiteral("demo-user-1"));

        QVERIFY(await(client.auth().refreshTokens()));
        const QString refreshed = client.stored(QStringLiteral("refresh_token"));
        QVERIFY(!refreshed.isEmpty() && refreshed != firstRefresh);
        const auto profile = await(client.auth().fetchUserProfile()); // the new token is accepted
        QVERIFY(profile);
        QCOMPARE(profile->id, QStringLiteral("demo-user-1"));

        await(client.auth().signOut(QStringLiteral("user_manual_ccc")));
        QVERIFY(!client.auth().isSignedIn());
        QVERIFY(client.stored(QStringLiteral("access_token")).isEmpty());
        QVERIFY(client.stored(QStringLiteral("refresh_token")).isEmpty());
        // The server ended the session: its last refresh token no longer works.
        await(client.env.credentials().write(QStringLiteral("refresh_token"), refreshed));
        QVERIFY(!await(client.auth().refreshTokens()));
    }
};
MORVANE_TEST(LocalBackendClientTest)

#include "local_backend_client_test.moc"
