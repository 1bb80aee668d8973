#pragma once

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

class HttpEngine;

// The freshness beacon: for each module (and "*" for all of them) a number that grows with
// every change of its data, in the server's key order.
using FreshnessBeacon = QList<QPair<QString, qint64>>;

// Reads the dashboard's freshness beacon.
class DashboardService {
public:
    explicit DashboardService(std::shared_ptr<HttpEngine> engine);

    // The beacon, or nothing on any failure or unexpected shape. Never throws.
    QCoro::Task<std::optional<FreshnessBeacon>> getFreshness();

private:
    std::shared_ptr<HttpEngine> m_engine;
};
