#pragma once

#include "models/api_enums.h"

#include <QString>

#include <optional>

// The icon of where a conversation came from.
class ConversationSourceUtils {
public:
    // The provider icon for the news and social-post sources, the conversation icon for a
    // conversation the user started, the calendar icon for an event; none for the rest.
    static std::optional<QString> assetFor(ConversationSource source);
};
