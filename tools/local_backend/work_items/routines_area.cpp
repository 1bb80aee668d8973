// The leader's scheduled check-ins, kept in memory while the backend runs: a scheduled one with
// a weekday cron that ran 90 seconds ago, a paused one every 60 minutes, a completed, a
// cancelled and one whose status the client does not know, and one whose last run failed. They
// can be paused and resumed (PATCH), run at once (POST .../trigger) and removed (DELETE). The
// check-in library offers entries in two categories, two of the same tag and one already
// added; adding one puts a paused routine in the list, and "competitor-watch" is refused. The
// skills catalogue lists five skills that can be switched on and off (one whose switch is refused).

#include "backend_area.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

using RoutineJson = nlohmann::ordered_json;

// Serves the routes for check-ins, their library and the skills, with one RoutineStore holding the
// state of the three. Its constructor seeds them with run times counted back from the backend's
// clock. buildRoutinesArea wraps its handlers in signedInOnly, which turns a request away before
// the store is touched, and the handlers then change the stored JSON in place. Importing links two
// of the lists: it reads a library entry, appends a routine made from it and marks the library as
// imported.
std::string routineIso(const QDateTime& now, qint64 secondsAgo)
{
    // The age is subtracted from the given moment: with now at 12:00:00.000, 90 gives
    // 11:58:30.000, and 0 gives now itself, which the trigger route uses.
    return now.addSecs(-secondsAgo).toString(Qt::ISODateWithMs).toStdString();
}

} // namespace

// The check-ins, the library and the skills of one backend, seeded at its start.
struct RoutineStore {
    // A vector, so the pointers that find returns are good until a routine is added or removed.
    std::vector<RoutineJson> routines;
    RoutineJson library = RoutineJson::array();
    // Sent as a bare array by GET /skills, while the routines and the library go out wrapped in
    // "items".
    RoutineJson skills = RoutineJson::array();
    // Numbers the ids of imported routines. It counts up and is not lowered on delete, so a
    // removed "rt-added-1" is not followed by another of that id.
    int next = 1;

    explicit RoutineStore(LocalBackend& backend)
    {
        // Read once, so the ages below are measured from the same moment.
        const QDateTime now = backend.now();
        // The schedule is given either as a cron expression or as intervalMinutes, and "rt-odd"
        // has neither. "rt-old" and "rt-odd" also lack lastFiredAt, so both keys must be treated
        // as optional.
        routines = {
            {{"id", "rt-morning"}, {"name", "Morning numbers"}, {"status", "SCHEDULED"},
             {"description", "Pull the overnight sales and flag anything odd."}, {"cronExpression", "0 7 * * 1-5"},
             {"timezone", "Europe/London"}, {"fireCount", 41}, {"lastFiredAt", routineIso(now, 90)}},
            {{"id", "rt-inbox"}, {"name", "Inbox sweep"}, {"status", "PAUSED"}, {"description", "Sort new mail into replies, reads and bins."},
             {"intervalMinutes", 60}, {"lastFiredAt", routineIso(now, 3 * 86400)}},
            {{"id", "rt-weekly"}, {"name", "Weekly report"}, {"status", "SCHEDULED"}, {"cronExpression", "30 16 * * fri"},
             {"lastFiredAt", routineIso(now, 2 * 86400)}, {"lastErrorMessage", "Timed out reaching the sales sheet"}},
            {{"id", "rt-launch"}, {"name", "Launch day countdown"}, {"status", "COMPLETED"}, {"cronExpression", "0 9 1 * *"},
             {"lastFiredAt", routineIso(now, 40 * 86400)}},
            {{"id", "rt-old"}, {"name", "Old price watch"}, {"status", "CANCELLED"}, {"intervalMinutes", 1440}},
            {{"id", "rt-odd"}, {"name", "Board prep"}, {"status", "ACTIVE"}, {"description", "Gather the board pack the week before."}},
        };
        // The two "mention-watch" entries share a tag but differ in title and cadence. Their order
        // counts: the import route takes its title and summary from the first and then marks both.
        library = RoutineJson::array({
            {{"tag", "daily-sales"}, {"title", "Daily sales pulse"}, {"summary", "Yesterday's sales against the week before, every morning."},
             {"category", "sales"}, {"cadenceLabel", "Every day at 7:00 AM"}, {"imported", false}},
            {{"tag", "lead-follow-up"}, {"title", "Lead follow-up nudge"}, {"summary", "A list of leads nobody answered in two days."},
             {"category", "sales"}, {"cadenceLabel", "Weekdays at 9:00 AM"}, {"imported", true}},
            {{"tag", "mention-watch"}, {"title", "Mention watch"}, {"summary", "New mentions of your brand across your accounts."},
             {"category", "social-media"}, {"cadenceLabel", "Every 2 hours"}, {"imported", false}},
            {{"tag", "mention-watch"}, {"title", "Mention watch (evenings)"}, {"summary", "The same sweep, once at the end of the day."},
             {"category", "social-media"}, {"cadenceLabel", "Every day at 6:00 PM"}, {"imported", false}},
            {{"tag", "competitor-watch"}, {"title", "Competitor prices"}, {"summary", "Price changes on the three competitors you named."},
             {"category", "social-media"}, {"cadenceLabel", ""}, {"imported", false}},
        });
        // "press-release" carries no status, and "meme" has one outside live and beta. The
        // category of "meme" is "social media", a different string from the "social" of two
        // others.
        skills = RoutineJson::array({
            {{"key", "linkedin-post"}, {"label", "LinkedIn posts"}, {"description", "Posts in your voice."}, {"category", "social"},
             {"status", "live"}, {"isEnabled", true}},
            {{"key", "newsletter"}, {"label", "Newsletters"}, {"description", "A monthly letter to your list."}, {"category", "email"},
             {"status", "beta"}, {"isEnabled", false}},
            {{"key", "press-release"}, {"label", "Press releases"}, {"description", "Announcements for the press."}, {"category", "pr"},
             {"isEnabled", false}},
            // The social category again after others, and a skill whose switch the server refuses.
            {{"key", "video-script"}, {"label", "Video scripts"}, {"description", "Short scripts for reels and stories."},
             {"category", "social"}, {"status", "beta"}, {"isEnabled", false}},
            {{"key", "meme"}, {"label", "Memes"}, {"description", "Light posts for the feed (switching is paused on this server)."},
             {"category", "social media"}, {"status", "tbd"}, {"isEnabled", false}},
        });
    }

