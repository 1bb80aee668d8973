#pragma once

// The interrupt kinds of creative projects, decks, manuscripts, prerequisites and broadcast
// batches: their body renderers and answer composers.

#include "models/message.h"

#include <QString>

// registerStoryDeckKinds() is declared with the registry.

// How the card's answer row looks for a message of these kinds: "none" for a broadcast batch
// that is answered in its review grid, "broadcast" (Send / Hold) for a batch of one clean
// post, "standard" for everything else.
QString storyDeckActionStyle(const Message& message);
