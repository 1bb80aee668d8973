// The dashboard's event streams: the reader over any cut of the body, the module stream and
// the single refresh against a real socket, and the freshness beacon.

#include "dashboard_fixtures.h"

#include "features/dashboard/data/dashboard_event_reader.h"
#include "net/dio_client.h"
#include "features/dashboard/data/dashboard_service.h"
#include "support/json_literal.h"
#include "support/sse_test_server.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QTest>

namespace {

// Two updates with an error event and a comment line between them. "é" takes two bytes in UTF-8
// and "☕" three, so some cuts fall inside a character. The closing blank line matters: without it
// the last update would never be complete.
const QByteArray kTrace = "event: module-update\n"
                          "data: {\"module\":\"tasks\",\"shapeId\":\"tasks_shape\",\"data\":{\"title\":\"Café ☕\"},"
                          "\"hash\":\"h1\",\"computedAt\":\"2026-03-04T09:00:00Z\"}\n"
                          "\n"
                          ": a comment line\n"
                          "event: error\n"
                          "data: boom\n"
                          "\n"
                          "event: module-update\n"
                          "data: {\"module\":\"goals\",\"data\":{},\"hash\":null,\"computedAt\":\"2026-03-04T09:00:01Z\"}\n"
                          "\n";

// Empties the reader, so a second call after more input returns only the newer events. The event
// name and the first 24 characters of its data take part in comparisons; the title is checked in
// full by the socket test.
QStringList readerEvents(DashboardEventReader& reader)
{
    QStringList out;
    while (std::optional<DashboardEvent> event = reader.take()) out.append(event->name + QLatin1Char('=') + event->data.left(24));
    return out;
}

} // namespace

