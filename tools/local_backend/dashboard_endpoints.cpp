// The dashboard of the demo workspace: the recorded stream of its 50 modules, single refreshes, a
// freshness beacon that rises every few minutes, the arrangement, the catalogue and the menu
// counts.

#include "dashboard_demo_modules.h"
#include "local_backend.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {
using DashJson = nlohmann::ordered_json;

// Set while the program starts, before a request can arrive, so beacon() counts its minutes from
// program start and not from the first question.
const qint64 kDashboardStartMs = QDateTime::currentMSecsSinceEpoch();

// The one list that GET, PATCH and DELETE on the config share. It comes back by reference so that
// a handler can replace it, starts empty and lasts as long as the process.
DashJson& arrangement()
{
    static DashJson list = DashJson::array();
    return list;
}

loopback::Reply dashJson(int status, const DashJson& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// The recorded stream of the demo workspace, one event per piece, sent with a short pause, as a
// live server would send them.
QList<QByteArray> recordedEvents()
{
    static const QList<QByteArray> events = demoDashboardEvents();
    return events;
}

// The event of one module out of the recording, or none.
QByteArray recordedEvent(const QString& module)
{
    // The closing quote belongs to the needle, so "goal" does not find "goals". The search runs
    // over the raw event text and therefore needs the compact JSON form, with no space after the
    // colon. The first match wins.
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
    // Whole-number division turns the minutes into steps: after 7 minutes tasks stands at 1 + 7/3
    // = 3, while calendar_queue is still at 1 + 7/10 = 1.
    changedAt["tasks"] = 1 + minutes / 3;
    changedAt["calendar_queue"] = 1 + minutes / 10;
    changedAt["goals"] = 1;
    return DashJson{{"data", DashJson{{"changedAt", changedAt}}}};
}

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
    // This test comes before the sign-in check, so a 401 is given only for paths under
    // "/dashboard/"; other requests get no answer here.
    if (service != QLatin1String("api") || !request.path.startsWith(QLatin1String("/dashboard/"))) return std::nullopt;
    if (!dashboardSignedIn(request)) return dashJson(401, DashJson{{"message", "Invalid or expired token"}});
    const QString& path = request.path;
    const bool get = request.method == QLatin1String("GET");
    if (get && path == QLatin1String("/dashboard/stream")) return loopback::Reply::stream(recordedEvents(), 20);
    if (get && path.startsWith(QLatin1String("/dashboard/refresh/"))) {
        // 19 is the length of "/dashboard/refresh/", so "/dashboard/refresh/goals" leaves "goals".
        const QString module = QUrl::fromPercentEncoding(path.mid(19).toUtf8());
        const QByteArray event = recordedEvent(module);
        // An unknown name is reported as an event on a stream, so the client can read it the way
        // it reads a module's own event.
        if (event.isEmpty()) {
            return loopback::Reply::stream({"event: module-error\ndata: {\"message\":\"Unknown module\"}\n\n"});
        }
        return loopback::Reply::stream({event});
    }
    if (get && path == QLatin1String("/dashboard/freshness")) return dashJson(200, beacon());
    if (path == QLatin1String("/dashboard/config")) {
        if (get) return dashJson(200, DashJson{{"seedLayoutId", "founder_default"}, {"customizations", arrangement()}});
        if (request.method == QLatin1String("PATCH")) {
            // With exceptions turned off, bad JSON gives a discarded value, which fails
            // is_object() and ends in the 400. contains() has to come before the lookup, because
            // [] on a const object needs the key to exist.
            const DashJson body = DashJson::parse(request.body.toStdString(), nullptr, false);
            if (!body.is_object() || !body.contains("customizations") || !body["customizations"].is_array()) {
                return dashJson(400, DashJson{{"message", "customizations must be a list"}});
            }
            // The new list replaces the old one whole; entries the body leaves out are gone.
            arrangement() = body["customizations"];
            return dashJson(200, DashJson{{"customizations", arrangement()}});
        }
    }
    if (request.method == QLatin1String("DELETE") && path == QLatin1String("/dashboard/config/customizations")) {
        arrangement() = DashJson::array();
        return loopback::Reply::empty(204);
    }
    if (get && path == QLatin1String("/dashboard/widget-catalog")) return loopback::Reply::json(200, demoDashboardCatalog());
    if (get && path == QLatin1String("/dashboard/menu-counts")) return loopback::Reply::json(200, kMenuCounts);
    return std::nullopt;
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(dashboard, dashboard)
