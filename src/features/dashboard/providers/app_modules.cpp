/*
 * Sets up the dashboard's widget orchestrator for one composition root and registers the providers
 * with it. The state of the set-up is kept on the root, and the work is a coroutine that waits
 * once, while the orchestrator is being created. After that wait the root may be gone, so it is
 * held through a guarded pointer and tested again. The order is fixed: store the orchestrator,
 * hand it to the root, register the providers, and only then mark the set-up as done.
 */
#include "features/dashboard/providers/app_modules.h"

#include "features/dashboard/providers/analytics_widget_provider.h"
#include "features/dashboard/providers/calendar_queue_widget_provider.h"
#include "features/dashboard/providers/calendar_widget_provider.h"
#include "features/dashboard/providers/cash_position_widget_provider.h"
#include "features/dashboard/providers/competitors_widget_provider.h"
#include "features/dashboard/providers/constituency_heat_map_widget_provider.h"
#include "features/dashboard/providers/conversations_widget_provider.h"
#include "features/dashboard/providers/customers_widget_provider.h"
#include "features/dashboard/providers/decision_action_executions_widget_provider.h"
#include "features/dashboard/providers/engagement_queue_widget_provider.h"
#include "features/dashboard/providers/generic_list_widget_provider.h"
#include "features/dashboard/providers/goals_widget_provider.h"
#include "features/dashboard/providers/inbox_queue_widget_provider.h"
#include "features/dashboard/providers/invoices_widget_provider.h"
#include "features/dashboard/providers/leads_funnel_widget_provider.h"
#include "features/dashboard/providers/mentions_dossier_widget_provider.h"
#include "features/dashboard/providers/messaging_queue_widget_provider.h"
#include "features/dashboard/providers/reviews_widget_provider.h"
#include "features/dashboard/providers/sequence_cohort_pulse_widget_provider.h"
#include "features/dashboard/providers/sm_activity_widget_provider.h"
#include "features/dashboard/providers/strategies_widget_provider.h"
#include "features/dashboard/providers/task_widget_provider.h"
#include "features/dashboard/providers/today_briefing_widget_provider.h"
#include "features/dashboard/providers/vendor_health_widget_provider.h"
#include "features/dashboard/data/dashboard_log.h"
#include "features/dashboard/data/dashboard_modules.h"
#include "app/app_services.h"

#include <QPointer>

namespace {
// The set-up of one composition root: it goes with the root, and the orchestrator it made with it.
struct AppModulesRun {
    // Turns true only as the last step of a run, so a run that ended early with an error counts as
    // not done.
    bool initialized = false;
    // The orchestrator the last run made, so a new run (after a failure) replaces it.
    QPointer<WidgetOrchestrator> orchestrator;

    // Has to be spelled out, because declaring the copy constructor below takes the implicit
    // default one away.
    AppModulesRun() = default;
    // A copy would delete the same orchestrator a second time in its destructor.
    AppModulesRun(const AppModulesRun&) = delete;
    AppModulesRun& operator=(const AppModulesRun&) = delete;
    // The guarded pointer reads as null once the orchestrator has been destroyed elsewhere, and
    // deleting null does nothing.
    ~AppModulesRun() { delete orchestrator.data(); }
};

void appModulesLog(const QString& line) { qCDebug(lcDashboard).noquote() << line; }
} // namespace

bool AppModules::isInitialized(AppServices& root) { return root.made<AppModulesRun>().initialized; }

// Swaps the reference for a guarded pointer before the coroutine begins. A reference kept in the
// coroutine's frame could dangle after the wait; the pointer turns null when the root is
// destroyed.
QCoro::Task<void> AppModules::initialize(AppServices& root, WidgetOrchestratorParts parts)
{
    return run(QPointer<AppServices>(&root), std::move(parts));
}

