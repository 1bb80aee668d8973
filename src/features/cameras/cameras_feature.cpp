/*
 * Registers the camera environment page with the core's page registry and owns the metrics service
 * behind it. The page factory holds both the core and the service weakly, so a registration that
 * is still kept does not extend the life of either.
 */
#include "features/cameras/cameras_feature.h"

#include "features/cameras/camera_metrics_service.h"
#include "features/cameras/camera_page_controller.h"
#include "routing/page_registry.h"
#include "view_models/team_context_view_model.h"

#include <QPointer>

CamerasFeature::CamerasFeature(Core& core)
    : m_metrics(std::make_shared<CameraMetricsService>())
{
    const QPointer<Core> root(&core);
    core.made<PageRegistry>().add(
        QStringLiteral("CameraEnvironmentPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Cameras/CameraEnvironmentPage.qml")),
        [metrics = std::weak_ptr<CameraMetricsService>(m_metrics), root](const RouteState&, const QVariantMap& arguments) -> QObject* {
            if (!root) return nullptr;
            const QString id = arguments.value(QStringLiteral("cameraId")).toString();
            // A missing or empty cameraId is passed on as nullopt, not as an empty id. The
            // callbacks test root again because they can run later than this factory, when the
            // core may be gone.
            return new CameraPageController({root->clock(),
                                             [root]() -> TeamContextViewModel* {
                                                 return root ? dynamic_cast<TeamContextViewModel*>(root->teamContext()) : nullptr;
                                             },
                                             CameraMetricsService::fetcherOf(metrics), id.isEmpty() ? std::nullopt : std::optional<QString>(id),
                                             [root] { return root ? std::make_unique<LiveCameraTileState>(*root) : nullptr; }});
        });
}

CamerasFeature::~CamerasFeature() = default;
