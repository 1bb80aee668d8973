/*
 * Registers the goals pages with the PageRegistry, each as a name, a QML address and a factory
 * that makes the page's controller. The factories run when a page is made and pass on route
 * arguments where the controller needs them.
 */
#include "features/goals/goals_feature.h"

#include "features/goals/goal_library_controller.h"
#include "features/goals/goals_page_controller.h"
#include "features/goals/strategies_page_controller.h"
#include "features/goals/strategy_detail_controller.h"
#include "routing/page_registry.h"

GoalsFeature::GoalsFeature(Core& core)
{
    // The factories capture core by reference, so it must outlive their last call.
    PageRegistry& pages = core.made<PageRegistry>();
    // Each page starts its loads once it is up.
    pages.add(QStringLiteral("GoalsPage"), page("GoalsPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new GoalsPageController(core); });
    pages.add(QStringLiteral("GoalLibraryPage"), page("GoalLibraryPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new GoalLibraryController(core); });
    pages.add(QStringLiteral("StrategiesPage"), page("StrategiesPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  auto* controller = new StrategiesPageController(core);
                  // Without a "goalId" argument the value is an invalid QVariant, and the
                  // controller is given an empty string.
                  controller->setGoalId(arguments.value(QStringLiteral("goalId")).toString());
                  return controller;
              });
    pages.add(QStringLiteral("StrategyDetailPage"), page("StrategyDetailPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  auto* controller = new StrategyDetailController(core);
                  controller->setRouteArguments(arguments);
                  return controller;
              });
}

// The file name is appended as it stands, so it must match the resource's name exactly.
QUrl GoalsFeature::page(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Goals/") + QLatin1String(file)); }
