#pragma once

// The chat's cards: the interrupt card and the proposal bodies of each payload kind, the
// question, strategy draft, story and multi-item cards, the resolved interrupt bar and the
// strategist. Made by the composition root (AppFeatures) after the chat, or by a test over its
// own root; it gives the chat's transcript rows the component of each card row kind and, where
// the card has one, the maker of its view model over that root, so a chat of that root shows its
// cards.

#include "app/core.h"

class ChatCardsFeature {
public:
    explicit ChatCardsFeature(Core& core);
    ChatCardsFeature(const ChatCardsFeature&) = delete;
    ChatCardsFeature& operator=(const ChatCardsFeature&) = delete;
};
