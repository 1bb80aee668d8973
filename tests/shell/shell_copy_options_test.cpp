/*
 * Puts a real CopyOptionsController in front of services prepared for one row of the table, then
 * compares what it handed to the copy callback, how often it emitted done and which toasts it
 * raised. init builds a new TestEnv for each row, because the sign-in, the stored token and the
 * toasts live there. copies sets up sign-in, token and team context before it builds the
 * controller, then asks for user id, token and version in the order the expected lists use.
 */
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "view_models/team_context_view_model.h"
#include "widgets/diagnostics/copy_options_controller.h"

#include <QSignalSpy>
#include <QTest>

// The copy sheet support staff ask for: whose id is offered and named in the toast, only the
// masked token on the clipboard (every program and any clipboard history reads it), and the
// errors for a missing token or version.
class ShellCopyOptionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestEnv> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        if (!m_env->services().toasts().layerAttached()) m_env->services().toasts().attachLayer();
    }
    void cleanup() { m_env.reset(); }

    void copies_data()
    {
        QTest::addColumn<QString>("user");   // null: nobody signed in; empty: no name
        QTest::addColumn<QString>("leader"); // null: the own workspace; empty: a leader without a name
        QTest::addColumn<QString>("token");
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<QStringList>("toasts");
        // Twelve bullets stand before the last four characters whatever was hidden: this token
        // hides eight characters, so the mask does not give away its length.
        const QString masked = QString(12, QChar(0x2022)) + QStringLiteral("WXYZ");
        QTest::newRow("own workspace, a user without a name")
            << "" << QString() << "abcdefghWXYZ" << QStringList{"u-1", masked, ""}
            << QStringList{"success|Copied You's User ID|", "success|Copied Auth Token|", "error|No version available|"};
        QTest::newRow("own workspace, a named user") << "Ada" << QString() << "abcdefghWXYZ" << QStringList{"u-1", masked, ""}
                                                     << QStringList{"success|Copied Ada's User ID|", "success|Copied Auth Token|",
                                                                    "error|No version available|"};
        // Ada is signed in, yet the leader's id L1 is the one offered. The version still adds an
        // entry to copied beside its error toast, while the missing token adds none.
        QTest::newRow("a leader without a name, no token")
            << "Ada" << "" << QString() << QStringList{"L1", ""}
            << QStringList{"success|Copied Leader's User ID|", "error|No auth token found|", "error|No version available|"};
        QTest::newRow("nobody: the id row does nothing") << QString() << QString() << QString() << QStringList{""}
                                                         << QStringList{"error|No auth token found|", "error|No version available|"};
    }
    void copies()
    {
        QFETCH(QString, user);
        QFETCH(QString, leader);
        QFETCH(QString, token);
        QFETCH(QStringList, copied);
        QFETCH(QStringList, toasts);
        // Null and empty mean different things here: null skips the sign-in, empty signs in a user
        // whose JSON has no name field at all.
        if (!user.isNull()) {
            using loopback::Reply;
            QByteArray who = "{\"id\":\"u-1\",\"email\":\"ann@example.com\"";
            if (!user.isEmpty()) who += ",\"name\":\"" + user.toUtf8() + "\"";
            who += "}";
            m_env->server().route(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                                  Reply::json(200, "{\"user\":" + who + ",\"access_token\":\"acc\",\"refresh_token\":\"ref\"}"));
            m_env->services().http().init();
            await(m_env->services().auth().signInWithEmail(QStringLiteral("ann@example.com"), QStringLiteral("pw")));
            QCOMPARE(m_env->services().auth().currentUser()->id, QStringLiteral("u-1"));
        }
        // Runs after the sign-in, whose reply carries the token "acc", so that the controller
        // finds the row's token or none.
        if (token.isNull()) await(m_env->credentials().remove(QStringLiteral("access_token")));
        else await(m_env->credentials().write(QStringLiteral("access_token"), token));
        TeamContextViewModel teams(m_env->preferences(), m_env->services().auth());
        m_env->services().setTeamContext(&teams);
        if (!leader.isNull()) {
            SessionTeamMembership membership;
            membership.leaderId = QStringLiteral("L1");
            membership.leaderName = leader;
            await(teams.setCurrentTeam(QStringLiteral("L1"), membership));
        }
        CopyOptionsController copy(m_env->services());
        QStringList got;
        copy.setCopy([&got](const QString& text) { got << text; });
        QSignalSpy done(&copy, &CopyOptionsController::done);
        QCOMPARE(copy.hasUserId(), !user.isNull() || !leader.isNull());
        copy.copyUserId();
        QCOMPARE(done.count(), copy.hasUserId() ? 1 : 0); // a disabled row closes nothing
        copy.copyAuthToken();
        // The token arrives asynchronously, so this waits before the version is copied, which
        // keeps the lists in order. A missing token also emits done: the row with a leader and no
        // token expects 2.
        QTRY_COMPARE(done.count(), copy.hasUserId() ? 2 : 1);
        copy.copyVersion();
        QCOMPARE(got, copied);
        if (!token.isEmpty()) {
            for (const QString& text : std::as_const(got)) QVERIFY(!text.contains(QStringLiteral("abcdefgh")));
        }
        QCOMPARE(toastLines(m_env->services().toasts()), toasts);
        // teams is a local and the services live on until cleanup, so they must let go of it
        // first.
        m_env->services().setTeamContext(nullptr);
    }
};
MORVANE_TEST(ShellCopyOptionsTest)

#include "shell_copy_options_test.moc"
