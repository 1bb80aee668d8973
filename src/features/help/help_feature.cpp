#include "features/help/help_feature.h"

#include "features/help/what_i_make_controller.h"
#include "features/work_items/work_items_feature.h"
#include "routing/page_registry.h"
#include "routing/permission_utils.h"

HelpFeature::HelpFeature(Core& core, WorkItemsFeature& workItems)
{
    core.made<PageRegistry>().add(QStringLiteral("WhatIMakePage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Help/WhatIMakePage.qml")),
                                  [&workItems](const RouteState&, const QVariantMap&) -> QObject* {
                                      return new WhatIMakeController(
                                          {workItems.skills(), [] { return PermissionUtils::hasPermission(QStringLiteral("skill_management")); }});
                                  });
}
