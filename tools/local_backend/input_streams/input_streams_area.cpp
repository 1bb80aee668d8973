// The sources the assistant watches, kept by each backend while it runs: one store of streams
// listed by "status" (a comma-separated list of words) and "provider", and changed by PATCH
// (a status of ACTIVE, PAUSED or ARCHIVED, a cadence), so the next list shows the change. The
// seed covers each way a card reads: handles with and without "@", a community, a channel,
// webhooks without a mode, real-time and batched, polls with and without a cadence, a failing
// camera whose address carries its password, a paused stream, one anchored to a named subject
// and one to a subject the server gave no name, and two tracking streams that share one bound
// rule.
//
// A PATCH for a stream this store does not hold (the dashboard's tracker check-in, the strategy
// card's source row) keeps the answers it had: a status echoed, and a cadence applied as asked,
// but hourly at most for an X source ("-x" in its id), with the server's note. A tracker reported
// as broken (POST ".../report-broken", signed in) is taken: someone will look at it.

#include "backend_area.h"
#include "connections/connection_streams.h"

#include <QStringList>

namespace {

using Json = BackendArea::Json;

struct InputStreamsStore {
    std::vector<Json> streams;

    explicit InputStreamsStore(LocalBackend& backend)
    {
        const std::string created = backend.now().addDays(-12).toString(Qt::ISODate).toStdString();
        const auto add = [&](Json stream) {
            stream["createdAt"] = created;
            stream["updatedAt"] = created;
            if (!stream.contains("status")) stream["status"] = "ACTIVE";
            if (!stream.contains("tags")) stream["tags"] = Json::array();
            streams.push_back(std::move(stream));
        };
        const Json sharedRule = Json::array({Json{{"id", "rule-mentions"}, {"summary", "Flag every mention of the launch"}, {"scope", "watch:twitter"}}});
        add({{"id", "is-camera-bay"}, {"name", "Loading bay camera"}, {"provider", "rtsp_camera"}, {"source", "rtsp://cam:secret@10.0.0.5/bay"},
             {"kind", "PUSH"}, {"status", "FAILED"}, {"lastError", "The camera stopped answering at 06:10."}, {"failureCount", 4}});
        add({{"id", "is-linkedin-paused"}, {"name", "Acme on LinkedIn"}, {"provider", "linkedin"}, {"source", "company/acme"}, {"kind", "POLL"},
             {"cadenceMinutes", 720}, {"status", "PAUSED"}, {"trackingBehavior", true}, {"boundDecisions", sharedRule}});
        add({{"id", "is-twitter-jane"}, {"name", "Jane on Twitter"}, {"provider", "twitter"}, {"source", "janedoe"}, {"kind", "POLL"},
             {"cadenceMinutes", 60}, {"description", "  The founder's own posts and replies.  "}, {"trackingBehavior", true},
             {"boundDecisions", sharedRule}, {"tags", Json::array({"founder", "launch"})}});
        add({{"id", "is-instagram-acme"}, {"name", "Acme on Instagram"}, {"provider", "instagram"}, {"source", "@acme.studio"}, {"kind", "POLL"},
             {"cadenceMinutes", 1440}, {"trackingBehavior", true}, {"boundDecisions", sharedRule}});
        add({{"id", "is-reddit-cats"}, {"name", "Cats community"}, {"provider", "reddit"}, {"source", "cats"}, {"kind", "POLL"},
             {"cadenceMinutes", 360}});
        add({{"id", "is-youtube-channel"}, {"name", "Acme channel"}, {"provider", "youtube"}, {"source", "youtube.com/@acme"}, {"kind", "POLL"},
             {"displayName", "Acme Studio videos"}});
        add({{"id", "is-webhook-default"}, {"name", "Orders webhook"}, {"provider", "webhook_generic"}, {"source", "orders"}, {"kind", "WEBHOOK"}});
        add({{"id", "is-webhook-live"}, {"name", "Support tickets"}, {"provider", "webhook_generic"}, {"source", "tickets"}, {"kind", "WEBHOOK"},
             {"config", {{"webhookMode", "REALTIME"}}}});
        add({{"id", "is-webhook-batched"}, {"name", "Form sign-ups"}, {"provider", "webhook_generic"}, {"source", "signups"}, {"kind", "WEBHOOK"},
             {"config", {{"webhookMode", "AGGREGATED"}, {"aggregationWindowMinutes", 30}}}});
        add({{"id", "is-news-launch"}, {"name", "Launch coverage"}, {"provider", "news"}, {"source", "acme launch"}, {"kind", "POLL"},
             {"cadenceMinutes", 360}, {"subjectId", "subject-harbour"}});
        add({{"id", "is-email-inbox"}, {"name", "Press inbox"}, {"provider", "email"}, {"source", "press@acme.example"}, {"kind", "POLL"}});
        add({{"id", "is-facebook-anchored"}, {"name", "Riverside page"}, {"provider", "facebook"}, {"source", "riverside.market"}, {"kind", "POLL"},
             {"cadenceMinutes", 30}, {"subjectId", "subject-riverside"}, {"subject", {{"id", "subject-riverside"}, {"name", " Riverside Market "}}}});
    }

