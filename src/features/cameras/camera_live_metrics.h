#pragma once

// One answer of the camera analytics server about one camera: whether its feed runs, when the
// server last counted, and the counts the camera page lays over its built-in numbers.

#include "config/demo_camera_feeds.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

struct CameraLiveMetrics {
    QString status = QStringLiteral("unknown");
    std::optional<QDateTime> lastUpdated;
    int humans = 0;
    int chickens = 0;
    int humanActivityScore = 0;
    int alertCount = 0;
    QHash<QString, int> zoneOccupancy;

    bool isRunning() const { return status == QLatin1String("running"); }
    int valueFor(CameraLiveKey key) const;

    // The server's body; none when it is not a JSON object, or its "metrics" or
    // "zone_occupancy" is there but not an object. Numbers are truncated; a "metrics" value that
    // is not a number counts 0, a zone whose count is not a number is left out.
    static std::optional<CameraLiveMetrics> fromBody(const QByteArray& body);
};
