/*
 * Connects the home pages to the widget orchestrator and readies its cards for display. A page
 * awaits ready(), fetches cards through the source, and passes them to prepareDashboardCards(),
 * which filters by permission and then orders. DashboardRegistrySync mirrors cards into the
 * screen-context registry under the id that dashboardShapeId() finds, comparing with what it
 * registered last time to write only what changed.
 */
#include "features/home/dashboard/dashboard_cards.h"

#include "app/app_services.h"
#include "models/widget_preview/home_widget_preview.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "features/dashboard/data/widget_permission_filter.h"
#include "features/dashboard/data/dashboard_root.h"
#include "state/active_screen_context.h"
#include "state/screen_context_registry.h"
#include "utils/json.h"
#include "features/home/dashboard/dashboard_config_ordering.h"

#include <QPointer>

namespace {

// Keeps no orchestrator of its own but looks it up at each call, since it may not exist yet when
// the source is made. Without one, the plain calls do nothing and streaming() gives false, while
// widgets() and refreshModule() throw std::logic_error, which reaches the caller at its co_await.
class OrchestratorCardSource final : public DashboardCardSource {
public:
    explicit OrchestratorCardSource(AppServices& services)
        : m_services(&services)
    {
    }

    QCoro::Task<bool> ready() override
    {
        if (orchestrator()) co_return true;
        if (!m_services) co_return false;
        // co_await binds tighter than !=, so it is the awaited result that is compared with null.
        co_return co_await m_services->dashboardOrchestratorReady() != nullptr;
    }

    WidgetOrchestrator* orchestrator() const override { return m_services ? DashboardRoot::orchestrator(*m_services) : nullptr; }

