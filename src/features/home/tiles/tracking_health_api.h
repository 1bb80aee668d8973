#pragma once

// The two health actions on an input stream (a tracker): pause it, or report it as broken.
// Both raise on failure; the reply of a successful one is not read.

#include <QCoroTask>
#include <QString>

#include <stdexcept>

class DioClient;

class TrackingHealthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the check-in sheet hands back.
enum class TrackingHealthDecision { acknowledged, paused, reportedBroken };

class TrackingHealthApi {
public:
    explicit TrackingHealthApi(DioClient& client);

    // PATCH "/bios/input-streams/<id>" with {"status":"PAUSED"}.
    QCoro::Task<void> pause(QString id) const;
    // POST "/bios/input-streams/<id>/report-broken" without a body.
    QCoro::Task<void> reportBroken(QString id) const;

private:
    DioClient* m_client;
};
