// The sidebar's conversations: GET /conversations in pages (page, limit, default 25), narrowed
// by "source" (wire names joined by ",") and "search" (in the title, any case); DELETE
// /conversations/<id> removes one for the rest of the backend's run. Ages in the fixture are
// minutes before the request, so the list always looks fresh.

#include "local_backend.h"

#include <QDateTime>
#include <QSet>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {
// Serves the sidebar's conversation list and its deletions from a fixture that is parsed again on
// each list request. A deletion only puts an id into a process-wide set, which the list builder
// consults, so that set is the one state the two routes share. A list request filters the rows
// first, turns the survivors into full records and cuts the page last, so the totals count what
// the filters left. A request that fits neither route yields nullopt.
QSet<QString>& deletedConversationIds()
{
    static QSet<QString> ids;
    return ids;
}

nlohmann::ordered_json conversationOfFixture(const nlohmann::json& row, const QDateTime& now)
{
    // The age is taken off one clock reading per request: minutesAgo 90 at 12:00 UTC gives 10:30,
    // and a row without an age counts as just now.
    const QString updated = now.addSecs(-60 * row.value("minutesAgo", 0)).toUTC().toString(Qt::ISODate);
    nlohmann::ordered_json c;
    c["id"] = row.value("id", "");
    c["userId"] = "u-local";
    c["title"] = row.value("title", "");
    c["source"] = row.value("source", "USER_INITIATED");
    c["status"] = "ACTIVE";
    c["createdAt"] = updated.toStdString();
    c["updatedAt"] = updated.toStdString();
    c["messages"] = nlohmann::ordered_json::array();
    // Without a text here, messages stays an empty array rather than being absent.
    if (row.contains("lastMessage") && row["lastMessage"].is_string()) {
        nlohmann::ordered_json m;
        m["id"] = row.value("id", "") + "-m1";
        m["conversationId"] = row.value("id", "");
        m["content"] = row["lastMessage"];
        m["type"] = "TEXT";
        m["direction"] = "OUTBOUND";
        m["createdAt"] = updated.toStdString();
        m["updatedAt"] = updated.toStdString();
        c["messages"].push_back(m);
    }
    return c;
}

loopback::Reply conversationPage(const loopback::Request& request)
{
    const nlohmann::json fixture = nlohmann::json::parse(LocalBackend::fixture(QStringLiteral("conversations.json")).toStdString());
    const QStringList sources = request.queryValue(QStringLiteral("source")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    // toInt gives 0 for missing or unreadable text, which max lifts to page 1 along with negative
    // numbers.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    const int askedLimit = request.queryValue(QStringLiteral("limit")).toInt();
    // An asked 500 becomes 100. The result is at least 1, which the division below relies on.
    const int limit = askedLimit > 0 ? std::min(askedLimit, 100) : 25;
    const QDateTime now = QDateTime::currentDateTimeUtc();

    std::vector<nlohmann::ordered_json> matching;
    for (const nlohmann::json& row : fixture.value("conversations", nlohmann::json::array())) {
        const QString id = QString::fromStdString(row.value("id", ""));
        const QString title = QString::fromStdString(row.value("title", ""));
        if (deletedConversationIds().contains(id)) continue;
        if (!sources.isEmpty() && !sources.contains(QString::fromStdString(row.value("source", "")))) continue;
        if (!search.isEmpty() && !title.contains(search, Qt::CaseInsensitive)) continue;
        matching.push_back(conversationOfFixture(row, now));
    }
    const int total = static_cast<int>(matching.size());
    // Rounds up in whole numbers: 26 matches at 25 a page give (26 + 24) / 25 = 2 pages, and no
    // matches give 0 pages, so hasNext is false.
    const int totalPages = (total + limit - 1) / limit;
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // A page past the end starts beyond the bound, so it answers with an empty list and not an
    // error.
    for (int i = (page - 1) * limit; i < std::min(total, page * limit); ++i) items.push_back(matching[static_cast<std::size_t>(i)]);
    nlohmann::ordered_json body;
    body["status"] = "success";
    body["data"]["items"] = items;
    body["data"]["pagination"] = {{"page", page},          {"limit", limit},           {"total", total},
                                  {"totalPages", totalPages}, {"hasNext", page < totalPages}, {"hasPrevious", page > 1}};
    return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
}

std::optional<loopback::Reply> handleConversations(const QString& service, const loopback::Request& request)
{
    if (service != QLatin1String("api")) return std::nullopt;
    if (request.method == QLatin1String("GET") && request.path == QLatin1String("/conversations")) return conversationPage(request);
    static const QString prefix = QStringLiteral("/conversations/");
    if (request.method == QLatin1String("DELETE") && request.path.startsWith(prefix)) {
        const QString id = QUrl::fromPercentEncoding(request.path.mid(prefix.size()).toUtf8());
        // Checked after decoding, so an encoded slash is turned away as well as a plain one.
        if (id.isEmpty() || id.contains(QLatin1Char('/'))) return std::nullopt;
        // An unknown or already deleted id gets the same success, since the set takes duplicates
        // quietly.
        deletedConversationIds().insert(id);
        return loopback::Reply::json(200, R"({"status":"success","data":null})");
    }
    return std::nullopt;
}
} // namespace

LOCAL_BACKEND_ENDPOINTS(conversations, handleConversations)
