#pragma once

// The decision drafts of the local backend, in every phase, and the scripted multi-item
// interrupt of the chat. The pending-action and chat areas call in here.

#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// A request on "/pending-actions/pa-decision-..." (the record, compose, approve, reject and
// reopen); none for any other request.
std::optional<loopback::Reply> decisionDraftEndpoint(const loopback::Request& request);
// The decision drafts as the pending-action list shows them.
std::vector<nlohmann::ordered_json> decisionDraftListRecords();
// The metadata of a multi-item interrupt: three items, one a batch of posts with a review CSV on
// the origin given (the AI service's own address).
nlohmann::ordered_json decisionReviewInterruptMetadata(int turn, const std::string& origin);