    QCoro::Task<QList<HomeWidget>> widgets(Fetch fetch) override
    {
        QPointer<WidgetOrchestrator> o = orchestrator();
        if (!o) throw std::logic_error("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
        // The last two flags carry the mode: first passes false, false; full passes true, false;
        // cached passes false, true.
        co_return co_await o->getAllWidgets(false, fetch == Fetch::full, fetch == Fetch::cached);
    }

    bool streaming() const override
    {
        const WidgetOrchestrator* o = orchestrator();
        return o && o->isFetching();
    }

    void addListener(const void* key, std::function<void()> listener) override
    {
        if (auto* o = orchestrator()) o->addUpdateListener(key, std::move(listener));
    }
    void removeListener(const void* key) override
    {
        if (auto* o = orchestrator()) o->removeUpdateListener(key);
    }
    void startWatch() override
    {
        if (auto* o = orchestrator()) o->startFreshnessWatch();
    }
    void stopWatch() override
    {
        if (auto* o = orchestrator()) o->stopFreshnessWatch();
    }
    // The id is taken by value because a coroutine may outlive the caller's string once it
    // suspends.
    QCoro::Task<void> refreshModule(QString cardId) override
    {
        QPointer<WidgetOrchestrator> o = orchestrator();
        if (!o) throw std::logic_error("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
        co_await o->refreshModule(cardId);
    }
    void dismiss(QString cardId) override
    {
        if (auto* o = orchestrator()) detachTask(o->dismissWidget(cardId));
    }
    void tap(QString cardId) override
    {
        if (auto* o = orchestrator()) detachTask(o->handleWidgetTap(cardId));
    }
    void clearModuleDataInMemory() override
    {
        if (auto* o = orchestrator()) o->clearModuleDataInMemory();
    }
    // The root's tiles; once the root is gone, a registry of its own that nothing reads.
    ScreenContextRegistry& registry() override { return m_services ? m_services->activeScreen().dashboardTiles() : m_orphan; }

private:
    // Starts work that no caller awaits, so dismiss() and tap() return nothing about its outcome.
    static void detachTask(QCoro::Task<void> task) { detach(std::move(task), "[V2Dashboard] orchestrator call"); }

    QPointer<AppServices> m_services;
    ScreenContextRegistry m_orphan{QStringLiteral("dashboard")};
};

} // namespace

std::unique_ptr<DashboardCardSource> orchestratorCardSource(AppServices& services)
{
    return std::make_unique<OrchestratorCardSource>(services);
}

std::optional<QString> dashboardShapeId(const HomeWidget& widget, const WidgetOrchestrator* orchestrator)
{
    if (widget.metadata && widget.metadata->is_object()) {
        const auto it = widget.metadata->find("shapeId");
        // The type is tested before get<std::string>(), which throws on other JSON types. A number
        // or an empty text as "shapeId" therefore falls through to the orchestrator's lookup.
        if (it != widget.metadata->end() && it->is_string() && !it->get<std::string>().empty())
            return QString::fromStdString(it->get<std::string>());
    }
    if (!orchestrator) return std::nullopt;
    return orchestrator->getShapeIdForModule(widget.id);
}

QList<HomeWidget> prepareDashboardCards(const QList<HomeWidget>& delivered, const HomeContextBridge* bridge,
                                        const DashboardConfigViewModel& config, const WidgetOrchestrator* orchestrator)
{
    // Without a bridge the delivered list goes on to the ordering unfiltered.
    QList<HomeWidget> permitted = delivered;
    if (bridge) {
        const HomeBridgePermissions permissions(*bridge);
        permitted = WidgetPermissionFilter::filter(delivered, &permissions);
    }
    // The ordering looks shapes up in the orchestrator; cards come only from one, so without
    // it there is no arrangement to apply.
    if (!orchestrator) return pinAnalyticsFirst(permitted);
    return orderHomeWidgetsForRender(permitted, config, orchestrator);
}

namespace {

// Covers the card fields that moduleOf() passes on, plus the card id. A change of colour alone,
// for example, does not register the module again.
bool sameCard(const HomeWidget& a, const HomeWidget& b)
{
    return a.id == b.id && a.metadata == b.metadata && a.title == b.title && a.subtitle == b.subtitle;
}

ScreenSnapshotModule moduleOf(const QString& id, const HomeWidget& card)
{
    return ScreenContextScope::moduleOfMetadata(id, card.title, card.subtitle, card.metadata.get());
}

} // namespace

void DashboardRegistrySync::sync(ScreenContextRegistry& registry, const QList<HomeWidget>& cards,
                                 const WidgetOrchestrator* orchestrator)
{
    // One entry per module, holding the last card of that module, in first-seen order (the
    // registry keeps a module's place when it is registered again).
    QList<Entry> next;
    // Maps a module id to its index in next. Cards a, b, c with shapes s1, s2, s1 give the entries
    // s1 with c, then s2 with b.
    QHash<QString, qsizetype> at;
    for (const HomeWidget& card : cards) {
        if (!HomeWidgetPreview::hasRenderableContent(card)) continue;
        // The card's id stands in only when there is no shape id at all; an id that is present but
        // empty makes the card be skipped.
        const QString id = dashboardShapeId(card, orchestrator).value_or(card.id);
        if (id.isEmpty()) continue;
        const auto found = at.constFind(id);
        if (found != at.constEnd()) {
            next[*found].card = card;
            continue;
        }
        at.insert(id, next.size());
        next.append({id, card});
    }
    // The registry's own count is checked too, so that entries added or cleared elsewhere lead to
    // a full rewrite when they change the number.
    bool sameModules = next.size() == m_entries.size() && registry.count() == m_entries.size();
    for (qsizetype i = 0; sameModules && i < next.size(); ++i) sameModules = next[i].moduleId == m_entries[i].moduleId;
    if (!sameModules) {
        // Clearing first is what lets a new order take effect, since registering a known module
        // again would leave it in its old place.
        registry.clearAll();
        for (const Entry& entry : next) registry.registerModule(entry.moduleId, moduleOf(entry.moduleId, entry.card));
    } else {
        // Equal sizes and ids were established above, so index i means the same module in both
        // lists.
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (!sameCard(next[i].card, m_entries[i].card))
                registry.registerModule(next[i].moduleId, moduleOf(next[i].moduleId, next[i].card));
        }
    }
    // Comes last because the comparisons above need the previous entries.
    m_entries = std::move(next);
}
