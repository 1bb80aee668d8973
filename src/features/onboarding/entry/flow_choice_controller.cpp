/*
 * Serves the choice between the new onboarding flow and the existing one. The route arguments hold
 * the intended target, which is checked afresh each time the existing flow's route is asked for.
 */
#include "features/onboarding/entry/flow_choice_controller.h"

#include "features/onboarding/vertical/vertical_flow_rules.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "routing/role_based_navigation.h"
#include "routing/router.h"

#include <QMetaType>

FlowChoiceController::FlowChoiceController(AppServices& services, QObject* parent)
    : VerticalFlowPageController(QString::fromLatin1(vertical_flow::kChoiceRoute), services, parent)
{
}

void FlowChoiceController::setRouteArguments(const QVariantMap& arguments)
{
    // Setting equal arguments emits nothing, so bindings are not run again.
    if (arguments == m_arguments) return;
    m_arguments = arguments;
    Q_EMIT changed();
}

QString FlowChoiceController::existingFlowRoute() const
{
    const QVariant value = m_arguments.value(QStringLiteral("intended"));
    // Only real text is accepted; a number, which toString() would turn into text, counts as no
    // target.
    const QString intended = value.metaType() == QMetaType::fromType<QString>() ? value.toString() : QString();
    const Router* router = root().held<Router>();
    return vertical_flow::existingFlowRoute(
        intended,
        [router](const QString& location) {
            // Without a router no location counts as known.
            if (!router) return false;
            const Router::Resolution resolved = router->resolve(location);
            return !resolved.error && !resolved.pages.isEmpty();
        },
        [this](const QString& area) { return RoleBasedNavigation::canAccessRoute(root(), area); });
}

void FlowChoiceController::tryNewFlow()
{
    VerticalOnboardingProvider* p = provider();
    if (!p) return;
    // Cleared before the welcome page opens, so that page does not start from old answers.
    p->reset();
    replaceIfShown(QString::fromLatin1(vertical_flow::kWelcomeRoute));
}

void FlowChoiceController::useExistingFlow() { replaceIfShown(existingFlowRoute()); }
