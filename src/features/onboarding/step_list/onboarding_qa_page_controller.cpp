#include "features/onboarding/step_list/onboarding_qa_page_controller.h"

#include "routing/router.h"

namespace qa_page {

QString backRoute(const std::optional<QString>& returnTo)
{
    return returnTo ? *returnTo : QStringLiteral("/onboarding/vertical/ready");
}

QString doneRoute(const std::optional<QString>& returnTo) { return returnTo ? *returnTo : QStringLiteral("/dashboard"); }

QString testingLine(const QString& stepId, const QString& substepId)
{
    return QStringLiteral("Testing stepId=\"") + stepId + QStringLiteral("\" / substepId=\"") + substepId
           + QLatin1Char('"');
}

} // namespace qa_page

OnboardingQAPageController::OnboardingQAPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_card(new OnboardingQACardController(services.http(), services.urls(), this))
{
    m_skipOptions = new OnboardingSkipController(services, this);
    showIdsOnCard();
}

namespace {
std::optional<QString> qaPageText(const QVariantMap& arguments, const char* key)
{
    const QVariant value = arguments.value(QLatin1String(key));
    if (value.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
    return value.toString();
}
} // namespace

void OnboardingQAPageController::setRouteArguments(const QVariantMap& arguments)
{
    m_arguments = arguments;
    m_stepId = qaPageText(arguments, "stepId").value_or(QStringLiteral("research"));
    m_substepId = qaPageText(arguments, "substepId").value_or(QStringLiteral("personal_background"));
    m_returnTo = qaPageText(arguments, "returnTo");
    if (m_returnTo && m_returnTo->isEmpty()) m_returnTo.reset();
    showIdsOnCard();
    Q_EMIT changed();
}

void OnboardingQAPageController::showIdsOnCard()
{
    m_card->setStepId(m_stepId);
    m_card->setSubstepId(m_substepId);
}

void OnboardingQAPageController::markDone()
{
    if (m_done) return;
    m_done = true;
    Q_EMIT changed();
}

void OnboardingQAPageController::goBack() { navigate(backRoute()); }

void OnboardingQAPageController::goOn()
{
    if (m_done) navigate(doneRoute());
}

void OnboardingQAPageController::navigate(const QString& location)
{
    if (Router* router = m_services.held<Router>()) router->go(location);
}
