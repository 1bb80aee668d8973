/*
 * Builds the camera demo's feeds in two stages. Rows of a JSON resource become CameraFeed values
 * that stay in memory for the process, and DemoCameraSource::feeds() then copies one layout's rows
 * and fills in their addresses. Because the kept rows hold no address, a changed camera server
 * setting shows in the next call. Tone and live-key names that are not known fall back to a
 * neutral or absent value instead of failing the row. The address functions at the end keep no
 * feed state and can be called alone.
 */
#include "config/demo_camera_feeds.h"

#include "config/env_config.h"
#include "utils/json.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QUrlQuery>

#include <mutex>

namespace {

// The match is exact and case-sensitive: "Warning", like a missing tone, gives Neutral.
CameraTone demoToneOf(const QString& name)
{
    if (name == QLatin1String("critical")) return CameraTone::Critical;
    if (name == QLatin1String("warning")) return CameraTone::Warning;
    if (name == QLatin1String("success")) return CameraTone::Success;
    if (name == QLatin1String("info")) return CameraTone::Info;
    return CameraTone::Neutral;
}

// No key means that no live number is tied to the metric, so the value from the table is the one
// to show.
std::optional<CameraLiveKey> demoLiveKeyOf(const QString& name)
{
    if (name == QLatin1String("people")) return CameraLiveKey::People;
    if (name == QLatin1String("birds")) return CameraLiveKey::Birds;
    if (name == QLatin1String("activity")) return CameraLiveKey::Activity;
    if (name == QLatin1String("alerts")) return CameraLiveKey::Alerts;
    return std::nullopt;
}

// A poultry shed's three numbers, derived from its head count, mortality and alerts.
QList<CameraMetric> poultryMetrics(int people, std::optional<int> mortality, qsizetype alerts)
{
    // An empty shed alone stays neutral; 0 people with 1 alert turns the number to a warning.
    CameraMetric present{QStringLiteral("People in shed"), QString::number(people),
                         people == 0 && alerts > 0 ? CameraTone::Warning : CameraTone::Neutral, CameraLiveKey::People};
    CameraTone mortalityTone = CameraTone::Neutral;
    // 2 deaths give Success, 3 and 4 give Warning, 5 gives Critical. An unknown count stays
    // neutral and shows a dash, so it can't be mistaken for 0.
    if (mortality) mortalityTone = *mortality < 3 ? CameraTone::Success : *mortality < 5 ? CameraTone::Warning : CameraTone::Critical;
    CameraMetric dead{QStringLiteral("Mortality / 24h"), mortality ? QString::number(*mortality) : QStringLiteral("—"), mortalityTone,
                      std::nullopt};
    // 0 alerts give Success, 1 and 2 give Warning, 3 or more give Critical.
    const CameraTone alertTone = alerts == 0 ? CameraTone::Success : alerts < 3 ? CameraTone::Warning : CameraTone::Critical;
    CameraMetric open{QStringLiteral("Active alerts"), QString::number(alerts), alertTone, CameraLiveKey::Alerts};
    return {present, dead, open};
}

// One row of the table, without the addresses (they follow the camera server's setting).
CameraFeed demoFeedOf(const Json& row)
{
    CameraFeed feed;
    feed.id = json::string(row, "id");
    feed.title = json::string(row, "title");
    feed.subtitle = json::string(row, "subtitle");
    feed.cameraKey = json::string(row, "camera");
    feed.tone = demoToneOf(json::string(row, "tone"));
    feed.statusLine = json::string(row, "status");
    feed.insights = json::stringList(row, "insights");
    feed.alerts = json::stringList(row, "alerts");
    // A value that is no number counts as 0 instead of being skipped, so the later points keep
    // their positions.
    for (const Json& value : json::array(row, "trend")) feed.trend << json::toNumber(value).value_or(0);
    for (const Json& advice : json::array(row, "advisories"))
        feed.advisories << CameraAdvisory{json::string(advice, "when"), json::string(advice, "text"), demoToneOf(json::string(advice, "tone"))};
    // A poultry row ends here: its own "metrics" and "zones" are not read. The alerts must be
    // filled in before this point, as their count goes into the metrics.
    if (json::string(row, "builder") == QLatin1String("poultry")) {
        const std::optional<qint64> mortality = json::optInteger(row, "mortality");
        feed.metrics = poultryMetrics(json::integer(row, "people"), mortality ? std::optional<int>(int(*mortality)) : std::nullopt,
                                      feed.alerts.size());
        return feed;
    }
    for (const Json& metric : json::array(row, "metrics"))
        feed.metrics << CameraMetric{json::string(metric, "label"), json::string(metric, "value"), demoToneOf(json::string(metric, "tone")),
                                     demoLiveKeyOf(json::string(metric, "live"))};
    for (const Json& zone : json::array(row, "zones")) feed.zones << CameraZone{json::string(zone, "name"), json::integer(zone, "count")};
    return feed;
}

// The table by persona layout id, read from the resource once.
const QHash<QString, QList<CameraFeed>>& demoFeedTable()
{
    static QHash<QString, QList<CameraFeed>> table;
    static std::once_flag read;
    // The flag is spent even when the read fails, since the lambda returns normally: the table
    // then stays empty for the process and the warning appears once. Threads that arrive during
    // the read wait for it, and afterwards the table is only read, so the returned reference needs
    // no lock.
    std::call_once(read, [] {
        QFile file(QStringLiteral(":/config/demo_camera_feeds.json"));
        const std::optional<Json> parsed = file.open(QIODevice::ReadOnly) ? json::parse(file.readAll()) : std::nullopt;
        if (!parsed || !parsed->is_object()) {
            qWarning().noquote() << "[DemoCameraSource] the camera table is missing or unreadable";
            return;
        }
        for (auto it = parsed->begin(); it != parsed->end(); ++it) {
            // The layout gets its entry before its rows are read, so an empty list in the resource
            // leaves an empty entry, which hasFeeds() reports like an unknown layout.
            QList<CameraFeed>& feeds = table[QString::fromStdString(it.key())];
            for (const Json& row : it.value()) feeds << demoFeedOf(row);
        }
    });
    return table;
}

} // namespace

