/*
 * Runs the dashboard page's body: it loads the cards, keeps them in order and publishes them as
 * rows, tiles and a briefing, and it carries out the actions on them. Lists come from the card
 * source as a first, full or cached fetch, pass through prepare, and reach setCards only if
 * takeGeneration finds that nothing newer is shown; setCards then rebuilds the rows and the tiles
 * made from them. Coroutines check the guarded pointer and alive() after a wait before they touch
 * members. Loading begins in the constructor, and dispose ends the listening, the watch and the
 * audio.
 */
#include "features/home/dashboard/dashboard_body_controller.h"

#include "features/home/tiles/dashboard_sheets.h"

#include "app/startup_sequence.h"
#include "config/env_config.h"
#include "models/widget_preview/home_widget_preview.h"
#include "repositories/dashboard_widget_repository.h"
#include "routing/router.h"
#include "features/dashboard/data/dashboard_log.h"
#include "services/speech/digest_audio_player.h"
#include "services/team_context_access.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "state/screen_context_registry.h"
#include "storage/preference_store.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"
#include "utils/json.h"
#include "features/home/dashboard/dashboard_cards.h"
#include "features/home/dashboard/dashboard_config_ordering.h"
#include "features/dashboard/data/dashboard_config_view_model.h"
#include "features/home/dashboard/dashboard_layout.h"
#include "features/home/dashboard/dashboard_tile_actions.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/team_context_view_model.h"
#include "widgets/app/app_root_bridge.h"
#include "widgets/shell/shell_nav_rules.h"
#include "features/home/dashboard/widget_settings_sheet_controller.h"
#include "features/home/briefing/dashboard_briefing_model.h"
#include "features/home/tiles/rich_tile_model.h"
#include "features/home/tiles/widget_tile_presentation.h"

#include <QJSEngine>
#include <QPointer>

namespace {

const QString kViewModeKey = QStringLiteral("dashboard.view_mode");

// These names are what is stored under kViewModeKey, and modeFromName reads them back, so the two
// functions must change together.
QString modeName(DashboardBodyController::ViewMode mode)
{
    switch (mode) {
    case DashboardBodyController::ViewMode::Grid: return QStringLiteral("grid");
    case DashboardBodyController::ViewMode::List: return QStringLiteral("list");
    case DashboardBodyController::ViewMode::Briefing: break;
    }
    return QStringLiteral("briefing");
}

// Text that is neither grid nor list, an unknown stored value included, opens the briefing.
DashboardBodyController::ViewMode modeFromName(const QString& name)
{
    if (name == QLatin1String("grid")) return DashboardBodyController::ViewMode::Grid;
    if (name == QLatin1String("list")) return DashboardBodyController::ViewMode::List;
    return DashboardBodyController::ViewMode::Briefing;
}

QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QVariantMap row(const char* value, const QString& label, const char* icon)
{
    return {{"value", QString::fromLatin1(value)}, {"label", label}, {"icon", QString::fromLatin1(icon)}};
}

} // namespace

// The values are the keys chooseOverflow matches. A demo workspace gets all three rows even in
// production; an ordinary one gets only the reset row in production and the first two elsewhere.
QVariantList dashboardOverflowRows(bool demoWorkspace, bool production)
{
    QVariantList rows{row("reset", QObject::tr("Reset to default"), "rotateCcw")};
    if (demoWorkspace || !production) rows << row("setup-lab", QObject::tr("See how setup works"), "flask");
    if (demoWorkspace) rows << row("why-ostrel", QObject::tr("Why Ostrel"), "fileText");
    return rows;
}

// Everything is started from here, so a signal sent during start(), such as viewModeChanged for a
// stored mode, comes before the creator can connect to it. Passing a page means a view will follow
// and viewMade() will be called.
DashboardBodyController::DashboardBodyController(AppServices& services, std::unique_ptr<DashboardCardSource> source,
                                                 QObject* parent, FirstLoadReport report, std::optional<DashboardBodyPage> page)
    : QObject(parent)
    , m_services(services)
    , m_source(std::move(source))
    , m_viewFollows(page.has_value())
    , m_bridge(page ? page->bridge : std::nullopt)
    , m_report(std::move(report))
    , m_addWidgetChats(AddWidgetChatRules::makeChats(services, this))
    , m_addWidgetInputBars(new InputBarMaker(services, this))
{
    start();
}

// dispose() may have been called already; its own flag makes this second call do nothing.
DashboardBodyController::~DashboardBodyController() { dispose(); }

DashboardConfigViewModel& DashboardBodyController::config() const { return DashboardConfigViewModel::of(m_services); }

