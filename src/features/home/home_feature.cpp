#include "features/home/home_feature.h"

#include "features/home/dashboard/dashboard_page_controller.h"
#include "features/home/landing/command_centre_controller.h"
#include "features/home/landing/desktop_home_controller.h"
#include "features/home/landing/mobile_home_controller.h"
#include "features/home/landing/unified_home_controller.h"
#include "features/home/notifications/notifications_page_controller.h"
#include "routing/page_registry.h"

#include <QUrl>

namespace {

QUrl homePageUrl(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Home/") + QLatin1String(file)); }

} // namespace

HomeFeature::HomeFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    // Each page starts its controller once it is up: the dashboard's start-up mark and the first
    // loads come with the page, not with the navigation that put it on its stack.
    pages.add(QStringLiteral("V2DashboardPage"), homePageUrl("dashboard/V2DashboardPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new DashboardPageController(core); });
    pages.add(QStringLiteral("DesktopHomePage"), homePageUrl("landing/DesktopHomePage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new DesktopHomeController(core); });
    pages.add(QStringLiteral("UnifiedHomePage"), homePageUrl("landing/UnifiedHomePage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // The phone home's controller with it, its child, tied to it, on the route's
                  // conversation and the page it came from.
                  auto* home = new UnifiedHomeController(core);
                  auto* phone = new MobileHomeController(core, nullptr, arguments.value(QStringLiteral("conversationId")).toString(), home);
                  phone->setOrigin(arguments.value(QStringLiteral("from")).toString());
                  phone->setHome(home);
                  home->setPhone(phone);
                  return home;
              });
    pages.add(QStringLiteral("CCCPage"), homePageUrl("landing/CCCPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new CommandCentreController(core); });
    pages.add(QStringLiteral("NotificationsPage"), homePageUrl("notifications/NotificationsPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new NotificationsPageController(core); });
}
