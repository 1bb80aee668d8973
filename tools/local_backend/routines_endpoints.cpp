// The leader's scheduled check-ins, kept in memory while the backend runs: a scheduled one with
// a weekday cron that ran 90 seconds ago, a paused one every 60 minutes, a completed, a
// cancelled and one whose status the client does not know, and one whose last run failed. They
// can be paused and resumed (PATCH), run at once (POST .../trigger) and removed (DELETE). The
// check-in library offers entries in two categories, two of the same tag and one already
// added; adding one puts a paused routine in the list, and "competitor-watch" is refused. The
// skills catalogue lists three skills that can be switched on and off.

#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

using RoutineJson = nlohmann::ordered_json;

loopback::Reply routineReply(const RoutineJson& body, int status = 200)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

// Takes an age in seconds and gives a UTC time as of the call; 0 means now.
std::string routineIso(qint64 secondsAgo)
{
    return QDateTime::currentDateTimeUtc().addSecs(-secondsAgo).toString(Qt::ISODateWithMs).toStdString();
}

// Everything this area keeps. The library and the skills start as arrays, so they are sent as
// lists even when empty.
struct RoutineStore {
    std::vector<RoutineJson> routines;
    RoutineJson library = RoutineJson::array();
    RoutineJson skills = RoutineJson::array();
    // Suffix of the next routine added from the library, starting with "rt-added-1".
    int next = 1;
};

