// V2DashboardPage's session step and the bridge it builds: a session fetched, none, a failing
// fetch; the bridge's workspace and team facts.

#include "support/json_literal.h"
#include "support/loopback_server.h"
#include "support/signed_in_client.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/home/dashboard/dashboard_page_controller.h"
#include "services/auth_service.h"

#include <QTest>

#include <stdexcept>

class DashboardPageTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void session_data()
    {
        QTest::addColumn<QString>("given"); // "session", "none" or "throws"
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("error");
        QTest::newRow("fetched") << "session" << int(DashboardPageController::State::Ready) << "";
        QTest::newRow("none") << "none" << int(DashboardPageController::State::Error) << "Unable to load session";
        QTest::newRow("throws") << "throws" << int(DashboardPageController::State::Error) << "session service down";
    }
    void session()
    {
        QFETCH(QString, given);
        QFETCH(int, state);
        QFETCH(QString, error);
        TestEnv env;
        DashboardPageController page(env.services(), [given, now = env.clock().now()]() -> QCoro::Task<std::optional<SessionContext>> {
            if (given == QLatin1String("throws")) throw std::runtime_error("session service down");
            if (given == QLatin1String("none")) co_return std::nullopt;
            co_return SessionContext::fromJson(J(R"({"userId":"u1","hasOwnWorkspace":true,"teamMemberships":[]})"), now);
        });
        page.start();
        QTRY_VERIFY(page.state() != DashboardPageController::State::Loading);
        QCOMPARE(int(page.state()), state);
        QCOMPARE(page.errorText(), error);
        QCOMPARE(page.bridge().has_value(), given == QLatin1String("session"));
        // The body follows with the session, and only for a session.
        QCOMPARE(page.bodyDue(), given == QLatin1String("session"));
    }

    // The sign-in already read the session: the page builds on it without asking the server again.
    void sessionAlreadyHeldBySignIn()
    {
        TestEnv env;
        env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"),
                           loopback::Reply::json(200, R"({"status":"success","data":{"userId":"u1","hasOwnWorkspace":true,"teamMemberships":[]}})"));
        startSignedInClient(env);
        QVERIFY(await(env.services().auth().fetchSessionContext()).has_value());
        QCOMPARE(env.server().count(QStringLiteral("GET"), QStringLiteral("/auth/me")), 1);

        DashboardPageController page(env.services());
        page.start();
        QTRY_COMPARE(int(page.state()), int(DashboardPageController::State::Ready));
        QVERIFY(page.bridge().has_value());
        QVERIFY(page.bridge()->hasOwnWorkspace);
        QCOMPARE(env.server().count(QStringLiteral("GET"), QStringLiteral("/auth/me")), 1);
    }

    void bridgeFromTheSession_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<bool>("ownWorkspace");
        QTest::addColumn<bool>("memberships");
        QTest::newRow("own workspace, empty list") << QByteArray(R"({"userId":"u1","hasOwnWorkspace":true,"teamMemberships":[]})") << true << false;
        QTest::newRow("no list") << QByteArray(R"({"userId":"u1","hasOwnWorkspace":false})") << false << false;
        QTest::newRow("a membership")
            << QByteArray(R"({"userId":"u1","hasOwnWorkspace":false,"teamMemberships":[{"leaderId":"L1","leaderName":"Lee","role":"member","permissions":{}}]})")
            << false << true;
    }
    void bridgeFromTheSession()
    {
        QFETCH(QByteArray, session);
        QFETCH(bool, ownWorkspace);
        QFETCH(bool, memberships);
        TestEnv env;
        DashboardPageController page(env.services(), [session, now = env.clock().now()]() -> QCoro::Task<std::optional<SessionContext>> {
            co_return SessionContext::fromJson(J(session.constData()), now);
        });
        page.start();
        QTRY_VERIFY(page.bridge().has_value());
        QCOMPARE(page.bridge()->hasOwnWorkspace, ownWorkspace);
        QCOMPARE(page.bridge()->hasTeamMemberships, memberships);
        QVERIFY(!page.bridge()->currentTeam); // no team chosen
        QVERIFY(!page.bridge()->currentSubject);
    }
};

MORVANE_TEST(DashboardPageTests)
#include "page_tests.moc"
