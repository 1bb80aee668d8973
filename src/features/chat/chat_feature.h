#pragma once

// The chat: a conversation's transcript and the turn over it, the composer and its voice, the
// conversations pages. A feature that hosts a chat links this one. Gives the page registry the
// chat's pages. The cards of its transcript rows come from the chat_cards feature.

#include "app/core.h"

class ChatFeature {
public:
    explicit ChatFeature(Core& core);
    ChatFeature(const ChatFeature&) = delete;
    ChatFeature& operator=(const ChatFeature&) = delete;
};
