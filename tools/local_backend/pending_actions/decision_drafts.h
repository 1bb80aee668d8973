#pragma once

// The decision drafts of the local backend, in every phase, each backend with its own, and the
// scripted multi-item interrupt of the chat. The pending-action, contacts and chat areas call in
// here.

#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <optional>
#include <vector>

namespace local_decision_drafts {
// A request on "/pending-actions/pa-decision-..." (the record, compose, approve, reject and
// reopen) or on the inbox card's queue replies ("pa-queue-..."), its path's parts without a
// leading "broadcast"; none for any other request.
std::optional<loopback::Reply> answer(LocalBackend& backend, const QStringList& parts, const loopback::Request& request);
// The decision drafts as the pending-action list shows them.
std::vector<nlohmann::ordered_json> listRecords(LocalBackend& backend);
// PUT /contacts/<id> of a drafts' recipient: completes the recipient of every draft of that
// contact; none when no draft has it.
std::optional<loopback::Reply> updateRecipient(LocalBackend& backend, const loopback::Request& request);
} // namespace local_decision_drafts
// The metadata of a multi-item interrupt: three items, one a batch of posts with a review CSV on
// the origin given (the AI service's own address).
nlohmann::ordered_json decisionReviewInterruptMetadata(int turn, const std::string& origin);
