#include "view_models/update_view_model.h"

#include "app/toast_queue.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

using Phase = UpdateService::Phase;

UpdateViewModel::UpdateViewModel(UpdateService& service, ToastQueue& toasts, FrameSchedulerSource frames, QObject* parent)
    : QObject(parent)
    , m_service(&service)
    , m_toasts(toasts)
    , m_frames(std::move(frames))
{
    connect(m_service, &UpdateService::availableUpdateChanged, this, [this] {
        announceIfNew();
        Q_EMIT changed();
    });
    // A notice that found no toast layer is shown once one attaches.
    connect(&m_toasts, &ToastQueue::layerAttachedChanged, this, [this] {
        if (m_toasts.layerAttached()) announceIfNew();
    });
    connect(m_service, &UpdateService::forcedChanged, this, &UpdateViewModel::changed);
    connect(m_service, &UpdateService::progressChanged, this, &UpdateViewModel::changed);
}

bool UpdateViewModel::hasUpdate() const { return m_service && m_service->hasUpdate(); }
QString UpdateViewModel::version() const { return m_service ? m_service->updateVersion() : QString(); }
bool UpdateViewModel::required() const
{
    return m_service && m_service->availableUpdate() && m_service->availableUpdate()->required;
}
QString UpdateViewModel::pillTooltip() const { return QStringLiteral("Update available: v") + version(); }

bool UpdateViewModel::cardVisible() const
{
    if (!m_service) return false;
    const Phase p = m_service->phase();
    return p == Phase::Downloading || p == Phase::ReadyToInstall || p == Phase::Error;
}

QString UpdateViewModel::cardTitle() const
{
    if (!m_service) return {};
    switch (m_service->phase()) {
    case Phase::ReadyToInstall: return QStringLiteral("Update ready");
    case Phase::Downloading:
        return version().isEmpty() ? QStringLiteral("Downloading update") : QStringLiteral("Downloading Ostrel Trevik ") + version();
    case Phase::Error: return QStringLiteral("Update failed");
    default: return {};
    }
}

bool UpdateViewModel::downloading() const { return m_service && m_service->phase() == Phase::Downloading; }

double UpdateViewModel::fraction() const
{
    return downloading() ? std::clamp(m_service->fraction(), 0.0, 1.0) : 0.0;
}

QString UpdateViewModel::percentFor(double fraction)
{
    return QString::number(std::lround(std::clamp(fraction, 0.0, 1.0) * 100.0)) + QLatin1Char('%');
}

QString UpdateViewModel::cardMessage() const
{
    if (!m_service) return {};
    if (m_service->phase() == Phase::ReadyToInstall) return QStringLiteral("Restart to finish updating.");
    if (m_service->phase() == Phase::Error)
        return m_service->message().isEmpty() ? QStringLiteral("Something went wrong.") : m_service->message();
    return {};
}

QString UpdateViewModel::cardActionLabel() const
{
    if (!m_service) return {};
    if (m_service->phase() == Phase::ReadyToInstall) return QStringLiteral("Restart to update");
    if (m_service->phase() == Phase::Error) return QStringLiteral("Try again");
    return {};
}

bool UpdateViewModel::cardClosable() const
{
    return m_service && (m_service->phase() == Phase::ReadyToInstall || m_service->phase() == Phase::Error);
}

bool UpdateViewModel::gateActive() const { return m_service && m_service->isForced(); }

QString UpdateViewModel::gateText() const
{
    const QString v = version();
    if (v.isEmpty()) return QStringLiteral("This version is no longer supported. Please update to keep using Ostrel Trevik.");
    return QStringLiteral("Version ") + v + QStringLiteral(" includes critical improvements. Please update to keep using Ostrel Trevik.");
}

QString UpdateViewModel::gateNotes() const
{
    if (!m_service || !m_service->availableUpdate()) return {};
    return m_service->availableUpdate()->notes.value_or(QString());
}

void UpdateViewModel::attachNoticeObserver()
{
    if (++m_observers != 1) return;
    // The first look waits for the frame that shows the observer.
    QPointer<UpdateViewModel> self(this);
    const std::shared_ptr<FrameScheduler> frames = m_frames ? m_frames() : nullptr;
    if (!frames) return; // its root is gone
    frames->addPostFrameCallback([self] {
        if (self) self->announceIfNew();
    });
}

void UpdateViewModel::detachNoticeObserver()
{
    m_observers = std::max(0, m_observers - 1);
}

void UpdateViewModel::announceIfNew()
{
    if (m_observers == 0 || !m_service) return;
    const auto& update = m_service->availableUpdate();
    if (!update || !update->descriptor || update->version == m_lastAnnounced) return;
    const QString title = QStringLiteral("Ostrel Trevik ") + update->version + QStringLiteral(" is ready");
    const QString message = UpdateService::noticeMessage(update->notes).value_or(QString());
    const quint64 id = m_toasts.show(title, message, ToastVariant::info, {}, kNoticeMs, QString::fromLatin1(kNoticeKind),
                                    {{QStringLiteral("title"), title}, {QStringLiteral("message"), message}});
    // A notice no layer took is not announced: the next look shows it.
    if (!id) return;
    m_lastAnnounced = update->version;
    Q_EMIT noticeShown(id);
}

void UpdateViewModel::install()
{
    if (m_service) detach(m_service->startDownloadAndPrepare(), QStringLiteral("UpdateService.startDownloadAndPrepare"));
}

void UpdateViewModel::triggerUpdate()
{
    if (m_service) m_service->triggerDesktopUpdate();
}

void UpdateViewModel::cardAction()
{
    if (!m_service) return;
    if (m_service->phase() == Phase::ReadyToInstall) m_service->restartToUpdate();
    else if (m_service->phase() == Phase::Error) install();
}

void UpdateViewModel::closeCard()
{
    if (m_service) m_service->dismissProgress();
}

void UpdateViewModel::checkUserInitiated()
{
    detach(runUserInitiatedCheck(), QStringLiteral("UpdateViewModel.checkUserInitiated"));
}

QCoro::Task<void> UpdateViewModel::runUserInitiatedCheck()
{
    QPointer<UpdateViewModel> self(this);
    if (!m_service) co_return;
    const auto outcome = co_await m_service->checkForUpdateUserInitiated();
    if (!self || !m_service) co_return;
    switch (outcome) {
    case UpdateService::CheckOutcome::Error: m_toasts.show(QStringLiteral("Couldn't check for updates."), QStringLiteral("Please try again."), ToastVariant::error); break;
    case UpdateService::CheckOutcome::UpToDate: m_toasts.show(QStringLiteral("You're on the latest version."), {}, ToastVariant::success); break;
    case UpdateService::CheckOutcome::Available: m_service->triggerDesktopUpdate(); break;
    }
}