DemoCameraSource::DemoCameraSource(std::optional<QString> personaLayoutId)
    : m_layout(std::move(personaLayoutId))
{
}

QList<CameraFeed> DemoCameraSource::feeds() const
{
    if (!m_layout) return {};
    // value() gives a list of its own, so the addresses written below never reach the shared
    // table.
    QList<CameraFeed> feeds = demoFeedTable().value(*m_layout);
    for (CameraFeed& feed : feeds) {
        // The poultry sheds share two viewer pages: Site 2's camera has its own, every other
        // camera shows the first stream's.
        const QString page = feed.cameraKey == QLatin1String("CAM_02") ? QStringLiteral("demo2")
            : feed.cameraKey == QLatin1String("CAM_01")               ? QStringLiteral("demo1")
                                                                       : demoCameraStreamNameFor(feed.cameraKey).value_or(QString());
        // An unlisted camera key still gets a page address, with an empty "video" item, while its
        // direct stream stays unset.
        feed.streamPageUrl = demoCameraViewerPage(page, feed.cameraKey);
        feed.directStreamUrl = demoCameraStreamFor(feed.cameraKey);
    }
    return feeds;
}

// Looks at the table alone and builds no addresses, so it costs less than testing feeds() for
// emptiness.
bool DemoCameraSource::hasFeeds() const { return m_layout && !demoFeedTable().value(*m_layout).isEmpty(); }

std::optional<QString> demoCameraStreamNameFor(const QString& cameraKey)
{
    static const QHash<QString, QString> names{{QStringLiteral("CAM_01"), QStringLiteral("demo1")},
                                               {QStringLiteral("CAM_02"), QStringLiteral("demo2")},
                                               {QStringLiteral("CAM_03"), QStringLiteral("demo3")},
                                               {QStringLiteral("CAM_04"), QStringLiteral("demo4")}};
    const auto found = names.constFind(cameraKey);
    if (found == names.constEnd()) return std::nullopt;
    return *found;
}

std::optional<QString> demoCameraStreamFor(const QString& cameraKey)
{
    const std::optional<QString> name = demoCameraStreamNameFor(cameraKey);
    if (!name) return std::nullopt;
    const EnvConfig::CameraServer server = EnvConfig::cameraServer();
    // On the local server "CAM_03" gives port 9992 and the path /demo_feed/demo3.
    return server.origin(server.streamPort) + QStringLiteral("/demo_feed/") + *name;
}

QString demoCameraViewerPage(const QString& streamName, const QString& cameraKey)
{
    const EnvConfig::CameraServer server = EnvConfig::cameraServer();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("video"), streamName);
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("video_only"));
    query.addQueryItem(QStringLiteral("webhook"), EnvConfig::cameraWebhookUrl());
    query.addQueryItem(QStringLiteral("camera"), cameraKey);
    // FullyEncoded percent-encodes spaces and non-ASCII characters, so the query can be joined to
    // the origin as plain text.
    return server.origin(server.viewerPort) + QStringLiteral("/?") + query.toString(QUrl::FullyEncoded);
}

// The key isn't looked up, so an unlisted one gets an address too. It must hold nothing that needs
// escaping, such as a space or "&", because no QUrlQuery is used here.
QString demoCameraMetricsUrl(const QString& cameraKey)
{
    const EnvConfig::CameraServer server = EnvConfig::cameraServer();
    // The keys are plain words: appended as they are.
    return server.origin(server.streamPort) + QStringLiteral("/api/metrics?camera=") + cameraKey;
}
