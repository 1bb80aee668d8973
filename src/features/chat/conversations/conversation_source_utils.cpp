/*
 * Maps the source of a conversation to an icon asset, or to no value when the source has no icon
 * of its own.
 */
#include "features/chat/conversations/conversation_source_utils.h"

#include "utils/provider_icons.h"

std::optional<QString> ConversationSourceUtils::assetFor(ConversationSource source)
{
    switch (source) {
    case ConversationSource::NEW_NEWS: return providerIconAsset(QStringLiteral("news"));
    case ConversationSource::NEW_TWEET: return providerIconAsset(QStringLiteral("twitter"));
    case ConversationSource::NEW_LINKEDIN_POST: return providerIconAsset(QStringLiteral("linkedin"));
    case ConversationSource::NEW_YOUTUBE_VIDEO: return providerIconAsset(QStringLiteral("youtube"));
    case ConversationSource::NEW_FACEBOOK_POST: return providerIconAsset(QStringLiteral("facebook"));
    case ConversationSource::NEW_INSTAGRAM_POST: return providerIconAsset(QStringLiteral("instagram"));
    case ConversationSource::NEW_REDDIT_POST: return providerIconAsset(QStringLiteral("reddit"));
    case ConversationSource::USER_INITIATED: return QStringLiteral("assets/icons/conversation.svg");
    case ConversationSource::NEW_EVENT: return QStringLiteral("assets/icons/calendar.svg");
    // No value leaves the fallback to the caller; the chats list then uses its conversation icon.
    case ConversationSource::CONTENT_PROPOSAL:
    case ConversationSource::SETUP_SESSION:
    case ConversationSource::OTHERS: return std::nullopt;
    }
    // Reached only by a value without a case above. The switch has no default label, so compilers
    // that warn about unhandled enumerators can still report a newly added source.
    return std::nullopt;
}
