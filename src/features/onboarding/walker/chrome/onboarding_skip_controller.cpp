/*
 * Turns a menu choice into a way out of onboarding. "skip_now" leaves at once; the two other
 * values first send their reason to the server in a detached coroutine and leave only when that
 * succeeds. A failure ends the busy state and shows a toast, so the user can choose again.
 */
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"

#include "app/toast_queue.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "routing/role_based_navigation.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "features/onboarding/step_list/onboarding_repository.h"
#include "utils/async.h"
#include "app/app_services.h"

#include <QPointer>

namespace {
// A free function cannot reach the controller's private setBusy() and leaveOnboarding(), so they
// come in as callbacks. The toast queue stays a plain reference across the wait, so it must
// outlive the request.
QCoro::Task<void> completeThenLeave(QPointer<OnboardingSkipController> self, OnboardingRepository repository,
                                    QPointer<AuthService> session, ToastQueue& toasts, QString reason,
                                    std::function<void(bool)> setBusy, std::function<void()> leave)
{
    bool ok = true;
    try {
        auto complete = repository.completeOnboarding(reason, session);
        co_await std::move(complete);
    } catch (...) {
        ok = false;
    }
    // With the controller gone there is no page to leave and no button to free, so even a failure
    // passes without a toast.
    if (!self) co_return;
    if (ok) {
        // Busy stays set: the button leaves with the page.
        leave();
        co_return;
    }
    setBusy(false);
    toasts.show(QString::fromLatin1(OnboardingSkipController::kFailureText), {}, ToastVariant::error);
}
} // namespace

OnboardingSkipController::OnboardingSkipController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

void OnboardingSkipController::leaveOnboarding()
{
    // A simulated walk ends with onboarding: the pages after it talk to the real server again.
    m_services.made<SimulatedOnboardingDio>().active.reset();
    // Without a router the simulated walk still ends; only the navigation is left out.
    Router* router = m_services.held<Router>();
    if (router) router->go(RoleBasedNavigation::homeForBreakpoint(m_services));
}

QVariantList OnboardingSkipController::menu()
{
    return {QVariantMap{{"value", "skip_now"}, {"label", "Skip for now"}},
            QVariantMap{{"value", "dont_show"}, {"label", "Don't show again"}},
            QVariantMap{{"value", "finished"}, {"label", "I finished this already"}}};
}

QString OnboardingSkipController::reasonFor(const QString& value)
{
    if (value == QLatin1String("dont_show")) return QStringLiteral("user_skipped");
    if (value == QLatin1String("finished")) return QStringLiteral("user_already_done");
    return {};
}

void OnboardingSkipController::choose(const QString& value)
{
    if (value == QLatin1String("skip_now")) {
        // Nothing is recorded on the server: onboarding is offered again later.
        leaveOnboarding();
        return;
    }
    const QString reason = reasonFor(value);
    // An unknown value such as "later" has an empty reason and does nothing, as does a second
    // completion while the first is being sent.
    if (reason.isEmpty() || m_busy) return;
    // Set before the coroutine starts: one that failed without suspending would otherwise clear
    // busy first and leave the button locked.
    setBusy(true);
    QPointer<OnboardingSkipController> self(this);
    detach(completeThenLeave(
               self, OnboardingRepository(m_services.http()), QPointer<AuthService>(&m_services.auth()),
               m_services.toasts(), reason,
               [self](bool busy) {
                   if (self) self->setBusy(busy);
               },
               [self] {
                   if (self) self->leaveOnboarding();
               }),
           QStringLiteral("OnboardingSkipController.choose"));
}

void OnboardingSkipController::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
