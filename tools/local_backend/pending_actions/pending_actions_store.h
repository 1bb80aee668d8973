#pragma once

// The pending actions the approvals pages read, for the areas whose records point at them (the
// reviews' drafted replies, the memories waiting for review). Each backend has its own.

#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <string>

namespace local_pending {
// origin: "http://<host>:<port>" of the api service as the client speaks to it, which the store's
// seed links its media to when this is the store's first use.
// Adds the record (with its "id") to the store, unless one of that id is there already.
void add(LocalBackend& backend, const std::string& origin, nlohmann::ordered_json record);
// The record of the id as the decisions left it; null when there is none.
const nlohmann::ordered_json* find(LocalBackend& backend, const std::string& origin, const std::string& id);
} // namespace local_pending
