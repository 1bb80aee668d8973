#pragma once

// The persona fixtures of the simulated onboarding server: the seed of one simulated session,
// everything the fake server "found" and proposes for one kind of leader. Each builder fills a
// compiled-in JSON template (data/onboarding_lab_fixtures/) at the moment of the call and gives
// a new object every time, so no two sessions share a list and the templates' key order holds.
// Every name, handle, place, phone line and website in them is invented: websites sit under
// the reserved example names and phone lines in the 555-01xx range kept for fiction.

#include "utils/json_fwd.h"

#include <QString>

#include <array>
#include <optional>

class Clock;

// The clock's now in UTC plus whole days of 24 hours (no calendar arithmetic), written as
// "YYYY-MM-DDTHH:MM:SS.mmmZ". The time of day of the call stays in the text.
QString isoDateDaysFromNow(const Clock& clock, int days);
// The clock's now in UTC, in the same form; what the simulated server stamps its times with.
QString isoNowUtc(const Clock& clock);

// Whether the catalogue's role for the profession type serves businesses ("OTHER" does, through
// the catch-all role); false for a profession type the catalogue does not know.
bool isBusinessPersona(const QString& professionType);

// The three detailed personas.
Json politicianFixture(const Clock& clock);
Json founderFixture(const Clock& clock);
Json restaurantOwnerFixture(const Clock& clock);

struct OnboardingLabFixtureBuilder {
    const char* professionType;
    Json (*build)(const Clock&);
};

// The personas with a detailed fixture, in the order the onboarding lab lists them.
inline constexpr std::array<OnboardingLabFixtureBuilder, 3> kOnboardingLabFixtureBuilders{{
    {"RESTAURANT_OWNER", &restaurantOwnerFixture},
    {"FOUNDER", &founderFixture},
    {"POLITICIAN", &politicianFixture},
}};

// The words a template is filled with: "{W}" inside any text becomes work; the whole texts
// "$hintName" and "$roleLabel" become hintName and roleLabel (null when absent); a whole text
// "$days:N" becomes isoDateDaysFromNow(N).
struct FixtureTemplateWords {
    QString work;
    QString hintName;
    std::optional<QString> roleLabel;
};

// A template filled with the words and the clock's dates (what every builder below does with
// its compiled-in template): any JSON is taken; a "$days:" text whose rest is no whole number
// stays as it is.
Json fillFixtureTemplate(const Json& fixtureTemplate, const Clock& clock, const FixtureTemplateWords& words = {});

// A new fixture from the compiled-in template of that name (":/data/onboarding_lab_fixtures/
// <name>.json"); the template is read once and never changed.
Json buildFixtureFromTemplate(const char* name, const Clock& clock, const FixtureTemplateWords& words = {});
