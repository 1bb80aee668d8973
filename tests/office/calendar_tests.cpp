// The calendar: the event record's writer and date form, the type words, the time text of a
// card from elapsed whole days (across the spring change and in a zone 14 hours ahead), the
// heading, the composed requests, the snapshot, and the page's controller against the loopback
// server: yearly days, a failed fetch that reads as an error, one unreadable event left out, the
// selected day kept over a month change, and "Generate" opening the speech page.

#include "office_fixtures.h"
#include "people_fixtures.h"

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"

#include "features/office/calendar_page_controller.h"
#include "features/office/calendar_rules.h"
#include "features/office/office_feature.h"

#include <QTimeZone>
#include <QSignalSpy>
#include <QTest>

using namespace people_test;

namespace {

// Builds an event through the same JSON reader the app uses. The date text is passed on unchanged,
// so the caller decides whether it carries a zone: with a trailing Z it is UTC, without one it is
// local time.
TrackedEvent calendarEvent(const QString& date, const char* type = "MEETING", const char* title = "Ward committee")
{
    PeopleJson e{{"id", "e1"}, {"userId", "u"}, {"title", title}, {"date", date.toStdString()}, {"type", type},
                 {"createdAt", "2025-01-02T09:00:00.000Z"}, {"updatedAt", "2025-01-02T09:00:00.000Z"}};
    return TrackedEvent::fromJson(e);
}

// The same kind of event as bytes for a server reply. The title is made from the id ("a" gives
// "Event a"), so the page tests can tell by title which events are shown.
QByteArray calendarEventJson(const char* id, const QString& date, const char* type)
{
    return QByteArray::fromStdString(PeopleJson{{"id", id}, {"userId", "u"}, {"title", std::string("Event ") + id}, {"date", date.toStdString()},
                                                {"type", type}, {"status", "ACTIVE"}, {"createdAt", "2025-01-02T09:00:00Z"},
                                                {"updatedAt", "2025-01-02T09:00:00Z"}}
                                         .dump());
}

// Wraps the items in the list reply of the events endpoint. Items go in as they are, which lets a
// test slip in one that does not read as an event.
loopback::Reply eventsReply(const QList<QByteArray>& items)
{
    QByteArray list = "[";
    for (const QByteArray& item : items) list += item + ",";
    // Each item adds a comma after itself, so the last one is cut off. With no items the text is
    // still "[" and nothing may be cut, which gives an empty list.
    if (list.size() > 1) list.chop(1);
    list += "]";
    return loopback::Reply::json(200, R"({"status":"success","data":{"items":)" + list + "}}");
}

// For a local time this form has no zone at its end, so reading it back gives the same wall-clock
// time in whatever zone is then in force.
QString localIso(const QDateTime& at) { return at.toString(Qt::ISODateWithMs); }

// The titles come in the order of the day's model, so a comparison checks the order of the cards
// as well as which ones are there.
QStringList dayTitles(CalendarPageController* page)
{
    QStringList out;
    for (const TrackedEvent& e : page->dayEvents()->events()) out << e.title;
    return out;
}

} // namespace

