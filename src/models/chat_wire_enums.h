#pragma once

// The wire enumerations that chat records carry. Wire text is the member's name, read by exact
// (case-sensitive) name; unknown text reads as absent and each reader picks its own fallback.
//
// Kept in their own namespace until the shared API enumerations land, so that the two can meet
// in one build without clashing.

#include "utils/json.h"

#include <QString>

#include <optional>

namespace chatwire {

enum class Status { ACTIVE, PENDING, DELETED, DRAFT, PUBLISHED, SCHEDULED, COMPLETED, CANCELLED, EXPIRED, INACTIVE, FAILED };

enum class ConversationSource {
    NEW_NEWS,
    NEW_TWEET,
    NEW_LINKEDIN_POST,
    NEW_YOUTUBE_VIDEO,
    NEW_FACEBOOK_POST,
    NEW_INSTAGRAM_POST,
    NEW_REDDIT_POST,
    USER_INITIATED,
    NEW_EVENT,
    CONTENT_PROPOSAL,
    SETUP_SESSION,
    OTHERS,
};

enum class MessageDirection { INBOUND, OUTBOUND };

enum class MessageType { TEXT, IMAGE, DOCUMENT, AUDIO, VIDEO, LOCATION };

QString toWire(Status value);
QString toWire(ConversationSource value);
QString toWire(MessageDirection value);
QString toWire(MessageType value);

std::optional<Status> statusFromWire(const QString& text);
std::optional<ConversationSource> conversationSourceFromWire(const QString& text);
std::optional<MessageDirection> messageDirectionFromWire(const QString& text);
std::optional<MessageType> messageTypeFromWire(const QString& text);

} // namespace chatwire
