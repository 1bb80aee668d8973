#include "features/home/home_feature.h"

#include "routing/page_registry.h"

#include <QUrl>

namespace {

QUrl homePageUrl(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Home/") + QLatin1String(file)); }

} // namespace

HomeFeature::HomeFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("V2DashboardPage"), homePageUrl("dashboard/V2DashboardPage.qml"));
    pages.add(QStringLiteral("DesktopHomePage"), homePageUrl("landing/DesktopHomePage.qml"));
    pages.add(QStringLiteral("UnifiedHomePage"), homePageUrl("landing/UnifiedHomePage.qml"));
    pages.add(QStringLiteral("CCCPage"), homePageUrl("landing/CCCPage.qml"));
    pages.add(QStringLiteral("NotificationsPage"), homePageUrl("notifications/NotificationsPage.qml"));
}
