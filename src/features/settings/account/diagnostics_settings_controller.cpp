/*
 * Decides who may upload logs and carries out the page's moves to other routes. The services are
 * looked up through m_services at each use and may be gone; then a move does nothing and the
 * upload entry is not shown. Both moves end in replaceIfShown, which compares the router's current
 * path first.
 */
#include "features/settings/account/diagnostics_settings_controller.h"

#include "app/app_root.h"
#include "app/app_services.h"
#include "core/onboarding/vertical_onboarding_answers.h"
#include "routing/router.h"
#include "services/auth_service.h"

DiagnosticsSettingsController::DiagnosticsSettingsController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_copyOptions(new CopyOptionsController(services, this))
{
}

void DiagnosticsSettingsController::startNewFlow()
{
    if (!m_services) return;
    AppProviders* providers = m_services->held<AppProviders>();
    QObject* held = providers ? providers->get(AppProviders::Slot::VerticalOnboarding) : nullptr;
    auto* answers = qobject_cast<VerticalOnboardingAnswers*>(held);
    if (!answers) return;
    // Forgotten before the move, so the old answers are gone by the time the flow opens.
    answers->forgetAnswers();
    replaceIfShown(QString::fromLatin1(kNewFlowRoute));
}

void DiagnosticsSettingsController::openContact() { replaceIfShown(QStringLiteral("/settings/contact")); }

void DiagnosticsSettingsController::replaceIfShown(const QString& location)
{
    if (!m_services) return;
    Router* router = m_services->held<Router>();
    if (router && router->currentPath() == QLatin1String(kRoute)) router->replace(location);
}

bool DiagnosticsSettingsController::roleMayUploadLogs(const std::optional<QString>& role)
{
    if (!role) return false;
    const QString upper = role->toUpper();
    return upper == QLatin1String("ADMIN") || upper == QLatin1String("DEBUG");
}

bool DiagnosticsSettingsController::uploadLogsShown() const
{
    AppServices* services = m_services.get();
    // The fallback optional makes this expression a temporary, and the const reference keeps it
    // alive to the end of the function.
    const auto& user = services ? services->auth().currentUser() : std::optional<User>();
    return user && roleMayUploadLogs(user->role);
}
