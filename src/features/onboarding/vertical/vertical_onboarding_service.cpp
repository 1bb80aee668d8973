/*
 * Keeps the state as one JSON text under a single key, so each save replaces the whole record.
 */
#include "features/onboarding/vertical/vertical_onboarding_service.h"

#include "storage/preference_store.h"
#include "utils/json.h"

VerticalOnboardingState VerticalOnboardingService::loadState() const
{
    const std::optional<QString> text = m_store.getString(QString::fromLatin1(kKey));
    if (!text) return {};
    const std::optional<Json> parsed = json::parse(text->toUtf8());
    if (!parsed || !parsed->is_object()) return {};
    try {
        // A "verticalId" of the wrong type throws here; catching it lets the onboarding start
        // afresh instead of failing while the provider is made.
        return VerticalOnboardingState::fromJson(*parsed);
    } catch (const std::exception&) {
        return {};
    }
}

void VerticalOnboardingService::saveState(const VerticalOnboardingState& state)
{
    m_store.setString(QString::fromLatin1(kKey), json::dumpQ(state.toJson()));
}

void VerticalOnboardingService::resetState() { m_store.remove(QString::fromLatin1(kKey)); }
