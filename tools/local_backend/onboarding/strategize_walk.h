#pragma once

#include "support/loopback_server.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

// The goals and strategize steps of `local_backend --onboarding` (strategize_endpoints.cpp), kept
// by the backend answering the request.
namespace local_goal_proposal {
// The goal-proposal substep's configuration: "personalizing" for the first 10 s after it was
// first read, then two groups without a subject id beside one with, and two ungrouped proposals.
nlohmann::ordered_json substepConfig();
// The reply to the goals commit: one warning.
loopback::Reply commitReply();
} // namespace local_goal_proposal

namespace local_strategize {
// A strategy committed in the setup session of this conversation ratifies its goal.
void ratifyConversation(const QString& conversationId);
} // namespace local_strategize
