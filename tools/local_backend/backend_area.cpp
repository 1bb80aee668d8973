/*
 * Keeps a table of routes, finds the one a request fits and runs its handler. Routes are added
 * while a table is built, and answer() and takeUpgrade() then search them through match(), the
 * first for plain requests and the second for upgrades. Build functions are collected during
 * static initialisation; buildTables() later runs them in order on new areas.
 */
#include "backend_area.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

BackendArea::BackendArea(QString service)
    : m_service(std::move(service))
{
}

BackendArea& BackendArea::forService(const QString& service)
{
    // Routes copy the service when they are added, so this leaves earlier routes as they were.
    m_service = service;
    return *this;
}

BackendArea& BackendArea::on(const QString& method, const QString& pattern, Handler handler)
{
    // Skipping empty parts makes "/notes" and "/notes/" the same pattern.
    m_routes.push_back({m_service, method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler), {}});
    return *this;
}

BackendArea& BackendArea::upgrade(const QString& pattern, UpgradeHandler handler)
{
    m_routes.push_back({m_service, QStringLiteral("GET"), pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), {}, std::move(handler)});
    return *this;
}

const BackendArea::Route* BackendArea::match(const QString& service, const loopback::Request& request, bool upgrades,
                                             QHash<QString, QString>& params) const
{
    // The path as sent, so that an encoded "/" inside an id stays inside its segment.
    const QString sentPath = request.target.section(QLatin1Char('?'), 0, 0);
    const QStringList segments = sentPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The first fit wins, so a fixed path must be added before a parameter pattern that would also
    // accept it.
    for (const Route& route : m_routes) {
        if (bool(route.upgrade) != upgrades) continue;
        if (route.service != service || route.method != request.method || route.segments.size() != segments.size()) continue;
        // An earlier route may have stored parameters before failing on a later segment.
        params.clear();
        bool match = true;
        for (int i = 0; i < segments.size() && match; ++i) {
            const QString& want = route.segments.at(i);
            if (want.startsWith(QLatin1Char('{')) && want.endsWith(QLatin1Char('}'))) {
                // Decoding comes after the split: "a%2Fb" is one segment here and reaches the
                // handler as "a/b".
                params.insert(want.mid(1, want.size() - 2), QUrl::fromPercentEncoding(segments.at(i).toUtf8()));
            } else {
                match = want == QUrl::fromPercentEncoding(segments.at(i).toUtf8());
            }
        }
        if (match) return &route;
    }
    return nullptr;
}

std::optional<loopback::Reply> BackendArea::answer(LocalBackend& backend, const QString& service, const loopback::Request& request) const
{
    QHash<QString, QString> params;
    const Route* route = match(service, request, false, params);
    if (!route) return std::nullopt;
    // Call refers to the request and backend without copying them, so a handler must not keep it
    // beyond their lifetime.
    return route->handler(Call{request, backend, params});
}

bool BackendArea::takeUpgrade(LocalBackend& backend, const QString& service, const loopback::Request& request, QTcpSocket* socket,
                              const QByteArray& raw) const
{
    QHash<QString, QString> params;
    const Route* route = match(service, request, true, params);
    // False means either that no route matched or that the handler declined.
    return route && route->upgrade(Call{request, backend, params}, socket, raw);
}

QString BackendArea::Call::query(const QString& name, const QString& fallback) const
{
    return request.query.hasQueryItem(name) ? request.queryValue(name) : fallback;
}

int BackendArea::Call::intQuery(const QString& name, int fallback) const
{
    bool ok = false;
    // An absent value reads as an empty string, which fails to convert just as "abc" does, so both
    // give the fallback.
    const int value = query(name).toInt(&ok);
    return ok ? value : fallback;
}

BackendArea::Json BackendArea::Call::body() const
{
    // With exceptions turned off, bad input yields a discarded value, which becomes null below.
    Json parsed = Json::parse(request.body.toStdString(), nullptr, false);
    return parsed.is_discarded() ? Json() : parsed;
}

loopback::Reply BackendArea::json(const Json& body, int status)
{
    return loopback::Reply::json(status, QByteArray::fromStdString(body.dump()));
}

loopback::Reply BackendArea::ok(const Json& data, int status) { return json(Json{{"status", "success"}, {"data", data}}, status); }

loopback::Reply BackendArea::notFound(const QString& what)
{
    return json(Json{{"status", "error"}, {"message", (what + QStringLiteral(" not found")).toStdString()}}, 404);
}

loopback::Reply BackendArea::error(int status, const QString& message)
{
    return json(Json{{"status", "error"}, {"message", message.toStdString()}}, status);
}

BackendArea::Slice BackendArea::slice(const std::vector<Json>& items, int page, int limit, int firstPage)
{
    Slice s;
    s.total = int(items.size());
    if (limit <= 0) limit = 1;
    // Rounds up: 5 items at 2 a page make 3 pages, and an empty list makes 0.
    s.totalPages = (s.total + limit - 1) / limit;
    // Pages before the first count as the first. With firstPage 1, page 2 and limit 2, index is 1,
    // items 2 and 3 are taken, and a fifth item sets hasNext.
    const int index = std::max(0, page - firstPage);
    // Widened before multiplying, so a large page number does not overflow int on 64-bit builds.
    const qsizetype from = qsizetype(index) * limit;
    for (qsizetype i = from; i < qsizetype(items.size()) && i < from + limit; ++i) s.items.push_back(items[size_t(i)]);
    s.hasNext = from + limit < qsizetype(items.size());
    return s;
}

namespace local_backend_detail {
struct Table {
    const char* name;
    int order;
    std::function<void(BackendArea&)> build;
};
std::vector<Table>& tables()
{
    // Created on first use, because registrations run from static initialisers in several files,
    // whose relative order is not fixed.
    static std::vector<Table> list;
    return list;
}
bool registerTable(const char* name, int order, std::function<void(BackendArea&)> build)
{
    tables().push_back({name, order, std::move(build)});
    // The value only gives the macro's constant an initialiser, which is what makes the call run.
    return true;
}
std::vector<std::shared_ptr<BackendArea>> buildTables()
{
    std::vector<Table> sorted = tables();
    // Sorts a copy, leaving the registry as it was. Tables of equal order, such as two registered
    // with 30, keep their registration order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Table& a, const Table& b) { return a.order < b.order; });
    std::vector<std::shared_ptr<BackendArea>> made;
    for (const Table& t : sorted) {
        // Starts on the "api" service until the build function calls forService().
        auto area = std::make_shared<BackendArea>();
        t.build(*area);
        made.push_back(std::move(area));
    }
    return made;
}
} // namespace local_backend_detail
