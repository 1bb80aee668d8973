/*
 * Keeps three things in step: the loaded feeds, the selected id and the latest live reply. A
 * change of workspace goes through load() and a pick or route through select(); both clear the
 * live state, emit changed() and start polling under a new generation number. Replies and poll
 * loops carry the generation they began with and drop out when it is no longer current, so nothing
 * has to be cancelled. The view getters compute their values from this state on each read, and
 * changed() also drives the stage tile.
 */
#include "features/cameras/camera_page_controller.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "view_models/team_context_view_model.h"

#include <QSet>

#include <chrono>

namespace {
constexpr auto kFastPoll = std::chrono::seconds(2);
constexpr auto kSlowPoll = std::chrono::seconds(5);
// A camera that does not report running is polled at 0, 2, 4 and so on to 16 s, then at 21, 26 s
// and onward.
constexpr int kFastTicks = 8;

QString cameraToneName(CameraTone tone)
{
    switch (tone) {
    case CameraTone::Critical: return QStringLiteral("critical");
    case CameraTone::Warning: return QStringLiteral("warning");
    case CameraTone::Success: return QStringLiteral("success");
    case CameraTone::Info: return QStringLiteral("info");
    case CameraTone::Neutral: return QStringLiteral("neutral");
    }
    return QStringLiteral("neutral");
}
} // namespace

CameraPageController::CameraPageController(Needs needs, QObject* parent)
    : QObject(parent)
    , m_clock(needs.clock)
    , m_team(std::move(needs.team))
    , m_fetch(std::move(needs.fetch))
    , m_cameraId(std::move(needs.cameraId))
    , m_makeTile(std::move(needs.makeTile))
{
    // changed() also fires for each accepted reply, so followSelectedFeed has to return early
    // while the camera stays the same, or the tile would restart at every poll.
    connect(this, &CameraPageController::changed, this, &CameraPageController::followSelectedFeed);
}

void CameraPageController::followSelectedFeed()
{
    const CameraFeed* feed = selectedFeed();
    const std::optional<QString> key = feed ? std::optional<QString>(feed->id) : std::nullopt;
    // The same camera is left alone only while its tile exists; if the tile is missing, another
    // attempt is made to build one.
    if (key == m_stageFeed && (m_stageTile || !key)) return;
    m_stageFeed = key;
    if (key) renew(m_stageTile);
    else if (m_stageTile) {
        m_stageTile->deleteLater();
        m_stageTile.clear();
        Q_EMIT tilesChanged();
    }
}

void CameraPageController::openFullscreen() { renew(m_fullscreenTile); }

void CameraPageController::renew(QPointer<LiveCameraTileState>& tile)
{
    std::unique_ptr<LiveCameraTileState> made = m_makeTile ? m_makeTile() : nullptr;
    // With nothing to show before or after, no signal is sent. If only the new tile is missing,
    // the old one is still removed.
    if (!made && !tile) return;
    if (tile) tile->deleteLater();
    // The QPointer only watches the tile; ownership passes from the unique_ptr to this page as its
    // QObject parent on the next line.
    tile = made.release();
    if (tile) tile->setParent(this);
    Q_EMIT tilesChanged();
}

CameraPageController::~CameraPageController()
{
    // Polls under way finish without touching the page; the timer's next tick ends it.
    stopPolling();
    disconnect(m_teamConnection);
}

void CameraPageController::start() { reloadIfWorkspaceChanged(); }

void CameraPageController::follow(TeamContextViewModel* team)
{
    if (team == m_listened) return;
    // Only one team is listened to at a time; the old connection must go before its handle is
    // overwritten.
    disconnect(m_teamConnection);
    m_listened = team;
    if (team) m_teamConnection = connect(team, &TeamContextViewModel::changed, this, &CameraPageController::reloadIfWorkspaceChanged);
}

void CameraPageController::reloadIfWorkspaceChanged()
{
    TeamContextViewModel* team = m_team ? m_team() : nullptr;
    // Done before the layout check, because a new team object with the same layout loads nothing
    // but still has to be listened to.
    follow(team);
    const std::optional<QString> layout = team ? team->activePersonaLayoutId() : std::nullopt;
    // m_loaded tells "nothing loaded yet" from "loaded without a layout". Both leave
    // m_loadedLayout empty, so without the flag a first start with no layout would load no
    // cameras.
    if (m_loaded && layout == m_loadedLayout) return;
    m_loadedLayout = layout;
    m_loaded = true;
    load(layout);
}

