#pragma once

#include <QString>

#include <optional>

// The kinds of notification the server sends.
enum class NotificationType {
    NEW_TWEET, NEW_NEWS, CONTENT_READY, RESPONSE_SUGGESTION, ONBOARDING, ACCOUNT, NEW_CONVERSATION, NEW_REEL,
    NEW_YOUTUBE_VIDEO, NEW_FACEBOOK_POST, NEW_INSTAGRAM_POST, NEW_REDDIT_POST, NEW_LINKEDIN_POST, PENDING_APPROVAL,
    CONTENT_PROPOSAL_READY, CONTACT_SPECIAL_DAY, BROADCAST_COMPLETE, ENGAGEMENT_ALERT, INCOMING_DM,
};

// The server's type text, compared upper-cased; anything unknown (or none) is ACCOUNT.
NotificationType notificationTypeFromString(const std::optional<QString>& text);
// "NotificationType.NEW_TWEET"
QString notificationTypeText(NotificationType type);
