#pragma once

// The leader's notes of one backend (the notes area's store): what other areas read too, such
// as the memory's rules, which are the playbook notes (tags "playbook:...").

#include "local_backend.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct NotesStore {
    std::vector<nlohmann::ordered_json> notes; // newest first
    int next = 1;

    explicit NotesStore(LocalBackend& backend);
    nlohmann::ordered_json* find(const std::string& id);
    // The note's id of an imported library playbook; empty when it was not imported.
    std::string importedId(const std::string& tag) const;
};
