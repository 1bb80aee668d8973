#include "features/connections/connections_feature.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "app/x_link_hijack_guard.h"
#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connection_settings_controller.h"
#include "features/connections/oauth_asset_picker.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/connections/oauth_connect_launcher.h"
#include "services/connections/oauth_connection_service.h"

#include <QPointer>

namespace {

QUrl connectionsPage(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Connections/") + QLatin1String(file)); }

// Connects the provider again (the "connection expired" offer) and answers the result's status.
QCoro::Task<QString> reconnectOAuthProvider(OAuthRoot root, QString provider)
{
    auto connecting = OAuthConnectionService::connect(root, provider);
    const OAuthConnectionService::ConnectResult result = co_await std::move(connecting);
    co_return result.value(QStringLiteral("status"));
}

QCoro::Task<bool> connectionsGuard(QPointer<AppServices> root, QString provider, QObject* context)
{
    if (!root) co_return false;
    auto guarded = XLinkHijackGuard::guardOrProceed(*root, std::move(provider), context);
    co_return co_await std::move(guarded);
}

} // namespace

ConnectionsFeature::ConnectionsFeature(Core& core)
    : m_core(core)
{
    const QPointer<Core> root(&core);
    oauth_connect::of(core).presentOAuthAssetPicker = [root, &core](QObject*, QString provider) {
        return presentOAuthAssetPicker(OAuthRoot::of(core), root ? root->rootNavigator() : nullptr, std::move(provider));
    };
    core.setOAuthConnector([&core](QString provider) { return reconnectOAuthProvider(OAuthRoot::of(core), std::move(provider)); });

    const auto router = [root]() -> Router* { return root ? root->held<Router>() : nullptr; };
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("AccountsConnectionsPage"), connectionsPage("AccountsConnectionsPage.qml"),
              [root, router, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new AccountsConnectionsPageController(
                      {root, core.preferences(), core.toasts(), core.clock(), router,
                       [root](QString provider, QObject* context) { return connectionsGuard(root, std::move(provider), context); },
                       [&core] { return WindowsAuthWebviewReset::clear(core); }});
              });
    pages.add(QStringLiteral("ConnectionSettingsPage"), connectionsPage("ConnectionSettingsPage.qml"),
              [router, &core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  return new ConnectionSettingsPageController({core.clock(), core.toasts(), router, core.http(), OAuthRoot::of(core)},
                                                              ConnectionSettingsPageController::Inputs::fromArguments(arguments));
              });
}

ConnectionsFeature::~ConnectionsFeature()
{
    oauth_connect::of(m_core).presentOAuthAssetPicker = {};
    m_core.setOAuthConnector({});
}
