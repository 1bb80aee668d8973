/*
 * Holds the wire texts of the API enumerations, one table for each, as pairs of member and text.
 * The macro lines at the end tie each table to the enumeration's conversion functions, which the
 * header declares. The tables are constant and private to this source file, so the rest of the
 * program reaches the texts through those functions.
 */
#include "models/api_enums.h"

namespace {

// The array takes its length from its rows, so the compiler does not notice a member that has
// none: a new member of the enumeration needs a row here as well.
const json::enums::Entry<Status> kStatus[] = {
    {Status::ACTIVE, "ACTIVE"},
    {Status::PENDING, "PENDING"},
    {Status::DELETED, "DELETED"},
    {Status::DRAFT, "DRAFT"},
    {Status::PUBLISHED, "PUBLISHED"},
    {Status::SCHEDULED, "SCHEDULED"},
    {Status::COMPLETED, "COMPLETED"},
    {Status::CANCELLED, "CANCELLED"},
    {Status::EXPIRED, "EXPIRED"},
    {Status::INACTIVE, "INACTIVE"},
    {Status::FAILED, "FAILED"},
};

// OTHERS is a wire text like the rest, not a fallback: an unknown source reads as none, not as
// OTHERS.
const json::enums::Entry<ConversationSource> kConversationSource[] = {
    {ConversationSource::NEW_NEWS, "NEW_NEWS"},
    {ConversationSource::NEW_TWEET, "NEW_TWEET"},
    {ConversationSource::NEW_LINKEDIN_POST, "NEW_LINKEDIN_POST"},
    {ConversationSource::NEW_YOUTUBE_VIDEO, "NEW_YOUTUBE_VIDEO"},
    {ConversationSource::NEW_FACEBOOK_POST, "NEW_FACEBOOK_POST"},
    {ConversationSource::NEW_INSTAGRAM_POST, "NEW_INSTAGRAM_POST"},
    {ConversationSource::NEW_REDDIT_POST, "NEW_REDDIT_POST"},
    {ConversationSource::USER_INITIATED, "USER_INITIATED"},
    {ConversationSource::NEW_EVENT, "NEW_EVENT"},
    {ConversationSource::CONTENT_PROPOSAL, "CONTENT_PROPOSAL"},
    {ConversationSource::SETUP_SESSION, "SETUP_SESSION"},
    {ConversationSource::OTHERS, "OTHERS"},
};

// Matching is exact, so "INBOUND" is read and "inbound" gives none.
const json::enums::Entry<MessageDirection> kMessageDirection[] = {
    {MessageDirection::INBOUND, "INBOUND"},
    {MessageDirection::OUTBOUND, "OUTBOUND"},
};

// Several texts here also stand in the content type table. The entry's type parameter keeps the
// two apart, and the sets differ: LOCATION is found only here, LINK and OTHER only there.
const json::enums::Entry<MessageType> kMessageType[] = {
    {MessageType::TEXT, "TEXT"},
    {MessageType::IMAGE, "IMAGE"},
    {MessageType::DOCUMENT, "DOCUMENT"},
    {MessageType::AUDIO, "AUDIO"},
    {MessageType::VIDEO, "VIDEO"},
    {MessageType::LOCATION, "LOCATION"},
};

const json::enums::Entry<ContentType> kContentType[] = {
    {ContentType::TEXT, "TEXT"},
    {ContentType::IMAGE, "IMAGE"},
    {ContentType::VIDEO, "VIDEO"},
    {ContentType::AUDIO, "AUDIO"},
    {ContentType::DOCUMENT, "DOCUMENT"},
    {ContentType::LINK, "LINK"},
    {ContentType::OTHER, "OTHER"},
};

// PENDING also appears in the Status table, but failure is split in two here, so the plain
// "FAILED" of Status gives none when read as a processing status.
const json::enums::Entry<ContentProcessingStatus> kContentProcessingStatus[] = {
    {ContentProcessingStatus::PENDING, "PENDING"},
    {ContentProcessingStatus::RELEVANCE_COMPUTED, "RELEVANCE_COMPUTED"},
    {ContentProcessingStatus::RELEVANCE_NOTIFIED, "RELEVANCE_NOTIFIED"},
    {ContentProcessingStatus::CONTENT_GENERATED, "CONTENT_GENERATED"},
    {ContentProcessingStatus::CONTENT_NOTIFIED, "CONTENT_NOTIFIED"},
    {ContentProcessingStatus::FEEDBACK_RECEIVED, "FEEDBACK_RECEIVED"},
    {ContentProcessingStatus::FEEDBACK_REVERTED, "FEEDBACK_REVERTED"},
    {ContentProcessingStatus::IRRELEVANT, "IRRELEVANT"},
    {ContentProcessingStatus::NOTIFICATION_FAILED, "NOTIFICATION_FAILED"},
    {ContentProcessingStatus::PROCESSING_FAILED, "PROCESSING_FAILED"},
};

} // namespace

// These lines stand outside the unnamed namespace because they implement what the header declares
// at global scope, and below the tables because they name them.
MORVANE_API_ENUM_IMPL(Status, kStatus)
MORVANE_API_ENUM_IMPL(ConversationSource, kConversationSource)
MORVANE_API_ENUM_IMPL(MessageDirection, kMessageDirection)
MORVANE_API_ENUM_IMPL(MessageType, kMessageType)
MORVANE_API_ENUM_IMPL(ContentType, kContentType)
MORVANE_API_ENUM_IMPL(ContentProcessingStatus, kContentProcessingStatus)
