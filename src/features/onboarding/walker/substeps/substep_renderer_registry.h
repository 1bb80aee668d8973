#pragma once

// The one table from a substep's answer type to its card: the card's QML component and the C++
// state it draws, made from the descriptor and the page's commit callback. The walker page shows
// the component in one Loader; a new answer type is one row here. An answer type whose card is
// still to come gets the unimplemented card, which names it and commits nothing.

#include "features/onboarding/walker/substeps/substep_cards.h"

#include <QUrl>

#include <functional>
#include <memory>

struct SubstepRenderer {
    QUrl component;
    std::unique_ptr<SubstepCardState> state;
};

class AppServices;
class Clock;

// What the builders may take from the page: the clock of its root, a push of an app location on
// its router, and the root itself (the seams of the cards that pick files or connect accounts).
struct SubstepBuildContext {
    using Push = std::function<void(const QString& location)>;
    SubstepBuildContext(const Clock& clock, Push push = {}, AppServices* services = nullptr)
        : clock(clock)
        , push(std::move(push))
        , services(services)
    {
    }
    const Clock& clock;
    Push push;
    AppServices* services;
};

class SubstepRendererRegistry {
public:
    static SubstepRenderer build(const SubstepBuildContext& context, SubstepDescriptor descriptor, SubstepCommit onCommit);
    // Whether the answer type has a card of its own yet.
    static bool hasCard(SubstepAnswerType::Value answerType);
};
