/*
 * Wires the ads area into the application: it builds the one view model, empties it on sign-out or
 * when the team caches are flushed, and registers the two ads pages. Each registration is a
 * factory that makes a page's controller over that shared view model. The factories keep a plain
 * pointer to it, so the feature has to outlive their use. The row actions get callbacks for
 * dialogs, toasts and links that reach the root through a guarded pointer.
 */
#include "features/ads/ads_feature.h"

#include "features/ads/ads_view_model.h"
#include "app/toast_queue.h"
#include "features/ads/pages/ad_detail_controller.h"
#include "features/ads/pages/ads_page_controller.h"
#include "features/ads/pages/campaign_dialog_host.h"
#include "routing/permission_utils.h"
#include "state/active_screen_context.h"
#include "utils/url_opener.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/dashboard/data/dashboard_root.h"

namespace {

// The row actions report through the app's toasts and open dialogs on the window's layer.
CampaignActionWiring wiringOf(Core& core)
{
    CampaignActionWiring wiring;
    // Each callback below copies this guarded pointer, so one that outlives the root does nothing
    // instead of reaching a dead object.
    const QPointer<Core> root(&core);
    // Asked for at each call, so a dialog opens on the navigator the root has at that moment; once
    // the root is gone the host is null.
    wiring.host = [root]() -> DialogHost* { return root ? root->rootNavigator() : nullptr; };
    wiring.toasts = {[root](const QString& text) {
                         if (root) root->toasts().show(text, {}, ToastVariant::success);
                     },
                     [root](const QString& text) {
                         if (root) root->toasts().show(text, {}, ToastVariant::error);
                     }};
    wiring.warning = [root](const QString& text) {
        if (root) root->toasts().show(text, {}, ToastVariant::warning);
    };
    // Gives false without trying once the root is gone.
    wiring.openUrl = [root](const QUrl& url) { return root && root->urls().openExternal(url); };
    return wiring;
}

} // namespace

AdsFeature::AdsFeature(Core& core)
    : m_ads(std::make_unique<AdsViewModel>(core.http(), core.clock()))
{
    // Nothing of the user or team that leaves may show, or be changed, in the next one.
    AdsViewModel* ads = m_ads.get();
    // The view model is the context object of both connections, so Qt would also drop them if it
    // were destroyed first.
    m_connections << QObject::connect(&core.auth(), &AuthService::signedOut, ads, &AdsViewModel::forget);
    m_connections << QObject::connect(&DashboardRoot::menuCounts(core), &MenuCountsBus::teamCachesFlushed, ads, &AdsViewModel::forget);

    core.made<PageRegistry>().add(QStringLiteral("AdsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/AdsPage.qml")),
                                  [ads, &core](const RouteState&, const QVariantMap&) -> QObject* {
                                      // Guarded because the page may call open after the router
                                      // has gone; the push is then silently dropped.
                                      const QPointer<Router> router = core.held<Router>();
                                      auto open = [router](const QString& location, const QVariant& extra) {
                                          if (router) router->push(location, extra);
                                      };
                                      // Read once, as the page is made: the controller is handed a
                                      // plain value, not a way to ask again.
                                      const bool canManage = PermissionUtils::hasPermission(core.teamContext(), QStringLiteral("ads_management"));
                                      auto makeActions = [ads, &core](const AdCampaignMetrics& row, QObject* page) {
                                          return new CampaignActionsController(*ads, row, page, campaignActionSeams(*ads, core.clock(), wiringOf(core)));
                                      };
                                      auto* page = new AdsPageController(*ads, std::move(open), canManage, std::move(makeActions));
                                      page->describeTo(&core.activeScreen(), core.frames());
                                      return page;
                                  });
    // A campaign from its table row (the row passed along) or from a link (looked up after a load).
    core.made<PageRegistry>().add(QStringLiteral("AdDetailPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/AdDetailPage.qml")),
                                  [ads](const RouteState&, const QVariantMap& arguments) -> QObject* {
                                      std::optional<AdCampaignMetrics> passed;
                                      const QVariant extra = arguments.value(QStringLiteral("metrics"));
                                      // When no metrics are passed, or a value of another type is,
                                      // passed stays empty and the controller starts from the
                                      // platform and campaign id alone.
                                      if (extra.canConvert<AdCampaignMetrics>()) passed = extra.value<AdCampaignMetrics>();
                                      return new AdDetailController(*ads, arguments.value(QStringLiteral("platform")).toString(),
                                                                    arguments.value(QStringLiteral("campaignId")).toString(), std::move(passed));
                                  });
}

AdsFeature::~AdsFeature()
{
    // Members are destroyed after this body, so the view model is still whole here; cutting the
    // connections first keeps a late signal from calling forget() during its teardown.
    for (const QMetaObject::Connection& c : m_connections) QObject::disconnect(c);
}