void CameraPageController::load(const std::optional<QString>& layoutId)
{
    m_feeds = DemoCameraSource(layoutId).feeds();
    // A load does not keep the user's earlier pick: the route's camera wins if the new feeds have
    // it, otherwise the first feed is selected.
    m_selectedId = resolveSelection();
    // Cleared before changed() so that the former camera's counts are not shown over the new one.
    m_live.reset();
    m_liveFailed = false;
    m_loading = false;
    Q_EMIT changed();
    const CameraFeed* feed = selectedFeed();
    if (!feed) {
        stopPolling();
        return;
    }
    startPolling(feed->cameraKey);
}

std::optional<QString> CameraPageController::resolveSelection() const
{
    if (m_feeds.isEmpty()) return std::nullopt;
    if (m_cameraId) {
        for (const CameraFeed& feed : m_feeds) {
            if (feed.id == *m_cameraId) return feed.id;
        }
    }
    return m_feeds.first().id;
}

// The pointer goes into m_feeds and is good only until the next load replaces that list, so do not
// hold it across a wait.
const CameraFeed* CameraPageController::selectedFeed() const
{
    if (!m_selectedId || m_feeds.isEmpty()) return nullptr;
    for (const CameraFeed& feed : m_feeds) {
        if (feed.id == *m_selectedId) return &feed;
    }
    return &m_feeds.first();
}

void CameraPageController::select(const QString& id)
{
    // Picking the current camera again neither clears its counts nor restarts the fast polling.
    if (m_selectedId && *m_selectedId == id) return;
    // This check is also what lets the last line use selectedFeed() without a null test: with
    // feeds and a selected id it returns a feed.
    if (m_feeds.isEmpty()) return;
    m_selectedId = id;
    m_live.reset();
    m_liveFailed = false;
    Q_EMIT changed();
    startPolling(selectedFeed()->cameraKey);
}

void CameraPageController::setCameraId(const std::optional<QString>& id)
{
    // A route without an id leaves the selection as it is, and a repeat of the last routed id does
    // not undo a pick made since.
    if (!id || id == m_cameraId) return;
    m_cameraId = id;
    // Before the first load the id is only remembered; load() picks it up through
    // resolveSelection().
    if (!m_loaded) return;
    // A route to a camera no feed has shows the first one, as the first load does.
    const std::optional<QString> shown = resolveSelection();
    if (shown) select(*shown);
}

void CameraPageController::stopPolling()
{
    // Raising the number is the whole stop: a sleeping loop sees it when it wakes, and a late
    // reply sees it when it arrives.
    ++m_pollGeneration;
    m_fastPolling = false;
}

void CameraPageController::startPolling(const QString& cameraKey)
{
    // This also retires the former camera's loop, so callers need not call stopPolling() first.
    const quint64 generation = ++m_pollGeneration;
    m_fastPolling = true;
    // The loop begins with a delay, so the immediate first poll has to be sent here.
    detach(fetchLive(generation, cameraKey), QStringLiteral("[CameraEnvironmentPage] poll"));
    detach(pollLoop(generation, cameraKey), QStringLiteral("[CameraEnvironmentPage] polling"));
}

QCoro::Task<void> CameraPageController::pollLoop(quint64 generation, QString cameraKey)
{
    // The page can be destroyed during a wait, so after each co_await it is reached only through
    // this pointer, once that has been tested.
    const QPointer<CameraPageController> self(this);
    Clock& clock = m_clock;
    int fastLeft = kFastTicks;
    bool fast = true;
    for (;;) {
        co_await clock.delay(fast ? std::chrono::milliseconds(kFastPoll) : std::chrono::milliseconds(kSlowPoll), self.data());
        if (!self || self->m_pollGeneration != generation) co_return;
        detach(self->fetchLive(generation, cameraKey), QStringLiteral("[CameraEnvironmentPage] poll"));
        // The slow phase lasts for the rest of this generation: a camera that stops running later
        // is not polled fast again until polling restarts.
        if (!fast) continue;
        // What the earlier replies said, not the poll just sent.
        const bool running = self->m_live && self->m_live->isRunning();
        // If the first poll's reply says running, the tick at 2 s sees it and the next poll goes
        // out at 7 s. Otherwise the eighth tick, at 16 s, brings fastLeft to 0.
        if (running || --fastLeft <= 0) {
            fast = false;
            self->m_fastPolling = false;
        }
    }
}

