/*
 * Ties a page to the shared provider and to its own route. The constructor connects the provider's
 * change signal to providerChanged(), and moves go through shown(), so a late result cannot
 * navigate away from another page.
 */
#include "features/onboarding/vertical/vertical_flow_page_controller.h"

#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "routing/router.h"

VerticalFlowPageController::VerticalFlowPageController(QString ownRoute, AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_rootStays(&services)
    , m_route(std::move(ownRoute))
{
    m_skipOptions = new OnboardingSkipController(services, this);
    bind();
}

void VerticalFlowPageController::bind()
{
    if (m_provider) return;
    m_provider = verticalOnboardingOf(m_services);
    if (m_provider) connect(m_provider, &VerticalOnboardingProvider::changed, this, [this] { providerChanged(); });
}

VerticalOnboardingProvider* VerticalFlowPageController::provider() const { return m_provider.data(); }

bool VerticalFlowPageController::shown() const
{
    // m_services is a plain reference and can't tell when its object is gone. The guarded pointer
    // must be checked before the reference is used.
    if (!m_rootStays) return false;
    const Router* router = m_services.held<Router>();
    return router && router->currentPath() == m_route;
}

void VerticalFlowPageController::replaceIfShown(const QString& location)
{
    if (!shown()) return;
    if (Router* router = m_services.held<Router>()) router->replace(location);
}
