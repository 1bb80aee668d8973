#pragma once

// The rules of the vertical (portfolio) onboarding's pages, as pure functions over the saved
// state and the flow's configuration: which hand-off the ready page makes, what the stub landing
// lists as picked, and where "Use the existing flow" may send the user.

#include "features/onboarding/vertical/vertical_onboarding_state.h"
#include "features/onboarding/vertical/vertical_onboarding_config.h"

#include <QList>
#include <QString>

#include <functional>

namespace vertical_flow {

constexpr const char* kFlowRoute = "/onboarding/vertical";
constexpr const char* kReadyRoute = "/onboarding/vertical/ready";
constexpr const char* kChoiceRoute = "/post-auth-choice";
constexpr const char* kStubRoute = "/landing/stub";
constexpr const char* kWelcomeRoute = "/onboarding/welcome";
constexpr const char* kWalkerRoute = "/onboarding/walker";
constexpr const char* kDashboardRoute = "/dashboard";

enum class Handoff { walker, stub };

struct HandoffText {
    const char* route;
    const char* buttonLabel;
    const char* title;
    const char* body;
    bool marksIntroComplete;
};

// The walker for an individual politician ("political" answered "politician" under "role"),
// the stub landing for everyone else, also for a state the flow does not know.
Handoff handoffFor(const VerticalOnboardingState& state);
const HandoffText& handoffText(Handoff handoff);

// A step id made readable: split at every "_", each part's first character upper-cased, the
// parts joined by single blanks ("role" reads "Role", "team_mgmt" "Team Mgmt").
QString readableStepId(const QString& stepId);

struct PickedRow {
    QString caption;
    QString value;
    bool operator==(const PickedRow&) const = default;
};

// What the user picked: "Portfolio" with the vertical's label, then one row per answered step
// whose answer is one of its options, following the chosen options' next steps. Empty when no
// vertical is chosen or the id names none of the configuration.
QList<PickedRow> pickedRows(const VerticalOnboardingState& state, const vertical_onboarding::VerticalConfig& config);

// Where "Use the existing flow" goes: the query's "intended" only when it is an in-app path
// (a single leading "/", no scheme, host or backslash), the router knows it and the user may open
// it; "/dashboard" otherwise. The two checks come from the caller: `known` gets the path with its
// query, `mayOpen` the first segment ("/tasks" of "/tasks/7?x=1").
QString existingFlowRoute(const QString& intended, const std::function<bool(const QString&)>& known,
                          const std::function<bool(const QString&)>& mayOpen);

} // namespace vertical_flow
