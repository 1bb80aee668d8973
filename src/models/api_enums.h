#pragma once

// The enumerations of the API layer that travel over the wire by name. Each member's wire
// text is its name exactly (upper case with underscores); reading is case-sensitive and gives
// none for an absent or unknown text.

#include "utils/json_enum.h"

#include <QString>

#include <optional>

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

enum class ContentType { TEXT, IMAGE, VIDEO, AUDIO, DOCUMENT, LINK, OTHER };

enum class ContentProcessingStatus {
    PENDING,
    RELEVANCE_COMPUTED,
    RELEVANCE_NOTIFIED,
    CONTENT_GENERATED,
    CONTENT_NOTIFIED,
    FEEDBACK_RECEIVED,
    FEEDBACK_REVERTED,
    IRRELEVANT,
    NOTIFICATION_FAILED,
    PROCESSING_FAILED,
};

// E##Extension::toJson gives the wire text; fromJson the member whose wire text equals the
// text, or none. describe gives the debug form "<Enumeration>.<MEMBER>".
MORVANE_API_ENUM(Status)
MORVANE_API_ENUM(ConversationSource)
MORVANE_API_ENUM(MessageDirection)
MORVANE_API_ENUM(MessageType)
MORVANE_API_ENUM(ContentType)
MORVANE_API_ENUM(ContentProcessingStatus)
