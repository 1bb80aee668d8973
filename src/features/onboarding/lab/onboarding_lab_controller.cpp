/*
 * Holds a choice of flow, persona and phase and turns it into a simulated onboarding run followed
 * by a page change. The choices are plain members, all announced through the one changed signal.
 * Both start and jump go through launch, which fills the run slot of the shared
 * SimulatedOnboardingDio and routes only if that worked. The same slot is emptied on construction,
 * and on destruction too unless a launch succeeded.
 */
#include "features/onboarding/lab/onboarding_lab_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "routing/router.h"
#include "features/onboarding/simulated/onboarding_lab_fixtures.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "features/onboarding/simulated/simulated_onboarding_session.h"

#include <exception>

namespace {

bool hasDetailedLabFixture(const QString& professionType)
{
    for (const OnboardingLabFixtureBuilder& builder : kOnboardingLabFixtureBuilders) {
        if (professionType == QLatin1String(builder.professionType)) return true;
    }
    return false;
}

// If the id is not in the catalogue, the first role stands in; value(0) yields a default-made role
// for an empty catalogue, where at(0) would assert.
PersonaRole firstLabPersona()
{
    // The catalogue's founder.
    return findRoleById(QStringLiteral("founder")).value_or(personaRoles().value(0));
}

} // namespace

OnboardingLabController::OnboardingLabController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_rootStays(&services)
    , m_persona(firstLabPersona())
{
    open();
}

// m_services is a plain reference and cannot tell whether its target still exists, so the guarded
// pointer to the same object is tested before the reference is used.
OnboardingLabController::~OnboardingLabController()
{
    // A run the lab started belongs to the onboarding pages it opened.
    if (!m_launched && m_rootStays) m_services.made<SimulatedOnboardingDio>().active.reset();
}

void OnboardingLabController::open()
{
    m_services.made<SimulatedOnboardingDio>().active.reset();
}

void OnboardingLabController::setNewFlow(bool newFlow)
{
    // Choosing the flow already in use still counts as a change while a later phase is selected:
    // at phase 3 it goes back to phase 0.
    if (m_newFlow == newFlow && m_beatIndex == 0) return;
    m_newFlow = newFlow;
    // The index counts into the current flow's phase list and means nothing in the other one,
    // which may be shorter.
    m_beatIndex = 0;
    Q_EMIT changed();
}

QStringList OnboardingLabController::phaseTitles() const
{
    QStringList out;
    // A generic lambda, so that it takes either phase table whatever its array type.
    auto add = [&out](const auto& phases) {
        for (const WalkerPhaseDef& phase : phases) out << QString::fromUtf8(phase.title);
    };
    if (m_newFlow) {
        add(kNewFlowWalkerPhases);
    } else {
        add(kEarlierFlowWalkerPhases);
    }
    return out;
}

QString OnboardingLabController::beatLabel() const
{
    // Only this label replaces the first phase's title; the popup row for index 0 keeps it.
    if (m_beatIndex == 0) return QString::fromLatin1(kFirstPhaseLabel);
    return phaseTitles().value(m_beatIndex);
}

QVariantList OnboardingLabController::personaItems() const
{
    QVariantList out;
    for (const PersonaRole& role : personaRoles()) {
        const QString label = hasDetailedLabFixture(role.professionType) ? role.label + QLatin1String(kDetailedSuffix) : role.label;
        out << QVariantMap{{"value", role.id},
                           {"label", label},
                           {"icon", role.icon},
                           {"enabled", true},
                           {"selected", role.id == m_persona.id}};
    }
    return out;
}

QVariantList OnboardingLabController::beatItems() const
{
    QVariantList out;
    const QStringList titles = phaseTitles();
    for (int i = 0; i < titles.size(); ++i) {
        out << QVariantMap{{"value", i},
                           {"label", titles[i]},
                           {"icon", QString::fromLatin1(kPhaseIcon)},
                           {"enabled", true},
                           {"selected", i == m_beatIndex}};
    }
    return out;
}

void OnboardingLabController::choosePersona(const QString& roleId)
{
    for (const PersonaRole& role : personaRoles()) {
        if (role.id != roleId) continue;
        // Picking the current persona again ends the search without a signal.
        if (role.id == m_persona.id) return;
        m_persona = role;
        Q_EMIT changed();
        return;
    }
}

void OnboardingLabController::chooseBeat(int index)
{
    if (index < 0 || index >= phaseTitles().size() || index == m_beatIndex) return;
    m_beatIndex = index;
    Q_EMIT changed();
}

bool OnboardingLabController::launch(std::optional<QString> professionType, int atPhaseIndex, const QString& route)
{
    try {
        startSimulatedOnboarding(m_services.made<SimulatedOnboardingDio>(), m_services.clock(), std::move(professionType),
                                 m_newFlow, atPhaseIndex);
    } catch (const std::exception& e) {
        // A fixture that does not seed: the slot is as it was, and the lab stays.
        qCWarning(lcOnboarding).noquote() << QStringLiteral("[OnboardingLab] could not start: ") + QString::fromUtf8(e.what());
        m_services.toasts().show(tr("I couldn't start the example setup."), {}, ToastVariant::error);
        return false;
    }
    // Set before routing, so that the destructor finds the run marked as wanted once the page
    // change takes this controller away. It is not cleared again, even if a later launch fails.
    m_launched = true;
    Q_EMIT changed();
    // Without a router the run has still started, and the result is true with no page change.
    if (Router* router = m_services.held<Router>()) router->go(route);
    return true;
}

void OnboardingLabController::start() { launch(std::nullopt, 0, QStringLiteral("/onboarding/welcome")); }

void OnboardingLabController::jump()
{
    // m_beatIndex counts all phases of the flow, while the run counts only those the persona sees.
    // If one of phases 0 to 2 is hidden from it, chosen phase 3 becomes place 2.
    const int at = visibleWalkerPhaseIndexFor(m_persona.professionType, m_newFlow, m_beatIndex);
    launch(m_persona.professionType, at, QStringLiteral("/onboarding/walker"));
}
