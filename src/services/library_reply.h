#pragma once
// How the server's libraries of ready-made templates (playbooks, check-ins) answer a list.
#include "utils/json_fwd.h"

namespace library_reply {
// The items of a library reply: a success envelope ("success" or "ok") whose "data" map holds
// them; nullptr for any other reply or a missing or null "items", and an "items" that is not a
// list throws json::TypeError.
const Json* items(const Json& body);
} // namespace library_reply
