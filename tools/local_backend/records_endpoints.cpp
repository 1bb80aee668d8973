// A few sample records of the main API, each readable by its id, so that links to them in a
// chat reply show as cards: a team member (contacts, tasks, goals, strategies, decision rules,
// notes and reports have areas of their own). Any other id is not found.

#include "local_backend.h"

#include <QUrl>

namespace {

std::optional<loopback::Reply> handleRecords(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api") || request.method != QLatin1String("GET")) return std::nullopt;
    static const QList<QPair<QString, QByteArray>> records = {
        {QStringLiteral("/teams/members/local-member-1"),
         R"({"status":"success","data":{"name":"Sam Okafor","role":"Chief of staff","email":"sam@example.com"}})"},
    };
    for (const auto& [path, body] : records)
        if (request.path == path) return loopback::Reply::json(200, body);
    static const QStringList prefixes = {"/teams/members/"};
    for (const QString& prefix : prefixes) {
        if (request.path.startsWith(prefix) && !request.path.mid(prefix.size()).contains(QLatin1Char('/')))
            return loopback::Reply::json(404, R"({"message":"Not found."})");
    }
    return std::nullopt;
}

} // namespace

LOCAL_BACKEND_ENDPOINTS(records, handleRecords)