void DashboardBodyController::start()
{
    if (m_started) return;
    m_started = true;
    markStartup("dashboard body");
    // Has to come before the loads below, which use m_source without a check. A source handed to
    // the constructor wins over the registered maker, and that one over the orchestrator's own
    // source.
    if (!m_source) {
        const auto& sources = m_services.made<DashboardCardSources>();
        m_source = sources.make ? sources.make() : orchestratorCardSource(m_services);
    }

    // The player's reports: its position and duration, whether it plays, and the end of the
    // audio, which clears the selection.
    m_player = m_services.made<DigestAudioPlayers>().create();
    // The rich tiles' audio state follows every change, and carries the callbacks from the start.
    connect(this, &DashboardBodyController::audioChanged, this, [this] { m_tileAudio.setState(audioState()); });
    // audioChanged has not been sent yet, so the tiles would have no toggle and seek callbacks
    // until the first change without this call.
    m_tileAudio.setState(audioState());
    m_playerConnections << connect(m_player.get(), &DigestAudioPlayer::positionChanged, this, [this](std::chrono::milliseconds at) {
        // The player may report a position that is equal in milliseconds to the last one; dropping
        // it spares the tiles a needless update. Duration and playing are filtered the same way.
        if (m_positionMs == at.count()) return;
        m_positionMs = at.count();
        Q_EMIT audioChanged();
    });
    m_playerConnections << connect(m_player.get(), &DigestAudioPlayer::durationChanged, this, [this](std::chrono::milliseconds d) {
        if (m_durationMs == d.count()) return;
        m_durationMs = d.count();
        Q_EMIT audioChanged();
    });
    m_playerConnections << connect(m_player.get(), &DigestAudioPlayer::playingChanged, this, [this](bool playing) {
        if (m_audioPlaying == playing) return;
        m_audioPlaying = playing;
        Q_EMIT audioChanged();
    });
    m_playerConnections << connect(m_player.get(), &DigestAudioPlayer::completed, this, [this] {
        // Clearing the selection means that the next press on the same item is treated as a new
        // choice: toggleAudio fetches its address again and starts from zero.
        m_playingId.reset();
        m_positionMs = 0;
        m_audioPlaying = false;
        Q_EMIT audioChanged();
    });

    // A page's body is made before its view: its milestone waits for the view (viewMade()).
    if (!m_viewFollows) watchFirstCards();
    // Before the first load, so that a stored view mode is in place by the time cards arrive.
    loadViewMode();
    detach(loadWidgets(), QStringLiteral("[V2Dashboard] first load"));

    // The freshness watch, once the orchestrator exists and only while the body does.
    QPointer<DashboardBodyController> self(this);
    // The lambda is a coroutine and captures nothing on purpose. Its parameters are copied into
    // the coroutine's frame, while captures would live in the closure, a temporary that is gone
    // when this statement ends but would be used after the first wait.
    detach(
        [](QPointer<DashboardBodyController> self, DashboardCardSource* source) -> QCoro::Task<void> {
            const bool ready = co_await source->ready();
            // The self check comes first: the source belongs to the body, so the raw source
            // pointer may be used after the wait only if the body still exists.
            if (!self || !self->alive() || !ready) co_return;
            source->startWatch();
            // Remembered so that detachFromOrchestrator stops only a watch that was started.
            self->m_watchStarted = true;
        }(self, m_source.get()),
        QStringLiteral("[V2Dashboard] freshness watch"));

    // The arrangement, after the first frame.
    m_services.frames()->addPostFrameCallback([self] {
        if (!self || !self->alive()) return;
        DashboardConfigViewModel& config = self->config();
        // Connected before the load is started, so that the change the load brings is not missed.
        self->m_configConnection = connect(&config, &DashboardConfigViewModel::changed, self, &DashboardBodyController::onConfigChanged);
        detach(config.load(), QStringLiteral("[V2Dashboard] arrangement load"));
    });
    bindScope();
}

WidgetCatalogController* DashboardBodyController::catalog()
{
    if (!m_catalog) m_catalog = std::make_unique<WidgetCatalogController>(m_services);
    return m_catalog.get();
}

WidgetSettingsSheetController* DashboardBodyController::settings()
{
    if (!m_settings) m_settings = std::make_unique<WidgetSettingsSheetController>(m_services);
    return m_settings.get();
}

// Made when first asked for, which may be before or after the view is ready. The source is set
// here only if viewMade() has already run; otherwise viewMade() sets it. In both orders the
// briefing reads its cards only once a view can answer it.
DashboardBriefingModel* DashboardBodyController::briefing()
{
    if (!m_briefing) {
        m_briefing = std::make_unique<DashboardBriefingModel>(m_services);
        connect(m_briefing.get(), &DashboardBriefingModel::openRouteRequested, this, &DashboardBodyController::openRoute);
        if (m_viewMade) m_briefing->setSource(&m_model);
    }
    return m_briefing.get();
}

// Returns the same tile for a card id as long as the card stays in the rows, and null for an id
// that has no row. The body owns the tile, and syncTiles retires it when the card leaves, so a
// caller must not keep the pointer beyond that.
RichTileModel* DashboardBodyController::tileFor(const QString& cardId)
{
    if (const auto kept = m_tiles.find(cardId); kept != m_tiles.end()) return kept->second.get();
    const auto row = std::find_if(m_model.rows().cbegin(), m_model.rows().cend(),
                                  [&](const DashboardCardRow& r) { return r.card.id == cardId; });
    if (row == m_model.rows().cend()) return nullptr;
    auto tile = std::make_unique<RichTileModel>(m_services);
    // Kept by the body, never by the view that asked for it.
    QJSEngine::setObjectOwnership(tile.get(), QJSEngine::CppOwnership);
    const WidgetTileLayout layout = tileLayoutOf(*row);
    tile->setAudio(&m_tileAudio);
    tile->setRowCap(layout.rowCap);
    tile->setShowVisual(layout.showVisual);
    tile->setWidget(row->card);
    // Taken before the move on the next line leaves the local pointer empty.
    RichTileModel* made = tile.get();
    m_tiles.emplace(cardId, std::move(tile));
    return made;
}

QStringList DashboardBodyController::tileIds() const
{
    QStringList ids;
    for (const auto& [id, tile] : m_tiles) ids << id;
    return ids;
}

