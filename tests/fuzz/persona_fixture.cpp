// A persona fixture as the simulated onboarding server reads it: any JSON filled as a template
// (words, "$days:" dates) and seeded into a session, whose state, substeps and summary are then
// read. A fixture the session cannot take is refused (it throws); nothing else may go wrong.

#include "fuzz_target.h"

#include "features/onboarding/simulated/onboarding_lab_fixtures.h"
#include "features/onboarding/simulated/simulated_onboarding_session.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <exception>

MORVANE_FUZZ_TARGET(persona_fixture)
{
    const std::optional<Json> parsed = json::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!parsed) return 0;
    static const SystemClock clock;
    const Json fixture = fillFixtureTemplate(*parsed, clock, FixtureTemplateWords{QStringLiteral("farming"),
                                                                                   QStringLiteral("Alex"), QStringLiteral("Farmer")});
    SimulatedOnboardingSession session(clock, QStringLiteral("FOUNDER"), 0, true);
    try {
        session.applySeed(fixture);
        (void)session.stateJson();
        (void)session.identityHintDataJson();
        (void)session.completeJson();
        for (int step = 0; step < 40; ++step) {
            if (const WalkerPhaseDef* phase = session.currentPhaseDef()) {
                (void)phase;
                (void)session.stateJson();
            }
            session.advance();
        }
    } catch (const std::exception&) {
    }
    return 0;
}
