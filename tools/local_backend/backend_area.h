#pragma once

// One feature's area of the local backend as a route table: `area.get("/notes/{id}", ...)`, each
// handler given the request, the path's parameters and the backend it runs in (whose stores and
// clock it reads). The envelope, not-found and paging helpers are written here once. A feature
// registers its table with LOCAL_BACKEND_AREA(name, order, build): every LocalBackend builds its
// own tables in the order's order (lower first), so each test's backend starts from fresh stores.
// A table may also take websocket upgrades (`area.upgrade("/ws/{id}", ...)`): the handler gets
// the socket and the request's raw bytes, and returns false to leave the request unanswered.

#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

class BackendArea {
public:
    using Json = nlohmann::ordered_json;

    struct Call {
        const loopback::Request& request;
        LocalBackend& backend;
        QHash<QString, QString> params; // "{id}" of the pattern, percent-decoded

        QString param(const QString& name) const { return params.value(name); }
        // A query value, percent-decoded; fallback when absent.
        QString query(const QString& name, const QString& fallback = {}) const;
        int intQuery(const QString& name, int fallback) const;
        // The request's JSON body; null when it has none or it does not parse.
        Json body() const;
    };
    using Handler = std::function<loopback::Reply(const Call&)>;
    using UpgradeHandler = std::function<bool(const Call&, QTcpSocket* socket, const QByteArray& raw)>;

    // service: "api", "sm", "auth" or "ai": the service whose requests the table answers.
    explicit BackendArea(QString service = QStringLiteral("api"));

    BackendArea& get(const QString& pattern, Handler handler) { return on(QStringLiteral("GET"), pattern, std::move(handler)); }
    BackendArea& post(const QString& pattern, Handler handler) { return on(QStringLiteral("POST"), pattern, std::move(handler)); }
    BackendArea& put(const QString& pattern, Handler handler) { return on(QStringLiteral("PUT"), pattern, std::move(handler)); }
    BackendArea& patch(const QString& pattern, Handler handler) { return on(QStringLiteral("PATCH"), pattern, std::move(handler)); }
    BackendArea& del(const QString& pattern, Handler handler) { return on(QStringLiteral("DELETE"), pattern, std::move(handler)); }
    BackendArea& on(const QString& method, const QString& pattern, Handler handler);
    // A websocket upgrade of a GET on the pattern.
    BackendArea& upgrade(const QString& pattern, UpgradeHandler handler);
    // The same table for another service from here on.
    BackendArea& forService(const QString& service);

    // The first matching route's reply; none when no route of the table matches.
    std::optional<loopback::Reply> answer(LocalBackend& backend, const QString& service, const loopback::Request& request) const;
    // Whether an upgrade route of the table took the socket.
    bool takeUpgrade(LocalBackend& backend, const QString& service, const loopback::Request& request, QTcpSocket* socket,
                     const QByteArray& raw) const;

    // The reply helpers: a JSON body; the success envelope {"status":"success","data":...}; a 404
    // {"status":"error","message":"<what> not found"}; another failure with its message.
    static loopback::Reply json(const Json& body, int status = 200);
    static loopback::Reply ok(const Json& data, int status = 200);
    static loopback::Reply notFound(const QString& what);
    static loopback::Reply error(int status, const QString& message);

    // One page of a list: the items of page `page` (counted from firstPage) of `limit` items, and
    // whether another page follows.
    struct Slice {
        Json items = Json::array();
        bool hasNext = false;
        int total = 0;
        int totalPages = 0;
    };
    static Slice slice(const std::vector<Json>& items, int page, int limit, int firstPage = 1);

private:
    struct Route {
        QString service;
        QString method;
        QStringList segments; // "{name}" for a parameter
        Handler handler;
        UpgradeHandler upgrade; // set for an upgrade route, which answer() passes over
    };
    // The first route of the service and method whose pattern the request's path matches, with
    // its parameters; upgrade routes or the others.
    const Route* match(const QString& service, const loopback::Request& request, bool upgrades, QHash<QString, QString>& params) const;
    QString m_service;
    std::vector<Route> m_routes;
};

namespace local_backend_detail {
bool registerTable(const char* name, int order, std::function<void(BackendArea&)> build);
}

#define LOCAL_BACKEND_AREA(name, order, build) \
    static const bool name##_area_table = local_backend_detail::registerTable(#name, order, build);
