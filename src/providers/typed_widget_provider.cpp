#include "providers/typed_widget_provider.h"

#include "models/widget_preview/widget_metadata.h"
#include "services/dashboard/dashboard_log.h"
#include "services/dashboard/widget_orchestrator.h"
#include "utils/json.h"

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
    card.metadata = buildWidgetMetadata(moduleData);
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
    co_return data && hasCardFor(*data);
}

QCoro::Task<QList<HomeWidget>> TypedWidgetProvider::getWidgets()
{
    const std::shared_ptr<const Json> data = moduleData();
    if (!data && !buildsWithoutData()) co_return QList<HomeWidget>{};
    std::optional<HomeWidget> card = build(data.get());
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
