/*
 * Carries out the diagnostics page's moves and decides from the signed-in user's role whether log
 * upload is offered. Both moves go through replaceIfShown(), the base being given this page's
 * route at construction.
 */
#include "pages/settings/diagnostics_settings_controller.h"

#include "pages/onboarding_v2/vertical_flow_rules.h"
#include "app/app_services.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/auth_service.h"

DiagnosticsSettingsController::DiagnosticsSettingsController(QObject* parent)
    : VerticalFlowPageController(QString::fromLatin1(kRoute), parent)
{
}

DiagnosticsSettingsController::DiagnosticsSettingsController(AppServices& services, QObject* parent)
    : VerticalFlowPageController(QString::fromLatin1(kRoute), services, parent)
{
}

void DiagnosticsSettingsController::startNewFlow()
{
    VerticalOnboardingProvider* p = provider();
    if (!p) return;
    // Reset comes before the move, so the flow does not open on the old answers. With no provider
    // neither happens.
    p->reset();
    replaceIfShown(QString::fromLatin1(vertical_flow::kFlowRoute));
}

void DiagnosticsSettingsController::openContact() { replaceIfShown(QStringLiteral("/settings/contact")); }

bool DiagnosticsSettingsController::roleMayUploadLogs(const std::optional<QString>& role)
{
    // No role means no upload. Otherwise the whole word must match: "debug" passes,
    // "administrator" does not.
    if (!role) return false;
    const QString upper = role->toUpper();
    return upper == QLatin1String("ADMIN") || upper == QLatin1String("DEBUG");
}

bool DiagnosticsSettingsController::uploadLogsShown() const
{
    AppServices* services = root();
    const auto& user = services ? services->auth().currentUser() : std::optional<User>();
    // Signed out, or without a root, the answer is false.
    return user && roleMayUploadLogs(user->role);
}
