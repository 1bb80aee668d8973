// The calendar's tracked events: the fixture's events for GET /events with status ACTIVE, none
// for any other status. The fixture's dates move with the demo's day (Independence Day, a fact,
// keeps its date); beside them stand events placed around the backend's own "now", so that the
// calendar shows every time text on any day: a yearly day of an earlier year on today's date, a
// meeting at 09:00 tomorrow, events 30 hours and 8 days ahead, one at midnight today, and types
// sent as a server may send them ("Meeting" in mixed case, the value name "contentPost").

#include "backend_area.h"
#include "demo_dates.h"

namespace {

using Json = BackendArea::Json;

Json trackedEventSeed(const char* id, const char* title, const QDateTime& at, const char* type, const char* description = nullptr)
{
    Json e{{"id", id},
           {"userId", "demo-user-1"},
           {"title", title},
           {"date", at.toString(Qt::ISODateWithMs).toStdString()},
           {"type", type},
           {"status", "ACTIVE"},
           {"createdAt", "2025-01-02T09:00:00.000Z"},
           {"updatedAt", "2025-01-02T09:00:00.000Z"}};
    if (description) e["description"] = description;
    return e;
}

void buildEventsArea(BackendArea& area)
{
    area.get(QStringLiteral("/events"), [](const BackendArea::Call& call) {
        if (call.query(QStringLiteral("status")) != QLatin1String("ACTIVE")) {
            return BackendArea::ok(Json{{"items", Json::array()},
                                        {"pagination", Json{{"page", 1}, {"limit", 0}, {"total", 0}, {"totalPages", 0},
                                                            {"hasNext", false}, {"hasPrevious", false}}}});
        }
        // The fixture is compiled into the backend's executable; an in-process backend (the
        // tests') has only the events placed around "now".
        Json body = Json::parse(LocalBackend::fixture(QStringLiteral("events.json")).toStdString(), nullptr, false);
        if (body.is_discarded() || !body.is_object() || !body.contains("data"))
            body = Json{{"status", "success"}, {"data", Json{{"items", Json::array()}, {"pagination", Json{{"page", 1}, {"totalPages", 1}}}}}};
        demo_dates::shiftAll(body);
        Json& items = body["data"]["items"];
        const QDateTime now = call.backend.now().toLocalTime();
        const QDate today = now.date();
        const QTime midnight(0, 0);
        // Eight years back keeps a 29 February on a leap day.
        items.push_back(trackedEventSeed("evt-yearly", "Founders' remembrance day", QDateTime(today.addYears(-8), midnight), "RELIGIOUS",
                                         "Observed every year on this day."));
        items.push_back(trackedEventSeed("evt-midnight", "Press release embargo lifts", QDateTime(today, midnight), "REMINDER"));
        items.push_back(trackedEventSeed("evt-mixed", "Volunteer coordinators sync", QDateTime(today, QTime(15, 30)), "Meeting",
                                         "Weekly check-in with the ward coordinators."));
        items.push_back(trackedEventSeed("evt-tomorrow", "Supplier call", QDateTime(today.addDays(1), QTime(9, 0)), "MEETING"));
        items.push_back(trackedEventSeed("evt-30h", "Town hall livestream", now.addSecs(30 * 3600), "EVENT"));
        items.push_back(trackedEventSeed("evt-value-name", "Rally recap post", QDateTime(today.addDays(2), QTime(10, 0)), "contentPost"));
        items.push_back(trackedEventSeed("evt-8d", "Grant report due", now.addDays(8), "DEADLINE", "Final figures to the foundation."));
        Json& pagination = body["data"]["pagination"];
        pagination["hasNext"] = false;
        pagination["limit"] = items.size();
        pagination["total"] = items.size();
        return BackendArea::json(body);
    });
}

} // namespace

LOCAL_BACKEND_AREA(events, 45, buildEventsArea)
