#pragma once

// The scripted interrupts a chat turn ends in when it asks for a creative project, a deck, a
// slide change, a manuscript change, a prerequisite or a broadcast batch, so each of those
// cards can be tried by hand.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

struct StoryCardInterrupt {
    std::string kind;
    std::string text;
    std::string headline;
    nlohmann::ordered_json payload;
};

// Nothing when the command names none of them.
std::optional<StoryCardInterrupt> storyCardInterrupt(const std::string& command);
