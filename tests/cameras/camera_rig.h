#pragma once

// What the camera tests share: the feature over a core of its own, the loopback server standing
// in for the camera analytics server, a team context whose leader has a chosen persona layout,
// and a live-count fetch whose replies the test hands out one by one.

#include "support/feature_rig.h"

#include "config/env_config.h"
#include "features/cameras/camera_page_controller.h"
#include "features/cameras/cameras_feature.h"
#include "models/session_context.h"
#include "utils/async.h"
#include "view_models/team_context_view_model.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QUrl>

#include <deque>
#include <memory>

// Points the camera server's two ports at a loopback origin ("http://127.0.0.1:<port>").
inline void pointCameraServerAt(const QString& streams, const QString& viewer)
{
    EnvConfig::overrideCameraServerForTests(
        {QStringLiteral("http"), QStringLiteral("127.0.0.1"), QUrl(streams).port(), QUrl(viewer).port()});
}

// The fetches the page sent, each answered when the test says so.
class HeldFetches : public QObject {
    Q_OBJECT
public:
    struct Pending {
        QString camera;
        std::shared_ptr<std::optional<CameraLiveMetrics>> answer = std::make_shared<std::optional<CameraLiveMetrics>>();
        std::shared_ptr<Completion> done = std::make_shared<Completion>();
    };
    std::deque<Pending> pending;
    QStringList asked;

    // A fetch the test left waiting is answered (with nothing) as the rig goes, so that no
    // coroutine stays suspended on it to the end of the process.
    ~HeldFetches() override { answerAll(std::nullopt); }

    CameraMetricsService::Fetch fetcher()
    {
        return [this](QString camera) -> QCoro::Task<std::optional<CameraLiveMetrics>> {
            asked << camera;
            Pending entry;
            entry.camera = camera;
            pending.push_back(entry);
            return wait(entry.answer, entry.done);
        };
    }
    // Answers the oldest waiting fetch.
    void answer(std::optional<CameraLiveMetrics> live)
    {
        if (pending.empty()) return;
        Pending entry = pending.front();
        pending.pop_front();
        *entry.answer = std::move(live);
        entry.done->complete();
        // The page takes the answer on the event loop's next turn.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    void answerAll(const std::optional<CameraLiveMetrics>& live)
    {
        while (!pending.empty()) answer(live);
    }

private:
    static QCoro::Task<std::optional<CameraLiveMetrics>> wait(std::shared_ptr<std::optional<CameraLiveMetrics>> answer,
                                                              std::shared_ptr<Completion> done)
    {
        if (!done->isDone()) co_await qCoro(done.get(), &Completion::completed);
        co_return *answer;
    }
};

inline CameraLiveMetrics runningMetrics(int humans, int alerts = 0, QHash<QString, int> zones = {})
{
    CameraLiveMetrics live;
    live.status = QStringLiteral("running");
    live.humans = humans;
    live.alertCount = alerts;
    live.humanActivityScore = 71;
    live.zoneOccupancy = std::move(zones);
    return live;
}

inline SessionTeamMembership cameraTeam(const QString& leaderId, const std::optional<QString>& layout)
{
    SessionTeamMembership membership;
    membership.leaderId = leaderId;
    membership.leaderName = QStringLiteral("Leader ") + leaderId;
    membership.leaderPersonaLayoutId = layout;
    return membership;
}

struct CameraRig {
    FeatureRig<CamerasFeature> feature;
    TeamContextViewModel team{feature.env().preferences(), feature.env().services().auth()};
    HeldFetches fetches;

    explicit CameraRig(const std::optional<QString>& layout = QStringLiteral("dashboard.poultry"))
    {
        feature.env().services().setTeamContext(&team);
        // The route's own pages poll the real service: here, the test's loopback server.
        pointCameraServerAt(feature.server().origin(), feature.server().origin());
        if (layout) await(team.setCurrentTeam(QStringLiteral("L1"), cameraTeam(QStringLiteral("L1"), layout)));
    }
    ~CameraRig() { EnvConfig::clearTestOverrides(); }
    // The page as its route made it, polling through the held fetches.
    CameraPageController* open(const QString& location)
    {
        feature.router().go(location);
        return take();
    }
    // A controller over the same needs the route gives, for the route's camera id; with tiles
    // it makes the live tiles a view shows (each one's watchdog waits on the clock too).
    std::unique_ptr<CameraPageController> make(const std::optional<QString>& cameraId = std::nullopt, bool tiles = false)
    {
        TeamContextViewModel* context = &team;
        std::function<std::unique_ptr<LiveCameraTileState>()> makeTile;
        if (tiles) makeTile = [&services = feature.env().services()] { return std::make_unique<LiveCameraTileState>(services); };
        auto page = std::make_unique<CameraPageController>(
            CameraPageController::Needs{feature.clock(), [context] { return context; }, fetches.fetcher(), cameraId, std::move(makeTile)});
        page->start();
        return page;
    }

private:
    CameraPageController* take() { return feature.top<CameraPageController>(); }
};