// The reader is tested first on plain bytes, then behind the client, with a server that sends each
// body in chosen pieces. Every test creates its own server and client, so queued replies and
// recorded requests do not carry over from one row to the next.
class DashboardStreamTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The same events however the body is cut in two, a multi-byte character included.
    void readerGivesTheSameEventsAtEverySplit()
    {
        // The uncut trace sets the expected result, and the checks on its size and second entry
        // keep the loop from comparing two equally wrong lists. The comment line adds no event,
        // hence three.
        DashboardEventReader whole;
        whole.feed(kTrace);
        const QStringList expected = readerEvents(whole);
        QCOMPARE(expected.size(), 3);
        QCOMPARE(expected.at(1), QStringLiteral("error=boom"));
        // Both ends are included: at 0 the first half is empty and at the full size the second one
        // is, so feeding nothing must do no harm.
        for (qsizetype cut = 0; cut <= kTrace.size(); ++cut) {
            DashboardEventReader reader;
            reader.feed(QByteArrayView(kTrace).first(cut));
            // Taking events between the halves shows that a finished event comes out once and that
            // a half-read line survives until the next feed.
            QStringList events = readerEvents(reader);
            reader.feed(QByteArrayView(kTrace).sliced(cut));
            events += readerEvents(reader);
            QVERIFY2(events == expected, qPrintable(QStringLiteral("split at %1").arg(cut)));
        }
    }

    void readerLineRules_data()
    {
        QTest::addColumn<int>("lineEnd");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("events");
        // The line-end mode travels through the table as an int and is cast back to the enum in
        // the test.
        const int trim = int(DashboardEventReader::LineEnd::trimTrailingSpace);
        const int cr = int(DashboardEventReader::LineEnd::stripCarriageReturn);
        QTest::newRow("crlf, stream") << trim << QByteArray("event: a\r\ndata: 1\r\n\r\n") << QStringList{"a=1"};
        QTest::newRow("crlf, refresh") << cr << QByteArray("event: a\r\ndata: 1\r\n\r\n") << QStringList{"a=1"};
        // A later data line replaces the earlier one. The event-stream standard would join them
        // with a line break, giving "1\n2".
        QTest::newRow("two data lines: the second") << trim << QByteArray("event: a\ndata: 1\ndata: 2\n\n") << QStringList{"a=2"};
        // A blank line with no data before it produces no event, but the name is not cleared, so
        // the data that follows is still delivered as "a".
        QTest::newRow("no data: nothing, name kept") << trim << QByteArray("event: a\n\ndata: 3\n\n") << QStringList{"a=3"};
        // A field name counts only at the very start of a line, so the leading space makes the
        // first line an unknown field.
        QTest::newRow("indented field ignored") << trim << QByteArray(" event: a\nevent: b\ndata: x\n\n") << QStringList{"b=x"};
        // Trimming turns the three spaces into an empty line, which ends the event. In the next
        // row only a carriage return is stripped, so the spaces remain, the line is not empty and
        // the event stays pending.
        QTest::newRow("spaces-only line: empty for the stream") << trim << QByteArray("event: a\ndata: 1\n   \n") << QStringList{"a=1"};
        QTest::newRow("spaces-only line: not empty for a refresh") << cr << QByteArray("event: a\ndata: 1\n   \n") << QStringList{};
        // The data line is complete, but no blank line has followed, so nothing is handed out yet.
        QTest::newRow("unfinished line waits") << trim << QByteArray("event: a\ndata: 1\n") << QStringList{};
    }
    void readerLineRules()
    {
        QFETCH(int, lineEnd);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, events);
        DashboardEventReader reader(static_cast<DashboardEventReader::LineEnd>(lineEnd));
        reader.feed(body);
        QCOMPARE(readerEvents(reader), events);
    }

    void readerRejectsMalformedUtf8()
    {
        // The events before the bad bytes are kept; nothing after them is read.
        DashboardEventReader reader;
        // The bytes 0xff and 0xfe never occur in UTF-8. Event "a" was completed earlier in the
        // same feed call, so it must still be there to take after the exception.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, reader.feed(QByteArray("event: a\ndata: 1\n\nevent: b\ndata: \xff\xfe\n\n")));
        QCOMPARE(readerEvents(reader), QStringList{"a=1"});
    }

    void streamPaths_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("subject");
        // Separates an absent subject from one that is present but empty, which a QString column
        // alone would not make clear.
        QTest::addColumn<bool>("hasSubject");
        QTest::addColumn<QString>("path");
        QTest::newRow("bare") << false << QString() << false << "/dashboard/stream";
        // A subject that is present but empty is left out of the address, just like an absent one.
        QTest::newRow("empty subject") << true << QString() << true << "/dashboard/stream?full=true";
        // Without encoding, "&" and "=" would start a new query parameter. The space becomes %20,
        // not a plus sign.
        QTest::newRow("encoded subject") << true << "a&b=c d" << true << "/dashboard/stream?full=true&subject_id=a%26b%3Dc%20d";
    }
    void streamPaths()
    {
        QFETCH(bool, full);
        QFETCH(QString, subject);
        QFETCH(bool, hasSubject);
        QFETCH(QString, path);
        QCOMPARE(DashboardSseClient::streamPath(full, hasSubject ? std::optional<QString>(subject) : std::nullopt), path);
        // The slash in the module name is encoded so that it stays within one path segment. This
        // check does not depend on the row.
        QCOMPARE(DashboardSseClient::refreshPath(QStringLiteral("a/b"), QStringLiteral("s 1")),
                 QStringLiteral("/dashboard/refresh/a%2Fb?subject_id=s%201"));
    }

    // Over a socket, the trace cut at every byte offset still gives both updates, in order.
    void streamOverSocketAtEverySplit()
    {
        TestEnv env;
        SseTestServer server;
        QVERIFY(server.listen());
        // The cuts run from 1 to one below the size, so neither piece is empty. One reply is
        // queued per cut, and the loop below makes one request per cut; the two bounds must stay
        // equal.
        for (qsizetype cut = 1; cut < kTrace.size(); ++cut) {
            server.enqueue({200, {kTrace.first(cut), kTrace.sliced(cut)}, 1, false});
        }
        auto client = std::make_shared<DashboardSseClient>(engineAt(server.origin()), env.services().fileLog());
        for (qsizetype cut = 1; cut < kTrace.size(); ++cut) {
            const StreamResult result = await(collectStream(client, false, std::nullopt));
            // The trace holds an event named error, yet the stream must not fail on it: it is
            // logged and reading goes on to the "goals" update.
            QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
            QCOMPARE(result.modules, (QStringList{"tasks", "goals"}));
            // The title is compared in full, so a character damaged where the pieces meet would
            // show here.
            QCOMPARE(json::string(*result.updates.at(0).data, "title"), QStringLiteral("Café ☕"));
        }
        const SseTestServer::Request& first = server.requests().constFirst();
        QCOMPARE(first.target, QStringLiteral("/dashboard/stream"));
        QCOMPARE(first.header(QStringLiteral("Accept")), QStringLiteral("text/event-stream"));
        QCOMPARE(first.header(QStringLiteral("Cache-Control")), QStringLiteral("no-cache"));
        // The server's error text stays out of the file log; its size goes in.
        const QStringList log = env.logLines();
        QVERIFY(log.filter(QStringLiteral("[DashboardSSE] Server error (4 bytes)")).size() > 0);
        QVERIFY(log.filter(QStringLiteral("boom")).isEmpty());
    }

    void streamEndings_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<bool>("keepOpen");
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<bool>("fails");
        QTest::newRow("crlf") << QList<QByteArray>{"event: module-update\r\ndata: {\"module\":\"a\",\"data\":{},\"computedAt\":\"2026-03-04T09:00:00Z\"}\r\n\r\n"}
                              << false << QStringList{"a"} << false;
        // The update for "b" arrives in the same piece, right after "complete", and must still not
        // be delivered.
        QTest::newRow("complete, then more: nothing after it") << QList<QByteArray>{moduleEvent("a") + "event: complete\ndata: {}\n\n" + moduleEvent("b")}
                                                               << true << QStringList{"a"} << false;
        // A module given as a number makes this one update unreadable; the stream drops it and
        // carries on with the next.
        QTest::newRow("unreadable update skipped") << QList<QByteArray>{"event: module-update\ndata: {\"module\":3}\n\n", moduleEvent("b")}
                                                   << false << QStringList{"b"} << false;
        // 0xc3 opens a two-byte character, but 0x28 cannot continue it. The update for "a" came
        // before, so it is delivered and then the stream ends with an error.
        QTest::newRow("malformed bytes fail the stream") << QList<QByteArray>{moduleEvent("a"), "data: \xc3\x28\n"} << false
                                                         << QStringList{"a"} << true;
    }
    void streamEndings()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(bool, keepOpen);
        QFETCH(QStringList, modules);
        QFETCH(bool, fails);
        TestEnv env;
        SseTestServer server;
        QVERIFY(server.listen());
        server.enqueue({200, pieces, 1, keepOpen});
        auto client = std::make_shared<DashboardSseClient>(engineAt(server.origin()), env.services().fileLog());
        const StreamResult result = await(collectStream(client, true, QStringLiteral("subj")));
        QCOMPARE(result.modules, modules);
        // Only whether an error was reported is compared, not its text.
        QCOMPARE(!result.error.isEmpty(), fails);
        QCOMPARE(server.requests().constFirst().target, QStringLiteral("/dashboard/stream?full=true&subject_id=subj"));
        // The client hangs up itself on "complete"; the server never closes a kept connection.
        QTRY_COMPARE(server.openConnections(), 0);
    }

    // A consumer that stops early closes the connection: nothing more is read.
    void consumerThatStopsClosesTheStream()
    {
        TestEnv env;
        SseTestServer server;
        QVERIFY(server.listen());
        // Both updates are sent and the connection is held open, so the open count can fall to 0
        // only if the client side closes it.
        server.enqueue({200, {moduleEvent("a"), moduleEvent("b")}, 1, true});
        auto client = std::make_shared<DashboardSseClient>(engineAt(server.origin()), env.services().fileLog());
        const StreamResult result = await(collectStream(client, false, std::nullopt, 1));
        QCOMPARE(result.modules, QStringList{"a"});
        // The close reaches the server a little after the result is ready, so the check is
        // repeated until it holds or times out.
        QTRY_COMPARE(server.openConnections(), 0);
    }

    // Through the shared client's engine the stream carries the headers of every request.
    void streamCarriesTheClientHeaders()
    {
        TestEnv env;
        await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("acc-1")));
        await(env.credentials().write(QStringLiteral("refresh_token"), QStringLiteral("ref-1")));
        // The expiry lies 3,600,000 ms, one hour, ahead on the environment's clock, so the access
        // token still counts as valid when the request is made.
        await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600 * 1000)));
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/stream"), loopback::Reply::stream({moduleEvent("a")}));
        // Built from the shared HTTP client and not from a bare engine as in the other tests; the
        // authorization and brand headers checked below come by that route.
        auto client = std::make_shared<DashboardSseClient>(env.services().http());
        QCOMPARE(await(collectStream(client, false, std::nullopt)).modules, QStringList{"a"});
        const loopback::Request request = env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/dashboard/stream")).constFirst();
        QCOMPARE(request.header(QStringLiteral("Authorization")), QStringLiteral("Bearer acc-1"));
        QVERIFY(!request.header(QStringLiteral("X-Brand")).isEmpty());
        QCOMPARE(request.header(QStringLiteral("Accept")), QStringLiteral("text/event-stream"));
    }

    void refreshOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("keepOpen"); // the client must hang up itself
        QTest::newRow("update") << 200 << moduleEvent("tasks", "{\"n\":1}", "h2", ",\"shapeId\":\"s\"") << "tasks" << true;
        // Every line break becomes CRLF, which the refresh must read the same way although it
        // strips only the carriage return.
        QTest::newRow("crlf update") << 200 << QByteArray(moduleEvent("tasks").replace("\n", "\r\n")) << "tasks" << true;
        // The first module-error settles the outcome: the readable update behind it is not used.
        QTest::newRow("module-error") << 200 << QByteArray("event: module-error\ndata: nope\n\n" + moduleEvent("tasks")) << ""
                                      << true;
        // Here an unreadable update ends the refresh with no result, whereas the long-lived stream
        // would skip it and wait for the next one.
        QTest::newRow("unreadable") << 200 << QByteArray("event: module-update\ndata: {}\n\n") << "" << true;
        // An unrelated event does not settle the refresh, so the client reads on. The server has
        // to close the connection for the call to end.
        QTest::newRow("no update") << 200 << QByteArray("event: other\ndata: 1\n\n") << "" << false;
        // A failed status gives an empty result and does not throw.
        QTest::newRow("server failure") << 500 << QByteArray() << "" << false;
    }
    void refreshOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, module);
        QFETCH(bool, keepOpen);
        TestEnv env;
        SseTestServer server;
        QVERIFY(server.listen());
        server.enqueue({status, {body}, 1, keepOpen});
        DashboardSseClient client(engineAt(server.origin()), env.services().fileLog());
        // The empty subject adds no subject_id, which the check of the request target below
        // confirms.
        const std::optional<DashboardModuleUpdate> update = await(client.refreshModule(QStringLiteral("tasks"), QString()));
        // An absent update is compared as an empty module name, the form used in the table.
        QCOMPARE(update ? update->module : QString(), module);
        QCOMPARE(server.requests().constFirst().target, QStringLiteral("/dashboard/refresh/tasks"));
        QTRY_COMPARE(server.openConnections(), 0);
    }

    void freshnessReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("beacon"); // "key=value,..." or "null"
        // Whole numbers written as text are accepted and 3.9 is cut to 3, while null and the text
        // "1.5" are left out. The entries are expected in the order of the body, with "*" last.
        QTest::newRow("numbers, texts and nulls")
            << 200 << QByteArray(R"({"data":{"changedAt":{"tasks":"17","goals":3.9,"notes":null,"x":"1.5","*":4}}})")
            << "tasks=17,goals=3,*=4";
        QTest::newRow("data is a list") << 200 << QByteArray(R"({"data":[]})") << "null";
        // An empty map is still an answer: the beacon exists but holds no entries, so the expected
        // text is empty and not "null".
        QTest::newRow("empty map") << 200 << QByteArray(R"({"data":{"changedAt":{}}})") << "";
        QTest::newRow("204") << 204 << QByteArray() << "null";
        QTest::newRow("server failure") << 503 << QByteArray(R"({"message":"down"})") << "null";
    }
    void freshnessReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, beacon);
        TestEnv env;
        env.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/freshness"), loopback::Reply::json(status, body));
        // Qt fails a test if a message announced with ignoreMessage never arrives, so it is
        // announced only for the reply with status 200 and the wrong shape.
        if (status == 200 && beacon == QLatin1String("null"))
            QTest::ignoreMessage(QtDebugMsg, "[DashboardService] ⚠️ Freshness: unexpected response shape");
        DashboardService service(engineAt(env.server().origin()));
        const std::optional<FreshnessBeacon> got = await(service.getFreshness());
        // Starts as "null" and is replaced only if a beacon came back, which keeps a missing
        // beacon apart from an empty one.
        QString shown = QStringLiteral("null");
        if (got) {
            QStringList parts;
            for (const auto& [key, value] : *got) parts.append(key + QLatin1Char('=') + QString::number(value));
            shown = parts.join(QLatin1Char(','));
        }
        QCOMPARE(shown, beacon);
        // This is an ordinary JSON request, so it must not ask for text/event-stream as the
        // streaming calls do.
        QCOMPARE(env.server().requests().constFirst().header(QStringLiteral("Accept")), QStringLiteral("application/json"));
    }
};

// As with any Q_OBJECT class defined in a .cpp file, the moc include has to follow the class
// definition.
MORVANE_TEST(DashboardStreamTests)
#include "stream_tests.moc"
