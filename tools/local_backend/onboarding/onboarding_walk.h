#pragma once

#include "support/loopback_server.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class LocalBackend;

// The scripted onboarding walk of `local_backend --onboarding`: the demo workspace starts not yet
// onboarded, and the walker leads its user through a few substeps to the completion. The switch
// holds for the process; each backend keeps its own walk, from the start. The functions without a
// backend read the one answering the request on this thread.
namespace local_onboarding {
void enableWalk();
// Whether the demo workspace still has onboarding ahead of it (the walk is on and not completed).
bool onboardingPending();
bool onboardingPending(LocalBackend& backend);
// Whether the scripted walk is on (completed or not).
bool walkEnabled();
// The providers the local connect flow connected since the backend started, in order.
QStringList connectedProviders();
// The products connected with them ("meta_facebook" brings "meta_instagram"), in order.
QStringList connectedProducts();
// How many times the connect page asked for the accounts to be read.
int scrapeTriggers(LocalBackend& backend);
// How many team invites the walk stored.
int storedInvites(LocalBackend& backend);
// The walk's answer to a request of a path that another area's table routes too ("PUT
// /user/profile" without a time zone, "/onboarding/assisted-connect"); none when the walk is
// off or does not answer it.
std::optional<loopback::Reply> walkAnswer(const loopback::Request& request);
void markConnected(const QString& provider, const QString& product = {});
// Moves the walk past its current substep when that belongs to the module (a step that answers
// through a call of its own: the brand kit's or a plan page's acknowledgement, the activation);
// false when the walk stands elsewhere.
bool advancePast(const QString& moduleId);
// The research pieces whose interview ended, in order; they read as answered in the walker's state.
QStringList interviewedResearchPieces();
bool stepListCompleted();
} // namespace local_onboarding

// The research step of the walk (research_endpoints.cpp): its pieces, chapters and commits, kept
// by the backend answering the request.
namespace local_research {
// The research substep's configuration: the operates block and the competitor proposals.
nlohmann::ordered_json substepConfig();
// The pieces the page committed, as the walker state's research statuses.
nlohmann::ordered_json statuses();
// "<path> <body>" of every research, footprint and competitors commit the backend took, in
// arrival order.
QStringList commits(LocalBackend& backend);
// The profession type the persona pick set: a role that stands for office gets the candidates
// card instead of the operates chapter.
void notePersona(const QString& professionType);
// Answers the research requests; the competitors commit calls advance while the research step
// is the current one.
std::optional<loopback::Reply> answer(const loopback::Request& request, bool researchCurrent,
                                      const std::function<void()>& advance);
} // namespace local_research

// The proposal steps of the walk (proposal_pages_data.cpp): the configuration the walk's state
// gives the competitors, outcomes, places and important dates pages; none for another module.
namespace local_proposals {
std::optional<nlohmann::ordered_json> substepConfig(const std::string& moduleId);
} // namespace local_proposals
