// The tests' settle(): it runs the work the event loop has ready, however deep it chains,
// fails on work that never ends, and with SentRequests lets what the shared client sent
// reach the server first.

#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "utils/async.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Work that posts more of itself `depth` times, by queued call or by zero-time timer.
void chain(const QString& how, int depth, int* done)
{
    if (depth == 0) {
        ++*done;
        return;
    }
    const auto next = [how, depth, done] { chain(how, depth - 1, done); };
    if (how == QLatin1String("queued call")) QMetaObject::invokeMethod(qApp, next, Qt::QueuedConnection);
    else QTimer::singleShot(0, qApp, next);
}
} // namespace

class SettleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsChainedWork_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("queued call") << "queued call";
        QTest::newRow("zero timer") << "zero timer";
    }
    void runsChainedWork()
    {
        QFETCH(QString, how);
        int done = 0;
        chain(how, 50, &done);
        QPointer<QObject> doomed = new QObject;
        doomed->deleteLater();
        QVERIFY(settle());
        QCOMPARE(done, 1);
        QVERIFY(doomed.isNull());
    }

    void failsOnWorkThatNeverEnds()
    {
        QTimer spinning;
        spinning.setInterval(0);
        spinning.start();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^settle\\(\\): the event loop was still busy")));
        QVERIFY(!settle(50));
        spinning.stop();
        QVERIFY(settle());
    }

    // A request the code under test started and nobody awaits is at the server once settled.
    void sentRequestsReachTheServer()
    {
        TestEnv env;
        env.server().route(QStringLiteral("GET"), QStringLiteral("/ping"), loopback::Reply::json(200, "{}"));
        env.services().http().init();
        await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
        SentRequests sent(env.server(), env.services().http());
        detach([](DioClient& http) -> QCoro::Task<void> { co_await http.send(RequestOptions::get(QStringLiteral("/ping"))); }(env.services().http()),
               QStringLiteral("test ping"));
        QVERIFY(sent.settle());
        QCOMPARE(sent.count(), 1);
        QCOMPARE(env.server().count(QStringLiteral("GET"), QStringLiteral("/ping")), 1);
        QVERIFY(sent.settleAnswered());
    }
};

MORVANE_TEST(SettleTest)
#include "settle_tests.moc"