    // Gives the stored routine itself, or null, so callers can edit it in place. Use the pointer
    // before anything is added to or erased from the list.
    RoutineJson* find(const std::string& id)
    {
        for (RoutineJson& r : routines)
            if (r["id"] == id) return &r;
        return nullptr;
    }
};

namespace {

// Every request of the area needs a bearer token, as the server's does.
BackendArea::Handler signedInOnly(BackendArea::Handler handler)
{
    // Owns the wrapped handler, which buildRoutinesArea passes as a temporary.
    return [handler = std::move(handler)](const BackendArea::Call& call) {
        // Returning here keeps the wrapped handler from running, so a refused request changes
        // nothing.
        if (!call.request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
            return BackendArea::json(RoutineJson{{"message", "Invalid or expired token"}}, 401);
        return handler(call);
    };
}

void buildRoutinesArea(BackendArea& area)
{
    area.get("/routines", signedInOnly([](const BackendArea::Call& call) {
        // An explicit array, so that a list emptied by deletes is sent as [] and not as null.
        RoutineJson items = RoutineJson::array();
        for (const RoutineJson& r : call.backend.store<RoutineStore>().routines) items.push_back(r);
        return BackendArea::ok(RoutineJson{{"items", items}});
    }));

    // The check-in library.
    area.get("/routines/library", signedInOnly([](const BackendArea::Call& call) {
        return BackendArea::ok(RoutineJson{{"items", call.backend.store<RoutineStore>().library}});
    }));
    area.post("/routines/library/{tag}/import", signedInOnly([](const BackendArea::Call& call) {
        RoutineStore& store = call.backend.store<RoutineStore>();
        const std::string tag = call.param(QStringLiteral("tag")).toStdString();
        // Decided before the library is searched, because the entry does exist there and would
        // otherwise be imported. No id is used up.
        if (tag == "competitor-watch") return BackendArea::error(422, QStringLiteral("That check-in is not available"));
        RoutineJson* entry = nullptr;
        // The !entry test keeps the first match; without it the evening variant of "mention-watch"
        // would win.
        for (RoutineJson& e : store.library)
            if (e["tag"] == tag && !entry) entry = &e;
        if (!entry) return BackendArea::error(404, QStringLiteral("Not found"));
        // The first import yields "rt-added-1" and the next "rt-added-2"; the refusals above
        // return before the counter moves.
        const std::string id = "rt-added-" + std::to_string(store.next++);
        // Whatever cadenceLabel says, the new routine gets the same cron, Mondays at 9:00, and
        // starts paused. Growing routines may move its elements, but entry points into library and
        // stays valid.
        store.routines.push_back({{"id", id}, {"name", (*entry)["title"]}, {"status", "PAUSED"}, {"description", (*entry)["summary"]},
                                  {"cronExpression", "0 9 * * 1"}});
        // Goes over the whole library again so that entries sharing the tag change together.
        for (RoutineJson& e : store.library)
            if (e["tag"] == tag) e["imported"] = true;
        return BackendArea::ok(RoutineJson{{"routineId", id}, {"created", true}});
    }));

    // Records a run without starting one: the time moves to now and the reply says queued. The
    // status is left alone, so a paused routine stays paused.
    area.post("/routines/{id}/trigger", signedInOnly([](const BackendArea::Call& call) {
        RoutineJson* routine = call.backend.store<RoutineStore>().find(call.param(QStringLiteral("id")).toStdString());
        if (!routine) return BackendArea::notFound(QStringLiteral("Routine"));
        (*routine)["lastFiredAt"] = routineIso(call.backend.now(), 0);
        // A new run clears the old failure, as for "rt-weekly"; erasing a key that is absent does
        // nothing.
        routine->erase("lastErrorMessage");
        return BackendArea::ok(RoutineJson{{"queued", true}});
    }));
    area.patch("/routines/{id}", signedInOnly([](const BackendArea::Call& call) {
        RoutineJson* routine = call.backend.store<RoutineStore>().find(call.param(QStringLiteral("id")).toStdString());
        // The routine is looked up before the body is judged, so an unknown id gives 404 even with
        // a bad body.
        if (!routine) return BackendArea::notFound(QStringLiteral("Routine"));
        const RoutineJson body = call.body();
        // Rejects a body that is no object before its keys are read. Other fields in the body are
        // ignored, and the status string is stored as sent.
        if (!body.is_object() || !body.contains("status") || !body["status"].is_string())
            return BackendArea::error(400, QStringLiteral("status is required"));
        (*routine)["status"] = body["status"];
        return BackendArea::ok(*routine);
    }));
    area.del("/routines/{id}", signedInOnly([](const BackendArea::Call& call) {
        RoutineStore& store = call.backend.store<RoutineStore>();
        const std::string id = call.param(QStringLiteral("id")).toStdString();
        // erase_if would pass over an unknown id in silence, so the 404 needs its own lookup.
        if (!store.find(id)) return BackendArea::notFound(QStringLiteral("Routine"));
        // Compares with the copied id, since elements move during the erase. An imported routine
        // can go this way, but its library entry keeps the imported mark.
        std::erase_if(store.routines, [&id](const RoutineJson& r) { return r["id"] == id; });
        return BackendArea::json(RoutineJson{{"status", "success"}});
    }));

    // The skills catalogue.
    area.get("/skills", signedInOnly([](const BackendArea::Call& call) { return BackendArea::ok(call.backend.store<RoutineStore>().skills); }));
    area.patch("/skills/{key}", signedInOnly([](const BackendArea::Call& call) {
        const std::string key = call.param(QStringLiteral("key")).toStdString();
        const RoutineJson body = call.body();
        // Needs a real JSON boolean: 1 or "true" gets 400. This comes first, so a bad body is a
        // 400 even for "meme" or an unknown key.
        if (!body.is_object() || !body.contains("isEnabled") || !body["isEnabled"].is_boolean())
            return BackendArea::error(400, QStringLiteral("isEnabled is required"));
        // Stops before the loop, so the stored switch of "meme" stays off and the client sees a
        // failed change.
        if (key == "meme") return BackendArea::error(500, QStringLiteral("Skill switches are paused"));
        // Iterates by reference; a copy would be changed and lost, and the next GET would show the
        // old switch.
        for (RoutineJson& skill : call.backend.store<RoutineStore>().skills) {
            if (skill["key"] != key) continue;
            skill["isEnabled"] = body["isEnabled"];
            return BackendArea::ok(skill);
        }
        // Reached when no skill has the key, as a match returns from inside the loop.
        return BackendArea::notFound(QStringLiteral("Skill"));
    }));
}

} // namespace

// Refers to a function with internal linkage, so the registration belongs in this same file.
LOCAL_BACKEND_AREA(routines, 110, buildRoutinesArea)