QCoro::Task<void> CameraPageController::fetchLive(quint64 generation, QString cameraKey)
{
    const QPointer<CameraPageController> self(this);
    // Copied into the coroutine so that the function object outlives the page while its fetch is
    // suspended.
    CameraMetricsService::Fetch fetch = m_fetch;
    std::optional<CameraLiveMetrics> live;
    // Without a fetch function live stays empty and counts as a failed poll, so the camera shows
    // as offline.
    if (fetch) {
        auto pending = fetch(cameraKey);
        live = co_await std::move(pending);
    }
    // A reply for a camera no longer polled (another pick, another route) changes nothing.
    if (!self || self->m_pollGeneration != generation) co_return;
    // A failed poll also wipes the counts of an earlier good one. Polls of one generation can
    // overlap, and whichever reply arrives last is kept.
    self->m_live = live;
    self->m_liveFailed = !live.has_value();
    Q_EMIT self->changed();
}

PageView::State CameraPageController::view() const
{
    if (m_loading) return PageView::State::Loading;
    return selectedFeed() ? PageView::State::Ready : PageView::State::Empty;
}

QString CameraPageController::subtitle() const
{
    QStringList areas;
    for (const CameraFeed& feed : m_feeds) {
        if (!areas.contains(feed.subtitle)) areas << feed.subtitle;
    }
    if (areas.size() == 1) return areas.first();
    // Reached for several areas, as in "4 cameras across 2 areas", and for an empty list, which
    // gives "0 cameras across 0 areas".
    return QString::number(m_feeds.size()) + QStringLiteral(" cameras across ") + QString::number(areas.size()) + QStringLiteral(" areas");
}

// The tone goes out as a name here, while selectedView, metricsView and zonesView's siblings for
// tones use the enum's number; the badge key is present only for a feed with alerts.
QVariantList CameraPageController::railItems() const
{
    QVariantList items;
    for (const CameraFeed& feed : m_feeds) {
        QVariantMap item{{QStringLiteral("id"), feed.id},
                         {QStringLiteral("title"), feed.title},
                         {QStringLiteral("subtitle"), feed.subtitle},
                         {QStringLiteral("tone"), cameraToneName(feed.tone)}};
        if (feed.hasAlerts()) item.insert(QStringLiteral("badge"), QString::number(feed.alerts.size()));
        items << item;
    }
    return items;
}

CameraPageController::CameraState CameraPageController::cameraState() const
{
    // The order matters: a failed poll leaves m_live empty too, so the failure must be tested
    // before the empty case or an offline camera would read as connecting. What remains is a reply
    // whose status is not "running".
    if (m_live && m_live->isRunning()) return CameraState::Live;
    if (m_liveFailed) return CameraState::Offline;
    if (!m_live) return CameraState::Connecting;
    return CameraState::Idle;
}

QString CameraPageController::stateLabel() const
{
    switch (cameraState()) {
    case CameraState::Live: return QStringLiteral("Live");
    case CameraState::Offline: return QStringLiteral("Camera offline");
    case CameraState::Connecting: return QStringLiteral("Connecting");
    case CameraState::Idle: return QStringLiteral("Camera idle");
    }
    return {};
}

int CameraPageController::stateTone() const
{
    switch (cameraState()) {
    case CameraState::Live: return int(CameraTone::Success);
    case CameraState::Offline: return int(CameraTone::Critical);
    default: return int(CameraTone::Neutral);
    }
}

QString CameraPageController::ago(const QDateTime& from, const QDateTime& now)
{
    const qint64 s = from.secsTo(now);
    // A time ahead of the clock gives a negative difference, shown as "0s ago". Divisions round
    // down: 59 gives "59s ago", 119 gives "1m ago", 7300 gives "2h ago".
    if (s < 60) return QString::number(std::max<qint64>(s, 0)) + QStringLiteral("s ago");
    if (s < 3600) return QString::number(s / 60) + QStringLiteral("m ago");
    return QString::number(s / 3600) + QStringLiteral("h ago");
}

