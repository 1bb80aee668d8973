#pragma once

// The scripted chat stories: a turn whose words meet a story's trigger ends in that story's
// interrupt (a proposal, a question, a strategy draft, a prerequisite or a broadcast batch), so
// each card can be tried by hand. Each story is a file of chat/stories/, named by its trigger:
//
//     {"order": 30, "trigger": {"all": ["question", "several"]},
//      "kind": "question-card-v1", "text": "...", "headline": "...", "payload": {...},
//      "opening": {"prefix": "...", "text": "..."}}
//
// A trigger holds when the command contains every word of "all", at least one of "any" and none
// of "none" (each optional); the stories are tried in their "order", the first that holds wins.
// A payload's string "{conversationId}" is the turn's conversation. "opening": a command that
// starts with the prefix gets that text as the answer's first words, before the interrupt.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

struct ChatStoryScript {
    std::string key; // the file's name without ".json"
    std::string kind;
    std::string text;
    std::string headline;
    nlohmann::ordered_json payload;
    std::string opening; // empty unless the command starts with the story's prefix
};

// The story a command asks for in a conversation; none when no trigger holds.
std::optional<ChatStoryScript> chatStoryFor(const std::string& command, const std::string& conversationId);
