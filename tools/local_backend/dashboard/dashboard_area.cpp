// The dashboard of the demo workspace: the recorded stream of its 50 modules, single refreshes, a
// freshness beacon that rises every few minutes, the arrangement, the catalogue and the menu
// counts. Each backend keeps its own arrangement and counts the beacon from its own start, on
// its own clock.

#include "backend_area.h"
#include "dashboard_demo_modules.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

namespace {
using DashJson = nlohmann::ordered_json;

// The backend's own arrangement, and the time its beacon counts from.
struct DashboardAreaStore {
    explicit DashboardAreaStore(LocalBackend& backend)
        : startedAt(backend.now())
    {
    }
    QDateTime startedAt;
    DashJson arrangement = DashJson::array();
};

loopback::Reply dashJson(int status, const DashJson& body) { return loopback::Reply::json(status, QByteArray::fromStdString(body.dump())); }

// What a saved arrangement must hold, as a server checks it: a list of customizations, each with
// a shape id, one of the three sizes, a whole order and a hidden flag, no shape twice. The
// refusal's message, or none.
std::optional<std::string> arrangementFault(const DashJson& body)
{
    if (!body.is_object() || !body.contains("customizations") || !body["customizations"].is_array()) {
        return "customizations must be a list";
    }
    QSet<QString> shapes;
    for (const DashJson& c : body["customizations"]) {
        if (!c.is_object() || !c.contains("shapeId") || !c["shapeId"].is_string() || c["shapeId"].get<std::string>().empty()) {
            return "Every customization needs a shapeId";
        }
        const std::string shape = c["shapeId"].get<std::string>();
        if (shapes.contains(QString::fromStdString(shape))) return "The widget " + shape + " is listed twice";
        shapes.insert(QString::fromStdString(shape));
        const DashJson size = c.value("size", DashJson());
        if (!size.is_string() || (size != "small" && size != "medium" && size != "large")) {
            return "The size of " + shape + " must be small, medium or large";
        }
        if (!c.contains("order") || !c["order"].is_number_integer()) return "The order of " + shape + " must be a whole number";
        if (c.contains("hidden") && !c["hidden"].is_boolean()) return "hidden of " + shape + " must be true or false";
    }
    return std::nullopt;
}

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
    const QByteArray needle = "\"module\":\"" + module.toUtf8() + "\"";
    for (const QByteArray& event : recordedEvents()) {
        if (event.contains(needle)) return event;
    }
    return {};
}

// Every three minutes the tasks module changes; every ten, the calendar queue.
DashJson beacon(LocalBackend& backend)
{
    const qint64 minutes = backend.store<DashboardAreaStore>().startedAt.msecsTo(backend.now()) / 60000;
    DashJson changedAt = DashJson::object();
    changedAt["*"] = 1;
    changedAt["tasks"] = 1 + minutes / 3;
    changedAt["calendar_queue"] = 1 + minutes / 10;
    changedAt["goals"] = 1;
    return DashJson{{"data", DashJson{{"changedAt", changedAt}}}};
}

// The counts of lists this backend does not serve (the sources by provider are counted from
// the sources' list below); the counts of those it does are read from
// the lists themselves (listCounted below), so a badge always says what its page lists.
const char* kMenuCounts = R"({"playbooks":2,"operatesSubjects":1,
 "inputStreamsByProvider":{"gmail":2,"instagram":1},"sequences":1,"notificationsUnread":6,"broadcastsPending":2,"stalled":1,
 "amplifyRequests":1,"systemAlerts":0,"documents":9,"team":4,"contacts":28,"supporters":140,"leaders":0})";

// The menu's keys whose lists the backend serves, with the list each page reads.
constexpr std::pair<const char*, const char*> kCountedLists[] = {
    {"goals", "/goals"},       {"strategies", "/strategies"}, {"decisions", "/decisions"}, {"competitors", "/competitors"},
    {"routines", "/routines"}, {"projects", "/projects"},     {"tasks", "/tasks"},         {"notes", "/notes"},
    {"supporters", "/supporters"},
};

// How many records a list holds, from its reply: the pagination's total, else the length of the
// list the reply carries ("data", or its "items" or "strategies"); none when it has neither.
std::optional<qint64> recordsIn(const DashJson& body)
{
    const DashJson* data = body.is_object() && body.contains("data") ? &body["data"] : &body;
    if (data->is_array()) return qint64(data->size());
    if (!data->is_object()) return std::nullopt;
    if (data->contains("pagination") && (*data)["pagination"].is_object()) {
        const DashJson& total = (*data)["pagination"].value("total", DashJson());
        if (total.is_number_integer()) return total.get<qint64>();
    }
    for (const char* key : {"items", "strategies"})
        if (data->contains(key) && (*data)[key].is_array()) return qint64((*data)[key].size());
    return std::nullopt;
}

