/*
 * Translates between the server's type texts and the enum through one table that serves both
 * directions. Reading upper-cases the text before the lookup, so the rows are spelled in capitals,
 * and several texts can lead to one value. Writing goes from the value to its text for log lines.
 */
#include "models/notification_type.h"

#include "utils/json_enum.h"

namespace {
using N = NotificationType;
// Each type's own name first (the one log lines show), then the other texts the server uses.
const json::enums::Entry<N> kTypes[] = {
    {N::NEW_TWEET, "NEW_TWEET"},
    {N::NEW_TWEET, "TWEET"},
    {N::NEW_NEWS, "NEW_NEWS"},
    {N::NEW_NEWS, "NEWS"},
    {N::CONTENT_READY, "CONTENT_READY"},
    {N::CONTENT_READY, "DIGEST_READY"},
    {N::RESPONSE_SUGGESTION, "RESPONSE_SUGGESTION"},
    {N::ONBOARDING, "ONBOARDING"},
    {N::ACCOUNT, "ACCOUNT"},
    {N::NEW_CONVERSATION, "NEW_CONVERSATION"},
    {N::NEW_CONVERSATION, "CONVERSATION"},
    {N::NEW_REEL, "NEW_REEL"},
    {N::NEW_REEL, "REEL"},
    {N::NEW_YOUTUBE_VIDEO, "NEW_YOUTUBE_VIDEO"},
    {N::NEW_YOUTUBE_VIDEO, "YOUTUBE"},
    {N::NEW_FACEBOOK_POST, "NEW_FACEBOOK_POST"},
    {N::NEW_FACEBOOK_POST, "FACEBOOK"},
    {N::NEW_INSTAGRAM_POST, "NEW_INSTAGRAM_POST"},
    {N::NEW_INSTAGRAM_POST, "INSTAGRAM"},
    {N::NEW_REDDIT_POST, "NEW_REDDIT_POST"},
    {N::NEW_REDDIT_POST, "REDDIT"},
    {N::NEW_LINKEDIN_POST, "NEW_LINKEDIN_POST"},
    {N::NEW_LINKEDIN_POST, "LINKEDIN"},
    {N::PENDING_APPROVAL, "PENDING_APPROVAL"},
    {N::PENDING_APPROVAL, "PENDING-APPROVAL"},
    {N::PENDING_APPROVAL, "PENDING_APPROVAL_NOTIFICATION"},
    {N::CONTENT_PROPOSAL_READY, "CONTENT_PROPOSAL_READY"},
    {N::CONTENT_PROPOSAL_READY, "CONTENT_PROPOSAL"},
    {N::CONTACT_SPECIAL_DAY, "CONTACT_SPECIAL_DAY"},
    {N::CONTACT_SPECIAL_DAY, "CONTACT_SPECIAL_DAY_REMINDER"},
    {N::CONTACT_SPECIAL_DAY, "SPECIAL_DAY"},
    {N::BROADCAST_COMPLETE, "BROADCAST_COMPLETE"},
    {N::BROADCAST_COMPLETE, "BROADCAST_COMPLETION"},
    {N::ENGAGEMENT_ALERT, "ENGAGEMENT_ALERT"},
    {N::ENGAGEMENT_ALERT, "ENGAGEMENT"},
    {N::INCOMING_DM, "INCOMING_DM"},
    {N::INCOMING_DM, "DM"},
    {N::INCOMING_DM, "DIRECT_MESSAGE"},
};
} // namespace

// The enum's name is handed over as text because C++ keeps no names of types or enumerators to
// print at run time.
QString notificationTypeText(NotificationType type) { return json::enums::describe("NotificationType", type, kTypes); }

NotificationType notificationTypeFromString(const std::optional<QString>& text)
{
    // No text and an unknown text end in the same value as a real "ACCOUNT", so a caller cannot
    // tell the three apart.
    if (!text) return N::ACCOUNT;
    // "dm" becomes "DM" and gives INCOMING_DM. Upper-casing leaves a hyphen as it is, which is why
    // "PENDING-APPROVAL" has a row beside the underscore form.
    return json::enums::find(text->toUpper(), kTypes).value_or(N::ACCOUNT);
}