// Brings the tiles already made in line with the current rows; it makes no new ones, as tileFor
// does that on demand. It must run after m_model.apply, because it decides from the model's rows
// which tiles stay.
void DashboardBodyController::syncTiles()
{
    if (m_tiles.empty()) return;
    // The table points into the model's rows, so the model must not change until the loop is over.
    QHash<QString, const DashboardCardRow*> rows;
    for (const DashboardCardRow& row : m_model.rows()) rows.insert(row.card.id, &row);
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        const DashboardCardRow* row = rows.value(it->first);
        if (!row) {
            // Its card left: the views over it go with the rows just removed, the tile after them.
            it->second.release()->deleteLater();
            // erase returns the next entry, which is why the loop header does not advance the
            // iterator itself.
            it = m_tiles.erase(it);
            continue;
        }
        const WidgetTileLayout layout = tileLayoutOf(*row);
        RichTileModel& tile = *it->second;
        tile.setRowCap(layout.rowCap);
        tile.setShowVisual(layout.showVisual);
        tile.setWidget(row->card);
        ++it;
    }
}

// May be called more than once. The source is handed over only the first time, and the milestone
// is not watched again while its connection is live or after it was reached.
void DashboardBodyController::viewMade()
{
    // The briefing reads the cards now that its view can answer how much room it has.
    if (!m_viewMade) {
        m_viewMade = true;
        if (m_briefing) m_briefing->setSource(&m_model);
    }
    if (m_milestoneConnection || m_milestoneReached) return;
    watchFirstCards();
}

void DashboardBodyController::watchFirstCards()
{
    // The first list with something to show is a start-up milestone (the frame that shows it is
    // what a restored session waits for).
    const auto reachIfShown = [this] {
        // An error, an empty dashboard or one still compiling does not count: at least one card
        // with content to render is needed.
        if (display() != Display::Layout) return;
        disconnect(m_milestoneConnection);
        m_milestoneReached = true;
        m_services.made<StartupMilestones>().reach(QString::fromLatin1(kDashboardCardsMilestone));
    };
    // The connection is stored before the direct call below, so that reachIfShown has a handle to
    // disconnect when the cards are already there. Without that call, cards shown before this
    // point would reach the milestone only at the next stateChanged, if one came.
    m_milestoneConnection = connect(this, &DashboardBodyController::stateChanged, this, reachIfShown);
    reachIfShown();
}

void DashboardBodyController::bindScope()
{
    if (auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_services).scopeContext()))
        m_scopeConnection = connect(scope, &ScopeContextViewModel::changed, this, &DashboardBodyController::chromeChanged);
    // The overflow rows follow whether the active workspace is a demo.
    if (auto* teams = qobject_cast<TeamContextViewModel*>(AppRootBridge::of(m_services).teamContext()))
        connect(teams, &TeamContextViewModel::changed, this, &DashboardBodyController::chromeChanged);
}

// Takes effect once. A body that was never started has nothing to undo and is only marked.
// m_source is kept and only cleared of its registered cards, so coroutines that resume later must
// stop at their alive() check.
void DashboardBodyController::dispose()
{
    if (m_disposed || !m_started) {
        m_disposed = true;
        return;
    }
    m_disposed = true;
    detachFromOrchestrator();
    // The signals are cut before the player is destroyed, so nothing it sends while going away
    // changes the audio state or reaches the tiles.
    for (const auto& c : m_playerConnections) disconnect(c);
    m_playerConnections.clear();
    m_player.reset();
    disconnect(m_configConnection);
    disconnect(m_scopeConnection);
    if (m_source) m_source->registry().clearAll();
    m_registrySync.forget();
}

// Undoes only what was done: the listener and the watch have a flag each, and both flags end up
// false, so a second call finds nothing to remove. The listener is registered under this object's
// address, the same key fetchAndShow uses.
void DashboardBodyController::detachFromOrchestrator()
{
    if (m_source && m_source->orchestrator()) {
        if (m_listenerAdded) m_source->removeListener(this);
        if (m_watchStarted) m_source->stopWatch();
    }
    m_listenerAdded = false;
    m_watchStarted = false;
}

// The bridge is an input of prepare, so cards already shown are prepared again from the cache.
// Before the first load has finished, storing it is enough, since that load reads m_bridge when
// its cards arrive.
void DashboardBodyController::setBridge(std::optional<HomeContextBridge> bridge)
{
    m_bridge = std::move(bridge);
    if (m_loaded && alive() && m_source && m_source->orchestrator()) refreshFromCache();
}

// --- Cards ---

QList<HomeWidget> DashboardBodyController::prepare(const QList<HomeWidget>& delivered) const
{
    return prepareDashboardCards(delivered, m_bridge ? &*m_bridge : nullptr, config(), m_source->orchestrator());
}

// Decides whether a list may replace the one shown. Numbers are handed out when a list is asked
// for, not when it arrives: if load 1 is still waiting while refresh 2 has been shown, load 1 is
// refused because 1 < 2. An equal number passes. A caller must take its number before its first
// wait.
bool DashboardBodyController::takeGeneration(quint64 generation)
{
    if (generation < m_shownGeneration) return false;
    m_shownGeneration = generation;
    return true;
}

std::optional<QString> DashboardBodyController::shapeIdFor(const HomeWidget& card) const
{
    return dashboardShapeId(card, m_source ? m_source->orchestrator() : nullptr);
}

