#pragma once

#include "support/loopback_server.h"

#include <QObject>

#include <functional>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

// One loopback server per backend service, each on its local port. Each area of the client
// adds its endpoints in a file of its own with LOCAL_BACKEND_ENDPOINTS; a request goes to the
// first area that answers it.
class LocalBackend : public QObject {
    Q_OBJECT
public:
    // service: "auth", "api", "sm" or "ai".
    using AreaHandler = std::function<std::optional<loopback::Reply>(const QString& service, const loopback::Request&)>;

    LocalBackend();
    // Listens on the fixed local ports; with ephemeralPorts each service takes a free port
    // (tests run beside a developer's backend and each other).
    bool start(bool ephemeralPorts = false);
    // "http://127.0.0.1:<port>" of a started service, empty for an unknown one.
    QString origin(const QString& service) const;

    static bool registerArea(const char* name, AreaHandler handler);
    // A websocket area: takes an upgrade request's socket (see loopback::Server::setUpgradeHandler).
    using UpgradeHandler = std::function<bool(const QString& service, const loopback::Request&, QTcpSocket*, const QByteArray& raw)>;
    static bool registerUpgrade(const char* name, UpgradeHandler handler);
    // A file under fixtures/, compiled in.
    static QByteArray fixture(const QString& name);

private:
    std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request);
    std::vector<std::pair<QString, std::unique_ptr<loopback::Server>>> m_servers;
};

#define LOCAL_BACKEND_ENDPOINTS(name, fn) static const bool name##_endpoints = LocalBackend::registerArea(#name, fn);
#define LOCAL_BACKEND_WEBSOCKETS(name, fn) static const bool name##_websockets = LocalBackend::registerUpgrade(#name, fn);