// The menu counts, each counted list asked as the client asks it (with the caller's sign-in).
DashJson menuCounts(LocalBackend& backend, const loopback::Request& asked)
{
    DashJson data = DashJson::parse(kMenuCounts);
    for (const auto& [key, path] : kCountedLists) {
        loopback::Request list;
        list.method = QStringLiteral("GET");
        list.path = list.target = QString::fromLatin1(path);
        list.headers = asked.headers;
        const std::optional<loopback::Reply> reply = backend.answerHere(QStringLiteral("api"), list);
        if (!reply || reply->status != 200) continue;
        const std::optional<qint64> count = recordsIn(DashJson::parse(reply->body.toStdString(), nullptr, false));
        if (count) data[key] = *count;
    }
    // The watched sources by provider, counted from the list the sources page reads.
    loopback::Request streams;
    streams.method = QStringLiteral("GET");
    streams.path = QStringLiteral("/bios/input-streams");
    streams.query = QUrlQuery(QStringLiteral("status=ACTIVE,PAUSED&limit=100&offset=0"));
    streams.target = streams.path + QLatin1Char('?') + streams.query.toString();
    streams.headers = asked.headers;
    if (const std::optional<loopback::Reply> listed = backend.answerHere(QStringLiteral("api"), streams); listed && listed->status == 200) {
        const DashJson body = DashJson::parse(listed->body.toStdString(), nullptr, false);
        const DashJson* items = body.is_object() && body.contains("data") && body["data"].is_object() && body["data"].contains("items")
                                    ? &body["data"]["items"]
                                    : nullptr;
        if (items && items->is_array()) {
            DashJson byProvider = DashJson::object();
            for (const DashJson& stream : *items) {
                if (!stream.is_object() || !stream.contains("provider") || !stream["provider"].is_string()) continue;
                const std::string provider = stream["provider"].get<std::string>();
                byProvider[provider] = byProvider.value(provider, 0) + 1;
            }
            data["inputStreamsByProvider"] = std::move(byProvider);
        }
    }
    return DashJson{{"status", "ok"}, {"data", std::move(data)}};
}

// The tasks module of a leader's workspace, counted from that leader's tasks (the request acts for
// the leader): what is overdue, due later and stuck, and the first of them as the tile's rows.
DashJson leaderTasksModule(LocalBackend& backend, const loopback::Request& asked)
{
    loopback::Request list;
    list.method = QStringLiteral("GET");
    list.path = list.target = QStringLiteral("/tasks");
    list.headers = asked.headers;
    const std::optional<loopback::Reply> reply = backend.answerHere(QStringLiteral("api"), list);
    const DashJson body = reply ? DashJson::parse(reply->body.toStdString(), nullptr, false) : DashJson();
    const QDate today = backend.now().toLocalTime().date();
    DashJson overdue = DashJson::array(), blocked = DashJson::array(), preview = DashJson::array();
    int upcoming = 0;
    for (const DashJson& task : body.value("data", DashJson::array())) {
        const QString status = QString::fromStdString(task.value("status", "")).toUpper();
        if (status == QLatin1String("COMPLETED") || status == QLatin1String("DONE") || status == QLatin1String("CANCELLED")) continue;
        const DashJson row{{"id", task.value("id", "")}, {"title", task.value("title", "")}, {"priority", task.value("priority", "MEDIUM")}};
        const QDate due = QDateTime::fromString(QString::fromStdString(task.value("dueDate", "")), Qt::ISODateWithMs).date();
        if (status == QLatin1String("BLOCKED")) {
            blocked.push_back(row);
            preview.push_back({{"id", row["id"]}, {"title", row["title"]}, {"subtitle", "Stuck"}, {"marker", {{"tone", "warning"}}}});
        } else if (due.isValid() && due < today) {
            overdue.push_back(row);
            preview.push_back({{"id", row["id"]}, {"title", row["title"]}, {"subtitle", "Overdue"}, {"marker", {{"tone", "critical"}}}});
        } else {
            ++upcoming;
        }
    }
    return DashJson{{"overdueCount", overdue.size()}, {"upcomingCount", upcoming}, {"blockedCount", blocked.size()}, {"staleCount", 0},
                    {"overdueTasks", overdue}, {"blockedTasks", blocked}, {"previewItems", preview}};
}

// The recorded modules, with the tasks module counted from the leader's tasks when the request
// acts for a leader, so a team switch shows that workspace's tasks on the home too.
QList<QByteArray> eventsFor(LocalBackend& backend, const loopback::Request& request)
{
    if (request.header(QStringLiteral("X-Morvane-Effected-Id")).isEmpty()) return recordedEvents();
    QList<QByteArray> events = recordedEvents();
    for (QByteArray& event : events) {
        if (!event.contains("\"module\":\"tasks\"")) continue;
        const qsizetype at = event.indexOf("data: ");
        if (at < 0) continue;
        DashJson update = DashJson::parse(event.mid(at + 6).trimmed().toStdString(), nullptr, false);
        if (!update.is_object()) continue;
        DashJson data = update.value("data", DashJson::object());
        const DashJson counted = leaderTasksModule(backend, request); // held: items() only refers to it
        for (const auto& [key, value] : counted.items()) data[key] = value;
        update["data"] = data;
        update["hash"] = "tasks-" + request.header(QStringLiteral("X-Morvane-Effected-Id")).toStdString();
        event = event.left(at + 6) + QByteArray::fromStdString(update.dump()) + "\n\n";
    }
    return events;
}

