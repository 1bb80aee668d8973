#include "widgets/shell/log_upload_controller.h"

#include "app/toast_queue.h"
#include "services/log_upload_service.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

#include <chrono>
#include <memory>

namespace {
constexpr auto kUploadTimeLimit = std::chrono::seconds(30);
} // namespace

// Whichever of the upload and the time limit ends first decides; the other is ignored.
struct LogUploadController::UploadRaceState {
    bool decided = false;
};

// A member so it may call finish; its parameters live in its own frame, since it can outlast
// the run that started it.
QCoro::Task<void> LogUploadController::attemptUpload(QPointer<LogUploadController> self,
                                                     std::shared_ptr<UploadRaceState> race, Upload upload,
                                                     quint64 generation)
{
    QString error;
    bool ok = true;
    try {
        co_await upload();
    } catch (const std::exception& e) {
        ok = false;
        error = QString::fromUtf8(e.what());
    } catch (...) {
        ok = false;
        error = QStringLiteral("Unknown error");
    }
    if (race->decided || !self) co_return;
    race->decided = true;
    self->finish(generation, ok, error);
}

LogUploadController::LogUploadController(QObject* parent)
    : QObject(parent)
    , m_upload([] { return LogUploadService::uploadLogFileToBackend(); })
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
    const QPointer<LogUploadController> self(this);
    auto race = std::make_shared<UploadRaceState>();
    Upload upload = m_upload;

    detach(attemptUpload(self, race, upload, generation), QStringLiteral("[LogUpload] attempt"));

    co_await Clock::instance().delay(kUploadTimeLimit);
    if (race->decided || !self) co_return;
    race->decided = true;
    self->finish(generation, false, QStringLiteral("The upload timed out after 30 seconds"));
}

void LogUploadController::finish(quint64 generation, bool ok, const QString& message)
{
    if (generation != m_generation) return;
    m_running = false;
    m_dialogVisible = false;
    Q_EMIT changed();
    if (ok)
        ToastQueue::instance().show(QStringLiteral("Logs uploaded"));
    else
        ToastQueue::instance().show(QStringLiteral("Failed to upload logs"), message, ToastVariant::error);
    Q_EMIT finished(ok, message);
}
