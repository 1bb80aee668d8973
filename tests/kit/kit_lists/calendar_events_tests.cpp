/*
 * Checks how calendar events get their type, land on days, take their colours and are read from
 * JSON. Most tests are pairs: a slot ending in _data lists rows and the slot of the same name runs
 * once per row. The day rule is put to CalendarUtils and to EventDayIndex with the same events, so
 * the two ways of finding a day's events can't drift apart. The JSON tests start from text built
 * here and end with the local backend's fixture, unwrapped from envelope to page to events. No
 * state is carried from one test to the next.
 */
#include "support/json_literal.h"
#include "support/test_main.h"

#include "models/pagination/pagination_models.h"
#include "models/tracked_event.h"
#include "net/dio_client.h"

#include <QFile>
#include <QTest>

namespace {
// Text without an offset becomes local time and text ending in Z becomes UTC, which the zone rows
// in dayRules_data depend on. Text that isn't ISO gives an invalid QDateTime, with no error
// raised.
QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

TrackedEvent calendarEvent(const QString& id, const char* iso, EventType type)
{
    TrackedEvent e;
    e.id = id;
    e.date = at(iso);
    e.type = type;
    return e;
}

// The arguments are pasted in unescaped, so they must hold no quotes or backslashes. The date is
// not checked either, which lets a row pass a malformed one. There is no source or status key, and
// eventRecord relies on that to see their defaults.
QByteArray eventJson(const char* id, const char* date, const char* type)
{
    return QByteArray(R"({"id":")") + id + R"(","userId":"u1","title":"T","date":")" + date + R"(","type":")" + type
        + R"(","createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"})";
}
} // namespace