// A card without a shape id, or a shape without a customization, leaves the configured size empty;
// tileSizeFor then has only the card's supported sizes to go by.
WidgetTileSize DashboardBodyController::sizeFor(const HomeWidget& card, const std::optional<QString>& shapeId) const
{
    std::optional<WidgetSizeOption> configured;
    if (shapeId) {
        if (const auto customization = config().findByShapeId(*shapeId)) configured = customization->size;
    }
    return dashboard_layout::tileSizeFor(configured, HomeWidgetPreview::supportedSizes(card));
}

// The one way to replace m_cards. It does not send stateChanged, so a caller whose change can
// alter display(), such as a removal, must send it afterwards.
void DashboardBodyController::setCards(QList<HomeWidget> cards)
{
    m_cards = std::move(cards);
    rebuildRows();
    // The arrangement's edits are made over the cards on the dashboard (a shape the seed
    // layout streams without a customization included), and the catalogue lists them.
    QStringList shown;
    for (const DashboardCardRow& row : m_model.rows()) {
        if (row.shapeId) shown << *row.shapeId;
    }
    config().setShownShapes(shown);
}

// Derives the rows from m_cards, the arrangement's sizes and the set of refreshing cards. A change
// to one of the last two therefore needs only this call, not a new list.
void DashboardBodyController::rebuildRows()
{
    QList<DashboardCardRow> rows;
    rows.reserve(m_cards.size());
    for (const HomeWidget& card : m_cards) {
        const std::optional<QString> shape = shapeIdFor(card);
        rows.append({card, shape, sizeFor(card, shape), m_refreshing.contains(card.id)});
    }
    m_model.apply(rows);
    syncTiles();
}

void DashboardBodyController::syncRegistry()
{
    if (m_source) m_registrySync.sync(m_source->registry(), m_cards, m_source->orchestrator());
}

// The result points into m_cards and is void as soon as setCards runs. Take what you need from it
// before you change the list or wait.
const HomeWidget* DashboardBodyController::findCard(const QString& cardId) const
{
    for (const HomeWidget& card : m_cards) {
        if (card.id == cardId) return &card;
    }
    return nullptr;
}

// The order of the checks is the rule. An error hides even cards that are loaded. Visible cards
// win over a running stream, so a refresh does not blank the page. Without visible cards the page
// is compiling while a load or stream is under way, and empty only after both are over.
DashboardBodyController::Display DashboardBodyController::display() const
{
    if (m_error) return Display::Error;
    const bool anyVisible = std::any_of(m_cards.cbegin(), m_cards.cend(),
                                        [](const HomeWidget& card) { return HomeWidgetPreview::hasRenderableContent(card); });
    if (!anyVisible && (!m_loaded || m_streaming)) return Display::Compiling;
    if (anyVisible) return Display::Layout;
    return Display::Empty;
}

