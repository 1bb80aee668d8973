#pragma once

// The desktop dashboard's working state behind V2DashboardPage: the permitted cards in the user's
// order, the loaded, streaming and error flags, the cards whose resync runs, the view mode, and
// the one digest-audio player shared by every tile; and every action a tile, the top bar and
// the scope chip start. The loading, filtering and ordering are the home pages' shared ones
// (view_models/dashboard_cards.h); the orchestrator is reached through a DashboardCardSource.
//
// Rules held here:
// - Every card list carries a generation: a list from an older load, refresh or update (or one
//   older than a local edit such as a dismiss or a drag) never replaces a newer one.
// - Each continuation after an await checks that the body is still there and not disposed.
// - The freshness watch is stopped only by the body that started it.
// - A position report of the player changes the audio state alone, never a card row.

#include "models/home_widget.h"
#include "models/widget_preview/widget_preview_records.h"
#include "models/widget_preview/widget_tile_size.h"
#include "features/home/dashboard/dashboard_card_model.h"
#include "theme/view_services.h"
#include "features/home/dashboard/dashboard_cards.h"
#include "features/home/dashboard/home_context_bridge.h"
#include "features/home/tiles/widget_tile_audio.h"
#include "features/home/dashboard/widget_settings_sheet_controller.h"
#include "features/home/tiles/dashboard_sheets.h"
#include "features/home/tiles/widget_tile_audio_state.h"

#include "features/composer/input_bar_maker.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class ChatViewMaker;
class DashboardBriefingModel;
class DashboardConfigViewModel;
class DigestAudioPlayer;
class RichTileModel;

// What the page that shows a body hands it: the bridge its first list is filtered by. A page's
// body is made before its view, so its cards milestone waits for that view (viewMade()).
struct DashboardBodyPage {
    std::optional<HomeContextBridge> bridge;
};

