// The watch plan of onboarding: each backend's first two reads answer "warming"
// (the page waits and polls), later ones the demo bakery's plan in the user's time zone ("Asia/
// Kolkata", "India" until the page changes it): news feeds (one whose cadence matches none of its
// options), accounts on X, YouTube channels (watched as they happen), keywords, one source
// watched automatically and a failed "calendar" kind. The commit is taken once (a second one is
// refused with 409) and moves the `--onboarding` walk past its watch-plan substep; PUT
// "/user/profile" with a "timezone" changes the zone the plan comes in. The row editor's
// rewrites of "watch-row" rows propose a new cadence: "daily", "weekly", "hourly" or a number of
// hours.

#include "backend_area.h"
#include "onboarding/onboarding_walk.h"
#include "onboarding/plan_rewrites.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

using WatchJson = BackendArea::Json;

loopback::Reply watchReply(int status, const WatchJson& body) { return BackendArea::json(body, status); }

std::string watchText(const WatchJson& body, const char* key)
{
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

struct WatchPlanStore {
    explicit WatchPlanStore(LocalBackend&) {}
    int reads = 0;
    bool committed = false;
    std::string timezone = "Asia/Kolkata";
};

std::string watchRegion(const std::string& zone)
{
    if (zone == "Asia/Kolkata") return "India";
    if (zone == "Europe/London") return "UK";
    if (zone == "America/New_York") return "US Eastern";
    return {};
}

WatchJson watchPlan(const WatchPlanStore& store)
{
    WatchJson plan = WatchJson::parse(R"({"status":"ready","sections":[
      {"key":"news","title":"News","kind":"news","rows":[
        {"candidateId":"news-1","label":"The Hindu: Food","identifier":"https:\/\/www.thehindu.com\/food\/feeder\/default.rss",
         "rationale":"Local food stories your customers read.","defaultCadenceMinutes":360,"forGoalIds":["g1"],
         "cadenceOptions":[{"label":"Few times a day","value":360},{"label":"Daily","value":1440},{"label":"Weekly","value":10080}]},
        {"candidateId":"news-2","label":"Bakery trade news","identifier":"https:\/\/example.com\/bakery.rss",
         "rationale":"What other bakeries launch.","defaultCadenceMinutes":180,"forGoalIds":["g2"],
         "cadenceOptions":[{"label":"Few times a day","value":360},{"label":"Daily","value":1440}]}]},
      {"key":"twitter","title":"Accounts on X","kind":"twitter","rows":[
        {"candidateId":"x-1","label":"Riverside Market","identifier":"@riversidemkt","rationale":"Stalls and events near you.",
         "defaultCadenceMinutes":360,"cadenceOptions":[{"label":"Few times a day","value":360},{"label":"Daily","value":1440}]}]},
      {"key":"youtube","title":"YouTube channels","kind":"youtube","rows":[
        {"candidateId":"yt-1","label":"Bake with Jack","identifier":"https:\/\/www.youtube.com\/@bakewithjack","rationale":"New techniques."}]},
      {"key":"keyword","title":"Keywords","kind":"keyword","rows":[
        {"candidateId":"kw-1","label":"sourdough","identifier":"sourdough","defaultCadenceMinutes":1440,
         "cadenceOptions":[{"label":"Daily","value":1440},{"label":"Weekly","value":10080}]}]},
      {"key":"reddit","title":"Reddit communities","kind":"reddit","rows":[]}],
      "automatic":[{"label":"Your Instagram mentions","provider":"instagram"}],
      "failures":[{"kind":"calendar","reason":"No calendar is connected yet."}]})");
    plan["timezone"] = store.timezone;
    if (const std::string region = watchRegion(store.timezone); !region.empty()) plan["timezoneRegionLabel"] = region;
    return plan;
}

// The cadence an instruction asks for, in minutes; none when it names none.
std::optional<int> watchCadence(const QString& instruction)
{
    const QString text = instruction.toLower();
    if (text.contains(QStringLiteral("weekly"))) return 10080;
    if (text.contains(QStringLiteral("daily")) || text.contains(QStringLiteral("every day"))) return 1440;
    if (text.contains(QStringLiteral("hourly"))) return 60;
    static const QRegularExpression hours(QStringLiteral("(\\d+)\\s*hour"));
    if (const QRegularExpressionMatch match = hours.match(text); match.hasMatch()) return match.captured(1).toInt() * 60;
    return std::nullopt;
}

loopback::Reply watchPlanHandOn(const loopback::Request& request)
{
    if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), request)) return *older;
    return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
}

void buildWatchPlanArea(BackendArea& area)
{
    area.get(QStringLiteral("/onboarding/watch-plan"), [](const BackendArea::Call& call) {
        WatchPlanStore& store = call.backend.store<WatchPlanStore>();
        if (store.reads++ < 2) return watchReply(200, WatchJson{{"data", WatchJson{{"status", "warming"}}}});
        return watchReply(200, WatchJson{{"data", watchPlan(store)}});
    });
    area.post(QStringLiteral("/onboarding/watch-plan/commit"), [](const BackendArea::Call& call) {
        WatchPlanStore& store = call.backend.store<WatchPlanStore>();
        if (store.committed) return watchReply(409, WatchJson{{"message", "Already committed."}});
        store.committed = true;
        qInfo().noquote() << "[local_backend] watch plan committed" << QString::fromUtf8(call.request.body);
        local_onboarding::advancePast(QStringLiteral("watch-plan"));
        const std::string at = call.backend.now().toString(Qt::ISODate).toStdString();
        return watchReply(200, WatchJson{{"data", WatchJson{{"committedAt", at}}}});
    });
    area.put(QStringLiteral("/user/profile"), [](const BackendArea::Call& call) {
        const std::string zone = watchText(call.body(), "timezone");
        if (zone.empty()) {
            // The profile's other fields are another area's: the profile's, which checks the token
            // first and leaves them to the walk while it is on.
            if (std::optional<loopback::Reply> older = LocalBackend::olderAreasAnswer(QStringLiteral("api"), call.request)) return *older;
            if (std::optional<loopback::Reply> walk = local_onboarding::walkAnswer(call.request)) return *walk;
            return watchPlanHandOn(call.request);
        }
        call.backend.store<WatchPlanStore>().timezone = zone;
        qInfo().noquote() << "[local_backend] time zone" << QString::fromStdString(zone);
        return watchReply(200, WatchJson{{"data", WatchJson{{"timezone", zone}}}});
    });
}

} // namespace

std::optional<loopback::Reply> local_plan_rewrites::watchRow(const BackendArea::Json& body)
{
    if (watchText(body, "surface") != "watch-row") return std::nullopt;
    const WatchJson row = body.contains("row") && body["row"].is_object() ? body["row"] : WatchJson::object();
    const QString instruction = QString::fromStdString(watchText(body, "instruction"));
    WatchJson patched = row;
    if (instruction.contains(QStringLiteral("stop"), Qt::CaseInsensitive)) {
        patched["selected"] = false;
    } else if (const std::optional<int> minutes = watchCadence(instruction)) {
        patched["cadenceMinutes"] = *minutes;
    } else {
        return watchReply(422, WatchJson{{"data", WatchJson{{"message", "Tell me how often, like daily or every 3 hours."}}}});
    }
    return watchReply(200, WatchJson{{"data", WatchJson{{"patched", patched}, {"previous", row},
                                                         {"summary", "Here is how I would check it."}}}});
}

LOCAL_BACKEND_AREA(watch_plan, 152, buildWatchPlanArea)
