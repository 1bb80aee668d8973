#include "pages/settings/diagnostics_settings_controller.h"

#include "pages/onboarding_v2/vertical_flow_rules.h"
#include "providers/vertical_onboarding_provider.h"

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
    p->reset();
    replaceIfShown(QString::fromLatin1(vertical_flow::kFlowRoute));
}
