#include "models/api_enums.h"



namespace {

template<typename E, std::size_t N>
struct Table {
    const char* enumName;
    const char* names[N];
};

constexpr Table<Status, 11> kStatus{"Status",
                                    {"ACTIVE", "PENDING", "DELETED", "DRAFT", "PUBLISHED", "SCHEDULED", "COMPLETED",
                                     "CANCELLED", "EXPIRED", "INACTIVE", "FAILED"}};
constexpr Table<ConversationSource, 12> kConversationSource{
    "ConversationSource",
    {"NEW_NEWS", "NEW_TWEET", "NEW_LINKEDIN_POST", "NEW_YOUTUBE_VIDEO", "NEW_FACEBOOK_POST", "NEW_INSTAGRAM_POST",
     "NEW_REDDIT_POST", "USER_INITIATED", "NEW_EVENT", "CONTENT_PROPOSAL", "SETUP_SESSION", "OTHERS"}};
constexpr Table<MessageDirection, 2> kMessageDirection{"MessageDirection", {"INBOUND", "OUTBOUND"}};
constexpr Table<MessageType, 6> kMessageType{"MessageType", {"TEXT", "IMAGE", "DOCUMENT", "AUDIO", "VIDEO", "LOCATION"}};
constexpr Table<ContentType, 7> kContentType{"ContentType", {"TEXT", "IMAGE", "VIDEO", "AUDIO", "DOCUMENT", "LINK", "OTHER"}};
constexpr Table<ContentProcessingStatus, 10> kContentProcessingStatus{
    "ContentProcessingStatus",
    {"PENDING", "RELEVANCE_COMPUTED", "RELEVANCE_NOTIFIED", "CONTENT_GENERATED", "CONTENT_NOTIFIED",
     "FEEDBACK_RECEIVED", "FEEDBACK_REVERTED", "IRRELEVANT", "NOTIFICATION_FAILED", "PROCESSING_FAILED"}};

template<typename E, std::size_t N>
QString nameOf(const Table<E, N>& table, E value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < N ? QString::fromLatin1(table.names[index]) : QString();
}

template<typename E, std::size_t N>
std::optional<E> parse(const Table<E, N>& table, const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) {
        if (*text == QLatin1String(table.names[i])) return static_cast<E>(i);
    }
    return std::nullopt;
}

} // namespace

#define MORVANE_WIRE_ENUM_IMPL(E)                                                                            \
    QString E##Extension::toJson(E value) { return nameOf(k##E, value); }                                    \
    std::optional<E> E##Extension::fromJson(const std::optional<QString>& text) { return parse(k##E, text); } \
    QString describe(E value) { return QString::fromLatin1(k##E.enumName) + QLatin1Char('.') + nameOf(k##E, value); }

MORVANE_WIRE_ENUM_IMPL(Status)
MORVANE_WIRE_ENUM_IMPL(ConversationSource)
MORVANE_WIRE_ENUM_IMPL(MessageDirection)
MORVANE_WIRE_ENUM_IMPL(MessageType)
MORVANE_WIRE_ENUM_IMPL(ContentType)
MORVANE_WIRE_ENUM_IMPL(ContentProcessingStatus)
