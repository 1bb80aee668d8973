#pragma once

// The cameras page: the demo cameras of the workspace the user works in now, the selected
// one's live state laid over its built-in numbers, and the switch between cameras. It follows
// the team context (a switch to a workspace of another demo layout loads its cameras afresh) and
// polls the selected camera on the clock: once at once, then every 2 s until it reports running
// or for 8 ticks, then every 5 s. Polls are not waited for; a reply counts only for the camera
// polled now.

#include "config/demo_camera_feeds.h"
#include "features/cameras/camera_live_metrics.h"
#include "features/cameras/camera_metrics_service.h"
#include "features/cameras/live_camera_tile_state.h"
#include "view_models/page_view.h"

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class Clock;
class TeamContextViewModel;

class CameraPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QVariantList railItems READ railItems NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(CameraState cameraState READ cameraState NOTIFY changed)
    Q_PROPERTY(QString stateLabel READ stateLabel NOTIFY changed)
    // ElegantTone values.
    Q_PROPERTY(int stateTone READ stateTone NOTIFY changed)
    Q_PROPERTY(QVariantMap selected READ selectedView NOTIFY changed)
    Q_PROPERTY(QString stageCaption READ stageCaption NOTIFY changed)
    // The live tiles of the stage (a fresh one for each selected camera) and of the full-screen
    // stage (a fresh one each time it opens); null until there is one.
    Q_PROPERTY(LiveCameraTileState* stageTile READ stageTile NOTIFY tilesChanged)
    Q_PROPERTY(LiveCameraTileState* fullscreenTile READ fullscreenTile NOTIFY tilesChanged)
    Q_PROPERTY(QVariantList metrics READ metricsView NOTIFY changed)
    Q_PROPERTY(QVariantList zones READ zonesView NOTIFY changed)
public:
    enum class CameraState { Live, Offline, Connecting, Idle };
    Q_ENUM(CameraState)

    struct Needs {
        Clock& clock;
        // The team context of the moment (the root may hand in another one).
        std::function<TeamContextViewModel*()> team;
        CameraMetricsService::Fetch fetch;
        // The route's camera id.
        std::optional<QString> cameraId;
        // A live tile's state over the root; none: the page shows no tiles.
        std::function<std::unique_ptr<LiveCameraTileState>()> makeTile = {};
    };
    explicit CameraPageController(Needs needs, QObject* parent = nullptr);
    ~CameraPageController() override;

    // The first look at the workspace: loads its cameras and starts polling.
    Q_INVOKABLE void start();
    // The user picks a camera (the scaffold's selection).
    Q_INVOKABLE void select(const QString& id);
    // The full-screen stage is opening: its tile starts afresh.
    Q_INVOKABLE void openFullscreen();
    LiveCameraTileState* stageTile() const { return m_stageTile.data(); }
    LiveCameraTileState* fullscreenTile() const { return m_fullscreenTile.data(); }
    // The route now names another camera: selected as a pick selects it.
    void setCameraId(const std::optional<QString>& id);

    PageView::State view() const;
    QString subtitle() const;
    QVariantList railItems() const;
    QString selectedId() const { return m_selectedId.value_or(QString()); }
    CameraState cameraState() const;
    QString stateLabel() const;
    int stateTone() const;
    QVariantMap selectedView() const;
    QString stageCaption() const;
    QVariantList metricsView() const;
    QVariantList zonesView() const;

    const QList<CameraFeed>& feeds() const { return m_feeds; }
    // The selected feed: the one of the selected id, else the first; none without feeds.
    const CameraFeed* selectedFeed() const;
    const std::optional<CameraLiveMetrics>& live() const { return m_live; }
    bool liveFailed() const { return m_liveFailed; }
    // What is shown under the picture: the live numbers while the camera runs.
    QList<CameraMetric> metricsFor(const CameraFeed& feed) const;
    QList<CameraZone> zonesFor(const CameraFeed& feed) const;
    bool fastPolling() const { return m_fastPolling; }
    // "12s ago", "3m ago", "1h ago".
    static QString ago(const QDateTime& from, const QDateTime& now);

Q_SIGNALS:
    void changed();
    void tilesChanged();

private:
    void reloadIfWorkspaceChanged();
    void load(const std::optional<QString>& layoutId);
    std::optional<QString> resolveSelection() const;
    void startPolling(const QString& cameraKey);
    void stopPolling();
    QCoro::Task<void> pollLoop(quint64 generation, QString cameraKey);
    QCoro::Task<void> fetchLive(quint64 generation, QString cameraKey);
    void follow(TeamContextViewModel* team);
    // A new stage tile when another camera (or none) is selected.
    void followSelectedFeed();
    // Replaces a tile; the old one goes on a later turn, after the view that showed it.
    void renew(QPointer<LiveCameraTileState>& tile);

    Clock& m_clock;
    std::function<TeamContextViewModel*()> m_team;
    CameraMetricsService::Fetch m_fetch;
    std::optional<QString> m_cameraId;
    QList<CameraFeed> m_feeds;
    std::optional<QString> m_selectedId;
    bool m_loading = true;
    std::optional<CameraLiveMetrics> m_live;
    bool m_liveFailed = false;
    bool m_fastPolling = false;
    quint64 m_pollGeneration = 0;
    QPointer<TeamContextViewModel> m_listened;
    QMetaObject::Connection m_teamConnection;
    std::optional<QString> m_loadedLayout;
    bool m_loaded = false;
    std::function<std::unique_ptr<LiveCameraTileState>()> m_makeTile;
    QPointer<LiveCameraTileState> m_stageTile;
    QPointer<LiveCameraTileState> m_fullscreenTile;
    std::optional<QString> m_stageFeed;
};
