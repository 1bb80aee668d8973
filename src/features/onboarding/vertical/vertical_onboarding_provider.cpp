/*
 * Holds the current state, saves each change and tells listeners. The position in the flow is not
 * stored: it is found by walking from the vertical's first step along the chosen options, so it
 * follows from the vertical and the answers alone. Changes pass through apply(), except reset(),
 * which removes the saved value.
 */
#include "features/onboarding/vertical/vertical_onboarding_provider.h"

#include "app/app_root.h"
#include "app/app_services.h"
#include "utils/clock.h"

using namespace vertical_onboarding;

// The state is loaded through m_service, which therefore has to stay declared before m_state in
// the class.
VerticalOnboardingProvider::VerticalOnboardingProvider(PreferenceStore& store, Clock* clock, QObject* parent)
    : QObject(parent)
    , m_service(store)
    , m_clock(clock)
    , m_state(m_service.loadState())
    , m_hydrated(true)
{
}

const OnboardingStep* VerticalOnboardingProvider::currentStep() const
{
    if (!m_state.verticalId) return nullptr;
    const Vertical* vertical = config().find(*m_state.verticalId);
    if (!vertical) return nullptr;
    const OnboardingStep* step = &vertical->step;
    // With "political" and no answers this returns the "role" step; with "role" answered "party"
    // the option has no next step, so the walk ends in null.
    while (step) {
        const std::optional<QString> answer = m_state.selections.value(step->id);
        if (!answer) return step;
        const OnboardingOption* chosen = step->option(*answer);
        if (!chosen) return nullptr;
        step = chosen->next.get();
    }
    return nullptr;
}

QString VerticalOnboardingProvider::currentStepId() const
{
    const OnboardingStep* step = currentStep();
    return step ? step->id : QString();
}

QVariantMap VerticalOnboardingProvider::selectionsMap() const
{
    QVariantMap out;
    for (const auto& [key, value] : m_state.selections.entries()) out.insert(key, value);
    return out;
}

// Saves and notifies even when the new state equals the old one.
void VerticalOnboardingProvider::apply(VerticalOnboardingState next)
{
    m_state = std::move(next);
    m_service.saveState(m_state);
    Q_EMIT changed();
}

void VerticalOnboardingProvider::selectVertical(const QString& id)
{
    VerticalOnboardingState next = m_state;
    next.verticalId = id;
    // The old answers belong to another vertical's steps; choosing the same vertical again clears
    // them too.
    next.selections = {};
    apply(std::move(next));
}

void VerticalOnboardingProvider::select(const QString& key, const QString& value)
{
    // The nullopt keeps the vertical as it is, and the completion time also stays.
    apply(m_state.copyWith(std::nullopt, m_state.selections.with(key, value)));
}

void VerticalOnboardingProvider::complete()
{
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTime();
    apply(m_state.copyWith(std::nullopt, std::nullopt, now.toLocalTime()));
}

void VerticalOnboardingProvider::reset()
{
    // Going through apply() would write an empty record back under the key.
    m_service.resetState();
    m_state = {};
    Q_EMIT changed();
}

void VerticalOnboardingProvider::goBack()
{
    if (!m_state.verticalId) return;
    const Vertical* vertical = config().find(*m_state.verticalId);
    // An unknown vertical has no steps to walk, so everything is cleared, the completion time
    // included.
    if (!vertical) {
        apply({});
        return;
    }
    std::optional<QString> lastAnswered;
    const OnboardingStep* step = &vertical->step;
    while (step) {
        const std::optional<QString> answer = m_state.selections.value(step->id);
        if (!answer) break;
        // Noted before the option is looked up, so an answer matching no option can still be taken
        // back. With "module" answered, the first call removes that answer and the second clears
        // the vertical.
        lastAnswered = step->id;
        const OnboardingOption* chosen = step->option(*answer);
        if (!chosen) break;
        step = chosen->next.get();
    }
    if (!lastAnswered) {
        apply({});
        return;
    }
    VerticalOnboardingState next = m_state;
    next.selections = m_state.selections.without(*lastAnswered);
    apply(std::move(next));
}

void installVerticalOnboarding(AppProviders& providers, AppServices& services)
{
    const QPointer<AppServices> root(&services);
    providers.setFactory(AppProviders::Slot::VerticalOnboarding, [root]() -> std::unique_ptr<QObject> {
        // The factory may run after the services are gone; it then makes no provider.
        if (!root) return nullptr;
        return std::make_unique<VerticalOnboardingProvider>(root->preferences(), &root->clock());
    });
    // verticalOnboardingOf() finds the providers through this registration.
    services.hold(&providers);
}

VerticalOnboardingProvider* verticalOnboardingOf(AppServices& services)
{
    AppProviders* providers = services.held<AppProviders>();
    return providers ? providers->get<VerticalOnboardingProvider>(AppProviders::Slot::VerticalOnboarding) : nullptr;
}
