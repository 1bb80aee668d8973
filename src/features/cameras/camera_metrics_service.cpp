#include "features/cameras/camera_metrics_service.h"

#include "config/demo_camera_feeds.h"

#include <QCoroSignal>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {
constexpr int kMetricsTimeoutMs = 4000;
}

CameraMetricsService::CameraMetricsService()
    : m_network(std::make_unique<QNetworkAccessManager>())
{
}

CameraMetricsService::~CameraMetricsService() = default;

QCoro::Task<std::optional<CameraLiveMetrics>> CameraMetricsService::fetch(QString cameraKey)
{
    QNetworkRequest request{QUrl(demoCameraMetricsUrl(cameraKey))};
    request.setTransferTimeout(kMetricsTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QPointer<QNetworkReply> reply = m_network->get(request);
    if (!reply->isFinished()) co_await qCoro(reply.data(), &QNetworkReply::finished);
    if (!reply) co_return std::nullopt;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        qDebug().noquote() << "[CameraMetricsService]" << cameraKey << "no live counts:" << status << reply->error();
        co_return std::nullopt;
    }
    co_return CameraLiveMetrics::fromBody(reply->readAll());
}

namespace {
QCoro::Task<std::optional<CameraLiveMetrics>> noCameraCounts() { co_return std::nullopt; }
} // namespace

CameraMetricsService::Fetch CameraMetricsService::fetcherOf(std::weak_ptr<CameraMetricsService> service)
{
    return [service](QString cameraKey) {
        const std::shared_ptr<CameraMetricsService> alive = service.lock();
        return alive ? alive->fetch(std::move(cameraKey)) : noCameraCounts();
    };
}