// The first tests check the record and the calendar rules with "now" passed in. The page tests
// drive the controller instead: they set the clock and the server's replies, open the route, and
// wait for the view to settle before looking at the day's events.
class CalendarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void types_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        // "Meeting" and "MEETING" both read as a meeting, so case is forgiven there.
        QTest::newRow("Meeting") << QByteArray(R"("type":"Meeting")") << "meeting" << "Meeting";
        QTest::newRow("MEETING") << QByteArray(R"("type":"MEETING")") << "meeting" << "Meeting";
        // The app's own name for the type is not the wire word. Only CONTENT_POST, with its
        // underscore, reads as a content post; contentPost falls back to special, as unknown words
        // do.
        QTest::newRow("contentPost") << QByteArray(R"("type":"contentPost")") << "special" << "Special";
        QTest::newRow("X") << QByteArray(R"("type":"X")") << "special" << "Special";
        QTest::newRow("CONTENT_POST") << QByteArray(R"("type":"CONTENT_POST")") << "contentPost" << "Content Post";
        // The row needs some member to put in the type's place, or the commas around it would make
        // the JSON invalid. The missing type reads as special.
        QTest::newRow("none") << QByteArray(R"("notes":null)") << "special" << "Special";
    }
    void types()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, label);
        // The row's member is set between the date and createdAt, each side bringing its own
        // comma.
        const TrackedEvent e = TrackedEvent::fromJson(PeopleJson::parse(
            ("{\"id\":\"1\",\"userId\":\"u\",\"title\":\"T\",\"date\":\"2025-03-05T10:00:00Z\"," + json
             + ",\"createdAt\":\"2025-01-01T00:00:00Z\",\"updatedAt\":\"2025-01-01T00:00:00Z\"}")
                .toStdString()));
        QCOMPARE(event_type::name(e.type), name);
        QCOMPARE(event_type::label(e.type), label);
        QCOMPARE(event_type::text(e.type), QStringLiteral("EventType.") + name);
        // None of the rows gives a status or a source, so these are the values the reader fills
        // in.
        QCOMPARE(e.status, QStringLiteral("ACTIVE"));
        QCOMPARE(e.source, QStringLiteral("MANUAL"));
    }

    // All thirteen keys in order: the wire word, nulls for what is absent, dates in their zone.
    void toJson()
    {
        // The date has no zone and is written back without one, while the two UTC times keep their
        // Z. Milliseconds are always written, 250 kept and none as 000. "Meeting" comes back as
        // the wire word MEETING.
        const TrackedEvent meeting = TrackedEvent::fromJson(PeopleJson::parse(
            R"({"id":"e1","userId":"u","title":"Sync","date":"2025-03-05T09:30:00","type":"Meeting","createdAt":"2025-01-01T00:00:00Z","updatedAt":"2025-01-02T00:00:00.250Z"})"));
        QCOMPARE(QString::fromStdString(meeting.toJson().dump()),
                 QStringLiteral(R"({"id":"e1","userId":"u","title":"Sync","description":null,"date":"2025-03-05T09:30:00.000","type":"MEETING","source":"MANUAL","notes":null,"assets":[],"addedBy":null,"status":"ACTIVE","createdAt":"2025-01-01T00:00:00.000Z","updatedAt":"2025-01-02T00:00:00.250Z"})"));
        // Here every optional member has a value, so a default or a null in the output would show
        // that one was lost.
        const TrackedEvent post = TrackedEvent::fromJson(PeopleJson::parse(
            R"({"id":"e2","userId":"u","title":"Post","description":"d","date":"2025-03-05T09:30:00Z","type":"CONTENT_POST","source":"AI","notes":"n","assets":["a.png"],"addedBy":"bot","status":"DONE","createdAt":"2025-01-01T00:00:00Z","updatedAt":"2025-01-01T00:00:00Z"})"));
        QCOMPARE(QString::fromStdString(post.toJson().dump()),
                 QStringLiteral(R"({"id":"e2","userId":"u","title":"Post","description":"d","date":"2025-03-05T09:30:00.000Z","type":"CONTENT_POST","source":"AI","notes":"n","assets":["a.png"],"addedBy":"bot","status":"DONE","createdAt":"2025-01-01T00:00:00.000Z","updatedAt":"2025-01-01T00:00:00.000Z"})"));
        QCOMPARE(post.formattedDate(), QStringLiteral("05 Mar"));
        QCOMPARE(post.toString(),
                 QStringLiteral("TrackedEvent(id: e2, title: Post, date: 2025-03-05T09:30:00.000Z, type: EventType.contentPost, status: DONE)"));
        QCOMPARE(event_type::iconAsset(EventType::contentPost), QStringLiteral("assets/icons/content_post.svg"));
        QCOMPARE(event_type::iconAsset(EventType::social), QStringLiteral("assets/icons/website.svg"));
    }

    void timeText_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("days");    // from now (calendar days, or whole days at `at`)
        QTest::addColumn<int>("seconds"); // then elapsed seconds on top
        QTest::addColumn<QTime>("at");    // a wall-clock time on that day instead, when valid
        QTest::addColumn<QString>("text");
        // The evening before the spring change in Los Angeles (2025-03-09 02:00) and a day in
        // the zone fourteen hours ahead of UTC; "now" is 18:00 there.
        const struct {
            const char* zone;
            QDate day;
        } places[] = {{"America/Los_Angeles", QDate(2025, 3, 8)}, {"Pacific/Kiritimati", QDate(2025, 3, 5)}};
        for (const auto& place : places) {
            // Adds one row for the current place. The zone is part of the row's name because the
            // same cases run once for each place, and a failure has to say which.
            const auto row = [&](const char* what, int days, int seconds, QTime at, const QString& text) {
                QTest::addRow("%s, %s", place.zone, what) << QByteArray(place.zone) << place.day << days << seconds << at << text;
            };
            // From 18:00 to 09:00 the next day is 15 hours, less than one whole day, so the card
            // shows the clock time and not "Tomorrow".
            row("09:00 tomorrow", 1, 0, QTime(9, 0), QStringLiteral("09:00"));
            // 30 hours hold one whole day, which reads as "Tomorrow".
            row("30 hours ahead", 0, 30 * 3600, QTime(), QStringLiteral("Tomorrow"));
            // 24 hours and one minute back is one whole day past. The extra minute keeps the case
            // clear of the exact boundary.
            row("a day back", 0, -86400 - 60, QTime(), QStringLiteral("Yesterday"));
            // 72 hours and one minute give three whole days. This row adds elapsed seconds, so the
            // spring change does not affect it.
            row("three days ahead", 0, 3 * 86400 + 60, QTime(), QStringLiteral("3d"));
            // Elapsed time, not calendar days: the night of the change is an hour short.
            if (place.day == QDate(2025, 3, 8)) row("three calendar days over the change", 3, 60, QTime(), QStringLiteral("2d"));
            // Past the range of day counts the card shows a date, such as 16 Mar for the first
            // place. The time is 19:00, an hour later than "now", so that eight full days have
            // passed even where the change takes an hour away.
            row("eight days ahead", 8, 0, QTime(19, 0), QLocale(QLocale::English).toString(place.day.addDays(8), QStringLiteral("dd MMM")));
            // An event at exactly midnight today reads "Today", not "00:00", although it lies 18
            // hours back. The next row, at 07:05 on the same day, keeps its clock time.
            row("midnight today", 0, 0, QTime(0, 0), QStringLiteral("Today"));
            row("earlier today", 0, 0, QTime(7, 5), QStringLiteral("07:05"));
        }
    }
    void timeText()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(int, days);
        QFETCH(int, seconds);
        QFETCH(QTime, at);
        QFETCH(QString, text);
        // The zone is pinned before any local time is built, because the times below take their
        // meaning from it. The pin has a name so that it lasts to the end of the function.
        const office_test::ZonePin pin(zone);
        const QDateTime now(day, QTime(18, 0));
        // addDays keeps the wall-clock time, and addSecs counts elapsed time. Across the change,
        // 18:00 on March 8 plus 3 days is 18:00 on March 11, only 71 hours later; with 60 seconds
        // more that is two whole days, hence the "2d" row.
        const QDateTime event = at.isValid() ? QDateTime(day.addDays(days), at) : now.addDays(days).addSecs(seconds);
        // Sent without a zone: a local wall-clock time of the pinned zone.
        const TrackedEvent e = calendarEvent(localIso(event));
        QCOMPARE(calendar_rules::timeText(e, now), text);
    }

    void headingAndRequests()
    {
        const QDateTime now(QDate(2025, 3, 4), QTime(18, 0));
        QCOMPARE(calendar_rules::heading(QDateTime(QDate(2025, 3, 5), QTime(0, 0)), now), QStringLiteral("Events for March 5, 2025"));
        // The chosen day is at midnight and "now" at 18:00, so the two have to be compared by date
        // alone for this to count as today.
        QCOMPARE(calendar_rules::heading(QDateTime(QDate(2025, 3, 4), QTime(0, 0)), now), QStringLiteral("Today's Events"));
        QCOMPARE(calendar_rules::emptyText(now, now), QStringLiteral("No events today"));
        QCOMPARE(calendar_rules::emptyText(now.addDays(1), now), QStringLiteral("No events scheduled"));

        const TrackedEvent e = calendarEvent(QStringLiteral("2025-03-05T10:00:00"), "MEETING", "Supplier call");
        // The texts take the type's label ("Meeting", not MEETING) and the short date "05 Mar".
        // The wording is fixed here in full because it becomes the request that is sent on.
        QCOMPARE(calendar_rules::composedRequest("Tweet", e),
                 QStringLiteral("Create a compelling tweet about the Meeting event: \"Supplier call\" happening on 05 Mar. Keep it engaging and under 280 characters."));
        QCOMPARE(calendar_rules::composedRequest("Facebook Post", e),
                 QStringLiteral("Write an engaging Facebook post about the Meeting \"Supplier call\" scheduled for 05 Mar. Make it informative and shareable."));
        QCOMPARE(calendar_rules::composedRequest("Video", e),
                 QStringLiteral("Create a video script about the Meeting \"Supplier call\" taking place on 05 Mar. Include key talking points and a compelling narrative."));
        QCOMPARE(calendar_rules::composedRequest("Poster", e),
                 QStringLiteral("Design content for a poster promoting the Meeting \"Supplier call\" on 05 Mar. Include compelling headlines and key information."));
        // "Reel" has no text of its own, so it gets the general one. An unknown action still gives
        // a usable request.
        QCOMPARE(calendar_rules::composedRequest("Reel", e), QStringLiteral("Create content about the Meeting \"Supplier call\" happening on 05 Mar."));
    }

    void snapshot()
    {
        const QDateTime at(QDate(2025, 3, 4), QTime(8, 0), QTimeZone::utc());
        // An empty calendar still gives one module, with a count of 0, a sentence as its summary
        // and an empty events list, so a reader can tell an empty calendar from a missing one.
        const ScreenSnapshot none = calendar_rules::snapshot({}, at);
        QCOMPARE(none.capturedAt, QStringLiteral("2025-03-04T08:00:00.000Z"));
        QCOMPARE(none.source, QStringLiteral("calendar"));
        QCOMPARE(none.modules.size(), 1);
        QCOMPARE(none.modules.first().itemCount, 0);
        QCOMPARE(none.modules.first().summary, std::optional<QString>(QStringLiteral("Nothing on the calendar.")));
        QCOMPARE(QString::fromStdString(none.modules.first().envelope.dump()), QStringLiteral(R"({"events":[]})"));
        QVERIFY(!none.targetEntityId && !none.intent);
        // The envelope holds the type's own name, contentPost, and not the wire word CONTENT_POST
        // that toJson writes.
        const ScreenSnapshot one = calendar_rules::snapshot({calendarEvent(QStringLiteral("2025-03-05T10:00:00Z"), "CONTENT_POST", "Post")}, at);
        QCOMPARE(one.modules.first().moduleId, QStringLiteral("calendar.events"));
        QCOMPARE(one.modules.first().title, QStringLiteral("Calendar"));
        QCOMPARE(one.modules.first().summary, std::optional<QString>(QStringLiteral("1 event")));
        QCOMPARE(QString::fromStdString(one.modules.first().envelope.dump()),
                 QStringLiteral(R"({"events":[{"id":"e1","title":"Post","date":"2025-03-05T10:00:00.000Z","type":"contentPost","status":"ACTIVE"}]})"));
        // One event reads "1 event" and two read "2 events", so the plural is checked too.
        QCOMPARE(calendar_rules::snapshot({calendarEvent("2025-03-05T10:00:00Z"), calendarEvent("2025-03-06T10:00:00Z")}, at).modules.first().summary,
                 std::optional<QString>(QStringLiteral("2 events")));
    }

    // A yearly day of an earlier year shows on today's month and day; a meeting of last year
    // does not. The selected day stays over a month change; picking a day changes it.
    void pageDays()
    {
        FeatureRig<OfficeFeature> rig;
        const QDateTime now(QDate(2026, 3, 4), QTime(18, 0));
        // The clock is set before the page is opened, since the controller takes its first
        // selected day from it.
        rig.clock().set(now);
        // Four events against a "today" of March 4, 2026: a yearly day from 2019 and a meeting
        // from 2025 on the same month and day, one event today and one tomorrow.
        rig.server().route("GET", "/events",
                           eventsReply({calendarEventJson("religious", "2019-03-04T00:00:00", "RELIGIOUS"),
                                        calendarEventJson("old-meeting", "2025-03-04T10:00:00", "MEETING"),
                                        calendarEventJson("today", "2026-03-04T15:30:00", "Meeting"),
                                        calendarEventJson("fifth", "2026-03-05T09:00:00", "DEADLINE")}));
        auto* page = rig.open<CalendarPageController>("/calendar");
        QVERIFY(page);
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(dayTitles(page), QStringList({"Event religious", "Event today"}));
        QCOMPARE(page->heading(), QStringLiteral("Today's Events"));
        // Row 1 is the second card, today's event. It lies two and a half hours back, so its time
        // text is the clock time.
        QCOMPARE(page->dayEvents()->data(page->dayEvents()->index(1), CalendarDayEventsModel::TimeTextRole).toString(), QStringLiteral("15:30"));
        page->monthShown(QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        // The selected day is the clock's full time, 18:00 included, and not the midnight of that
        // day.
        QCOMPARE(page->selectedDay(), now);
        page->selectDay(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        QCOMPARE(dayTitles(page), QStringList({"Event fifth"}));
        QCOMPARE(page->heading(), QStringLiteral("Events for March 5, 2026"));
        // March 6 has no events, and as it is not today the text is the general one, not "No
        // events today".
        page->selectDay(QDateTime(QDate(2026, 3, 6), QTime(0, 0)));
        QCOMPARE(page->emptyText(), QStringLiteral("No events scheduled"));
        // The snapshot covers all 4 fetched events, although the day selected at this point has
        // none.
        QCOMPARE(page->buildScreenSnapshot().modules.first().itemCount, 4);
        // A reload starts at today again.
        page->load();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->selectedDay(), now);
    }

    // A failed fetch is an error with "Retry", not an empty calendar; one event that does not
    // read is left out and the others show.
    void failures()
    {
        FeatureRig<OfficeFeature> rig;
        rig.clock().set(QDateTime(QDate(2026, 3, 4), QTime(18, 0)));
        // The queued reply answers the first fetch, and the route below answers the ones after it.
        // That lets one test see a failure and then a recovery.
        rig.server().enqueue("GET", "/events", loopback::Reply::json(500, R"({"message":"down"})"));
        // The middle item has a number for its title and no date, so it cannot be read as an
        // event.
        rig.server().route("GET", "/events",
                           eventsReply({calendarEventJson("a", "2026-03-04T09:00:00", "MEETING"), QByteArray(R"({"id":"broken","title":5})"),
                                        calendarEventJson("b", "2026-03-04T11:00:00", "EVENT")}));
        auto* page = rig.open<CalendarPageController>("/calendar");
        QTRY_COMPARE(page->view(), PageView::State::Error);
        QCOMPARE(page->errorText(), QStringLiteral("Failed to load events"));
        // Loading again from the error state starts a new fetch, which the route now answers.
        page->load();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // Two of the three items remain. The broken one sits between them, so this also shows that
        // reading goes on after it.
        QCOMPARE(page->events().size(), 2);
        QCOMPARE(dayTitles(page), QStringList({"Event a", "Event b"}));
    }

    // A card's action opens the speech page over the calendar, as a page of its own.
    void generateOpensSpeech()
    {
        FeatureRig<OfficeFeature> rig;
        rig.clock().set(QDateTime(QDate(2026, 3, 4), QTime(18, 0)));
        rig.server().route("GET", "/events", eventsReply({calendarEventJson("a", "2026-03-04T09:00:00", "MEETING")}));
        auto* page = rig.open<CalendarPageController>("/calendar");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // The page offers four actions, as many as there are requests with wording of their own.
        QCOMPARE(page->generateActions().size(), 4);
        // The first argument is the card's row in the selected day's events, and the only event is
        // row 0.
        page->generate(0, QStringLiteral("Tweet"));
        // The page may be absent while the router is changing, so the pointer is checked before
        // its name is read on each try.
        QTRY_VERIFY(rig.router().currentPage() && rig.router().currentPage()->page == QLatin1String("SpeechPage"));
        // The speech page lies on top without a location of its own, so the location still names
        // the calendar.
        QCOMPARE(rig.router().currentLocation(), QStringLiteral("/calendar"));
        // Popping takes away the speech page alone and brings the calendar page back.
        rig.router().pop();
        QTRY_COMPARE(rig.router().currentPage()->page, QStringLiteral("CalendarPage"));
    }
};

MORVANE_TEST(CalendarTest)
#include "calendar_tests.moc"
