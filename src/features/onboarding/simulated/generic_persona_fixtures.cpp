/*
 * Builds the sample onboarding data for a profession, from a dedicated builder when one matches
 * and from a generic template otherwise. Both routes then pass through withNewFlowKeys, which
 * fills in top-level keys the chosen fixture lacks.
 */
#include "features/onboarding/simulated/generic_persona_fixtures.h"

#include "features/onboarding/simulated/onboarding_lab_fixtures.h"
#include "features/onboarding/entry/persona_role.h"
#include "utils/json.h"

namespace {

FixtureTemplateWords genericFixtureWords(const QString& professionType)
{
    const std::optional<PersonaRole> role = findRoleByProfessionType(professionType);
    if (!role) return {QStringLiteral("your work"), QStringLiteral("You"), std::nullopt};
    // A role labelled "Baker" gives "baker", "Baker" and "Baker"; an unknown profession gets
    // neutral words and no third value.
    return {role->label.toLower(), role->label, role->label};
}

} // namespace

Json genericFixtureFor(const Clock& clock, const QString& professionType)
{
    Json fixture = buildFixtureFromTemplate("generic_fixture", clock, genericFixtureWords(professionType));
    // The template lists both locations; a persona that is no business has none, a farm one.
    Json& locations = fixture["footprintLocations"];
    if (!isBusinessPersona(professionType)) {
        locations = Json::array();
    } else if (professionType == QLatin1String("POULTRY_FARMER")) {
        while (locations.size() > 1) locations.erase(locations.size() - 1);
    }
    return fixture;
}

Json genericNewFlowFixtureFor(const Clock& clock, const QString& professionType)
{
    return buildFixtureFromTemplate("generic_new_flow_fixture", clock, genericFixtureWords(professionType));
}

Json fixtureFor(const Clock& clock, const QString& professionType)
{
    Json fixture;
    bool built = false;
    for (const OnboardingLabFixtureBuilder& builder : kOnboardingLabFixtureBuilders) {
        if (professionType == QLatin1String(builder.professionType)) {
            fixture = builder.build(clock);
            // Records the match separately, so the generic fallback does not depend on what the
            // builder returned.
            built = true;
            break;
        }
    }
    if (!built) fixture = genericFixtureFor(clock, professionType);
    return withNewFlowKeys(std::move(fixture), genericNewFlowFixtureFor(clock, professionType));
}

Json withNewFlowKeys(Json fixture, const Json& newFlow)
{
    for (auto it = newFlow.begin(); it != newFlow.end(); ++it) {
        // The fixture's own value wins, even a null one, and nested maps are not merged: a=1
        // combined with a=2, b=3 gives a=1, b=3.
        if (!fixture.contains(it.key())) fixture[it.key()] = it.value();
    }
    return fixture;
}
