// The events client: what it asks the server for and what it makes of the reply.

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/office/event_service.h"
#include "models/tracked_event.h"
#include "net/dio_client.h"

#include <QTest>

namespace {
// One event as the server writes it.
QByteArray eventJson(const char* id, const char* date, const char* type)
{
    // The multi-argument arg() fills %1, %2 and %3 in one pass, so a percent sign inside a value
    // is not replaced again. Values go in unescaped: a quote or backslash in one would break the
    // JSON.
    return QStringLiteral(R"({"id":"%1","userId":"u1","title":"T","date":"%2","type":"%3",)"
                          R"("createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"})")
        .arg(QLatin1String(id), QLatin1String(date), QLatin1String(type))
        .toUtf8();
}
} // namespace

// Each data row is one canned HTTP reply with the event count expected from it; activeEvents()
// runs once per row with a fresh TestEnv.
class EventServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activeEvents_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count"); // -1: none (a failure)
        const QByteArray items = "[" + eventJson("1", "2026-08-15T10:00:00", "MEETING") + "," + eventJson("2", "1947-08-15T00:00:00", "PATRIOTIC") + "]";
        QTest::newRow("success with a page") << 200 << QByteArray(R"({"status":"success","data":{"items":)" + items + R"(,"pagination":{"page":1,"limit":2,"total":2}}})") << 2;
        QTest::newRow("ok is a success too") << 200 << QByteArray(R"({"status":"ok","data":{"items":)" + items + "}}") << 2;
        // Both events are readable, so the 0 comes from the status word alone. An HTTP 200 that is
        // not a success gives an empty list, unlike the 500 below, which gives no list.
        QTest::newRow("not a success") << 200 << QByteArray(R"({"status":"error","data":{"items":)" + items + "}}") << 0;
        QTest::newRow("server failure") << 500 << QByteArray(R"({"message":"down"})") << -1;
        // The first item has only an id and is dropped; the second is complete, so one event
        // remains.
        QTest::newRow("an unreadable event is left out") << 200 << QByteArray(R"({"status":"success","data":{"items":[{"id":"1"},)" + eventJson("2", "2026-08-15T10:00:00", "MEETING") + "]}}") << 1;
    }
    void activeEvents()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), QStringLiteral("/events"), loopback::Reply::json(status, body));
        const std::optional<QList<TrackedEvent>> events = await(EventService::getActiveEvents(env.services().http()));
        // Separates the two empty outcomes: a count of 0 needs a list that is there but empty,
        // while -1 needs no list at all.
        QCOMPARE(events.has_value(), count >= 0);
        if (events) QCOMPARE(events->size(), count);
        const QList<loopback::Request> sent = env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/events"));
        // constFirst() needs a non-empty list. The query is checked for the failing rows too,
        // since the request goes out the same way whatever the reply.
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.constFirst().queryValue(QStringLiteral("limit")), QStringLiteral("all"));
        QCOMPARE(sent.constFirst().queryValue(QStringLiteral("status")), QStringLiteral("ACTIVE"));
    }
};
MORVANE_TEST(EventServiceTest)
#include "event_service_tests.moc"
