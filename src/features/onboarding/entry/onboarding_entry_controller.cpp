/*
 * Runs the entry page's one task: resolve a destination in the background, then go there if the
 * page still exists and no newer start() has replaced the run.
 */
#include "features/onboarding/entry/onboarding_entry_controller.h"

#include "routing/app_router.h"
#include "features/onboarding/entry/onboarding_entry.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "utils/async.h"

#include <QPointer>

void OnboardingEntryController::start()
{
    // Two quick calls get numbers 1 and 2; when run 1 returns it finds 2 stored and stops, leaving
    // the loading flag and the navigation to run 2.
    const int generation = ++m_generation;
    m_loading = true;
    Q_EMIT loadingChanged();
    // A walker client's engine, so that a simulated walk enters the same way.
    std::shared_ptr<HttpEngine> engine = OnboardingWalkerApi(m_services).engine();
    detach([](QPointer<OnboardingEntryController> self, int generation, std::shared_ptr<HttpEngine> engine) -> QCoro::Task<void> {
        // resolve() answers a failed fetch with the welcome route, so no error branch is needed
        // here.
        auto resolve = OnboardingEntry::resolve(std::move(engine));
        const QString destination = co_await std::move(resolve);
        if (!self || self->m_generation != generation) co_return;
        self->m_loading = false;
        Q_EMIT self->loadingChanged();
        if (auto* router = self->m_services.held<Router>()) router->go(destination);
    }(QPointer<OnboardingEntryController>(this), generation, std::move(engine)), QStringLiteral("[OnboardingEntry] start"));
}
