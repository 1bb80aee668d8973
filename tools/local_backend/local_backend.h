#pragma once

#include "support/loopback_server.h"

#include <QObject>

#include <memory>
#include <vector>

// One loopback server per backend service, each on its local port.
class LocalBackend : public QObject {
    Q_OBJECT
public:
    LocalBackend();
    bool start();

private:
    std::optional<loopback::Reply> handle(const QString& service, const loopback::Request& request);
    std::vector<std::unique_ptr<loopback::Server>> m_servers;
};
