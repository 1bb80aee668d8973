#pragma once

// The pending actions the approvals pages read, for the areas whose records point at them (the
// reviews' drafted replies).

#include <nlohmann/json.hpp>

#include <string>

namespace local_pending {
// origin: "http://127.0.0.1:<port>" of the api service, which the store's seed links its media to.
// Adds the record (with its "id") to the store, unless one of that id is there already.
void add(const std::string& origin, nlohmann::ordered_json record);
// The record of the id as the decisions left it; null when there is none.
const nlohmann::ordered_json* find(const std::string& origin, const std::string& id);
} // namespace local_pending
