/*
 * Turns the server's JSON body into a CameraLiveMetrics, strict about the containers and lenient
 * about the values in them. A wrong container rejects the whole reply, while a wrong or missing
 * value falls back to the struct's default or is skipped.
 */
#include "features/cameras/camera_live_metrics.h"

#include "utils/json.h"

#include <cmath>

namespace {

// Only a JSON number counts (text that looks like one does not).
std::optional<int> liveNumberOf(const Json& value)
{
    if (!value.is_number()) return std::nullopt;
    // Cuts toward zero: 3.9 gives 3 and -3.9 gives -3.
    return int(std::trunc(value.get<double>()));
}

int liveCountOf(const Json& metrics, const char* key)
{
    // An absent key and a value that is not a number both end as 0, so the caller cannot tell them
    // from a real zero.
    const auto found = metrics.find(key);
    return found == metrics.end() ? 0 : liveNumberOf(*found).value_or(0);
}

} // namespace

int CameraLiveMetrics::valueFor(CameraLiveKey key) const
{
    switch (key) {
    case CameraLiveKey::People: return humans;
    case CameraLiveKey::Birds: return chickens;
    case CameraLiveKey::Activity: return humanActivityScore;
    case CameraLiveKey::Alerts: return alertCount;
    }
    return 0;
}

std::optional<CameraLiveMetrics> CameraLiveMetrics::fromBody(const QByteArray& body)
{
    const std::optional<Json> parsed = json::parse(body);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const Json& reply = *parsed;
    CameraLiveMetrics live;
    // A missing or null status keeps "unknown", which isRunning() treats as not running.
    if (const auto status = reply.find("status"); status != reply.end() && !status->is_null()) live.status = json::toText(*status);
    if (const auto updated = reply.find("last_updated"); updated != reply.end() && updated->is_string())
        live.lastUpdated = json::parseIsoTime(QString::fromStdString(updated->get<std::string>()));
    if (const auto metrics = reply.find("metrics"); metrics != reply.end()) {
        // A "metrics" of null is present but no object, so it rejects the reply; leaving the key
        // out keeps the counts at 0.
        if (!metrics->is_object()) return std::nullopt;
        live.humans = liveCountOf(*metrics, "total_humans");
        live.chickens = liveCountOf(*metrics, "total_chickens");
        live.humanActivityScore = liveCountOf(*metrics, "avg_human_activity_score");
        live.alertCount = liveCountOf(*metrics, "alert_count");
    }
    if (const auto zones = reply.find("zone_occupancy"); zones != reply.end()) {
        if (!zones->is_object()) return std::nullopt;
        for (auto it = zones->begin(); it != zones->end(); ++it) {
            // A skipped zone is not stored as 0, so if no zone has a number the hash stays empty,
            // and the page then keeps its built-in zones.
            if (const std::optional<int> count = liveNumberOf(it.value())) live.zoneOccupancy.insert(QString::fromStdString(it.key()), *count);
        }
    }
    return live;
}
