#include "features/connections/connections_feature.h"

#include "app/app_services.h"
#include "features/connections/oauth_asset_picker.h"
#include "services/connections/oauth_connect_launcher.h"
#include "services/connections/oauth_connection_service.h"

namespace {

// Connects the provider again (the "connection expired" offer) and answers the result's status.
QCoro::Task<QString> reconnectOAuthProvider(QString provider)
{
    auto connecting = OAuthConnectionService::connect(provider);
    const OAuthConnectionService::ConnectResult result = co_await std::move(connecting);
    co_return result.value(QStringLiteral("status"));
}

} // namespace

ConnectionsFeature::ConnectionsFeature(Core& core)
    : m_core(core)
{
    oauth_connect::of(core).presentOAuthAssetPicker = &presentOAuthAssetPicker;
    core.setOAuthConnector(&reconnectOAuthProvider);
}

ConnectionsFeature::~ConnectionsFeature()
{
    oauth_connect::of(m_core).presentOAuthAssetPicker = {};
    m_core.setOAuthConnector({});
}
