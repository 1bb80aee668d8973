/*
 * Opens a plan page on one engine, starts its timed and walker steps as detached coroutines, and
 * reads goal names for it. openPlan() must succeed first: until isOpen() holds, back(), after(),
 * handOffToWalker() and goToWalker() return without acting. The coroutines hold a guarded pointer
 * to the page and check it after their wait, before touching the page. Every move to the walker
 * ends in goToWalker().
 */
#include "features/onboarding/plans/plan_page_controller.h"

#include "app/app_services.h"
#include "routing/router.h"
#include "services/goal_service.h"
#include "features/onboarding/walker/onboarding_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QJSEngine>

namespace {
using PlanPageSelf = QPointer<PlanPageController>;
}

PlanPageController::PlanPageController(AppServices& services, QObject* parent)
    : OnboardingWalkerPageController(services, parent)
{
}

PlanPageController::~PlanPageController() = default;

RowEditController* PlanPageController::makeRowEditor(QObject* holder)
{
    auto* editor = new RowEditController(services(), holder);
    editor->setObjectName(QStringLiteral("rowEditController"));
    // An object without a parent that an invokable hands to QML would pass to the JavaScript
    // engine; pinning it to C++ leaves its end to the holder, not to garbage collection.
    QJSEngine::setObjectOwnership(editor, QJSEngine::CppOwnership);
    return editor;
}

bool PlanPageController::openPlan()
{
    // A second call succeeds without choosing another engine or connecting the router twice.
    if (isOpen()) return true;
    m_engine = chooseOnboardingEngine(services());
    if (!open(m_engine)) return false;
    // showBack depends on the current path, so each route change has to notify its binding.
    if (Router* router = services().held<Router>()) connect(router, &Router::routeChanged, this, &PlanPageController::changed);
    return true;
}

bool PlanPageController::inOnboarding() const
{
    if (!isOpen()) return false;
    const Router* router = services().held<Router>();
    return router && router->currentPath().startsWith(QLatin1String(kOnboardingPrefix));
}

void PlanPageController::goToWalker()
{
    if (!isOpen()) return;
    if (Router* router = services().held<Router>()) router->go(QString::fromLatin1(kWalkerRoute));
}

void PlanPageController::back()
{
    if (!isOpen()) return;
    // The lambda captures nothing: its arguments are copied into the coroutine's frame, whereas
    // captures would die with the temporary lambda at the first suspension.
    detach(
        [](PlanPageSelf self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            try {
                auto stepping = api.goBack();
                co_await std::move(stepping);
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[PlanPage] walker back failed: " + QString::fromUtf8(e.what());
            }
            if (alive(self)) self->goToWalker();
        }(PlanPageSelf(this), api()),
        QStringLiteral("[PlanPage] back"));
}

void PlanPageController::after(std::chrono::milliseconds delay, std::function<void()> step)
{
    if (!isOpen()) return;
    detach(
        [](PlanPageSelf self, Clock* clock, std::chrono::milliseconds delay, std::function<void()> step) -> QCoro::Task<void> {
            co_await clock->delay(delay, self.data());
            // Since step runs only while the page lives, a step may capture the page as a plain
            // pointer.
            if (alive(self)) step();
        }(PlanPageSelf(this), &services().clock(), delay, std::move(step)),
        QStringLiteral("[PlanPage] timer"));
}

void PlanPageController::handOffToWalker()
{
    // The flag is never cleared, so later calls do nothing; a call before opening does not use up
    // the one hand-off.
    if (m_handingOff || !isOpen()) return;
    m_handingOff = true;
    after(std::chrono::milliseconds(kHandOffMs), [this] {
        // The path is read when the delay ends, so a user who has left onboarding meanwhile is not
        // pulled back.
        if (inOnboarding()) goToWalker();
    });
}

QCoro::Task<QHash<QString, QString>> PlanPageController::readGoalNames(std::optional<int> take) const
{
    QHash<QString, QString> names;
    try {
        // The services are fetched before the first wait, and the GoalService lives in the
        // coroutine's frame until the list arrives.
        GoalService goals(services().http(), services().clock());
        auto listing = goals.listGoals(take);
        const QList<Goal> list = co_await std::move(listing);
        for (const Goal& goal : list) names.insert(goal.id, goal.name);
    } catch (const std::exception&) {
        // GoalService has logged it; the page shows no goal names.
    }
    co_return names;
}
