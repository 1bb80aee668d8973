#pragma once

// The camera demo: the cameras page of a workspace with a demo persona layout, its live camera
// tile and the live counts of the camera analytics server.

#include "app/core.h"

#include <memory>

class CameraMetricsService;

class CamerasFeature {
public:
    explicit CamerasFeature(Core& core);
    ~CamerasFeature();

    CameraMetricsService& metrics() const { return *m_metrics; }

private:
    std::shared_ptr<CameraMetricsService> m_metrics;
};