// The shared path of the first load and the full refresh. It throws when the orchestrator is not
// ready or a fetch fails, and both callers turn that into m_error. The report's callbacks run for
// the first load only.
QCoro::Task<void> DashboardBodyController::fetchAndShow(DashboardCardSource::Fetch fetch)
{
    QPointer<DashboardBodyController> self(this);
    // Taken before the first wait, so that a card removed or moved during the load gets a higher
    // number and this list can no longer undo it.
    const quint64 generation = ++m_listGeneration;
    const bool first = fetch == DashboardCardSource::Fetch::first;
    const bool ready = co_await m_source->ready();
    if (!self || !alive()) co_return;
    if (!ready) throw std::logic_error("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
    if (first && m_report.ready) m_report.ready();
    // The orchestrator ignores a second registration under the same key.
    m_source->addListener(this, [self] {
        if (self) self->refreshFromCache();
    });
    // From here on detachFromOrchestrator has a listener to remove. Registering before the widgets
    // are awaited lets changes announced during the fetch be picked up through refreshFromCache.
    m_listenerAdded = true;
    const QList<HomeWidget> delivered = co_await m_source->widgets(fetch);
    if (!self || !alive()) co_return;
    const QList<HomeWidget> prepared = prepare(delivered);
    // The report gets the number delivered before filtering along with the prepared cards, so the
    // two counts may differ.
    if (first && m_report.shown) m_report.shown(delivered.size(), prepared);
    // A list that is out of date is dropped, but the loading state below is still updated: the
    // load did end, and the page must not stay in its compiling state.
    if (takeGeneration(generation)) setCards(prepared);
    if (first) markStartup("dashboard cards");
    m_loaded = true;
    m_streaming = m_source->streaming();
    // Sent after m_loaded and m_streaming are set, because handlers call display(), which reads
    // both.
    Q_EMIT stateChanged();
    syncRegistry();
    // Last, because it may start a new full refresh that sets m_streaming again.
    reloadIfAsked();
}

// Turns a failed first load into an error the page can show. m_loaded is set as well, so that
// loading counts as over, and a reload asked for during the load still gets its turn.
QCoro::Task<void> DashboardBodyController::loadWidgets()
{
    QPointer<DashboardBodyController> self(this);
    if (m_report.started) m_report.started();
    try {
        co_await fetchAndShow(DashboardCardSource::Fetch::first);
    } catch (const std::exception& e) {
        if (!self || !alive()) co_return;
        if (m_report.failed) m_report.failed(failureText(e));
        m_error = failureText(e);
        m_loaded = true;
        m_streaming = false;
        Q_EMIT stateChanged();
        reloadIfAsked();
    }
}

QCoro::Task<void> DashboardBodyController::refreshWidgets()
{
    QPointer<DashboardBodyController> self(this);
    // This full stream brings whatever a reload asked for meanwhile.
    m_reloadAsked = false;
    // Set before the first wait: from now on refresh() only notes a request instead of starting a
    // second stream.
    m_streaming = true;
    // display() puts an error above everything else, so without this the page would go on showing
    // the old failure after new cards arrived.
    m_error.reset();
    Q_EMIT stateChanged();
    try {
        co_await fetchAndShow(DashboardCardSource::Fetch::full);
    } catch (const std::exception& e) {
        qCDebug(lcDashboard).noquote() << QStringLiteral("[V2Dashboard] manual refresh failed: ") + failureText(e);
        // The log line above uses no member and may run without the body; everything below needs
        // it.
        if (!self || !alive()) co_return;
        m_error = failureText(e);
        m_streaming = false;
        Q_EMIT stateChanged();
        reloadIfAsked();
    }
}

// Shows what the orchestrator holds now, without a new stream. It serves the listener and also the
// rollback of dismissals and moves that could not be saved. It takes a generation like a load
// does, so of several overlapping refreshes an older one cannot replace a newer one.
void DashboardBodyController::refreshFromCache()
{
    if (!alive() || !m_source || !m_source->orchestrator()) return;
    const quint64 generation = ++m_listGeneration;
    detach(
        [](QPointer<DashboardBodyController> self, DashboardCardSource* source, quint64 generation) -> QCoro::Task<void> {
            // A failed read is only logged: the cards on the page stay, and m_error is left alone.
            QList<HomeWidget> delivered;
            try {
                delivered = co_await source->widgets(DashboardCardSource::Fetch::cached);
            } catch (const std::exception& e) {
                qCDebug(lcDashboard).noquote() << QStringLiteral("[V2Dashboard] getAllWidgets in refresh failed: ") + failureText(e);
                co_return;
            }
            if (!self || !self->alive()) co_return;
            try {
                const QList<HomeWidget> ordered = self->prepare(delivered);
                const bool streaming = source->streaming();
                qCDebug(lcDashboard).noquote()
                    << QStringLiteral("[V2Dashboard] refresh: %1 from orchestrator, %2 after filter, streaming=%3")
                           .arg(delivered.size())
                           .arg(ordered.size())
                           .arg(streaming ? QStringLiteral("true") : QStringLiteral("false"));
                if (self->takeGeneration(generation)) self->setCards(ordered);
                // Updated even when the list was refused, since the end of a stream may be learned
                // here, and reloadIfAsked below waits for it.
                self->m_streaming = streaming;
                Q_EMIT self->stateChanged();
                self->syncRegistry();
                self->reloadIfAsked();
            } catch (const std::exception& e) {
                qCDebug(lcDashboard).noquote() << QStringLiteral("[V2Dashboard] refresh failed: ") + failureText(e);
            }
        }(QPointer<DashboardBodyController>(this), m_source.get(), generation),
        QStringLiteral("[V2Dashboard] refresh"));
}

void DashboardBodyController::onConfigChanged()
{
    // New sizes show at once; a new order or hidden cards wait for the next list.
    if (alive()) rebuildRows();
}

// --- View mode ---

void DashboardBodyController::loadViewMode()
{
    // With nothing stored the briefing is used. The mode goes to showViewMode, not setViewMode, so
    // that reading a preference does not write it back.
    const std::optional<QString> stored = m_services.preferences().getString(kViewModeKey);
    const ViewMode mode = stored ? modeFromName(*stored) : ViewMode::Briefing;
    if (mode != m_viewMode) showViewMode(mode);
}

// Once the grid or the list has been shown, m_layoutTilesWanted stays set, even after a return to
// the briefing. It is set before the signal so that handlers see it.
void DashboardBodyController::showViewMode(ViewMode mode)
{
    m_viewMode = mode;
    if (mode != ViewMode::Briefing) m_layoutTilesWanted = true;
    Q_EMIT viewModeChanged();
}

// The new mode is shown first and stored second. If storing fails, the mode still holds for this
// body and only a log line tells of it.
QCoro::Task<void> DashboardBodyController::setViewMode(ViewMode mode)
{
    if (mode == m_viewMode) co_return;
    showViewMode(mode);
    try {
        m_services.preferences().setString(kViewModeKey, modeName(mode));
    } catch (const std::exception& e) {
        qCDebug(lcDashboard).noquote() << QStringLiteral("[V2Dashboard] failed to persist view mode: ") + failureText(e);
    }
}

// Goes from briefing to grid to list and back. viewModeTooltip names the next mode in this circle,
// so a change of order has to be made there too.
void DashboardBodyController::cycleViewMode()
{
    const ViewMode next = m_viewMode == ViewMode::Briefing ? ViewMode::Grid
                        : m_viewMode == ViewMode::Grid     ? ViewMode::List
                                                           : ViewMode::Briefing;
    detach(setViewMode(next), QStringLiteral("[V2Dashboard] view mode"));
}

QString DashboardBodyController::viewModeTooltip() const
{
    switch (m_viewMode) {
    case ViewMode::Briefing: return tr("Switch to Grid view");
    case ViewMode::Grid: return tr("Switch to List view");
    case ViewMode::List: break;
    }
    return tr("Switch to Briefing view");
}

// Unlike the tooltip, which names the mode to come, the icon stands for the current one.
QString DashboardBodyController::viewModeIcon() const
{
    switch (m_viewMode) {
    case ViewMode::Grid: return QStringLiteral("layoutGrid");
    case ViewMode::List: return QStringLiteral("list");
    case ViewMode::Briefing: break;
    }
    return QStringLiteral("newspaper");
}

// --- Tile actions ---

void DashboardBodyController::toast(const QString& text)
{
    m_lastToast = text;
    Q_EMIT toastRequested(text);
}

void DashboardBodyController::refresh()
{
    // A stream that runs would not bring a change made meanwhile (a widget added, hidden or
    // moved in the catalogue, one made in the add-widget chat): the reload waits for its end.
    if (m_streaming) {
        m_reloadAsked = true;
        return;
    }
    detach(refreshWidgets(), QStringLiteral("[V2Dashboard] refresh"));
}

// Called at the end of the loads. While a stream still runs, the request stays noted for a later
// call. The flag is cleared before the refresh starts, so several requests made during one stream
// lead to a single reload.
void DashboardBodyController::reloadIfAsked()
{
    if (!m_reloadAsked || m_streaming || !alive()) return;
    m_reloadAsked = false;
    detach(refreshWidgets(), QStringLiteral("[V2Dashboard] refresh"));
}

void DashboardBodyController::tapCard(const QString& cardId)
{
    const HomeWidget* card = findCard(cardId);
    if (!card) return;
    // The source is told of each tap on a known card, whether or not the card has a route to open.
    m_source->tap(cardId);
    if (card->actionRoute && !card->actionRoute->isEmpty()) openRoute(*card->actionRoute);
}

void DashboardBodyController::openRoute(const QString& route) { openDashboardRoute(route, &m_services); }

// Takes the card off the page at once. A dismissal that is not persistent is passed to the source;
// a persistent one hides the card's shape in the arrangement. If hiding is impossible or fails, a
// toast says so and the list is read again from the cache. The id is taken by value because the
// coroutine outlives its caller's string.
QCoro::Task<void> DashboardBodyController::onTileDismiss(QString cardId, bool persistent)
{
    QPointer<DashboardBodyController> self(this);
    const HomeWidget* found = findCard(cardId);
    // Worked out before removeCard, which replaces the list that found points into.
    const std::optional<QString> shape = found ? shapeIdFor(*found) : std::nullopt;
    removeCard(cardId);
    if (!persistent) {
        m_source->dismiss(cardId);
        co_return;
    }
    if (!shape) {
        toast(tr("Widget metadata not loaded yet — try again in a moment."));
        refreshFromCache();
        co_return;
    }
    DashboardConfigViewModel& arrangement = config();
    const bool ok = co_await arrangement.hide(*shape);
    if (!self || !alive() || ok) co_return;
    toast(arrangement.errorText().isEmpty() ? tr("Couldn't remove widget") : arrangement.errorText());
    refreshFromCache();
}

void DashboardBodyController::removeCard(const QString& cardId)
{
    QList<HomeWidget> kept;
    for (const HomeWidget& card : m_cards) {
        if (card.id != cardId) kept << card;
    }
    // Raising both counters shuts out every list asked for earlier. With load 4 under way, both
    // become 5, so load 4 is refused on arrival and cannot bring the card back; a refresh asked
    // for afterwards gets 6 and is shown.
    m_shownGeneration = ++m_listGeneration;
    setCards(kept);
    Q_EMIT stateChanged();
    syncRegistry();
}

void DashboardBodyController::reorderShown()
{
    // Not a new list: a load under way still replaces it (and comes ordered).
    if (!alive() || !m_source || !m_source->orchestrator()) return;
    setCards(orderHomeWidgetsForRender(m_cards, config(), m_source->orchestrator()));
    Q_EMIT stateChanged();
    syncRegistry();
}

void DashboardBodyController::dismiss(const QString& cardId, bool persistent)
{
    detach(onTileDismiss(cardId, persistent), QStringLiteral("[V2Dashboard] dismiss"));
}

// The tile changes size only after the arrangement has accepted it, so a failure needs a toast but
// nothing to roll back. Moves and dismissals work the other way round: they show first and save
// second.
QCoro::Task<void> DashboardBodyController::onSetSize(QString shapeId, WidgetTileSize size)
{
    QPointer<DashboardBodyController> self(this);
    DashboardConfigViewModel& arrangement = config();
    const bool ok = co_await arrangement.setSize(shapeId, dashboard_layout::sizeOptionFor(size));
    if (!self || !alive()) co_return;
    if (ok) rebuildRows();
    else toast(arrangement.errorText().isEmpty() ? tr("Couldn't resize widget") : arrangement.errorText());
}

void DashboardBodyController::resize(const QString& cardId, int size)
{
    const HomeWidget* card = findCard(cardId);
    // The size arrives as a plain number, and the cast below would take any value, so the range 0
    // to 2 is enforced here.
    if (!card || size < 0 || size > 2) return;
    const std::optional<QString> shape = shapeIdFor(*card);
    if (!shape) return;
    detach(onSetSize(*shape, WidgetTileSize::Value(size)), QStringLiteral("[V2Dashboard] resize"));
}

// Marks the card as refreshing, runs the resync and removes the mark again. The mark is kept by
// card id outside m_cards, so it survives a new list that arrives meanwhile.
QCoro::Task<void> DashboardBodyController::refreshWidget(std::optional<QString> shapeId, QString cardId)
{
    QPointer<DashboardBodyController> self(this);
    m_refreshing.insert(cardId);
    rebuildRows();
    const auto clear = [self, cardId] {
        if (!self || !self->alive()) return;
        self->m_refreshing.remove(cardId);
        self->rebuildRows();
    };
    try {
        DashboardCardSource* source = m_source.get();
        co_await resyncDashboardWidget(DashboardWidgetRepository(m_services.http()), shapeId,
                                       [source, cardId]() { return source->refreshModule(cardId); });
    } catch (...) {
        // The mark has to go on failure too, or the tile would look busy for good. The exception
        // is then passed on to whoever runs the task.
        clear();
        throw;
    }
    clear();
}

void DashboardBodyController::resync(const QString& cardId)
{
    const HomeWidget* card = findCard(cardId);
    if (!card || !card->supportsResync()) return;
    detach(refreshWidget(shapeIdFor(*card), cardId), QStringLiteral("[V2Dashboard] resync"));
}

// Shows the new order at once and saves it afterwards. Positions that moveDropped rejects end it
// before anything changes. If saving fails, a toast is shown and the list is read again from the
// cache.
QCoro::Task<void> DashboardBodyController::moveTile(int from, int to)
{
    QPointer<DashboardBodyController> self(this);
    QList<HomeWidget> moved = m_cards;
    if (!dashboard_layout::moveDropped(moved, from, to)) co_return;
    // As in removeCard, lists asked for before the move are shut out, so they cannot restore the
    // old order.
    m_shownGeneration = ++m_listGeneration;
    setCards(moved);
    syncRegistry();
    QStringList shapes;
    // The arrangement is kept by shape, so cards without a shape id are left out; with none that
    // has one, there is no order to save.
    for (const HomeWidget& card : m_cards) {
        if (const auto shape = shapeIdFor(card)) shapes << *shape;
    }
    if (shapes.isEmpty()) co_return;
    DashboardConfigViewModel& arrangement = config();
    const bool ok = co_await arrangement.reorderVisible(shapes);
    if (!self || !alive() || ok) co_return;
    toast(arrangement.errorText().isEmpty() ? tr("Couldn't save new order") : arrangement.errorText());
    refreshFromCache();
}

void DashboardBodyController::move(int from, int to) { detach(moveTile(from, to), QStringLiteral("[V2Dashboard] reorder")); }

// --- Digest audio ---

QVariantMap DashboardBodyController::audio() const
{
    // The same state audioState gives the tiles, as a map for the view: times are milliseconds,
    // and an empty playingId means that nothing is selected.
    return {{"playingId", m_playingId.value_or(QString())},
            {"position", double(m_positionMs)},
            {"duration", double(m_durationMs)},
            {"loading", m_audioLoading},
            {"playing", m_audioPlaying}};
}

WidgetTileAudioState DashboardBodyController::audioState()
{
    WidgetTileAudioState state;
    state.playingId = m_playingId;
    state.position = std::chrono::milliseconds(m_positionMs);
    state.duration = std::chrono::milliseconds(m_durationMs);
    state.loading = m_audioLoading;
    state.playing = m_audioPlaying;
    // The callbacks travel with copies of the state and may be called after the body is gone, so
    // they hold a guarded pointer and then do nothing.
    QPointer<DashboardBodyController> self(this);
    state.onToggle = [self](const HomeWidgetPreviewItem& item) {
        if (self) detach(self->toggleAudio(item), QStringLiteral("[V2Dashboard] digest audio"));
    };
    state.onSeek = [self](std::chrono::milliseconds at) {
        if (self) self->seekAudio(double(at.count()));
    };
    return state;
}

// A press on the selected item pauses or resumes it; a press on another one selects it, fetches
// its address and plays it. The item is taken by value, as the card it came from may be replaced
// during the wait.
QCoro::Task<void> DashboardBodyController::toggleAudio(HomeWidgetPreviewItem item)
{
    // Only a real boolean true counts. The type is checked before the value is read, so a missing
    // entry or a text such as "true" makes the item not playable.
    const bool playable = item.meta && item.meta->is_object() && item.meta->contains("audioPlayable")
                       && (*item.meta)["audioPlayable"].is_boolean() && (*item.meta)["audioPlayable"].get<bool>();
    if (!playable || !m_player) co_return;
    if (m_playingId == item.id) {
        if (m_audioPlaying) m_player->pause();
        else m_player->play();
        co_return;
    }
    QPointer<DashboardBodyController> self(this);
    // Tells this choice from later ones. If item A gets 1 and B is pressed before A's address
    // arrives, B gets 2; A's answer then finds 1 != 2 and is dropped, so it cannot take over the
    // player.
    const quint64 selection = ++m_audioSelection;
    m_playingId = item.id;
    m_audioLoading = true;
    m_positionMs = 0;
    m_durationMs = 0;
    Q_EMIT audioChanged();
    const DigestAudioUrl answer = co_await DashboardWidgetRepository(m_services.http()).digestAudioUrl(item.id);
    if (!self || !alive() || selection != m_audioSelection) co_return;
    QString failure = answer.error;
    if (answer.url && !m_player->setUrl(QUrl(*answer.url))) failure = QStringLiteral("the player did not take the audio");
    // Covers a missing address, an error that came with one, and a player that refused it. In each
    // case the selection is cleared, so the next press tries again.
    if (!answer.url || !failure.isEmpty()) {
        qCDebug(lcDashboard).noquote() << QStringLiteral("[V2Dashboard] Digest audio fetch failed: ") + failure;
        m_audioLoading = false;
        m_playingId.reset();
        Q_EMIT audioChanged();
        co_return;
    }
    m_audioLoading = false;
    Q_EMIT audioChanged();
    // m_audioPlaying is not set here; it follows the player's playingChanged, so the view shows
    // what the player really does.
    m_player->play();
}

void DashboardBodyController::toggleAudioOf(const QString& cardId, const QString& itemId)
{
    const HomeWidget* card = findCard(cardId);
    if (!card) return;
    for (const HomeWidgetPreviewItem& item : HomeWidgetPreview::previewItems(*card).value) {
        if (item.id == itemId) {
            detach(toggleAudio(item), QStringLiteral("[V2Dashboard] digest audio"));
            return;
        }
    }
}

void DashboardBodyController::seekAudio(double positionMs)
{
    // Fractions of a millisecond are cut off: 1500.7 seeks to 1500.
    if (m_player) m_player->seek(std::chrono::milliseconds(qint64(positionMs)));
}

// --- Scaffold ---

QVariantList DashboardBodyController::overflowRows() const
{
    const TeamContextAccess* teams = m_services.teamContext();
    return dashboardOverflowRows(teams && teams->isActiveWorkspaceDemo(), EnvConfig::isProduction());
}

// Takes the values made by dashboardOverflowRows; others are ignored. Reset only asks for
// confirmation here, and the work starts in confirmReset. Without a router or a panel, the
// matching choice does nothing.
void DashboardBodyController::chooseOverflow(const QString& value)
{
    if (value == QLatin1String("reset")) {
        Q_EMIT resetConfirmRequested();
    } else if (value == QLatin1String("setup-lab")) {
        if (auto* router = m_services.held<Router>()) router->push(QStringLiteral("/_dev/onboarding-lab"));
    } else if (value == QLatin1String("why-ostrel")) {
        auto* panel = qobject_cast<AbstractArtifactPanel*>(AppRootBridge::of(m_services).artifactPanel());
        if (!panel) return;
        const QString url = DashboardWidgetRepository::pitchDocumentUrl();
        detach(panel->openFromUrl(url, {.format = DocumentFormat::markdown, .title = tr("Why Ostrel")}),
               QStringLiteral("[V2Dashboard] pitch document"));
    }
}

QCoro::Task<void> DashboardBodyController::resetToDefault()
{
    QPointer<DashboardBodyController> self(this);
    DashboardConfigViewModel& arrangement = config();
    const bool ok = co_await arrangement.resetToSeed();
    if (!self || !alive()) co_return;
    if (!ok) {
        toast(arrangement.errorText().isEmpty() ? tr("Couldn't reset dashboard") : arrangement.errorText());
        co_return;
    }
    // Only after the reset has succeeded, so that a failed one leaves the cards' data in place,
    // and before the refresh below, which then brings the data anew. refreshWidgets is awaited
    // directly, so a stream already running does not postpone it as refresh() would.
    m_source->clearModuleDataInMemory();
    co_await refreshWidgets();
}

void DashboardBodyController::confirmReset() { detach(resetToDefault(), QStringLiteral("[V2Dashboard] reset")); }

bool DashboardBodyController::scopeChipShown() const
{
    auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_services).scopeContext());
    return scope && !scope->availableSubjects().isEmpty();
}

