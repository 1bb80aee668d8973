/*
 * Fills the page registry with the sign-in and session pages, each as a page name, a QML address
 * and a factory that builds its controller when the registry calls it. The factories hold the core
 * by reference, so it has to outlive the registered entries.
 */
#include "features/auth/auth_feature.h"

#include "features/auth/collect_email_controller.h"
#include "features/auth/contact_form_controller.h"
#include "features/auth/login_controller.h"
#include "features/auth/reset_password_controller.h"
#include "features/auth/team_selector_gate_controller.h"
#include "features/auth/team_switching_controller.h"
#include "routing/page_registry.h"

AuthFeature::AuthFeature(Core& core)
{
    // Building an AuthFeature does all of its work: it keeps no members, and what lasts is the
    // entries added here.
    PageRegistry& pages = core.made<PageRegistry>();
    pages.add(QStringLiteral("LoginScreen"), page("LoginScreen.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new LoginController(core); });
    pages.add(QStringLiteral("CollectEmailPage"), page("CollectEmailPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  // The arguments go in before the controller is returned, so the caller gets one
                  // that already holds its OAuth state.
                  auto* controller = new CollectEmailController(core);
                  controller->setRouteArguments(arguments);
                  return controller;
              });
    pages.add(QStringLiteral("ResetPasswordScreen"), page("ResetPasswordScreen.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  auto* controller = new ResetPasswordController(core);
                  controller->setRouteArguments(arguments);
                  return controller;
              });
    pages.add(QStringLiteral("ContactUsPage"), page("ContactUsPage.qml"),
              [&core](const RouteState&, const QVariantMap&) -> QObject* { return new ContactFormController(core); });
    // The gate hands the selector page the controller its own feature makes for it (none when
    // no feature brings that page).
    pages.add(QStringLiteral("TeamSelectorGate"), page("TeamSelectorGate.qml"),
              [&core](const RouteState& state, const QVariantMap&) -> QObject* {
                  // The lookup waits until the gate is opened, so the feature that adds the
                  // selector page may register after this one. Only the page name and the route
                  // state are passed on, not the gate's own arguments.
                  PageEntry selectorPage;
                  selectorPage.page = QStringLiteral("TeamSelectorPage");
                  selectorPage.state = state;
                  return new TeamSelectorGateController(core, core.made<PageRegistry>().makeController(selectorPage));
              });
    pages.add(QStringLiteral("TeamSwitchingPage"), page("TeamSwitchingPage.qml"),
              [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
                  auto* controller = new TeamSwitchingController(core);
                  controller->setRouteArguments(arguments);
                  return controller;
              });
}

// For example, "LoginScreen.qml" becomes "qrc:/qt/qml/Morvane/Auth/LoginScreen.qml". The name is
// read as Latin-1.
QUrl AuthFeature::page(const char* file) { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Auth/") + QLatin1String(file)); }
