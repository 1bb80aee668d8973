#include "models/notification_type.h"

#include <array>
#include <utility>

namespace {
using N = NotificationType;
constexpr std::array<const char*, 19> names{
    "NEW_TWEET", "NEW_NEWS", "CONTENT_READY", "RESPONSE_SUGGESTION", "ONBOARDING", "ACCOUNT", "NEW_CONVERSATION",
    "NEW_REEL", "NEW_YOUTUBE_VIDEO", "NEW_FACEBOOK_POST", "NEW_INSTAGRAM_POST", "NEW_REDDIT_POST",
    "NEW_LINKEDIN_POST", "PENDING_APPROVAL", "CONTENT_PROPOSAL_READY", "CONTACT_SPECIAL_DAY", "BROADCAST_COMPLETE",
    "ENGAGEMENT_ALERT", "INCOMING_DM",
};
} // namespace

QString notificationTypeText(NotificationType type)
{
    return QStringLiteral("NotificationType.") + QString::fromLatin1(names[static_cast<int>(type)]);
}

NotificationType notificationTypeFromString(const std::optional<QString>& text)
{
    if (!text) return N::ACCOUNT;
    static const std::array<std::pair<const char*, N>, 38> table{{
        {"NEW_TWEET", N::NEW_TWEET}, {"TWEET", N::NEW_TWEET},
        {"NEW_NEWS", N::NEW_NEWS}, {"NEWS", N::NEW_NEWS},
        {"CONTENT_READY", N::CONTENT_READY}, {"DIGEST_READY", N::CONTENT_READY},
        {"RESPONSE_SUGGESTION", N::RESPONSE_SUGGESTION},
        {"ONBOARDING", N::ONBOARDING},
        {"ACCOUNT", N::ACCOUNT},
        {"NEW_CONVERSATION", N::NEW_CONVERSATION}, {"CONVERSATION", N::NEW_CONVERSATION},
        {"NEW_REEL", N::NEW_REEL}, {"REEL", N::NEW_REEL},
        {"NEW_YOUTUBE_VIDEO", N::NEW_YOUTUBE_VIDEO}, {"YOUTUBE", N::NEW_YOUTUBE_VIDEO},
        {"NEW_FACEBOOK_POST", N::NEW_FACEBOOK_POST}, {"FACEBOOK", N::NEW_FACEBOOK_POST},
        {"NEW_INSTAGRAM_POST", N::NEW_INSTAGRAM_POST}, {"INSTAGRAM", N::NEW_INSTAGRAM_POST},
        {"NEW_REDDIT_POST", N::NEW_REDDIT_POST}, {"REDDIT", N::NEW_REDDIT_POST},
        {"NEW_LINKEDIN_POST", N::NEW_LINKEDIN_POST}, {"LINKEDIN", N::NEW_LINKEDIN_POST},
        {"PENDING_APPROVAL", N::PENDING_APPROVAL}, {"PENDING-APPROVAL", N::PENDING_APPROVAL},
        {"PENDING_APPROVAL_NOTIFICATION", N::PENDING_APPROVAL},
        {"CONTENT_PROPOSAL_READY", N::CONTENT_PROPOSAL_READY}, {"CONTENT_PROPOSAL", N::CONTENT_PROPOSAL_READY},
        {"CONTACT_SPECIAL_DAY", N::CONTACT_SPECIAL_DAY}, {"CONTACT_SPECIAL_DAY_REMINDER", N::CONTACT_SPECIAL_DAY},
        {"SPECIAL_DAY", N::CONTACT_SPECIAL_DAY},
        {"BROADCAST_COMPLETE", N::BROADCAST_COMPLETE}, {"BROADCAST_COMPLETION", N::BROADCAST_COMPLETE},
        {"ENGAGEMENT_ALERT", N::ENGAGEMENT_ALERT}, {"ENGAGEMENT", N::ENGAGEMENT_ALERT},
        {"INCOMING_DM", N::INCOMING_DM}, {"DM", N::INCOMING_DM}, {"DIRECT_MESSAGE", N::INCOMING_DM},
    }};
    const QString upper = text->toUpper();
    for (const auto& [name, type] : table) {
        if (upper == QLatin1String(name)) return type;
    }
    return N::ACCOUNT;
}
