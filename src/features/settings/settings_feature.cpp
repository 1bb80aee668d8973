#include "features/settings/settings_feature.h"

#include "view_models/team_context_view_model.h"
#include "widgets/shell/log_upload_controller.h"

#include "app/navigator.h"
#include "app/toast_queue.h"
#include "features/settings/account/account_deletion_controller.h"
#include "features/settings/account/privacy_settings_controller.h"
#include "features/auth/contact_form_controller.h"
#include "widgets/diagnostics/copy_options_controller.h"
#include "features/settings/account/diagnostics_settings_controller.h"
#include "routing/router.h"
#include "widgets/app/app_root_bridge.h"
#include "features/settings/notifications/notifications_settings_controller.h"
#include "services/account_service.h"
#include "services/auth_service.h"
#include "features/settings/setup_hub/setup_hub_controller.h"
#include "features/settings/team/team_selector_controller.h"
#include "routing/page_registry.h"
#include "services/team_context_access.h"
#include "features/dashboard/data/dashboard_root.h"

#include <QUrl>

SettingsFeature::SettingsFeature(Core& core)
    : m_notificationPreferences(core.http())
    , m_voicePreferences(core.http())
    , m_engagementAutonomy(core.http())
    , m_notificationQueue(m_notificationPreferences, core.clock())
{
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("MobileSetupPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/setup_hub/MobileSetupPage.qml")),
              [&core](const RouteState&, const QVariantMap&) -> QObject* {
                  SetupHubController::Needs needs{DashboardRoot::menuCounts(core), {}, {}, {}, {}};
                  needs.user = [&core]() -> std::optional<SetupHubController::Identity> {
                      const auto& user = core.auth().currentUser();
                      if (!user) return std::nullopt;
                      return SetupHubController::Identity{user->name.value_or(QString()), user->email, user->avatar.value_or(QString())};
                  };
                  needs.push = [&core](const QString& location) {
                      if (Router* router = core.held<Router>()) router->push(location);
                  };
                  needs.act = [&core](int action) {
                      if (action == MenuColumnModel::UploadLogs) rootLogUpload(core).start();
                  };
                  needs.team = [root = QPointer<Core>(&core)]() -> const TeamContextAccess* { return root ? root->teamContext() : nullptr; };
                  auto* hub = new SetupHubController(std::move(needs));
                  hub->rows()->followWorkspace(dynamic_cast<TeamContextViewModel*>(core.teamContext()));
                  return hub;
              });
    // No route of its own: the team selector route's gate shows it, with the controller made here.
    pages.add(QStringLiteral("TeamSelectorPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/team/TeamSelectorPage.qml")),
              [&core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new TeamSelectorController(core.teamContext(), core.navigator(), DashboardRoot::menuCounts(core), core.sharedPreferences(),
                                                    core.auth().sessionCache(),
                                                    [root = QPointer<AppServices>(&core)] { return root ? DashboardRoot::orchestrator(*root) : nullptr; });
              });
    pages.add(QStringLiteral("NotificationsSettingsPage"),
              QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/notifications/NotificationsSettingsPage.qml")),
              [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new NotificationsSettingsController(m_notificationPreferences, m_voicePreferences, m_notificationQueue,
                                                             core.navigator());
              });
    pages.add(QStringLiteral("AccountDeletionPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/AccountDeletionPage.qml")),
              [&core](const RouteState&, const QVariantMap&) -> QObject* {
                  AccountDeletionController::Calls calls;
                  calls.requestDeletion = [&http = core.http()] { return AccountService::requestAccountDeletion(http); };
                  calls.confirmDeletion = [&http = core.http()](QString code) { return AccountService::confirmAccountDeletion(http, std::move(code)); };
                  calls.revokeApple = [&http = core.http()] { return AccountService::revokeAppleToken(http); };
                  calls.signOut = [&core](QString reason) { return core.auth().signOut(std::move(reason)); };
                  const auto& user = core.auth().currentUser();
                  return new AccountDeletionController(std::move(calls), user ? std::optional<QString>(user->email) : std::nullopt);
              });
    pages.add(QStringLiteral("AutomaticRepliesPage"),
              QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/AutomaticRepliesPage.qml")),
              [this, &core](const RouteState&, const QVariantMap&) -> QObject* {
                  return new AutomaticRepliesController(m_engagementAutonomy, core.teamContext());
              });
    // The root's theme, and a push over the page shown (the page stays underneath).
    const auto theme = [&core] { return qobject_cast<ThemeProvider*>(AppRootBridge::of(core).themeProvider()); };
    const auto push = [&core](const QString& location) {
        if (Router* router = core.held<Router>()) router->push(location);
    };
    pages.add(QStringLiteral("PrivacySettingsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/PrivacySettingsPage.qml")),
              [&core, theme, push](const RouteState&, const QVariantMap&) -> QObject* {
                  return new PrivacySettingsController(
                      [&http = core.http(), &credentials = core.credentials()](QString current, QString next) {
                          return AccountService::changePassword(http, credentials, std::move(current), std::move(next));
                      },
                      [&toasts = core.toasts()](const QString& text, bool error) {
                          toasts.show(text, {}, error ? ToastVariant::error : ToastVariant::success);
                      },
                      push, theme());
              });
    pages.add(QStringLiteral("ThemeSettingsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/ThemeSettingsPage.qml")),
              [theme](const RouteState&, const QVariantMap&) -> QObject* { return new ThemeSettingsController(theme()); });
    pages.add(QStringLiteral("SettingsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/SettingsPage.qml")),
              [push](const RouteState&, const QVariantMap&) -> QObject* { return new SettingsHubController(push); });
    pages.add(QStringLiteral("SettingsContactPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/SettingsContactPage.qml")),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new ContactFormController(core); });
    pages.add(QStringLiteral("DiagnosticsSettingsPage"),
              QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/DiagnosticsSettingsPage.qml")),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new DiagnosticsSettingsController(core); });
    pages.add(QStringLiteral("CopyIdsPage"), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Settings/account/CopyIdsPage.qml")),
              [&core](const RouteState&, const QVariantMap&) -> QObject* {
                  auto* copy = new CopyOptionsController(core);
                  copy->setNoTokenMessage(QStringLiteral("No value to copy"));
                  return copy;
              });
}
