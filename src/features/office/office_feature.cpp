#include "features/office/office_feature.h"

#include "app/navigator.h"
#include "features/office/tasks_page_controller.h"
#include "routing/page_registry.h"

#include <QUrl>

OfficeFeature::OfficeFeature(Core& core)
    : m_haptics(std::make_unique<NoHaptics>())
{
    core.made<PageRegistry>().add(
        QStringLiteral("TasksPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Office/TasksPage.qml")),
        [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
            return new TasksPageController(core, *m_haptics, {}, {}, [&core](const QString& location) {
                if (AppNavigator* navigator = core.navigator()) navigator->go(location);
            });
        });
}

OfficeFeature::~OfficeFeature() = default;