class DashboardBodyController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that shows it")
    Q_PROPERTY(DashboardCardModel* cards READ cards CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged)
    Q_PROPERTY(bool streaming READ streaming NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(Display display READ display NOTIFY stateChanged)
    Q_PROPERTY(ViewMode viewMode READ viewMode NOTIFY viewModeChanged)
    Q_PROPERTY(QString viewModeTooltip READ viewModeTooltip NOTIFY viewModeChanged)
    Q_PROPERTY(QString viewModeIcon READ viewModeIcon NOTIFY viewModeChanged)
    // Whether the grid and the list make their tiles: from the first time either is the view
    // mode, and from then on (a return to them finds their tiles made). In the briefing they
    // would make a tile per card that nobody sees.
    Q_PROPERTY(bool layoutTilesWanted READ layoutTilesWanted NOTIFY viewModeChanged)
    // {playingId, position, duration (ms), loading, playing}: the tiles' one audio value.
    Q_PROPERTY(QVariantMap audio READ audio NOTIFY audioChanged)
    // The same state as the rich tiles read it, set afresh on every audio change.
    Q_PROPERTY(WidgetTileAudio* tileAudio READ tileAudio CONSTANT)
    Q_PROPERTY(QVariantList overflowRows READ overflowRows NOTIFY chromeChanged)
    Q_PROPERTY(bool scopeChipShown READ scopeChipShown NOTIFY chromeChanged)
    Q_PROPERTY(QString scopeChipLabel READ scopeChipLabel NOTIFY chromeChanged)
    Q_PROPERTY(QVariantList scopeRows READ scopeRows NOTIFY chromeChanged)
    // The body's sheets, each made when its view first asks for it.
    Q_PROPERTY(WidgetCatalogController* catalog READ catalog CONSTANT)
    Q_PROPERTY(WidgetSettingsSheetController* settings READ settings CONSTANT)
    // The maker of the "Add new widget" sheet's chat views.
    Q_PROPERTY(ChatViewMaker* addWidgetChats READ addWidgetChats CONSTANT)
    // The input bar of each add-widget chat.
    Q_PROPERTY(InputBarMaker* addWidgetInputBars READ addWidgetInputBars CONSTANT)
    Q_MOC_INCLUDE("features/chat/view/chat_view_maker.h")
    // The briefing over the body's cards, made when its view first asks for it; it reads the
    // cards once the body's view is whole (viewMade()), so that the view answers its roomWanted.
    Q_PROPERTY(DashboardBriefingModel* briefing READ briefing CONSTANT)
    Q_MOC_INCLUDE("features/home/briefing/dashboard_briefing_model.h")
    Q_MOC_INCLUDE("features/home/tiles/rich_tile_model.h")
public:
    enum class ViewMode { Briefing, Grid, List };
    Q_ENUM(ViewMode)
    // What fills the space below the scope chip.
    enum class Display { Error, Compiling, Layout, Empty };
    Q_ENUM(Display)

    // Who hears how the first load went (a page's own file-log lines): its start, the
    // orchestrator's arrival, the delivered count with the list shown, or the failure.
    struct FirstLoadReport {
        std::function<void()> started;
        std::function<void()> ready;
        std::function<void(qsizetype delivered, const QList<HomeWidget>& shown)> shown;
        std::function<void(const QString& error)> failed;
    };

    // Made by what shows it (page: the dashboard page's own), over a root and a source (none:
    // the root's); it starts at once, so a signed-in start has its cached cards before the
    // body's view is made.
    DashboardBodyController(AppServices& services, std::unique_ptr<DashboardCardSource> source, QObject* parent = nullptr,
                            FirstLoadReport report = {}, std::optional<DashboardBodyPage> page = std::nullopt);
    ~DashboardBodyController() override;

    DashboardCardModel* cards() { return &m_model; }
    const QList<HomeWidget>& cardList() const { return m_cards; }
    bool loaded() const { return m_loaded; }
    bool streaming() const { return m_streaming; }
    QString errorText() const { return m_error.value_or(QString()); }
    const std::optional<QString>& error() const { return m_error; }
    Display display() const;
    ViewMode viewMode() const { return m_viewMode; }
    bool layoutTilesWanted() const { return m_layoutTilesWanted; }
    QString viewModeTooltip() const;
    QString viewModeIcon() const; // a kit icon name
    const QSet<QString>& refreshingIds() const { return m_refreshing; }
    QVariantMap audio() const;
    WidgetTileAudioState audioState();
    WidgetTileAudio* tileAudio() { return &m_tileAudio; }
    QVariantList overflowRows() const;
    bool scopeChipShown() const;
    QString scopeChipLabel() const;
    QVariantList scopeRows() const;
    WidgetCatalogController* catalog();
    ChatViewMaker* addWidgetChats() const { return m_addWidgetChats; }
    InputBarMaker* addWidgetInputBars() const { return m_addWidgetInputBars; }
    WidgetSettingsSheetController* settings();
    DashboardBriefingModel* briefing();
    bool briefingMade() const { return m_briefing != nullptr; }
    // The rich tile of the card with that id: made at the first ask, kept (and fed the card
    // and its layout) while the card is in the list, deleted once it leaves. Null for an id
    // the list does not hold.
    Q_INVOKABLE RichTileModel* tileFor(const QString& cardId);
    // The tiles made so far, by card id (for tests).
    QStringList tileIds() const;
    // The bridge the permission filter reads (the page's, or a test's); a new one re-filters at once.
    void setBridge(std::optional<HomeContextBridge> bridge);
    DigestAudioPlayer* player() const { return m_player.get(); }
    // The last text shown in the snack bar.
    QString lastToast() const { return m_lastToast; }
    // Ends everything in the order the page's teardown needs; the destructor does it too.
    void dispose();
    // The first step of dispose() alone: the update listener removed and the freshness watch
    // stopped, so a page can release its own parts before the rest.
    void detachFromOrchestrator();
    DashboardCardSource* source() const { return m_source.get(); }
    // A local edit: the card leaves the list at once, and no older list brings it back.
    void removeCard(const QString& cardId);
    // The cards on screen put in the arrangement's order again (no new filter, no fetch).
    void reorderShown();

    // The operations, awaitable for tests; the invokables below start them.
    QCoro::Task<void> loadWidgets();
    QCoro::Task<void> refreshWidgets();
    void refreshFromCache();
    QCoro::Task<void> setViewMode(ViewMode mode);
    QCoro::Task<void> onTileDismiss(QString cardId, bool persistent);
    QCoro::Task<void> onSetSize(QString shapeId, WidgetTileSize size);
    // Rethrows what the module refresh throws, after clearing the mark.
    QCoro::Task<void> refreshWidget(std::optional<QString> shapeId, QString cardId);
    QCoro::Task<void> moveTile(int from, int to);
    QCoro::Task<void> toggleAudio(HomeWidgetPreviewItem item);
    QCoro::Task<void> resetToDefault();
    std::optional<QString> shapeIdFor(const HomeWidget& card) const;
    WidgetTileSize sizeFor(const HomeWidget& card, const std::optional<QString>& shapeId) const;

    // The page's view of the body is whole: the first list it shows with cards is the start-up
    // milestone of the dashboard's cards (a body without a page reaches it as it shows them).
    Q_INVOKABLE void viewMade();
    // A full reload; while a stream runs, it runs once that stream has ended.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void cycleViewMode();
    Q_INVOKABLE void tapCard(const QString& cardId);
    Q_INVOKABLE void openRoute(const QString& route);
    Q_INVOKABLE void dismiss(const QString& cardId, bool persistent);
    Q_INVOKABLE void resize(const QString& cardId, int size);
    Q_INVOKABLE void resync(const QString& cardId);
    Q_INVOKABLE void move(int from, int to);
    // The preview row of the card with that id (the digest's rows carry "audioPlayable").
    Q_INVOKABLE void toggleAudioOf(const QString& cardId, const QString& itemId);
    Q_INVOKABLE void seekAudio(double positionMs);
    // An overflow row: "setup-lab" and "why-ostrel" here; "reset" asks the view for its
    // confirm (resetConfirmRequested), whose yes is confirmReset().
    Q_INVOKABLE void chooseOverflow(const QString& value);
    Q_INVOKABLE void confirmReset();
    // A scope popup row: "__everything__", "__add_another__" or a subject id.
    Q_INVOKABLE void chooseScope(const QString& value);
    // Fills the settings sheet with the card's values; false when the card has none.
    Q_INVOKABLE bool prepareSettings(const QString& cardId);

Q_SIGNALS:
    void stateChanged();
    void viewModeChanged();
    void audioChanged();
    void chromeChanged();
    // The snack bar's text (layout failures and the like).
    void toastRequested(const QString& text);
    void resetConfirmRequested();

private:
    void start();
    void watchFirstCards();
    // A first load or a manual refresh: waits for the orchestrator, registers the listener and
    // shows the fetched list unless a newer one came meanwhile. Throws what the fetch throws.
    QCoro::Task<void> fetchAndShow(DashboardCardSource::Fetch fetch);
    bool alive() const { return !m_disposed; }
    void toast(const QString& text);
    // The filtered, ordered list of a fetch, and whether it may replace the cards on screen.
    QList<HomeWidget> prepare(const QList<HomeWidget>& delivered) const;
    bool takeGeneration(quint64 generation);
    // The reload refresh() asked for while a stream ran, once none runs.
    void reloadIfAsked();
    void setCards(QList<HomeWidget> cards);
    void rebuildRows();
    // The tiles made so far fed their rows; those of cards that left deleted.
    void syncTiles();
    void syncRegistry();
    void loadViewMode();
    // The mode shown from now on: the signal, and the layouts' tiles once it is not the briefing.
    void showViewMode(ViewMode mode);
    void onConfigChanged();
    void bindScope();
    DashboardConfigViewModel& config() const;
    const HomeWidget* findCard(const QString& cardId) const;

    AppServices& m_services;
    std::unique_ptr<DashboardCardSource> m_source;
    std::unique_ptr<DigestAudioPlayer> m_player;
    DashboardCardModel m_model;
    bool m_viewFollows = false;
    std::optional<HomeContextBridge> m_bridge;
    QList<HomeWidget> m_cards;
    bool m_loaded = false;
    bool m_streaming = true;
    bool m_reloadAsked = false;
    std::optional<QString> m_error;
    QSet<QString> m_refreshing;
    ViewMode m_viewMode = ViewMode::Briefing;
    bool m_layoutTilesWanted = false;
    quint64 m_listGeneration = 0; // the newest list asked for or made
    quint64 m_shownGeneration = 0; // the generation of the list on screen
    bool m_started = false;
    bool m_disposed = false;
    bool m_watchStarted = false;
    bool m_listenerAdded = false;
    QMetaObject::Connection m_configConnection;
    QMetaObject::Connection m_scopeConnection;
    QMetaObject::Connection m_milestoneConnection;
    bool m_milestoneReached = false;
    QList<QMetaObject::Connection> m_playerConnections;
    // Digest audio.
    std::optional<QString> m_playingId;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    bool m_audioLoading = false;
    bool m_audioPlaying = false;
    quint64 m_audioSelection = 0;
    WidgetTileAudio m_tileAudio;
    // After the audio they read, so they go before it.
    std::map<QString, std::unique_ptr<RichTileModel>> m_tiles;
    std::unique_ptr<DashboardBriefingModel> m_briefing;
    bool m_viewMade = false;
    QString m_lastToast;
    DashboardRegistrySync m_registrySync;
    std::unique_ptr<WidgetCatalogController> m_catalog;
    std::unique_ptr<WidgetSettingsSheetController> m_settings;
    FirstLoadReport m_report;
    ChatViewMaker* m_addWidgetChats;
    InputBarMaker* m_addWidgetInputBars;
};

// The top bar's overflow rows ({value, label, icon}, a kit icon name): reset always; the setup lab for a demo
// workspace or outside production; the pitch document for a demo workspace.
QVariantList dashboardOverflowRows(bool demoWorkspace, bool production);