// The store is a function-local static: built on first use, shared by the whole process and gone
// when it ends. The seeded times are fixed at that first use, so "90 seconds ago" grows older
// while the backend runs.
RoutineStore& routineStore()
{
    static RoutineStore store = [] {
        RoutineStore s;
        // The records differ in their fields: some have a cron expression, some an interval in
        // minutes, and "rt-odd" has neither. Description, time zone, fire count and last run are
        // missing from several, so a reader has to treat them as optional. "0 7 * * 1-5" means
        // 7:00 from Monday to Friday, and "30 16 * * fri" names its day instead of numbering it.
        s.routines = {
            {{"id", "rt-morning"}, {"name", "Morning numbers"}, {"status", "SCHEDULED"},
             {"description", "Pull the overnight sales and flag anything odd."}, {"cronExpression", "0 7 * * 1-5"},
             {"timezone", "Europe/London"}, {"fireCount", 41}, {"lastFiredAt", routineIso(90)}},
            {{"id", "rt-inbox"}, {"name", "Inbox sweep"}, {"status", "PAUSED"}, {"description", "Sort new mail into replies, reads and bins."},
             {"intervalMinutes", 60}, {"lastFiredAt", routineIso(3 * 86400)}},
            {{"id", "rt-weekly"}, {"name", "Weekly report"}, {"status", "SCHEDULED"}, {"cronExpression", "30 16 * * fri"},
             {"lastFiredAt", routineIso(2 * 86400)}, {"lastErrorMessage", "Timed out reaching the sales sheet"}},
            {{"id", "rt-launch"}, {"name", "Launch day countdown"}, {"status", "COMPLETED"}, {"cronExpression", "0 9 1 * *"},
             {"lastFiredAt", routineIso(40 * 86400)}},
            {{"id", "rt-old"}, {"name", "Old price watch"}, {"status", "CANCELLED"}, {"intervalMinutes", 1440}},
            {{"id", "rt-odd"}, {"name", "Board prep"}, {"status", "ACTIVE"}, {"description", "Gather the board pack the week before."}},
        };
        // Two entries share the tag "mention-watch", so a tag does not identify a single entry.
        // "competitor-watch" also has an empty cadence label.
        s.library = RoutineJson::array({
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
        // The last skill has no status field, unlike the other two.
        s.skills = RoutineJson::array({
            {{"key", "linkedin-post"}, {"label", "LinkedIn posts"}, {"description", "Posts in your voice."}, {"category", "social"},
             {"status", "live"}, {"isEnabled", true}},
            {{"key", "newsletter"}, {"label", "Newsletters"}, {"description", "A monthly letter to your list."}, {"category", "email"},
             {"status", "beta"}, {"isEnabled", false}},
            {{"key", "press-release"}, {"label", "Press releases"}, {"description", "Announcements for the press."}, {"category", "pr"},
             {"isEnabled", false}},
        });
        return s;
    }();
    return store;
}

// Gives a pointer into the routines vector, or null. Adding or removing a routine can invalidate
// it. Each routine must have an "id", because [] on a non-const object would insert a null one
// where it is missing.
RoutineJson* findRoutine(const std::string& id)
{
    for (RoutineJson& r : routineStore().routines)
        if (r["id"] == id) return &r;
    return nullptr;
}

// Answers "GET /routines/library" and "POST /routines/library/{tag}/import". Any other shape or
// method gives nullopt, meaning no answer from this area.
std::optional<loopback::Reply> answerCheckinLibrary(const QString& method, const QStringList& segments)
{
    RoutineStore& store = routineStore();
    if (segments.size() == 2 && method == QLatin1String("GET"))
        return routineReply(RoutineJson{{"status", "success"}, {"data", {{"items", store.library}}}});
    if (segments.size() != 4 || segments[3] != QLatin1String("import") || method != QLatin1String("POST")) return std::nullopt;
    // Decoded only after the path was split, so an encoded slash in a tag cannot cut it into two
    // segments.
    const std::string tag = QUrl::fromPercentEncoding(segments[2].toUtf8()).toStdString();
    // Tested before the lookup: the entry is in the library, so it would be found and added
    // otherwise.
    if (tag == "competitor-watch") return routineReply(RoutineJson{{"status", "error"}, {"message", "That check-in is not available"}}, 422);
    RoutineJson* entry = nullptr;
    // The first entry with the tag wins: importing "mention-watch" takes the title "Mention
    // watch", not the evening one.
    for (RoutineJson& e : store.library)
        if (e["tag"] == tag && !entry) entry = &e;
    if (!entry) return routineReply(RoutineJson{{"status", "error"}, {"message", "Not found"}}, 404);
    const std::string id = "rt-added-" + std::to_string(store.next++);
    // The schedule is Monday at 9:00 whatever the entry's cadence label says. The entry pointer
    // stays valid during the push, because it points into the library and not into the routines.
    // Each import adds a routine, also for a tag that was imported before.
    store.routines.push_back({{"id", id}, {"name", (*entry)["title"]}, {"status", "PAUSED"}, {"description", (*entry)["summary"]},
                              {"cronExpression", "0 9 * * 1"}});
    // Marks every entry with the tag, so both "mention-watch" entries then read as added.
    for (RoutineJson& e : store.library)
        if (e["tag"] == tag) e["imported"] = true;
    return routineReply(RoutineJson{{"status", "success"}, {"data", {{"routineId", id}, {"created", true}}}});
}

// Answers "GET /skills" with the whole catalogue and "PATCH /skills/{key}" with the changed skill.
std::optional<loopback::Reply> answerSkillCatalogue(const loopback::Request& request, const QStringList& segments)
{
    RoutineJson& skills = routineStore().skills;
    if (segments.size() == 1 && request.method == QLatin1String("GET")) return routineReply(RoutineJson{{"status", "success"}, {"data", skills}});
    if (segments.size() != 2 || request.method != QLatin1String("PATCH")) return std::nullopt;
    const std::string key = QUrl::fromPercentEncoding(segments[1].toUtf8()).toStdString();
    const RoutineJson body = RoutineJson::parse(request.body.toStdString(), nullptr, false);
    // A malformed body parses to a discarded value, which is no object and ends here. The body is
    // checked before the key, so a bad body for an unknown skill gives 400 and not 404.
    if (!body.is_object() || !body.contains("isEnabled") || !body["isEnabled"].is_boolean())
        return routineReply(RoutineJson{{"status", "error"}, {"message", "isEnabled is required"}}, 400);
    for (RoutineJson& s : skills) {
        if (s["key"] != key) continue;
        // Written through a reference into the store, so the next GET shows it. Other fields of
        // the body are ignored.
        s["isEnabled"] = body["isEnabled"];
        return routineReply(RoutineJson{{"status", "success"}, {"data", s}});
    }
    return routineReply(RoutineJson{{"status", "error"}, {"message", "Skill not found"}}, 404);
}

// Picks the answer by path, from the general to the particular: service, area, sign-in, then
// skills, library or a routine. nullopt means that the request is not one this area answers.
std::optional<loopback::Reply> handleRoutinesArea(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    // Empty parts are skipped, so "/routines/" equals "/routines". value(0) gives an empty string
    // for the path "/", where [0] would be out of range.
    const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString area = segments.value(0);
    // Has to come before the sign-in check, or paths of other areas would be answered with a 401
    // from here.
    if (area != QLatin1String("routines") && area != QLatin1String("skills")) return std::nullopt;
    if (!request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
        return routineReply(RoutineJson{{"message", "Invalid or expired token"}}, 401);
    if (area == QLatin1String("skills")) return answerSkillCatalogue(request, segments);
    // Must stay ahead of the routine lookup, where "library" would be taken for a routine id and
    // end in a 404.
    if (segments.value(1) == QLatin1String("library")) return answerCheckinLibrary(request.method, segments);
    RoutineStore& store = routineStore();
    if (segments.size() == 1 && request.method == QLatin1String("GET")) {
        // Lists every routine whatever its status, in stored order, so those added from the
        // library come last.
        RoutineJson items = RoutineJson::array();
        for (const RoutineJson& r : store.routines) items.push_back(r);
        return routineReply(RoutineJson{{"status", "success"}, {"data", {{"items", items}}}});
    }
    if (segments.size() < 2 || segments.size() > 3) return std::nullopt;
    const std::string id = QUrl::fromPercentEncoding(segments[1].toUtf8()).toStdString();
    RoutineJson* routine = findRoutine(id);
    // The id is checked before the method, so an unknown routine gives 404 even for a method that
    // is not handled.
    if (!routine) return routineReply(RoutineJson{{"status", "error"}, {"message", "Routine not found"}}, 404);
    if (segments.size() == 3) {
        if (segments[2] != QLatin1String("trigger") || request.method != QLatin1String("POST")) return std::nullopt;
        (*routine)["lastFiredAt"] = routineIso(0);
        // A run at once counts as a good one: "rt-weekly" loses its timeout message. Erasing by
        // key does nothing when there is no message. Status and fire count stay as they were, so a
        // paused routine remains paused.
        routine->erase("lastErrorMessage");
        return routineReply(RoutineJson{{"status", "success"}, {"data", {{"queued", true}}}});
    }
    if (request.method == QLatin1String("PATCH")) {
        const RoutineJson body = RoutineJson::parse(request.body.toStdString(), nullptr, false);
        // Only a string status is accepted, and it is stored as sent without a check against known
        // values. Other fields of the body are ignored.
        if (!body.is_object() || !body.contains("status") || !body["status"].is_string())
            return routineReply(RoutineJson{{"status", "error"}, {"message", "status is required"}}, 400);
        (*routine)["status"] = body["status"];
        return routineReply(RoutineJson{{"status", "success"}, {"data", *routine}});
    }
    if (request.method == QLatin1String("DELETE")) {
        // Compares with the local copy of the id, since the elements move while the vector is
        // compacted. The routine pointer must not be used after this.
        store.routines.erase(std::remove_if(store.routines.begin(), store.routines.end(), [&id](const RoutineJson& r) { return r["id"] == id; }),
                             store.routines.end());
        return routineReply(RoutineJson{{"status", "success"}});
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(routines, handleRoutinesArea)