// Qt Test finds the tests through the private slots, so a slot and its _data partner must be
// renamed together. As Q_OBJECT stands in a .cpp file, the .moc include at the end has to stay.
class CalendarEventsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeWireWords_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("back");
        QTest::newRow("content post") << "CONTENT_POST" << int(EventType::contentPost) << "CONTENT_POST";
        QTest::newRow("any letter case") << "Meeting" << int(EventType::meeting) << "MEETING";
        QTest::newRow("task due") << "task_due" << int(EventType::taskDue) << "TASK_DUE";
        // Ignoring letter case isn't enough to match here: "contentPost" has no underscore, so it
        // differs from CONTENT_POST and falls back to special, as an unknown word does.
        QTest::newRow("member name is no wire word") << "contentPost" << int(EventType::special) << "SPECIAL";
        QTest::newRow("unknown") << "PARTY" << int(EventType::special) << "SPECIAL";
    }
    void typeWireWords()
    {
        QFETCH(QString, wire);
        QFETCH(int, type);
        QFETCH(QString, back);
        QCOMPARE(int(event_type::fromString(wire)), type);
        // Going back through the enum gives the upper-case word, not an echo of the input:
        // "task_due" becomes taskDue and then "TASK_DUE".
        QCOMPARE(event_type::toApiString(event_type::fromString(wire)), back);
    }

    void dayRules_data()
    {
        QTest::addColumn<QDateTime>("eventDate");
        QTest::addColumn<int>("type");
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<bool>("onDay");
        const QDateTime independence = at("1947-08-15T00:00:00");
        QTest::newRow("patriotic every year") << independence << int(EventType::patriotic) << at("2026-08-15T00:00:00") << true;
        QTest::newRow("patriotic not the day after") << independence << int(EventType::patriotic) << at("2026-08-16T00:00:00") << false;
        QTest::newRow("meeting only that year") << independence << int(EventType::meeting) << at("2026-08-15T00:00:00") << false;
        // 18:00 against midnight: the time of day plays no part in the match.
        QTest::newRow("meeting on its day") << at("1947-08-15T18:00:00") << int(EventType::meeting) << at("1947-08-15T00:00:00") << true;
        QTest::newRow("29 Feb in a leap year") << at("2024-02-29T00:00:00") << int(EventType::religious) << at("2028-02-29T00:00:00") << true;
        // 2027 has no 29 February, and a yearly event is not moved to the day before to make up
        // for it.
        QTest::newRow("29 Feb is not 28 Feb") << at("2024-02-29T00:00:00") << int(EventType::religious) << at("2027-02-28T00:00:00") << false;
        // Compared in the zone the value carries: 23:30 UTC stays the 14th.
        QTest::newRow("utc near midnight") << at("2026-08-14T23:30:00Z") << int(EventType::event) << at("2026-08-14T00:00:00") << true;
        // In a zone at +05:30 this moment is 05:00 on the 15th, so converting to local time before
        // comparing would break this row there.
        QTest::newRow("utc not the next local day") << at("2026-08-14T23:30:00Z") << int(EventType::event) << at("2026-08-15T00:00:00") << false;
    }
    void dayRules()
    {
        QFETCH(QDateTime, eventDate);
        QFETCH(int, type);
        QFETCH(QDateTime, day);
        QFETCH(bool, onDay);
        QCOMPARE(CalendarUtils::isSameDayForEventType(eventDate, day, EventType(type)), onDay);
        // The date given here is only a filler, replaced on the next line by the row's own
        // QDateTime, which keeps its zone.
        TrackedEvent e = calendarEvent(QStringLiteral("x"), "2000-01-01T00:00:00", EventType(type));
        e.date = eventDate;
        // Forty days either side keeps the day well inside the window: for 2026-08-15 it runs from
        // 2026-07-06 to 2026-09-24. The 1947 patriotic event lies far outside it and must still be
        // found on its 2026 day.
        const EventDayIndex index({e}, day.date().addDays(-40), day.date().addDays(40));
        QCOMPARE(index.eventsOn(day.date()).size(), onDay ? 1 : 0);
        QCOMPARE(CalendarUtils::getEventsForDate(day, {e}).size(), onDay ? 1 : 0);
    }

    // Bucketing once gives, for every day of a window, exactly what scanning the list gives.
    void dayIndexMatchesScan()
    {
        // The list mixes yearly and dated types, a 29 February that the window doesn't contain,
        // and an event one minute before the end of July.
        const QList<TrackedEvent> events{
            calendarEvent(QStringLiteral("a"), "1947-08-15T00:00:00", EventType::patriotic),
            calendarEvent(QStringLiteral("b"), "2026-08-15T10:00:00", EventType::meeting),
            calendarEvent(QStringLiteral("c"), "2024-02-29T00:00:00", EventType::religious),
            calendarEvent(QStringLiteral("d"), "2026-07-31T23:59:00", EventType::deadline),
            calendarEvent(QStringLiteral("e"), "2026-08-15T08:00:00", EventType::contentPost),
            calendarEvent(QStringLiteral("f"), "2025-09-01T00:00:00", EventType::event),
        };
        const QDate first(2026, 7, 1);
        const QDate last(2026, 9, 30);
        const EventDayIndex index(events, first, last);
        // The loop runs from 28 June to 3 October, three days past each end. The scan knows no
        // window, so outside it the expected list is left empty and the index must return nothing.
        for (QDate d = first.addDays(-3); d <= last.addDays(3); d = d.addDays(1)) {
            QStringList scanned;
            if (d >= first && d <= last)
                for (const TrackedEvent& e : CalendarUtils::getEventsForDate(QDateTime(d, QTime(0, 0)), events)) scanned << e.id;
            QStringList indexed;
            for (const TrackedEvent& e : index.eventsOn(d)) indexed << e.id;
            // Comparing the ids as lists makes order and duplicates count, not just membership.
            QCOMPARE(indexed, scanned);
        }
        // A fixed count, since the loop above would also pass if both sides found nothing. Event e
        // is earlier in the day than b but comes after it, so results are not sorted by time.
        QCOMPARE(index.eventsOn(QDate(2026, 8, 15)).size(), 3); // a, b, e in list order
        // Month and day are padded to two digits.
        QCOMPARE(EventDayIndex::dateKey(QDate(2026, 3, 7)), QStringLiteral("2026-03-07"));
    }

    void indicatorColours_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // The values are 0xAARRGGBB, as QColor::rgba() returns them, so the leading FF is full
        // opacity. The u suffix keeps each value a uint, the type this column needs.
        QTest::addColumn<uint>("indicator");
        QTest::newRow("political and deadline red") << int(EventType::political) << int(EventType::deadline) << 0xFFEF5350u;
        QTest::newRow("patriotic red too") << int(EventType::patriotic) << int(EventType::deadline) << 0xFFEF5350u;
        QTest::newRow("special and reminder orange") << int(EventType::special) << int(EventType::reminder) << 0xFFFFA726u;
        QTest::newRow("meeting blue 600") << int(EventType::meeting) << int(EventType::meeting) << 0xFF1E88E5u;
    }
    void indicatorColours()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(uint, indicator);
        QCOMPARE(EventTypeUtils::getCalendarIndicatorColor(EventType(a)).rgba(), indicator);
        QCOMPARE(EventTypeUtils::getCalendarIndicatorColor(EventType(b)).rgba(), indicator);
        // special and taskDue share the gold gradient
        QCOMPARE(EventTypeUtils::getEventTypeGradient(EventType::special), EventTypeUtils::getEventTypeGradient(EventType::taskDue));
    }

    void eventRecord_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        QTest::newRow("complete") << eventJson("1", "2026-08-15T10:00:00Z", "MEETING") << true;
        QTest::newRow("no date") << QByteArray(R"({"id":"1","userId":"u","title":"T","createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"})") << false;
        // A date that can't be read must raise json::TypeError; an event with an invalid date must
        // not come out.
        QTest::newRow("date not iso") << eventJson("1", "15/08/2026", "MEETING") << false;
        QTest::newRow("asset not text") << QByteArray(R"({"id":"1","userId":"u","title":"T","date":"2026-08-15","assets":[1],"createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"})") << false;
    }
    void eventRecord()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        // Both outcomes are checked against the same flag: a body that reads must have reads true,
        // and one that throws json::TypeError must have it false. Another kind of exception isn't
        // caught here and fails the test.
        try {
            const TrackedEvent e = TrackedEvent::fromJson(J(body.constData()));
            QVERIFY(reads);
            QCOMPARE(e.type, EventType::meeting);
            QCOMPARE(e.date.timeSpec(), Qt::UTC); // kept in the zone it came in
            // eventJson writes neither key, so these two values are the ones fromJson fills in.
            QCOMPARE(e.source, QStringLiteral("MANUAL"));
            QCOMPARE(e.status, QStringLiteral("ACTIVE"));
        } catch (const json::TypeError&) {
            QVERIFY(!reads);
        }
        // An explicit null type is accepted and ends as special, like an unknown word. This part
        // doesn't use the row's data and runs again for each row.
        const TrackedEvent noType = TrackedEvent::fromJson(J(R"({"id":"1","userId":"u","title":"T","date":"2026-08-15T10:00:00","type":null,"createdAt":"2026-01-01T00:00:00Z","updatedAt":"2026-01-01T00:00:00Z"})"));
        QCOMPARE(noType.type, EventType::special);
    }

    // The local backend's events read as the client reads them.
    void localBackendFixtureReads()
    {
        // The path is joined from adjacent string literals, so MORVANE_SOURCE_DIR must be defined
        // as a quoted string.
        QFile file(QStringLiteral(MORVANE_SOURCE_DIR "/tools/local_backend/fixtures/events.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Text that doesn't parse becomes a default Json, which goes on to the envelope check
        // instead of an empty result being dereferenced.
        const Json body = json::parse(file.readAll()).value_or(Json());
        QVERIFY(isSuccessEnvelope(body));
        const auto page = PaginatedResponse<TrackedEvent>::fromJson(pagination::extractData(body), &TrackedEvent::fromJson);
        // A lower bound, so events can be added to the fixture without touching this test.
        QVERIFY(page.items.size() >= 3);
    }
};
MORVANE_TEST(CalendarEventsTest)

#include "calendar_events_tests.moc"
