/*
 * Asks OnboardingEntry::resolve() for the next location and sends the router there, with loading
 * true meanwhile; each start() takes a new generation number, so only the newest run may act.
 */
#include "pages/onboarding_entry/onboarding_entry_controller.h"

#include "routing/app_router.h"
#include "routing/onboarding_entry.h"
#include "utils/async.h"

#include <QPointer>

void OnboardingEntryController::start()
{
    const int generation = ++m_generation;
    m_loading = true;
    Q_EMIT loadingChanged();
    detach([](QPointer<OnboardingEntryController> self, int generation) -> QCoro::Task<void> {
        const QString destination = co_await OnboardingEntry::resolve();
        // The page can be destroyed during the wait, so self is tested before its generation is
        // read.
        if (!self || self->m_generation != generation) co_return;
        self->m_loading = false;
        Q_EMIT self->loadingChanged();
        if (auto* router = self->m_services ? self->m_services->held<Router>() : nullptr) router->go(destination);
    }(QPointer<OnboardingEntryController>(this), generation), QStringLiteral("[OnboardingEntry] start"));
}
