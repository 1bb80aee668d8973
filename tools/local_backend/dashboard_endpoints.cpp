// The dashboard of the demo workspace: the recorded module stream, single refreshes, a
// freshness beacon that rises every few minutes, the arrangement, the catalogue and the menu
// counts.

#include "local_backend.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {
using DashJson = nlohmann::ordered_json;

const qint64 kDashboardStartMs = QDateTime::currentMSecsSinceEpoch();

DashJson& arrangement()
{
    static DashJson list = DashJson::array();
    return list;
}

loopback::Reply dashJson(int status, const DashJson& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// The recorded stream of the demo workspace (compiled in, so the in-process tests have it too).
const char* kRecordedStream = R"SSE(: the dashboard modules of the demo workspace, one event each
event: module-update
data: {"module":"analytics","shapeId":"analytics_engagement","data":{"title":"Engagement","followers":12840,"followersDelta":312,"engagementRate":4.7,"period":"last 7 days"},"hash":"an-1","computedAt":"2026-03-04T08:00:00Z"}

event: module-update
data: {"module":"conversations","shapeId":"conversations_new","data":{"title":"New conversations","unread":3,"items":[{"id":"c1","title":"Launch plan for the spring line"},{"id":"c2","title":"Reply to the press request"}]},"hash":"cv-1","computedAt":"2026-03-04T08:00:00Z"}

event: module-update
data: {"module":"tasks","shapeId":"tasks_overview","data":{"title":"Tasks","open":7,"overdue":2,"items":[{"id":"t1","title":"Approve the newsletter draft","due":"2026-03-04"},{"id":"t2","title":"Call the venue about Friday","due":"2026-03-03"}]},"hash":"tk-1","computedAt":"2026-03-04T08:00:00Z"}

event: module-update
data: {"module":"calendar_queue","shapeId":"calendar_queue","data":{"title":"Calendar decisions","pending":2,"items":[{"id":"e1","title":"Move the team sync to 3 pm"},{"id":"e2","title":"Accept the podcast invite"}]},"hash":"cq-1","computedAt":"2026-03-04T08:00:00Z"}

event: module-update
data: {"module":"goals","shapeId":"goals_progress","data":{"title":"Goals","active":3,"onTrack":2},"hash":"gl-1","computedAt":"2026-03-04T08:00:00Z"}

event: complete
data: {"modules":5}

)SSE";

// One event per piece, sent with a short pause, as a live server would send them.
QList<QByteArray> recordedEvents()
{
    const QByteArray text(kRecordedStream);
    QList<QByteArray> events;
    qsizetype from = 0;
    for (;;) {
        const qsizetype end = text.indexOf("\n\n", from);
        if (end < 0) break;
        events.append(text.mid(from, end + 2 - from));
        from = end + 2;
    }
    return events;
}

// The event of one module out of the recording, or none.
QByteArray recordedEvent(const QString& module)
{
    const QByteArray needle = "\"module\":\"" + module.toUtf8() + "\"";
    for (const QByteArray& event : recordedEvents()) {
        if (event.contains(needle)) return event;
    }
    return {};
}

// Every three minutes the tasks module changes; every ten, the calendar queue.
DashJson beacon()
{
    const qint64 minutes = (QDateTime::currentMSecsSinceEpoch() - kDashboardStartMs) / 60000;
    DashJson changedAt = DashJson::object();
    changedAt["*"] = 1;
    changedAt["tasks"] = 1 + minutes / 3;
    changedAt["calendar_queue"] = 1 + minutes / 10;
    changedAt["goals"] = 1;
    return DashJson{{"data", DashJson{{"changedAt", changedAt}}}};
}

const char* kCatalog = R"({"entries":[
 {"shapeId":"analytics_engagement","moduleId":"analytics","title":"Engagement","group":"watching","matches":["analytics","stats"]},
 {"shapeId":"conversations_new","moduleId":"conversations","title":"New conversations","group":"general"},
 {"shapeId":"tasks_overview","moduleId":"tasks","title":"Tasks","group":"operating","matches":["tasks"]},
 {"shapeId":"calendar_queue","moduleId":"calendar_queue","title":"Calendar decisions","group":"operating"},
 {"shapeId":"goals_progress","moduleId":"goals","title":"Goals","group":"operating"}]})";

const char* kMenuCounts = R"({"status":"ok","data":{"playbooks":2,"operatesSubjects":1,
 "inputStreamsByProvider":{"gmail":2,"instagram":1},"goals":3,"strategies":1,"decisions":4,"competitors":5,
 "routines":2,"sequences":1,"projects":3,"notificationsUnread":6,"broadcastsPending":2,"stalled":1,
 "amplifyRequests":1,"systemAlerts":0,"tasks":7,"notes":12,"documents":9,"team":4,"contacts":28,
 "supporters":140,"leaders":0}})";

bool dashboardSignedIn(const loopback::Request& request)
{
    return request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "));
}

std::optional<loopback::Reply> dashboard(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api") || !request.path.startsWith(QLatin1String("/dashboard/"))) return std::nullopt;
    if (!dashboardSignedIn(request)) return dashJson(401, DashJson{{"message", "Invalid or expired token"}});
    const QString& path = request.path;
    const bool get = request.method == QLatin1String("GET");
    if (get && path == QLatin1String("/dashboard/stream")) return loopback::Reply::stream(recordedEvents(), 120);
    if (get && path.startsWith(QLatin1String("/dashboard/refresh/"))) {
        const QString module = QUrl::fromPercentEncoding(path.mid(19).toUtf8());
        const QByteArray event = recordedEvent(module);
        if (event.isEmpty()) {
            return loopback::Reply::stream({"event: module-error\ndata: {\"message\":\"Unknown module\"}\n\n"});
        }
        return loopback::Reply::stream({event});
    }
    if (get && path == QLatin1String("/dashboard/freshness")) return dashJson(200, beacon());
    if (path == QLatin1String("/dashboard/config")) {
        if (get) return dashJson(200, DashJson{{"seedLayoutId", "founder_default"}, {"customizations", arrangement()}});
        if (request.method == QLatin1String("PATCH")) {
            const DashJson body = DashJson::parse(request.body.toStdString(), nullptr, false);
            if (!body.is_object() || !body.contains("customizations") || !body["customizations"].is_array()) {
                return dashJson(400, DashJson{{"message", "customizations must be a list"}});
            }
            arrangement() = body["customizations"];
            return dashJson(200, DashJson{{"customizations", arrangement()}});
        }
    }
    if (request.method == QLatin1String("DELETE") && path == QLatin1String("/dashboard/config/customizations")) {
        arrangement() = DashJson::array();
        return loopback::Reply::empty(204);
    }
    if (get && path == QLatin1String("/dashboard/widget-catalog")) return loopback::Reply::json(200, kCatalog);
    if (get && path == QLatin1String("/dashboard/menu-counts")) return loopback::Reply::json(200, kMenuCounts);
    return std::nullopt;
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(dashboard, dashboard)
