/*
 * Holds goals and strategies as JSON in two vectors and answers the loopback server's requests out
 * of them. A test adds records with goal() and strategy(), opens a page on the environment's
 * services, then counts the requests made or reads the router's location. The constructor has to
 * run before a page starts, as it sets up the client, the toasts, the router and the server's
 * fallback. answer() reads the vectors on every call, so a test can change records or failure
 * settings between two loads.
 */
#pragma once

// What the goals and strategies page tests share: a fresh HTTP client and toast queue over a
// TestEnv, a router that knows where the pages lead, and a server holding goals and strategies
// that it pages ("page", "limit") and filters ("status", "goalId") as the real one does.

#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_router.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "routing/router.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <vector>

struct GoalsPageRig {
    // Declared first and so destroyed last, after the router that its services were given.
    TestEnv env;
    std::unique_ptr<Router> router;
    std::vector<Json> goals;
    std::vector<Json> strategies;
    // The reply of DELETE "/goals/<id>".
    int deleteStatus = 200;
    QByteArray deleteBody = R"({"status":"success"})";
    // A page of "/goals" answered with a server failure (0: none).
    int failingGoalsPage = 0;

    GoalsPageRig()
    {
        env.services().http().init();
        env.services().toasts().attachLayer();
        // The ":id" of the conversation pattern also takes "/conversation/new", where a new goal's
        // chat opens.
        router = routerOfPatterns({"/goals", "/goals/library", "/strategies", "/strategies/:id", "/conversation/:id"},
                                  QStringLiteral("/goals"));
        env.services().hold(router.get());
        // The handler keeps this pointer, so the rig has to stay at one address while the server
        // can call it.
        env.server().setFallback([this](const loopback::Request& r) { return answer(r); });
    }

    // Pages count from 1 and the limit must be above 0, as it divides. With 60 items and a limit
    // of 25, (60 + 24) / 25 gives 3 pages: page 2 holds items 25 to 49, page 3 holds 50 to 59 and
    // has no next.
    static Json paged(const std::vector<Json>& items, int pageNo, int limit)
    {
        const int total = int(items.size());
        // No items still make one page, so "totalPages" does not drop to 0.
        const int pages = std::max(1, (total + limit - 1) / limit);
        Json list = Json::array();
        // A page past the end starts beyond the bound and comes back as an empty list, not as an
        // error.
        for (int i = (pageNo - 1) * limit; i < std::min(total, pageNo * limit); ++i) list.push_back(items[size_t(i)]);
        return {{"status", "success"},
                {"data",
                 {{"items", list},
                  {"pagination",
                   {{"page", pageNo}, {"limit", limit}, {"total", total}, {"totalPages", pages}, {"hasNext", pageNo < pages},
                    {"hasPrevious", pageNo > 1}}}}}};
    }
    static loopback::Reply reply(const Json& body) { return loopback::Reply::json(200, QByteArray::fromStdString(body.dump())); }

    // Returns nullopt for a request it has no answer to, such as the POST that starts a session; a
    // test gives that one its own route.
    std::optional<loopback::Reply> answer(const loopback::Request& r)
    {
        const int pageNo = r.queryValue(QStringLiteral("page")).toInt();
        const int limit = r.queryValue(QStringLiteral("limit")).toInt();
        if (r.method == QLatin1String("GET") && r.path == QLatin1String("/goals")) {
            // Pages count from 1, so the default of 0 matches none of them.
            if (pageNo == failingGoalsPage) return loopback::Reply::json(500, R"({"message":"down"})");
            return reply(paged(goals, pageNo, limit));
        }
        if (r.method == QLatin1String("DELETE") && r.path.startsWith(QLatin1String("/goals/"))) {
            // Only the status decides whether the goal goes; deleteBody is not looked at, so an
            // error envelope sent with 200 still removes it here.
            if (deleteStatus == 200) {
                // Skips the 7 characters of "/goals/" and decodes the rest, so an id sent as
                // "g%2F1" matches the stored "g/1".
                const std::string id = QUrl::fromPercentEncoding(r.path.mid(7).toUtf8()).toStdString();
                std::erase_if(goals, [&id](const Json& g) { return g.value("id", "") == id; });
            }
            return loopback::Reply::json(deleteStatus, deleteBody);
        }
        if (r.method != QLatin1String("GET") || r.path != QLatin1String("/strategies")) return std::nullopt;
        const std::string status = r.queryValue(QStringLiteral("status")).toStdString();
        const std::string goalId = r.queryValue(QStringLiteral("goalId")).toStdString();
        std::vector<Json> matching;
        for (const Json& s : strategies) {
            // An absent filter reads as empty and lets every strategy through.
            if (!status.empty() && s.value("status", "") != status) continue;
            if (!goalId.empty()) {
                const Json ids = s.value("goalIds", Json::array());
                if (std::find(ids.begin(), ids.end(), Json(goalId)) == ids.end()) continue;
            }
            matching.push_back(s);
        }
        // Two shapes of reply: with a page number the items sit beside their pagination, without
        // one "data" is the bare array of all matches.
        if (r.query.hasQueryItem(QStringLiteral("page"))) return reply(paged(matching, pageNo, limit));
        return reply(Json{{"status", "success"}, {"data", matching}});
    }

    void goal(const std::string& id, const std::string& name, const char* status = "active", Json extra = Json::object())
    {
        Json g = {{"id", id}, {"name", name}, {"status", status}, {"metricName", "Count"}, {"targetKind", "numeric"}};
        // Merged last, so a key in extra replaces the default of the same name.
        g.update(extra);
        goals.push_back(g);
    }
    void strategy(const std::string& id, const std::string& name, const char* status, Json goalIds, Json extra = Json::object())
    {
        Json s = {{"id", id}, {"name", name}, {"status", status}, {"goalIds", goalIds}};
        // A pending strategy has not started, so it gets no activation time unless extra supplies
        // one.
        if (std::string(status) != "PENDING") s["activatedAt"] = "2026-01-01T00:00:00Z";
        s.update(extra);
        strategies.push_back(s);
    }
    int requests(const char* method, const char* path) { return env.server().count(QLatin1String(method), QLatin1String(path)); }
    int strategyListsFor(const char* status)
    {
        int n = 0;
        for (const loopback::Request& r : env.server().requestsTo(QStringLiteral("GET"), QStringLiteral("/strategies")))
            n += r.queryValue(QStringLiteral("status")) == QLatin1String(status) ? 1 : 0;
        return n;
    }
    // The "query" of the router's location, decoded as the conversation page reads it.
    QString pushedQuery() const
    {
        return QUrlQuery(QUrl(router->currentLocation())).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
    }
};
