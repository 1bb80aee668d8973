/*
 * Registers the social pages under their names and owns the account service that several of them
 * share. Most registrations carry a factory that builds the page's controller from the route
 * arguments, and openTrackedPage pushes one of these pages with the arguments its factory reads.
 * The factories keep references to the core, and some to this feature, so both must live as long
 * as a page can still be opened.
 */
#include "features/social/social_feature.h"

#include "features/social/analytics/analytics_page_controller.h"
#include "features/social/pages/account_detail_controller.h"
#include "features/social/pages/your_activity_controller.h"
#include "features/social/profile/tracked_page_detail_controller.h"
#include "features/social/services/sm_account_service.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "theme/screen_environment.h"
#include "utils/json.h"

#include <QJsonDocument>
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/async.h"
#include "widgets/app/app_root_bridge.h"

// Building the feature only stores the factories. They reach m_accounts through this when they
// run, so the service must not be replaced while a page's controller still refers to it.
SocialFeature::SocialFeature(Core& core)
    : m_accounts(std::make_unique<SMAccountService>(core.http(), core.auth()))
{
    core.made<PageRegistry>().add(
        QStringLiteral("AccountDetailPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Social/pages/AccountDetailPage.qml")),
        [this, &core](const RouteState&, const QVariantMap& arguments) -> QObject* {
            // A missing argument converts to an empty text, so the route is built even when keys
            // are absent.
            AccountDetailController::Route route;
            route.platform = arguments.value(QStringLiteral("platform")).toString();
            route.platformUserId = arguments.value(QStringLiteral("platformUserId")).toString();
            const QString post = arguments.value(QStringLiteral("post")).toString();
            // An absent and an empty "post" are treated alike: focusPostId keeps its default.
            if (!post.isEmpty()) route.focusPostId = post;
            // The panel is looked up at each call, not when the page opens. With no panel, or one
            // of another type, the cast gives null and the address is dropped.
            auto openInPanel = [&core](const QString& url) {
                if (auto* panel = qobject_cast<AbstractArtifactPanel*>(AppRootBridge::of(core).artifactPanel())) panel->openVideo(url);
            };
            // Handed over as a function, so a player is made when the controller asks for one.
            auto videoPlayers = [&core] { return core.made<PanelMediaPlayers>().makeVideo(); };
            return new AccountDetailController(std::move(route), *m_accounts, core.toasts(), core.clock(), core.frames(),
                                               std::move(openInPanel), std::move(videoPlayers));
        });
    core.made<PageRegistry>().add(
        QStringLiteral("YourActivityPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Social/pages/YourActivityPage.qml")),
        [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
            return new YourActivityController(*m_accounts, [&core](const QString& location) {
                // The router is looked up when the user navigates; while the core holds none, the
                // request does nothing.
                if (Router* router = core.held<Router>()) router->push(location);
            });
        });
    // Each visit has its own analytics view model, gone with the page.
    core.made<PageRegistry>().add(QStringLiteral("AnalyticsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Social/analytics/AnalyticsPage.qml")),
                                  [&core](const RouteState&, const QVariantMap&) -> QObject* {
                                      // Works from the core's HTTP client and not the shared
                                      // account service, so this factory does not capture this.
                                      return new AnalyticsPageController(core.http(), core.clock(), &core);
                                  });
    // A tracked Facebook page or Instagram account: pushed by its tracker list with the type
    // and the record, without a route of its own.
    core.made<PageRegistry>().add(
        QStringLiteral("TrackedPageDetailPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Social/profile/TrackedPageDetailPage.qml")),
        [this, &core](const RouteState&, const QVariantMap& arguments) -> QObject* {
            // Arguments travel as QVariant while the controller takes Json, so the record is
            // converted by way of JSON text. A missing record gives an empty text, and text that
            // does not parse becomes {}.
            const QByteArray recordText = QJsonDocument::fromVariant(arguments.value(QStringLiteral("record"))).toJson(QJsonDocument::Compact);
            Json record = json::parse(recordText).value_or(Json::object());
            return new TrackedPageDetailController({*m_accounts, core.toasts(), core.clock(), core.frames(), routedScreenEnvironment(core)},
                                                   arguments.value(QStringLiteral("type")).toString(), std::move(record));
        });
    // Broadcast campaign reporting has no server side yet: the page says so and loads nothing.
    core.made<PageRegistry>().add(QStringLiteral("CampaignsAnalyticsPage"),
                                  QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Social/analytics/CampaignsAnalyticsPage.qml")));
}

// Defined here because the header only declares SMAccountService, and destroying the unique_ptr
// needs the complete type.
SocialFeature::~SocialFeature() = default;

// Returns without waiting for the page. The keys "type" and "record" must match those read by the
// TrackedPageDetailPage factory.
void SocialFeature::openTrackedPage(Router& router, const QString& type, const QVariantMap& record)
{
    // The lambda captures nothing and gets its values as parameters: those are copied into the
    // coroutine's frame, while captures would be gone with the temporary lambda once this
    // statement ends. The QPointer turns null if the router is destroyed.
    detach([](QPointer<Router> to, QString page, QVariantMap arguments) -> QCoro::Task<void> {
        if (!to) co_return;
        auto pushing = to->pushPageForResult(std::move(page), std::move(arguments));
        co_await pushing;
    }(&router, QStringLiteral("TrackedPageDetailPage"), QVariantMap{{QStringLiteral("type"), type}, {QStringLiteral("record"), record}}),
           QStringLiteral("[TrackedPageDetail] open"));
}
