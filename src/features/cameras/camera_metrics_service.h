#pragma once

// The live counts of one demo camera, asked of the camera analytics server over a network
// access manager of its own: an outside server, so the request carries none of the backend's
// credentials or headers and no interceptor sees it. Every failure (no answer within 4 s, a
// status other than 200, a body of the wrong shape) gives no counts; it never throws.

#include "features/cameras/camera_live_metrics.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

class CameraMetricsService {
public:
    using Fetch = std::function<QCoro::Task<std::optional<CameraLiveMetrics>>(QString cameraKey)>;

    CameraMetricsService();
    ~CameraMetricsService();

    QCoro::Task<std::optional<CameraLiveMetrics>> fetch(QString cameraKey);
    // fetch() as a function a page can hold: once the service has gone it gives no counts.
    static Fetch fetcherOf(std::weak_ptr<CameraMetricsService> service);

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
};
