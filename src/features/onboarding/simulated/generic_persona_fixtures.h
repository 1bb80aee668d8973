#pragma once

// The fixtures of every persona without a detailed one, and the choice of fixture for a
// profession type. The persona's own word (its catalogue label in lower case, "your work" for
// a type the catalogue does not know) is spliced into the sentences about the user's line of
// work; the catalogue is the one source of roles.

#include "utils/json_fwd.h"

#include <QString>

class Clock;

// A full fixture of 16 keys: two locations for a business persona ("POULTRY_FARMER" one, a
// farm has one site), none otherwise; the identity hint named after the role's label ("You"
// without a role), its role label the label or null.
Json genericFixtureFor(const Clock& clock, const QString& professionType);
// The six keys of the newer onboarding flow: tracking sections and catalogue, decision groups,
// the decisions floor label and items and the decisions judgement.
Json genericNewFlowFixtureFor(const Clock& clock, const QString& professionType);
// The detailed fixture of the type when there is one, else the generic one; then each key of
// the new-flow fixture the chosen one lacks (a key present with null counts as present),
// appended in the new-flow order. Never fails.
Json fixtureFor(const Clock& clock, const QString& professionType);
// The fixture followed by each key of newFlow it does not contain, in newFlow's order.
Json withNewFlowKeys(Json fixture, const Json& newFlow);
