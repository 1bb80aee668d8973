#pragma once

// What the home pages (the desktop dashboard and the phone home) do with the dashboard's cards,
// written once: the orchestrator they load from, behind a small interface a test can fake; the
// permission filter and the user's order applied in one step; the screen-context registry
// rewritten from the cards on screen.

#include "models/home_widget.h"
#include "features/home/dashboard/home_context_bridge.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class DashboardConfigViewModel;
class ScreenContextRegistry;
class WidgetOrchestrator;

// The widget orchestrator as a home page uses it. Every call but ready() needs ready() to have
// given true first.
class DashboardCardSource {
public:
    enum class Fetch {
        first,  // cached and in-memory modules, and the background stream starts
        full,   // a full stream from the server is forced
        cached, // no new stream
    };

    virtual ~DashboardCardSource() = default;
    // Completes once the orchestrator exists (at once when it does); false when it never will.
    virtual QCoro::Task<bool> ready() = 0;
    // The orchestrator, null while it does not exist yet.
    virtual WidgetOrchestrator* orchestrator() const = 0;
    virtual QCoro::Task<QList<HomeWidget>> widgets(Fetch fetch) = 0;
    virtual bool streaming() const = 0;
    virtual void addListener(const void* key, std::function<void()> listener) = 0;
    virtual void removeListener(const void* key) = 0;
    virtual void startWatch() = 0;
    virtual void stopWatch() = 0;
    virtual QCoro::Task<void> refreshModule(QString cardId) = 0;
    virtual void dismiss(QString cardId) = 0;
    virtual void tap(QString cardId) = 0;
    virtual void clearModuleDataInMemory() = 0;
    // The registry of the dashboard's screen context.
    virtual ScreenContextRegistry& registry() = 0;
};

// Over the root's orchestrator, handed in by the module set-up after the first frame.
std::unique_ptr<DashboardCardSource> orchestratorCardSource(AppServices& services);

// What a composition root hands the home pages that QML makes (AppServices::made<...>()):
// none gives the orchestrator's source; tests and benchmarks hand in their own.
struct DashboardCardSources {
    std::function<std::unique_ptr<DashboardCardSource>()> make;
};

// The card's shape id: its metadata's, else the orchestrator's for its id; none without either.
std::optional<QString> dashboardShapeId(const HomeWidget& widget, const WidgetOrchestrator* orchestrator);

// The cards the member may see, in the user's order (before the arrangement is loaded:
// analytics, then conversations, then the rest). Shape ids are looked up in the orchestrator;
// without one the cards keep the pinned order.
QList<HomeWidget> prepareDashboardCards(const QList<HomeWidget>& delivered, const HomeContextBridge* bridge,
                                        const DashboardConfigViewModel& config, const WidgetOrchestrator* orchestrator);

// Keeps the registry equal to the cards that have something to show, each under its shape id
// (else its id); a later card of the same id replaces the earlier. It remembers what it
// registered: when the same modules come again in the same order, only the cards that changed
// are registered anew, so an update of one card does not copy every card's metadata.
class DashboardRegistrySync {
public:
    void sync(ScreenContextRegistry& registry, const QList<HomeWidget>& cards, const WidgetOrchestrator* orchestrator);
    // The next sync rewrites everything (after the registry was cleared elsewhere).
    void forget() { m_entries.clear(); }

private:
    struct Entry {
        QString moduleId;
        HomeWidget card;
    };
    QList<Entry> m_entries;
};
