/*
 * Converts four chat enumerations to and from their wire text, with one constant table per
 * enumeration as the sole source of the names. Writing and reading go through the same table, so
 * the two directions cannot drift apart. The tables sit in an unnamed namespace, so the functions
 * below are the only way in from other sources.
 */
#include "models/chat_wire_enums.h"

namespace chatwire {

namespace {

// A new enumerator needs a row here as well as in the enum, since both directions look the name up
// in this table. The same holds for the three tables below.
constexpr json::EnumName<Status> kStatus[] = {
    {Status::ACTIVE, "ACTIVE"},       {Status::PENDING, "PENDING"},     {Status::DELETED, "DELETED"},
    {Status::DRAFT, "DRAFT"},         {Status::PUBLISHED, "PUBLISHED"}, {Status::SCHEDULED, "SCHEDULED"},
    {Status::COMPLETED, "COMPLETED"}, {Status::CANCELLED, "CANCELLED"}, {Status::EXPIRED, "EXPIRED"},
    {Status::INACTIVE, "INACTIVE"},   {Status::FAILED, "FAILED"},
};

constexpr json::EnumName<ConversationSource> kSource[] = {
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

constexpr json::EnumName<MessageDirection> kDirection[] = {
    {MessageDirection::INBOUND, "INBOUND"},
    {MessageDirection::OUTBOUND, "OUTBOUND"},
};

constexpr json::EnumName<MessageType> kType[] = {
    {MessageType::TEXT, "TEXT"},   {MessageType::IMAGE, "IMAGE"}, {MessageType::DOCUMENT, "DOCUMENT"},
    {MessageType::AUDIO, "AUDIO"}, {MessageType::VIDEO, "VIDEO"}, {MessageType::LOCATION, "LOCATION"},
};

} // namespace

QString toWire(Status value) { return json::enumName(value, kStatus); }
QString toWire(ConversationSource value) { return json::enumName(value, kSource); }
QString toWire(MessageDirection value) { return json::enumName(value, kDirection); }
QString toWire(MessageType value) { return json::enumName(value, kType); }

// The readers carry distinct names because all of them take a QString, and C++ cannot overload on
// the return type alone; the writers can share toWire because their argument types differ.
std::optional<Status> statusFromWire(const QString& text) { return json::optEnumFrom(text, kStatus); }
std::optional<ConversationSource> conversationSourceFromWire(const QString& text)
{
    return json::optEnumFrom(text, kSource);
}
std::optional<MessageDirection> messageDirectionFromWire(const QString& text)
{
    return json::optEnumFrom(text, kDirection);
}
std::optional<MessageType> messageTypeFromWire(const QString& text) { return json::optEnumFrom(text, kType); }

} // namespace chatwire