QString CameraPageController::stageCaption() const
{
    const CameraFeed* feed = selectedFeed();
    if (!feed) return {};
    const QString caption = feed->subtitle + QStringLiteral(" · ") + feed->title;
    if (m_live && m_live->isRunning()) {
        if (!m_live->lastUpdated) return caption + QStringLiteral(" · live");
        // The age is worked out when the caption is read, so it moves on with the next changed(),
        // not second by second.
        return caption + QStringLiteral(" · live · ") + ago(*m_live->lastUpdated, m_clock.now());
    }
    if (m_liveFailed) return caption + QStringLiteral(" · can't reach the camera");
    if (!m_live) return caption + QStringLiteral(" · connecting…");
    return caption + QStringLiteral(" · camera idle — no feed running");
}

QList<CameraMetric> CameraPageController::metricsFor(const CameraFeed& feed) const
{
    if (!m_live || !m_live->isRunning()) return feed.metrics;
    QList<CameraMetric> shown;
    // Only metrics with a live key are replaced. While the camera runs, a count missing from the
    // reply shows as 0, not as the built-in number.
    for (const CameraMetric& metric : feed.metrics)
        shown << (metric.liveKey ? metric.withValue(QString::number(m_live->valueFor(*metric.liveKey))) : metric);
    return shown;
}

QList<CameraZone> CameraPageController::zonesFor(const CameraFeed& feed) const
{
    if (!m_live || !m_live->isRunning() || m_live->zoneOccupancy.isEmpty()) return feed.zones;
    QList<CameraZone> shown;
    // Zones are matched by exact name. With built-in zones A 3 and B 5 and a reply of only A 2,
    // the page shows A 2 and B 0; a zone known only to the server is not shown.
    for (const CameraZone& zone : feed.zones) shown << CameraZone{zone.name, m_live->zoneOccupancy.value(zone.name, 0)};
    return shown;
}

// Built from the feed alone, without the live counts; those reach the page through metricsView,
// zonesView and the state getters.
QVariantMap CameraPageController::selectedView() const
{
    const CameraFeed* feed = selectedFeed();
    if (!feed) return {};
    QVariantList advisories;
    for (const CameraAdvisory& advice : feed->advisories)
        advisories << QVariantMap{{QStringLiteral("when"), advice.when}, {QStringLiteral("text"), advice.text}, {QStringLiteral("tone"), int(advice.tone)}};
    QVariantList trend;
    for (double value : feed->trend) trend << value;
    return {{QStringLiteral("id"), feed->id},
            {QStringLiteral("title"), feed->title},
            {QStringLiteral("subtitle"), feed->subtitle},
            {QStringLiteral("pageUrl"), feed->streamPageUrl},
            {QStringLiteral("streamUrl"), feed->directStreamUrl.value_or(QString())},
            {QStringLiteral("tone"), int(feed->tone)},
            {QStringLiteral("fullscreenTitle"), feed->subtitle + QStringLiteral(" · ") + feed->title},
            {QStringLiteral("insights"), feed->insights},
            {QStringLiteral("advisories"), advisories},
            {QStringLiteral("alerts"), feed->alerts},
            {QStringLiteral("statusLine"), feed->statusLine},
            {QStringLiteral("trend"), trend}};
}

QVariantList CameraPageController::metricsView() const
{
    QVariantList shown;
    if (const CameraFeed* feed = selectedFeed()) {
        for (const CameraMetric& metric : metricsFor(*feed))
            shown << QVariantMap{{QStringLiteral("label"), metric.label}, {QStringLiteral("value"), metric.value}, {QStringLiteral("tone"), int(metric.tone)}};
    }
    return shown;
}

// Without a selected feed the list is empty, as in metricsView.
QVariantList CameraPageController::zonesView() const
{
    QVariantList shown;
    if (const CameraFeed* feed = selectedFeed()) {
        for (const CameraZone& zone : zonesFor(*feed))
            shown << QVariantMap{{QStringLiteral("name"), zone.name}, {QStringLiteral("people"), zone.count}};
    }
    return shown;
}
