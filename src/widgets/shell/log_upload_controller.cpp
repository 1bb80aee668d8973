/*
 * Runs the log upload as a detached coroutine and turns its end, whether success, timeout or
 * exception, into one message, a toast and the finished signal. State changes go through start,
 * dismissDialog and finish, and a root-owned slot holds the controller that QML reaches through a
 * wrapper.
 */
#include "widgets/shell/log_upload_controller.h"

#include "app/toast_queue.h"
#include "services/log_upload_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "widgets/app/app_services_foreign.h"

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

#include <chrono>

namespace {
constexpr auto kUploadTimeLimit = std::chrono::seconds(30);
} // namespace

// The default upload reads m_services only when it is called, so it may be set up before that
// member is initialised.
LogUploadController::LogUploadController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_upload([this] {
        return LogUploadService::uploadLogFileToBackend(m_services.fileLog(), m_services.http(), m_services.credentials(), m_services.clock().now());
    })
    , m_services(services)
{
}

void LogUploadController::start()
{
    if (m_running) return;
    m_running = true;
    m_dialogVisible = true;
    Q_EMIT changed();
    detach(run(++m_generation), QStringLiteral("[LogUpload] upload"));
}

void LogUploadController::dismissDialog()
{
    if (!m_dialogVisible) return;
    m_dialogVisible = false;
    Q_EMIT changed();
}

QCoro::Task<void> LogUploadController::run(quint64 generation)
{
    // The controller can be destroyed during the wait, so the outcome is delivered only through
    // this guard.
    const QPointer<LogUploadController> self(this);
    bool ok = false;
    QString message;
    try {
        QCoro::Task<void> upload = m_upload();
        ok = co_await withTimeLimit(std::move(upload), m_services.clock(), kUploadTimeLimit);
        // The text repeats the value of kUploadTimeLimit, so the two must change together.
        if (!ok) message = QStringLiteral("Upload timed out after 30 seconds");
    } catch (...) {
        message = describeException(std::current_exception());
    }
    if (self) self->finish(generation, ok, message);
}

void LogUploadController::finish(quint64 generation, bool ok, const QString& message)
{
    // Only the run started last may change the state or report.
    if (generation != m_generation) return;
    // Cleared before the signals, so a slot that reacts to them can call start() again.
    m_running = false;
    m_dialogVisible = false;
    Q_EMIT changed();
    if (ok)
        m_services.toasts().show(QStringLiteral("Logs uploaded"));
    else
        m_services.toasts().show(QStringLiteral("Failed to upload logs"), message, ToastVariant::error);
    Q_EMIT finished(ok, message);
}

namespace {
struct RootLogUploadSlot {
    std::unique_ptr<LogUploadController> controller;
};
} // namespace

LogUploadController& rootLogUpload(AppServices& services)
{
    RootLogUploadSlot& slot = services.made<RootLogUploadSlot>();
    if (!slot.controller) slot.controller = std::make_unique<LogUploadController>(services);
    return *slot.controller;
}

RootLogUploads* RootLogUploads::create(QQmlEngine* engine, QJSEngine*)
{
    AppServices* services = AppServices::of(engine);
    LogUploadController* controller = services ? &rootLogUpload(*services) : nullptr;
    // The slot's unique_ptr owns the controller, so the QML engine must not delete it.
    if (controller) QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return new RootLogUploads(controller);
}