bool dashboardSignedIn(const loopback::Request& request)
{
    return request.header(QStringLiteral("Authorization")).startsWith(QLatin1String("Bearer "));
}

// Every dashboard route asks for the caller's sign-in first.
BackendArea::Handler dashboardSignedInOnly(BackendArea::Handler handler)
{
    return [handler = std::move(handler)](const BackendArea::Call& call) {
        if (!dashboardSignedIn(call.request)) return dashJson(401, DashJson{{"message", "Invalid or expired token"}});
        return handler(call);
    };
}

} // namespace

void buildDashboardArea(BackendArea& area)
{
    area.get(QStringLiteral("/dashboard/stream"), dashboardSignedInOnly([](const BackendArea::Call& call) {
        return loopback::Reply::stream(eventsFor(call.backend, call.request), 20);
    }));
    area.get(QStringLiteral("/dashboard/refresh/{module}"), dashboardSignedInOnly([](const BackendArea::Call& call) {
        const QByteArray event = recordedEvent(call.param(QStringLiteral("module")));
        if (event.isEmpty()) return loopback::Reply::stream({"event: module-error\ndata: {\"message\":\"Unknown module\"}\n\n"});
        return loopback::Reply::stream({event});
    }));
    area.get(QStringLiteral("/dashboard/freshness"),
             dashboardSignedInOnly([](const BackendArea::Call& call) { return dashJson(200, beacon(call.backend)); }));
    area.get(QStringLiteral("/dashboard/config"), dashboardSignedInOnly([](const BackendArea::Call& call) {
        return dashJson(200, DashJson{{"seedLayoutId", "founder_default"},
                                      {"customizations", call.backend.store<DashboardAreaStore>().arrangement}});
    }));
    area.patch(QStringLiteral("/dashboard/config"), dashboardSignedInOnly([](const BackendArea::Call& call) {
        const DashJson body = DashJson::parse(call.request.body.toStdString(), nullptr, false);
        if (const auto fault = arrangementFault(body)) return dashJson(400, DashJson{{"message", *fault}});
        DashJson& arrangement = call.backend.store<DashboardAreaStore>().arrangement;
        arrangement = body["customizations"];
        return dashJson(200, DashJson{{"customizations", arrangement}});
    }));
    area.del(QStringLiteral("/dashboard/config/customizations"), dashboardSignedInOnly([](const BackendArea::Call& call) {
        call.backend.store<DashboardAreaStore>().arrangement = DashJson::array();
        return loopback::Reply::empty(204);
    }));
    // A card's resync and its widget instance's settings.
    area.post(QStringLiteral("/dashboard/widgets/{id}/resync"), dashboardSignedInOnly([](const BackendArea::Call&) {
        return dashJson(200, DashJson{{"status", "success"}, {"data", DashJson{{"queued", true}}}});
    }));
    area.patch(QStringLiteral("/dashboard/widget-instance/{id}"), dashboardSignedInOnly([](const BackendArea::Call& call) {
        const DashJson body = DashJson::parse(call.request.body.toStdString(), nullptr, false);
        if (!body.is_object()) return dashJson(400, DashJson{{"message", "The settings must be an object"}});
        DashJson data = DashJson::object();
        data["id"] = call.param(QStringLiteral("id")).toStdString();
        for (const auto& [key, value] : body.items()) data[key] = value;
        return dashJson(200, DashJson{{"status", "success"}, {"data", data}});
    }));
    area.get(QStringLiteral("/dashboard/widget-catalog"),
             dashboardSignedInOnly([](const BackendArea::Call&) { return loopback::Reply::json(200, demoDashboardCatalog()); }));
    area.get(QStringLiteral("/dashboard/menu-counts"),
             dashboardSignedInOnly([](const BackendArea::Call& call) { return dashJson(200, menuCounts(call.backend, call.request)); }));
    // The demo's pitch document (the digests' audio is served by their own area).
    area.get(QStringLiteral("/demo/pitch-document"), [](const BackendArea::Call&) {
        return loopback::Reply::text(200,
                                     "# Why Ostrel\n\nOstrel reads the streams you already have, tells you what changed and "
                                     "drafts the next step. Nothing goes out until you say so.\n\n## What you get\n\n"
                                     "- One dashboard of what matters today\n- Drafts you approve in a tap\n"
                                     "- A digest you can listen to\n",
                                     "text/markdown; charset=utf-8");
    });
}

LOCAL_BACKEND_AREA(dashboard, 162, buildDashboardArea)