QCoro::Task<void> AppModules::run(QPointer<AppServices> root, WidgetOrchestratorParts parts)
{
    if (!root) co_return;
    if (root->made<AppModulesRun>().initialized) {
        appModulesLog(QStringLiteral("[AppModules] Already initialized, skipping"));
        co_return;
    }
    appModulesLog(QStringLiteral("[AppModules] Initializing app modules..."));
    appModulesLog(QStringLiteral("[AppModules] Creating WidgetOrchestrator..."));
    // The one point where the run is suspended. The result is a bare pointer that this function
    // must either delete or pass on to the run state. If creation throws, nothing has been stored
    // yet and the flag is still false.
    WidgetOrchestrator* orchestrator = co_await createDashboardOrchestrator(root->clock(), std::move(parts));
    if (!root) {
        // The root it was made for went meanwhile: nothing may keep the orchestrator.
        delete orchestrator;
        co_return;
    }
    // Looked up after the wait rather than held across it, since the state lives no longer than
    // the root.
    AppModulesRun& run = root->made<AppModulesRun>();
    // Deletion is put off to the event loop, so the old orchestrator is still alive while the root
    // is switched to the new one below.
    if (run.orchestrator && run.orchestrator != orchestrator) run.orchestrator->deleteLater();
    run.orchestrator = orchestrator;
    root->setDashboardOrchestrator(orchestrator);
    appModulesLog(QStringLiteral("[AppModules] ✅ WidgetOrchestrator created and registered"));
    // Must come before the flag: should a registration throw, the next call starts over and
    // replaces this orchestrator.
    registerWidgetProviders(*orchestrator);
    run.initialized = true;
    appModulesLog(QStringLiteral("[AppModules] ✅ App modules initialized successfully"));
}

// Lists the providers in a deliberate order. The generic modules are split in two by
// kRegisteredBeforeQueues, one part ahead of the queue group that starts with the engagement queue
// and the rest at the end. A new module's place here matters among providers of equal priority.
std::vector<std::shared_ptr<WidgetProvider>> AppModules::makeWidgetProviders()
{
    const QList<GenericListModule>& generic = GenericListWidgetProvider::modules();
    // Appends the modules from "from" up to but not including "to". The two calls below share one
    // boundary, so no generic module is skipped or added twice.
    const auto genericRange = [&generic](std::vector<std::shared_ptr<WidgetProvider>>& out, qsizetype from,
                                         qsizetype to) {
        for (qsizetype i = from; i < to; ++i) out.push_back(std::make_shared<GenericListWidgetProvider>(generic.at(i)));
    };
    std::vector<std::shared_ptr<WidgetProvider>> providers;
    // Only spares reallocations; the vector grows past it if needed. With 23 providers named here,
    // 50 means 27 generic modules.
    providers.reserve(50);
    providers.push_back(std::make_shared<TaskWidgetProvider>());
    providers.push_back(std::make_shared<CalendarWidgetProvider>());
    providers.push_back(std::make_shared<CalendarQueueWidgetProvider>());
    providers.push_back(std::make_shared<TodayBriefingWidgetProvider>());
    providers.push_back(std::make_shared<AnalyticsWidgetProvider>());
    providers.push_back(std::make_shared<ConversationsWidgetProvider>());
    providers.push_back(std::make_shared<DecisionActionExecutionsWidgetProvider>());
    providers.push_back(std::make_shared<GoalsWidgetProvider>());
    providers.push_back(std::make_shared<StrategiesWidgetProvider>());
    providers.push_back(std::make_shared<CompetitorsWidgetProvider>());
    providers.push_back(std::make_shared<MentionsDossierWidgetProvider>());
    providers.push_back(std::make_shared<ConstituencyHeatMapWidgetProvider>());
    providers.push_back(std::make_shared<LeadsFunnelWidgetProvider>());
    providers.push_back(std::make_shared<SequenceCohortPulseWidgetProvider>());
    providers.push_back(std::make_shared<CustomersWidgetProvider>());
    genericRange(providers, 0, GenericListWidgetProvider::kRegisteredBeforeQueues);
    providers.push_back(std::make_shared<EngagementQueueWidgetProvider>());
    providers.push_back(std::make_shared<MessagingQueueWidgetProvider>());
    providers.push_back(std::make_shared<ReviewsWidgetProvider>());
    providers.push_back(std::make_shared<InboxQueueWidgetProvider>());
    providers.push_back(std::make_shared<InvoicesWidgetProvider>());
    providers.push_back(std::make_shared<CashPositionWidgetProvider>());
    providers.push_back(std::make_shared<SmActivityWidgetProvider>());
    providers.push_back(std::make_shared<VendorHealthWidgetProvider>());
    genericRange(providers, GenericListWidgetProvider::kRegisteredBeforeQueues, generic.size());
    return providers;
}

void AppModules::registerWidgetProviders(WidgetOrchestrator& orchestrator)
{
    appModulesLog(QStringLiteral("[AppModules] Registering widget providers..."));
    // The returned vector lives until the loop ends, and the non-const reference lets each pointer
    // be moved out of it into the orchestrator.
    for (std::shared_ptr<WidgetProvider>& provider : makeWidgetProviders()) orchestrator.registerProvider(std::move(provider));
    // The number is asked of the orchestrator, so the log tells what it holds and not merely what
    // was offered to it.
    appModulesLog(QStringLiteral("[AppModules] ✅ Registered %1 widget providers").arg(orchestrator.registeredProviderModuleIds().size()));
}
