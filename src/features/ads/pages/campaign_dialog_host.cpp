#include "features/ads/pages/campaign_dialog_host.h"

#include "app/app_root_values.h"
#include "features/ads/ads_view_model.h"
#include "features/ads/pages/dayparting_controller.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>

namespace {

// Resumes once the object is destroyed (on the next turn of the event loop, never inside its
// destructor); at once when it is already gone.
struct CampaignDialogGone {
    QPointer<QObject> object;
    bool await_ready() const noexcept { return object.isNull(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        QObject::connect(object.data(), &QObject::destroyed, [waiter] {
            QTimer::singleShot(0, QCoreApplication::instance(), [waiter] { waiter.resume(); });
        });
    }
    void await_resume() const noexcept {}
};

} // namespace

CampaignConfirmRequest::CampaignConfirmRequest(QString title, QString body, QString confirmLabel, QObject* parent)
    : QObject(parent)
    , m_title(std::move(title))
    , m_body(std::move(body))
    , m_confirmLabel(std::move(confirmLabel))
{
}

void CampaignConfirmRequest::answer(bool confirmed)
{
    if (m_answered) return;
    m_answered = true;
    m_confirmed = confirmed;
    Q_EMIT dismissed();
}

QCoro::Task<void> presentCampaignDialog(QPointer<DialogHost> host, QObject* request)
{
    if (!request) co_return;
    if (!host) {
        delete request;
        co_return;
    }
    request->setParent(host);
    const QPointer<QObject> shown(request);
    Q_EMIT host->dialogRequested(request);
    // Let go once its view closed. Connected after the layer's own connection, so the layer
    // drops the view first and the request outlives it.
    if (shown) QObject::connect(request, SIGNAL(dismissed()), request, SLOT(deleteLater()));
    // The awaiter as a local: GCC 12 mishandles a braced temporary inside co_await.
    CampaignDialogGone gone;
    gone.object = shown;
    co_await gone;
}

CampaignActionsController::Seams campaignActionSeams(AdsViewModel& ads, const Clock& clock, CampaignActionWiring wiring)
{
    CampaignActionsController::Seams seams;
    seams.toasts = wiring.toasts;
    seams.warning = wiring.warning;
    seams.openUrl = wiring.openUrl;
    const std::function<DialogHost*()> host = wiring.host;
    seams.confirm = [host](QString title, QString body, QString confirmLabel) -> QCoro::Task<bool> {
        auto* request = new CampaignConfirmRequest(std::move(title), std::move(body), std::move(confirmLabel));
        // The answer is read as the request goes, before it is deleted.
        auto confirmed = std::make_shared<bool>(false);
        QObject::connect(request, &CampaignConfirmRequest::dismissed, request, [request, confirmed] { *confirmed = request->confirmed(); });
        QCoro::Task<void> shown = presentCampaignDialog(host ? host() : nullptr, request);
        co_await std::move(shown);
        co_return *confirmed;
    };
    const QPointer<AdsViewModel> model(&ads);
    const Clock* time = &clock;
    const CampaignToasts toasts = wiring.toasts;
    seams.openDialog = [host, model, time, toasts](AdsActions::CampaignDialog kind, AdCampaignMetrics campaign) -> QCoro::Task<void> {
        if (!model) co_return;
        QObject* dialog = nullptr;
        switch (kind) {
        case AdsActions::CampaignDialog::budget: dialog = new BudgetDialogController(*model, std::move(campaign), toasts); break;
        case AdsActions::CampaignDialog::schedule: dialog = new ScheduleDialogController(*model, std::move(campaign), *time, toasts); break;
        case AdsActions::CampaignDialog::dayparting: dialog = new DaypartingController(*model, std::move(campaign), toasts); break;
        }
        QCoro::Task<void> shown = presentCampaignDialog(host ? host() : nullptr, dialog);
        co_await std::move(shown);
    };
    return seams;
}
