#include "features/ads/ads_feature.h"

#include "features/ads/ads_view_model.h"
#include "services/auth_service.h"
#include "services/dashboard/menu_counts_bus.h"

AdsFeature::AdsFeature(Core& core)
    : m_ads(std::make_unique<AdsViewModel>(core.http(), core.clock()))
{
    // Nothing of the user or team that leaves may show, or be changed, in the next one.
    AdsViewModel* ads = m_ads.get();
    m_connections << QObject::connect(&core.auth(), &AuthService::signedOut, ads, &AdsViewModel::forget);
    m_connections << QObject::connect(&core.menuCounts(), &MenuCountsBus::teamCachesFlushed, ads, &AdsViewModel::forget);
}

AdsFeature::~AdsFeature()
{
    for (const QMetaObject::Connection& c : m_connections) QObject::disconnect(c);
}
