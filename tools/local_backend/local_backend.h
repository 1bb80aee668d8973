#pragma once

#include "support/loopback_server.h"

#include <QObject>

#include <functional>
#include <memory>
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
    bool start();

    static bool registerArea(const char* name, AreaHandler handler);
    // A file under fixtures/, compiled in.
    static QByteArray fixture(const QString& name);

private:
    std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request);
    std::vector<std::unique_ptr<loopback::Server>> m_servers;
};

#define LOCAL_BACKEND_ENDPOINTS(name, fn) static const bool name##_endpoints = LocalBackend::registerArea(#name, fn);
