#pragma once

// The chat: a conversation's transcript and the turn over it, the interrupt and proposal cards,
// the conversations pages. A feature that hosts a chat links this one (the composer, which sends
// through it, too). Gives the page registry the chat's pages.

#include "app/core.h"

class ChatFeature {
public:
    explicit ChatFeature(Core& core);
    ChatFeature(const ChatFeature&) = delete;
    ChatFeature& operator=(const ChatFeature&) = delete;
};
