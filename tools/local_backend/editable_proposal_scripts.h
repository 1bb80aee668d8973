#pragma once

// The scripted proposals of the editable cards: a chat turn that mentions a rule, a widget, a
// subject, a playbook, a routine, a sequence or a project ends in an interrupt proposing one.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

struct EditableProposalScript {
    std::string kind;     // the payload kind
    std::string text;     // the interrupt's text
    std::string headline; // the interrupt's headline
    nlohmann::ordered_json payload;
};

// The proposal a command asks for; none when it mentions none of the words.
std::optional<EditableProposalScript> editableProposalFor(const std::string& command);
