/*
 * Fetches one camera's counts with a GET and hands the body to CameraLiveMetrics::fromBody. The
 * coroutine sleeps in CameraReplyWait until the reply finishes or is destroyed, then looks at the
 * reply through a QPointer to learn which it was. Once it has slept, the service itself may be
 * gone, so the rest of fetch() uses only its own locals and parameters.
 */
#include "features/cameras/camera_metrics_service.h"

#include "config/demo_camera_feeds.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <coroutine>
#include <utility>

namespace {
constexpr int kMetricsTimeoutMs = 4000;

// Waits until the reply finishes or is destroyed (with the service's network access, as the
// service goes), resuming its waiter directly either way: a queued resume for a reply that is
// destroyed next never comes, and the fetch would stay suspended for good.
class CameraReplyWait {
public:
    explicit CameraReplyWait(QNetworkReply* reply) : m_reply(reply) {}
    CameraReplyWait(const CameraReplyWait&) = delete;
    CameraReplyWait& operator=(const CameraReplyWait&) = delete;
    ~CameraReplyWait()
    {
        QObject::disconnect(m_finished);
        QObject::disconnect(m_gone);
    }
    struct Awaiter {
        CameraReplyWait* wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { wait->start(handle); }
        void await_resume() const noexcept {}
    };
    void start(std::coroutine_handle<> handle)
    {
        m_waiter = handle;
        // These connections have no receiver object to end them, so end() and the destructor must
        // disconnect them before this object goes.
        m_finished = QObject::connect(m_reply, &QNetworkReply::finished, [this] { end(); });
        m_gone = QObject::connect(m_reply, &QObject::destroyed, [this] { end(); });
    }

private:
    void end()
    {
        QObject::disconnect(m_finished);
        QObject::disconnect(m_gone);
        // The handle is emptied before resuming, so a second signal finds nothing to resume.
        // Resuming comes last because the coroutine runs on at once and destroys this object as it
        // leaves the block.
        if (auto waiter = std::exchange(m_waiter, {})) waiter.resume();
    }
    QNetworkReply* m_reply;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_gone;
    std::coroutine_handle<> m_waiter;
};
} // namespace

CameraMetricsService::CameraMetricsService()
    : m_network(std::make_unique<QNetworkAccessManager>())
{
}

CameraMetricsService::~CameraMetricsService() = default;

QCoro::Task<std::optional<CameraLiveMetrics>> CameraMetricsService::fetch(QString cameraKey)
{
    QNetworkRequest request{QUrl(demoCameraMetricsUrl(cameraKey))};
    request.setTransferTimeout(kMetricsTimeoutMs);
    // A redirect is not followed: a 302 arrives as status 302 and fails the check for 200 below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const QPointer<QNetworkReply> reply = m_network->get(request);
    // The awaiter suspends without looking at the reply, so one that has already finished must
    // skip it; its signal would not come again.
    if (!reply->isFinished()) {
        CameraReplyWait wait(reply.data());
        CameraReplyWait::Awaiter awaiter{&wait};
        co_await awaiter;
    }
    // Empty when the reply was destroyed during the wait; QPointer is cleared before destroyed()
    // is emitted.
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
        // The strong reference lasts only for this call, so a fetch under way does not keep the
        // service alive. If the service goes meanwhile, its network manager deletes the reply and
        // the fetch ends without counts.
        const std::shared_ptr<CameraMetricsService> alive = service.lock();
        return alive ? alive->fetch(std::move(cameraKey)) : noCameraCounts();
    };
}
