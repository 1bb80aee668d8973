#include "features/ads/ads_feature.h"

#include "features/ads/ads_view_model.h"
#include "features/ads/pages/ads_page_controller.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/dashboard/menu_counts_bus.h"

AdsFeature::AdsFeature(Core& core)
    : m_ads(std::make_unique<AdsViewModel>(core.http(), core.clock()))
{
    // Nothing of the user or team that leaves may show, or be changed, in the next one.
    AdsViewModel* ads = m_ads.get();
    m_connections << QObject::connect(&core.auth(), &AuthService::signedOut, ads, &AdsViewModel::forget);
    m_connections << QObject::connect(&core.menuCounts(), &MenuCountsBus::teamCachesFlushed, ads, &AdsViewModel::forget);

    core.made<PageRegistry>().add(QStringLiteral("AdsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/AdsPage.qml")),
                                  [ads, &core](const RouteState&, const QVariantMap&) -> QObject* {
                                      const QPointer<Router> router = core.held<Router>();
                                      return new AdsPageController(*ads, [router](const QString& location, const QVariant& extra) {
                                          if (router) router->push(location, extra);
                                      });
                                  });
}

AdsFeature::~AdsFeature()
{
    for (const QMetaObject::Connection& c : m_connections) QObject::disconnect(c);
}
