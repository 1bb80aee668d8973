/*
 * Turns a module's data, held by the orchestrator, into at most one home card. getWidgets fetches
 * the data, opens a memo scope and calls the subclass's build; a makeWidgetCard call inside that
 * scope finds the provider through the static slot and reuses its metadata while the data object
 * stays the same. Taps and dismissals are only logged.
 */
#include "providers/typed_widget_provider.h"

#include "models/widget_preview/widget_metadata.h"
#include "services/dashboard/dashboard_log.h"
#include "services/dashboard/widget_orchestrator.h"
#include "utils/json.h"

// While a provider's getWidgets builds its card from the orchestrator's data: that data and the
// provider, whose memo makeWidgetCard uses and fills. Only the UI thread builds cards, and a
// build never waits, so one slot serves.
struct WidgetMetadataMemo {
    const std::shared_ptr<const Json>& data;
    TypedWidgetProvider& provider;
    WidgetMetadataMemo* outer;

    static WidgetMetadataMemo*& current()
    {
        static WidgetMetadataMemo* memo = nullptr;
        return memo;
    }
    WidgetMetadataMemo(const std::shared_ptr<const Json>& data, TypedWidgetProvider& provider)
        : data(data)
        , provider(provider)
        , outer(current())
    {
        current() = this;
    }
    // Puts back the enclosing scope, also when build throws, so the slot never points at a memo
    // that has gone.
    ~WidgetMetadataMemo() { current() = outer; }

    static std::shared_ptr<const Json> metadataFor(const Json* moduleData)
    {
        WidgetMetadataMemo* memo = current();
        // The memo serves only the very object being built from. Outside a scope, or for null or
        // other data, the metadata is built afresh and not kept.
        if (!memo || !moduleData || moduleData != memo->data.get()) return buildWidgetMetadata(moduleData);
        TypedWidgetProvider& provider = memo->provider;
        // The source is locked rather than compared by raw address: once the old data is freed,
        // lock gives null, so new data at the same address cannot pass for it.
        if (provider.m_metadataSource.lock() == memo->data) return provider.m_metadata;
        provider.m_metadata = buildWidgetMetadata(moduleData);
        provider.m_metadataSource = memo->data;
        return provider.m_metadata;
    }
};

HomeWidget makeWidgetCard(const WidgetCardConstants& constants, const Json* moduleData)
{
    HomeWidget card;
    card.id = constants.id;
    card.type = constants.type;
    card.priority = constants.priority;
    card.title = constants.title;
    card.icon = constants.icon;
    card.iconAsset = constants.iconAsset;
    card.color = constants.color;
    card.actionLabel = constants.actionLabel;
    card.actionRoute = constants.actionRoute;
    card.isDismissible = constants.isDismissible;
    card.createdAt = QDateTime::currentDateTime();
    card.metadata = WidgetMetadataMemo::metadataFor(moduleData);
    card.isFresh = true;
    return card;
}

TypedWidgetProvider::TypedWidgetProvider(QString moduleId, int priority, QString logTag)
    : m_moduleId(std::move(moduleId))
    , m_priority(priority)
    , m_logTag(std::move(logTag))
{
}

std::shared_ptr<const Json> TypedWidgetProvider::moduleData() const
{
    return WidgetOrchestrator::fromLocator().getModuleData(m_moduleId);
}

QCoro::Task<bool> TypedWidgetProvider::hasWidgets()
{
    const std::shared_ptr<const Json> data = moduleData();
    // Null data ends the test here, so hasCardFor gets a real object.
    co_return data && hasCardFor(*data);
}

QCoro::Task<QList<HomeWidget>> TypedWidgetProvider::getWidgets()
{
    const std::shared_ptr<const Json> data = moduleData();
    if (!data && !buildsWithoutData()) co_return QList<HomeWidget>{};
    std::optional<HomeWidget> card;
    {
        // The memo keeps a reference to the local data, so it must close before that goes; the
        // block ends it right after build.
        const WidgetMetadataMemo memo(data, *this);
        card = build(data.get());
    }
    if (!card) co_return QList<HomeWidget>{};
    co_return QList<HomeWidget>{std::move(*card)};
}

QCoro::Task<void> TypedWidgetProvider::onWidgetTapped(QString widgetId)
{
    qCDebug(lcDashboard).noquote() << "[" + m_logTag + "] Widget tapped: " + widgetId;
    co_return;
}

QCoro::Task<void> TypedWidgetProvider::onWidgetDismissed(QString widgetId)
{
    qCDebug(lcDashboard).noquote() << "[" + m_logTag + "] Widget dismissed: " + widgetId;
    co_return;
}