    Json* find(const QString& id)
    {
        for (Json& stream : streams)
            if (QString::fromStdString(stream.value("id", "")) == id) return &stream;
        return nullptr;
    }
};

loopback::Reply listStreams(const BackendArea::Call& call)
{
    const QStringList statuses = call.query(QStringLiteral("status"), QStringLiteral("ACTIVE,PAUSED")).toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString provider = call.query(QStringLiteral("provider"));
    const int limit = call.intQuery(QStringLiteral("limit"), 100);
    const int offset = call.intQuery(QStringLiteral("offset"), 0);
    Json items = Json::array();
    int total = 0;
    for (const Json& stream : call.backend.store<InputStreamsStore>().streams) {
        if (!statuses.contains(QString::fromStdString(stream.value("status", "ACTIVE")))) continue;
        if (!provider.isEmpty() && QString::fromStdString(stream.value("provider", "")) != provider) continue;
        if (total >= offset && int(items.size()) < limit) items.push_back(stream);
        ++total;
    }
    return BackendArea::json(Json{{"status", "ok"}, {"data", {{"items", std::move(items)}, {"total", total}}}});
}

// A cadence change of a stream this store does not hold, answered as the strategy card expects.
loopback::Reply cadenceElsewhere(const std::string& id, int requested)
{
    const bool social = id.find("-x") != std::string::npos;
    const int applied = social && requested > 0 && requested < 60 ? 60 : requested;
    Json settings{{"id", id}, {"cadenceMinutes", applied}};
    if (applied != requested) {
        settings["cadenceAdjustment"] = Json{{"requested", requested}, {"applied", applied}, {"reason", "rate_limit"},
                                             {"message", "X allows hourly checks at most, so I set this one to hourly."}};
    }
    return BackendArea::ok(settings);
}

loopback::Reply patchStream(const BackendArea::Call& call)
{
    if (!call.request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "))) {
        return BackendArea::json(Json{{"error", "unauthorized"}, {"message", "Invalid or expired token"}}, 401);
    }
    // The connection settings page's save (all five settings keys) is the connections' own.
    if (auto settings = patchConnectionStreamSettings(call)) return *settings;
    const QString id = call.param(QStringLiteral("id"));
    const Json body = call.body();
    if (!body.is_object()) return BackendArea::error(400, QStringLiteral("A change must be a JSON object."));
    std::optional<std::string> status;
    if (body.contains("status")) {
        if (!body["status"].is_string()) return BackendArea::error(400, QStringLiteral("status must be ACTIVE, PAUSED or ARCHIVED."));
        status = body["status"].get<std::string>();
        if (*status != "ACTIVE" && *status != "PAUSED" && *status != "ARCHIVED") {
            return BackendArea::error(400, QStringLiteral("status must be ACTIVE, PAUSED or ARCHIVED."));
        }
    }
    std::optional<int> cadence;
    if (body.contains("cadenceMinutes")) {
        if (!body["cadenceMinutes"].is_number_integer()) return BackendArea::error(400, QStringLiteral("cadenceMinutes must be a whole number."));
        cadence = body["cadenceMinutes"].get<int>();
        if (*cadence < 0) return BackendArea::error(422, QStringLiteral("A source cannot be checked less than never."));
    }
    if (!status && !cadence) return BackendArea::error(400, QStringLiteral("Nothing to change."));

    Json* stream = call.backend.store<InputStreamsStore>().find(id);
    if (!stream) {
        if (status == std::string("ARCHIVED")) return BackendArea::notFound(QStringLiteral("Input stream"));
        if (status) return BackendArea::ok(Json{{"id", id.toStdString()}, {"status", *status}});
        return cadenceElsewhere(id.toStdString(), *cadence);
    }
    if (status) (*stream)["status"] = *status;
    if (cadence) (*stream)["cadenceMinutes"] = *cadence;
    (*stream)["updatedAt"] = call.backend.now().toString(Qt::ISODate).toStdString();
    return BackendArea::json(Json{{"status", "ok"}, {"data", *stream}});
}

void buildInputStreamsArea(BackendArea& area)
{
    area.get(QStringLiteral("/bios/input-streams"), &listStreams);
    area.patch(QStringLiteral("/bios/input-streams/{id}"), &patchStream);
    area.post(QStringLiteral("/bios/input-streams/{id}/report-broken"), [](const BackendArea::Call& call) {
        if (!call.request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer ")))
            return loopback::Reply::json(401, R"({"error":"unauthorized","message":"Invalid or expired token"})");
        return loopback::Reply::json(200, R"({"status":"success","data":{"reported":true}})");
    });
}

} // namespace

LOCAL_BACKEND_AREA(input_streams, 128, buildInputStreamsArea)
