#include "features/dashboard/providers/typed_widget_provider.h"

#include "features/dashboard/providers/widget_metadata.h"
#include "features/dashboard/data/dashboard_log.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "utils/json.h"

#include <stdexcept>

WidgetMetadataMemo::WidgetMetadataMemo(std::shared_ptr<const Json> data, TypedWidgetProvider& provider)
    : m_data(std::move(data))
    , m_provider(&provider)
{
}

std::shared_ptr<const Json> WidgetMetadataMemo::metadataFor(const Json* moduleData)
{
    if (!m_provider || !moduleData || moduleData != m_data.get()) return buildWidgetMetadata(moduleData);
    TypedWidgetProvider& provider = *m_provider;
    if (provider.m_metadataSource.lock() == m_data) return provider.m_metadata;
    provider.m_metadata = buildWidgetMetadata(moduleData);
    provider.m_metadataSource = m_data;
    return provider.m_metadata;
}

HomeWidget makeWidgetCard(const WidgetCardConstants& constants, const Json* moduleData, WidgetMetadataMemo& memo)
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
    card.metadata = memo.metadataFor(moduleData);
    card.isFresh = true;
    return card;
}

TypedWidgetProvider::TypedWidgetProvider(QString moduleId, int priority, QString logTag)
    : m_moduleId(std::move(moduleId))
    , m_priority(priority)
    , m_logTag(std::move(logTag))
{
}

void TypedWidgetProvider::registeredWith(const WidgetOrchestrator& orchestrator) { m_orchestrator = &orchestrator; }

std::shared_ptr<const Json> TypedWidgetProvider::moduleData() const
{
    if (!m_orchestrator) throw std::logic_error("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
    return m_orchestrator->getModuleData(m_moduleId);
}

QCoro::Task<bool> TypedWidgetProvider::hasWidgets()
{
    const std::shared_ptr<const Json> data = moduleData();
    co_return data && hasCardFor(*data);
}

QCoro::Task<QList<HomeWidget>> TypedWidgetProvider::getWidgets()
{
    const std::shared_ptr<const Json> data = moduleData();
    if (!data && !buildsWithoutData()) co_return QList<HomeWidget>{};
    WidgetMetadataMemo memo(data, *this);
    std::optional<HomeWidget> card = buildCard(data.get(), memo);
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
