/*
 * Registers the three pending-action pages with the page registry, each as a name, a QML file and
 * a factory for its controller. All the work happens in the constructor. The factories run later,
 * when a page is wanted, and each hands the route's arguments to a new controller before returning
 * it.
 */
#include "features/pending_actions/pending_actions_feature.h"

#include "features/pending_actions/detail/pending_action_detail_controller.h"
#include "features/pending_actions/queue/inbox_queue_page.h"
#include "routing/page_registry.h"

namespace {

QUrl pendingActionsPageUrl(const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/PendingActions/") + QLatin1String(file));
}

} // namespace

PendingActionsFeature::PendingActionsFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    // Each page starts its loads once it is up.
    pages.add(QStringLiteral("PendingActionDetailPage"), pendingActionsPageUrl("detail/PendingActionDetailPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // The factory holds core by reference, so core must outlive the registration.
                  auto* controller = new PendingActionDetailController(core);
                  controller->setRouteArguments(arguments);
                  return controller;
              });
    // The approvals page opens on the view its route's "lens" names.
    pages.add(QStringLiteral("ApprovalsPage"), pendingActionsPageUrl("queue/ApprovalsPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // Made without a parent and not kept here, so its lifetime is up to whoever
                  // calls the factory. The arguments follow construction because the page first
                  // takes its default view, which "lens" may then replace.
                  auto* controller = new InboxQueuePage(InboxQueuePage::Approvals, core);
                  controller->setRouteArguments(arguments);
                  return controller;
              });
    pages.add(QStringLiteral("AmplifyPage"), pendingActionsPageUrl("queue/AmplifyPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // Here the arguments are only stored: an amplify page ignores "lens" and starts
                  // on "open".
                  auto* controller = new InboxQueuePage(InboxQueuePage::Amplify, core);
                  controller->setRouteArguments(arguments);
                  return controller;
              });
}
