// The input-stream repository against the loopback server: what a cadence change sends, and how
// every kind of answer reads.

#include "support/test_env.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/chat_cards/cards/input_stream_repository.h"

#include <QTcpServer>
#include <QTest>

// Calls setCadence() on the repository against a loopback server and checks both ends of the
// exchange. One test inspects the request that arrives; the other, table-driven, feeds back a
// status and body and reads the resulting CadenceChange. Every row asks for 15 minutes, so a 60 in
// the result can only have come from the answer.
class InputStreamRepositoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sendsThePatch()
    {
        TestEnv env;
        env.services().http().init();
        // Answers any request at all, so a wrong method or path shows up in the comparisons below
        // and not as a failed call.
        env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, "{}"); });
        // The temporary repository lives until the end of the full expression, which includes the
        // await, so the running call never outlives it.
        const CadenceChange change = await(InputStreamRepository(env.services().http()).setCadence("a/b c", 15));
        QCOMPARE(int(change.outcome), int(CadenceChange::Outcome::applied));
        QCOMPARE(env.server().requests().size(), 1);
        const loopback::Request& r = env.server().requests().first();
        QCOMPARE(r.method, QStringLiteral("PATCH"));
        // The slash in the id becomes %2F, which keeps the id one path segment; the space becomes
        // %20.
        QCOMPARE(r.target, QStringLiteral("/bios/input-streams/a%2Fb%20c"));
        QCOMPARE(QString::fromUtf8(r.body), QStringLiteral(R"({"cadenceMinutes":15})"));
        QCOMPARE(r.header("Content-Type"), QStringLiteral("application/json"));
    }

    void readsTheAnswer_data()
    {
        QTest::addColumn<int>("status"); // -1: the connection is refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("applied");       // -1: none
        QTest::addColumn<QString>("adjustment"); // "-": none
        QTest::addColumn<QString>("message");    // "-": none
        using O = CadenceChange::Outcome;
        // The fields are found inside the "data" envelope here and at the top level in the next
        // row; both forms must read alike.
        QTest::newRow("wrapped, adjusted") << 200
            << QByteArray(R"({"status":"success","data":{"cadenceMinutes":60,"cadenceAdjustment":{"message":"Hourly at most."}}})")
            << int(O::applied) << 60 << "Hourly at most." << "-";
        QTest::newRow("flat, as asked") << 200 << QByteArray(R"({"cadenceMinutes":15})") << int(O::applied) << 15 << "-" << "-";
        // A success that names no cadence still counts as applied, with the minutes left empty.
        QTest::newRow("no cadence named") << 200 << QByteArray(R"({"status":"success","data":{"id":"s1"}})") << int(O::applied)
                                          << -1 << "-" << "-";
        // An adjustment without a message reads as an empty text, which differs from "-", no
        // adjustment at all.
        QTest::newRow("adjustment without message") << 200 << QByteArray(R"({"cadenceMinutes":60,"cadenceAdjustment":{}})")
                                                    << int(O::applied) << 60 << "" << "-";
        // Valid JSON, but a string: the status is a success, yet the outcome is neither applied
        // nor failed.
        QTest::newRow("not a map") << 200 << QByteArray(R"("ok")") << int(O::unreadable) << -1 << "-" << "-";
        QTest::newRow("refused with a message") << 422 << QByteArray(R"({"message":"Too often."})") << int(O::failed) << -1
                                                << "-" << "Too often.";
        QTest::newRow("500 without a message") << 500 << QByteArray(R"({"error":"boom"})") << int(O::failed) << -1 << "-" << "-";
        QTest::newRow("connection refused") << -1 << QByteArray() << int(O::failed) << -1 << "-" << "-";
    }
    void readsTheAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(int, applied);
        QFETCH(QString, adjustment);
        QFETCH(QString, message);
        TestEnv env;
        if (status < 0) {
            // Listening without a port number gets a free one from the system. The number is read
            // before close(), because a closed server reports port 0; afterwards nothing listens
            // there and the connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            const QString dead = QStringLiteral("http://127.0.0.1:") + QString::number(probe.serverPort());
            probe.close();
            EnvConfig::overrideBaseUrlsForTests(dead);
        } else {
            env.server().route("PATCH", "/bios/input-streams/s1", loopback::Reply::json(status, body));
        }
        env.services().http().init();
        const CadenceChange change = await(InputStreamRepository(env.services().http()).setCadence("s1", 15));
        QCOMPARE(int(change.outcome), outcome);
        // Empty optionals are mapped to the table's markers, so no row may use -1 or "-" as a real
        // value.
        QCOMPARE(change.appliedMinutes.value_or(-1), applied);
        QCOMPARE(change.adjustmentMessage.value_or(QStringLiteral("-")), adjustment);
        QCOMPARE(change.serverMessage.value_or(QStringLiteral("-")), message);
    }
};

MORVANE_TEST(InputStreamRepositoryTest)

#include "input_stream_repository_test.moc"
