// The demo user's connected accounts as the inbox reads them: under "SOCIAL" the studio's
// Facebook Page and its Instagram account (the owners of the demo threads), a Facebook profile
// that carries its pages (which the inbox leaves out), an Instagram account without a linked
// page (listed, never asked) and a Twitter account (not readable yet); under "WHATSAPP" one
// account with two numbers.

#include "backend_area.h"
#include "social/social_accounts.h"

namespace {

using AccountsJson = BackendArea::Json;

AccountsJson demoSocialAccounts()
{
    return AccountsJson::array({
        AccountsJson{{"id", "acc-fb-page"}, {"platform", "FACEBOOK"}, {"platformUserId", "page-studio"},
                     {"displayName", "Studio Page"}, {"accountStatus", "ACTIVE"}},
        AccountsJson{{"id", "acc-ig-studio"}, {"platform", "INSTAGRAM"}, {"platformUserId", "ig-studio"},
                     {"username", "studio.ig"}, {"displayName", "Studio on Instagram"}, {"accountStatus", "ACTIVE"},
                     {"metadata", {{"linkedFacebookPageId", "page-studio"}}}},
        AccountsJson{{"id", "acc-fb-profile"}, {"platform", "FACEBOOK"}, {"platformUserId", "fb-profile-1"},
                     {"displayName", "Alex Morgan"}, {"accountStatus", "ACTIVE"},
                     {"metadata", {{"pages", AccountsJson::array({AccountsJson{{"id", "page-studio"}, {"name", "Studio Page"}}})}}}},
        AccountsJson{{"id", "acc-ig-lone"}, {"platform", "INSTAGRAM"}, {"platformUserId", "ig-lone"},
                     {"username", "studio.archive"}, {"accountStatus", "ACTIVE"}},
        AccountsJson{{"id", "acc-tw"}, {"platform", "TWITTER"}, {"platformUserId", "tw-studio"},
                     {"username", "studio_x"}, {"accountStatus", "ACTIVE"}},
    });
}

AccountsJson demoWhatsappAccounts()
{
    return AccountsJson::array({AccountsJson{
        {"id", "acc-wa"}, {"platform", "WHATSAPP"}, {"platformUserId", "wa-business-1"}, {"displayName", "Studio WhatsApp"},
        {"accountStatus", "ACTIVE"},
        {"metadata", {{"phoneNumbers", AccountsJson::array({AccountsJson{{"id", "n1"}, {"displayPhoneNumber", "+49 30 555 0101"}},
                                                            AccountsJson{{"id", "n2"}, {"displayPhoneNumber", "+49 30 555 0102"}}})}}}}});
}

void buildMessagingAccounts(BackendArea& area)
{
    area.get(QStringLiteral("/sm-accounts/{userId}"), [](const BackendArea::Call& call) {
        const QString category = call.query(QStringLiteral("category")).toUpper();
        AccountsJson accounts = category == QLatin1String("WHATSAPP") ? demoWhatsappAccounts()
                              : category == QLatin1String("SOCIAL") || category.isEmpty() ? demoSocialAccounts()
                                                                                         : AccountsJson::array();
        // One user's accounts: the social pages' demo accounts (first, as the activity page lists
        // them) and the inbox's own (the WhatsApp account is the inbox's, with its numbers).
        if (category != QLatin1String("WHATSAPP")) {
            AccountsJson merged = AccountsJson::array();
            for (const AccountsJson& extra : socialDemoAccounts(category)) {
                if (extra.value("platform", std::string()) != "WHATSAPP") merged.push_back(extra);
            }
            for (const AccountsJson& own : accounts) {
                bool known = false;
                for (const AccountsJson& a : merged) known = known || a["id"] == own["id"];
                if (!known) merged.push_back(own);
            }
            accounts = merged;
        }
        return BackendArea::ok(AccountsJson{{"accounts", accounts}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(messaging_accounts, 50, buildMessagingAccounts)
