#pragma once

// The composer: the floating composer that the shell hosts, the input bars that other features
// place in their pages, dictation, the speech page and the voice services. It sends through the
// chat it is bound to (the chat feature's), and gives the page registry the speech page.

#include "app/core.h"

class ComposerFeature {
public:
    explicit ComposerFeature(Core& core);
    ComposerFeature(const ComposerFeature&) = delete;
    ComposerFeature& operator=(const ComposerFeature&) = delete;
};
