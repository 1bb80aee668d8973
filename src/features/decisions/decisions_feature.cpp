/*
 * Registers two pages with the page registry, pairing a QML file with a factory that builds its
 * controller from the core and passes it one route argument. Everything happens in the
 * constructor, and the object keeps no state of its own.
 */
#include "features/decisions/decisions_feature.h"

#include "features/decisions/decision_detail_controller.h"
#include "features/decisions/decisions_page_controller.h"
#include "routing/page_registry.h"

#include <QUrl>

namespace {

QUrl decisionsPageUrl(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Decisions/") + QLatin1String(file)); }

} // namespace

DecisionsFeature::DecisionsFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    // Each page starts its loads once it is up.
    pages.add(QStringLiteral("DecisionsPage"), decisionsPageUrl("DecisionsPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // The controller is made without a parent, so the code that called the factory
                  // receives a bare pointer to it.
                  auto* controller = new DecisionsPageController(core);
                  // The route's "scope" key: the starting scope filter.
                  controller->setScopeFilter(arguments.value(QStringLiteral("scope")).toString());
                  return controller;
              });
    pages.add(QStringLiteral("DecisionDetailPage"), decisionsPageUrl("DecisionDetailPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  auto* controller = new DecisionDetailController(core);
                  // Without an "id" argument this passes an empty string.
                  controller->setRuleId(arguments.value(QStringLiteral("id")).toString());
                  return controller;
              });
}
