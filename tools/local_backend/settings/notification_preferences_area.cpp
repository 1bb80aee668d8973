// The notification and voice preferences of the demo user, as the settings page reads and saves
// them. The catalogue has five categories: one the user cannot change, one that reaches them even
// in quiet hours, one with a default relevance of 7 and one with nothing stored yet. Setting
// "LOCAL_BACKEND_FAIL_NEXT_PREFS_SAVE" (any value) or PUT "/local/notification-preferences/fail-next"
// makes the next save fail, so the failure bar can be tried by hand.

#include "backend_area.h"

namespace {

using Json = BackendArea::Json;

// State shared by the handlers below. Saves change prefs, while the catalogue stays as it is built
// here.
struct NotificationPrefsStore {
    explicit NotificationPrefsStore(LocalBackend&)
    {
        // Read once, when the store is built, and the value does not count: even "0" arms the
        // failure.
        failNext = qEnvironmentVariableIsSet("LOCAL_BACKEND_FAIL_NEXT_PREFS_SAVE");
        // The catalogue keys weekly_reports and security have no entry under categories, so a
        // reader must fall back on the catalogue for them. As minutes of the day, 1320 is 22:00
        // and 420 is 07:00: the start is larger than the end because the quiet hours cross
        // midnight.
        prefs = Json{{"version", 1},
                     {"categories",
                      Json{{"approvals", Json{{"push", true}, {"email", true}, {"inApp", true}}},
                           {"developments", Json{{"push", true}, {"email", false}, {"inApp", true}, {"minRelevanceScore", 8}}},
                           {"feed_posts", Json{{"push", false}, {"email", false}, {"inApp", true}}}}},
                     {"quietHours", Json{{"enabled", true}, {"startMinutes", 1320}, {"endMinutes", 420}, {"suppressedChannels", Json::array({"push"})}}},
                     {"digest", Json{{"emailEnabled", true}, {"morningHour", 8}, {"middayHour", 13}, {"eveningHour", 19}}}};
        // The entries do not share one set of keys: security has no defaultChannels, and
        // userConfigurable, breachesQuietHours and defaultMinRelevance are present in some and
        // absent in others. For developments the default of 7 differs from the stored score of 8,
        // which shows whether a reader prefers the stored value.
        catalog = Json::array(
            {Json{{"key", "approvals"},
                  {"label", "Approvals"},
                  {"description", "Drafts and actions waiting for your yes."},
                  {"defaultChannels", Json{{"push", true}, {"email", true}, {"inApp", true}}},
                  {"userConfigurable", true},
                  {"breachesQuietHours", true}},
             Json{{"key", "developments"},
                  {"label", "Developments"},
                  {"description", "Stories and shifts in what you follow, scored for relevance."},
                  {"defaultChannels", Json{{"push", true}, {"email", false}, {"inApp", true}}},
                  {"defaultMinRelevance", 7}},
             Json{{"key", "feed_posts"},
                  {"label", "Raw feed posts"},
                  {"description", "Every new post of the accounts you watch."},
                  {"defaultChannels", Json{{"push", false}, {"email", false}, {"inApp", true}}}},
             Json{{"key", "weekly_reports"},
                  {"label", "Weekly reports"},
                  {"description", "Your week in one report."},
                  {"defaultChannels", Json{{"push", false}, {"email", true}, {"inApp", true}}}},
             Json{{"key", "security"},
                  {"label", "Security alerts"},
                  {"description", "Sign-ins and account changes."},
                  {"userConfigurable", false},
                  {"breachesQuietHours", true}}});
    }
    Json prefs;
    Json catalog;
    bool transcriptDisclosure = false;
    // One-shot flag: set by the environment or the fail-next call, cleared by the next save of the
    // notification preferences. Voice preferences ignore it.
    bool failNext = false;
};

void buildNotificationPreferencesArea(BackendArea& area)
{
    area.get(QStringLiteral("/user/notification-preferences"), [](const BackendArea::Call& call) {
        NotificationPrefsStore& store = call.backend.store<NotificationPrefsStore>();
        return BackendArea::ok(Json{{"prefs", store.prefs}, {"catalog", store.catalog}});
    });
    area.put(QStringLiteral("/user/notification-preferences"), [](const BackendArea::Call& call) {
        NotificationPrefsStore& store = call.backend.store<NotificationPrefsStore>();
        // The exchange reads and clears the flag in one step, before the body is looked at. So the
        // failing save changes no preference, a malformed body uses up the failure as well, and a
        // retry goes through.
        if (std::exchange(store.failNext, false)) return BackendArea::error(503, QStringLiteral("Preferences are being updated"));
        const Json patch = call.body();
        if (!patch.is_object()) return BackendArea::error(400, QStringLiteral("a JSON object is required"));
        // Merges by category: keys absent from the patch keep their stored entry, and unknown keys
        // are added. Within one category the value replaces the old entry whole, so sending
        // developments as {"push": false} drops its email, inApp and minRelevanceScore.
        if (const auto it = patch.find("categories"); it != patch.end() && it->is_object()) {
            for (const auto& [key, value] : it->items()) store.prefs["categories"][key] = value;
        }
        // These two sections are replaced as a unit, so a caller has to send the full object. A
        // section that is missing or not an object is skipped, and the save still answers 200.
        for (const char* whole : {"quietHours", "digest"}) {
            if (const auto it = patch.find(whole); it != patch.end() && it->is_object()) store.prefs[whole] = *it;
        }
        return BackendArea::ok(Json{{"prefs", store.prefs}});
    });
    area.put(QStringLiteral("/local/notification-preferences/fail-next"), [](const BackendArea::Call& call) {
        call.backend.store<NotificationPrefsStore>().failNext = true;
        return BackendArea::ok(Json{{"failNext", true}});
    });
    area.get(QStringLiteral("/user/voice-preferences"), [](const BackendArea::Call& call) {
        return BackendArea::ok(Json{{"prefs", Json{{"transcriptDisclosure", call.backend.store<NotificationPrefsStore>().transcriptDisclosure}}}});
    });
    area.put(QStringLiteral("/user/voice-preferences"), [](const BackendArea::Call& call) {
        NotificationPrefsStore& store = call.backend.store<NotificationPrefsStore>();
        const Json body = call.body();
        // The order of the checks matters: indexing a const JSON object needs the key to exist,
        // and get<bool> throws on another type. A 0, 1 or null is refused with 400 and leaves the
        // stored value alone.
        if (!body.is_object() || !body.contains("transcriptDisclosure") || !body["transcriptDisclosure"].is_boolean())
            return BackendArea::error(400, QStringLiteral("transcriptDisclosure must be a boolean"));
        store.transcriptDisclosure = body["transcriptDisclosure"].get<bool>();
        return BackendArea::ok(Json{{"prefs", Json{{"transcriptDisclosure", store.transcriptDisclosure}}}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(notification_preferences, 41, buildNotificationPreferencesArea)
