/*
 * Registers four pages with the core's PageRegistry, each under a name, with its QML file and a
 * factory that makes a new controller per call. The factories capture the core by reference and
 * ask it for the HTTP client, toasts, router or clock only when they run, so the core must outlive
 * every later page opening. Route arguments are read by key: "id" for the detail, "tag" and
 * "entry" for the library read page.
 */
#include "features/follow_up_plans/follow_up_plans_feature.h"

#include "features/follow_up_plans/follow_up_plan_detail_controller.h"
#include "features/follow_up_plans/follow_up_plan_library_controllers.h"
#include "features/follow_up_plans/follow_up_plans_page_controller.h"
#include "routing/page_registry.h"
#include "routing/router.h"

namespace {

QUrl followUpPage(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/FollowUpPlans/") + QLatin1String(file)); }

} // namespace

FollowUpPlansFeature::FollowUpPlansFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("FollowUpPlansPage"), followUpPage("FollowUpPlansPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new FollowUpPlansPageController(core.http(), core.toasts(), core.held<Router>());
              });
    pages.add(QStringLiteral("FollowUpPlanDetailPage"), followUpPage("FollowUpPlanDetailPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // QVariantMap::value gives an invalid QVariant for a missing key, so without an
                  // "id" the controller gets an empty string.
                  return new FollowUpPlanDetailController(arguments.value(QStringLiteral("id")).toString(), core.http(), core.toasts(),
                                                          core.clock());
              });
    pages.add(QStringLiteral("FollowUpPlanLibraryPage"), followUpPage("FollowUpPlanLibraryPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new FollowUpPlanLibraryController(core.http(), core.toasts(), core.held<Router>());
              });
    pages.add(QStringLiteral("FollowUpPlanLibraryReadPage"), followUpPage("FollowUpPlanLibraryReadPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  const QVariant extra = arguments.value(QStringLiteral("entry"));
                  std::optional<FollowUpPlanLibraryEntry> entry;
                  // canConvert also accepts types that merely convert, so the exact metatype is
                  // compared as well. With no "entry", or one of another type, the optional stays
                  // empty and the controller starts from the tag alone.
                  if (extra.canConvert<FollowUpPlanLibraryEntry>() && extra.metaType() == QMetaType::fromType<FollowUpPlanLibraryEntry>())
                      entry = extra.value<FollowUpPlanLibraryEntry>();
                  return new FollowUpPlanLibraryReadController(arguments.value(QStringLiteral("tag")).toString(), std::move(entry),
                                                               core.http(), core.toasts(), core.held<Router>());
              });
}