QString DashboardBodyController::scopeChipLabel() const
{
    auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_services).scopeContext());
    const std::optional<Subject> current = scope ? scope->currentSubject() : std::nullopt;
    return current ? tr("Focused on ") + current->name : tr("Everything you run");
}

// Without subjects there are no rows at all, in line with the hidden chip. The two values in
// double underscores are markers, not subject ids, and chooseScope must know the same ones.
QVariantList DashboardBodyController::scopeRows() const
{
    auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_services).scopeContext());
    if (!scope || scope->availableSubjects().isEmpty()) return {};
    const std::optional<QString> current = scope->currentSubjectId();
    QVariantList rows;
    rows << QVariantMap{{"value", "__everything__"},
                        {"label", tr("Everything you run")},
                        {"icon", QStringLiteral("target")},
                        {"selected", !current}};
    for (const Subject& subject : shell_nav::alphabetical(scope->availableSubjects()))
        rows << QVariantMap{{"value", subject.id}, {"label", subject.name}, {"selected", current == subject.id}};
    rows << QVariantMap{{"value", "__add_another__"},
                        {"label", shell_nav::addAnotherLabel(scope->availableSubjects())},
                        {"icon", QStringLiteral("plus")},
                        {"dividerBefore", true}};
    return rows;
}

void DashboardBodyController::chooseScope(const QString& value)
{
    // Handled before the scope is looked up, because this choice only needs the router.
    if (value == QLatin1String("__add_another__")) {
        if (auto* router = m_services.held<Router>()) router->push(QStringLiteral("/profile/operates-subjects"));
        return;
    }
    auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_services).scopeContext());
    if (!scope) return;
    // An empty id stands for everything; scopeRows marks its first row as selected by the same
    // rule.
    std::optional<QString> id;
    if (value != QLatin1String("__everything__")) id = value;
    detach(scope->setCurrent(id), QStringLiteral("[V2Dashboard] scope"));
}

// Fills the settings sheet for a card and tells whether there is anything to edit. On false, for a
// card that is gone or has no settings values, the sheet keeps its earlier values, so it should
// not be opened.
bool DashboardBodyController::prepareSettings(const QString& cardId)
{
    const HomeWidget* card = findCard(cardId);
    if (!card) return false;
    const std::optional<WidgetSettingsValues> values = WidgetSettingsValues::fromWidget(*card);
    if (!values) return false;
    settings()->setValues(*values);
    return true;
}
