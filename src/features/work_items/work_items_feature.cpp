/*
 * Makes the clients over the root's http and registers each page under its name, with its QML
 * address and a function that makes its controller on request.
 */
#include "features/work_items/work_items_feature.h"

#include "features/work_items/checkin_library_controller.h"
#include "features/work_items/project_detail_controller.h"
#include "features/work_items/projects_page_controller.h"
#include "features/work_items/routines_page_controller.h"
#include "routing/page_registry.h"
#include "routing/router.h"

WorkItemsFeature::WorkItemsFeature(Core& core)
    : m_routines(core.http())
    , m_skills(core.http())
{
    PageRegistry& pages = core.made<PageRegistry>();
    // The functions keep references to this feature and the core, so both must outlive any page
    // making. Clock, toasts and router are looked up when a page is made, not here.
    pages.add(QStringLiteral("RoutinesPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/WorkItems/RoutinesPage.qml")),
              [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new RoutinesPageController({m_routines, core.clock(), core.toasts(), core.held<Router>()});
              });
    pages.add(QStringLiteral("CheckinLibraryPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/WorkItems/CheckinLibraryPage.qml")),
              [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  // Works over the same routines client as the routines page.
                  return new CheckinLibraryController(m_routines, core.toasts());
              });
    // Captures only the core, as the project pages take http directly.
    pages.add(QStringLiteral("ProjectsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/WorkItems/ProjectsPage.qml")),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new ProjectsPageController(core.http(), core.toasts(), core.held<Router>()); });
    pages.add(QStringLiteral("ProjectDetailPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/WorkItems/ProjectDetailPage.qml")),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // Without an "id" argument the controller gets an empty string.
                  return new ProjectDetailController(core.http(), arguments.value(QStringLiteral("id")).toString());
              });
}

WorkItemsFeature::~WorkItemsFeature() = default;
