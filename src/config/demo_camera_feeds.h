#pragma once

// The camera demo's built-in table: for the three demo persona layouts (a poultry farm, a
// restaurant, a retail mall) the cameras a workspace shows, with what each one watches, the
// picture to play and the numbers, observations, advice and alerts to display. The table is a
// JSON resource read once; the addresses are built on the camera server of EnvConfig when the
// feeds are asked for.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// In the order of the kit's ElegantTone, so that a view hands the value on as it is.
enum class CameraTone { Critical, Warning, Success, Info, Neutral };
// Which live number of the analytics server replaces a metric's value.
enum class CameraLiveKey { People, Birds, Activity, Alerts };

struct CameraMetric {
    QString label;
    QString value;
    CameraTone tone = CameraTone::Neutral;
    std::optional<CameraLiveKey> liveKey;
    // The same metric showing another value.
    CameraMetric withValue(const QString& other) const
    {
        CameraMetric copy = *this;
        copy.value = other;
        return copy;
    }
    bool operator==(const CameraMetric&) const = default;
};

struct CameraZone {
    QString name;
    int count = 0;
    bool operator==(const CameraZone&) const = default;
};

struct CameraAdvisory {
    QString when;
    QString text;
    CameraTone tone = CameraTone::Info;
};

struct CameraFeed {
    QString id;
    QString title;
    QString subtitle;
    QString cameraKey;
    QString streamPageUrl;
    std::optional<QString> directStreamUrl;
    QList<CameraMetric> metrics;
    QList<CameraZone> zones;
    QStringList insights;
    QList<CameraAdvisory> advisories;
    QStringList alerts;
    QString statusLine;
    QList<double> trend;
    CameraTone tone = CameraTone::Neutral;
    bool hasAlerts() const { return !alerts.isEmpty(); }
};

class DemoCameraSource {
public:
    explicit DemoCameraSource(std::optional<QString> personaLayoutId);
    // The layout's cameras, in display order; none for an absent or unknown layout.
    QList<CameraFeed> feeds() const;
    bool hasFeeds() const;

private:
    std::optional<QString> m_layout;
};

// "CAM_01" to "CAM_04" play the streams "demo1" to "demo4".
std::optional<QString> demoCameraStreamNameFor(const QString& cameraKey);
// The camera's direct picture stream; none for an unknown key.
std::optional<QString> demoCameraStreamFor(const QString& cameraKey);
// The server's viewer page of one stream for one camera.
QString demoCameraViewerPage(const QString& streamName, const QString& cameraKey);
// The live counts of one camera.
QString demoCameraMetricsUrl(const QString& cameraKey);
