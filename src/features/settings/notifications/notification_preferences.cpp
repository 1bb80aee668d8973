/*
 * Turns the notification preferences into structs and back to JSON, and reads the category
 * catalogue. The preference types start from a default-made struct and overwrite only what the
 * reply gives, so a missing key leaves the default, while a top-level value that is not an object
 * throws json::TypeError. NotificationPrefs hands its parts to the smaller types' own readers and
 * writers. Changes are made on copies: copyWith and withCategory leave the original as it was.
 */
#include "features/settings/notifications/notification_preferences.h"

#include "utils/json.h"
#include "utils/json_read.h"

using namespace json::exact;

namespace {
int truncatedOr(const Json& json, std::string_view key, int fallback) { return optTruncatedInt(json, key).value_or(fallback); }
} // namespace

CategoryPrefs CategoryPrefs::fromJson(const Json& json)
{
    if (!json.is_object()) throw json::TypeError("category preferences: expected an object");
    CategoryPrefs p;
    p.push = optBool(json, "push").value_or(p.push);
    p.email = optBool(json, "email").value_or(p.email);
    p.inApp = optBool(json, "inApp").value_or(p.inApp);
    // Stays empty when the reader gives no value, so that no score differs from a score of 0;
    // toJson then leaves the key out.
    p.minRelevanceScore = optTruncatedInt(json, "minRelevanceScore");
    return p;
}

Json CategoryPrefs::toJson() const
{
    Json out{{"push", push}, {"email", email}, {"inApp", inApp}};
    if (minRelevanceScore) out["minRelevanceScore"] = *minRelevanceScore;
    return out;
}

// An empty argument means the field is kept, so a score once set cannot be removed through here.
CategoryPrefs CategoryPrefs::copyWith(std::optional<bool> newPush, std::optional<bool> newEmail, std::optional<bool> newInApp,
                                      std::optional<int> newScore) const
{
    CategoryPrefs p = *this;
    if (newPush) p.push = *newPush;
    if (newEmail) p.email = *newEmail;
    if (newInApp) p.inApp = *newInApp;
    if (newScore) p.minRelevanceScore = *newScore;
    return p;
}

QuietHours QuietHours::fromJson(const Json& json)
{
    if (!json.is_object()) throw json::TypeError("quiet hours: expected an object");
    QuietHours q;
    q.enabled = optBool(json, "enabled").value_or(q.enabled);
    q.startMinutes = truncatedOr(json, "startMinutes", q.startMinutes);
    q.endMinutes = truncatedOr(json, "endMinutes", q.endMinutes);
    if (const Json* list = at(json, "suppressedChannels"); list && list->is_array()) {
        // A list replaces the default channels: [] means none are suppressed, while a missing list
        // keeps the default. Entries that are not strings are dropped, so ["push", 3] gives only
        // "push".
        q.suppressedChannels.clear();
        for (const Json& item : *list) {
            if (item.is_string()) q.suppressedChannels << QString::fromStdString(item.get<std::string>());
        }
    }
    return q;
}

Json QuietHours::toJson() const
{
    // Made an array from the start: a default Json is null, so an empty list would otherwise go
    // out as null instead of [].
    Json channels = Json::array();
    for (const QString& c : suppressedChannels) channels.push_back(c.toStdString());
    return Json{{"enabled", enabled}, {"startMinutes", startMinutes}, {"endMinutes", endMinutes}, {"suppressedChannels", channels}};
}

DigestPrefs DigestPrefs::fromJson(const Json& json)
{
    if (!json.is_object()) throw json::TypeError("digest: expected an object");
    DigestPrefs d;
    d.emailEnabled = optBool(json, "emailEnabled").value_or(d.emailEnabled);
    d.morningHour = truncatedOr(json, "morningHour", d.morningHour);
    d.middayHour = truncatedOr(json, "middayHour", d.middayHour);
    d.eveningHour = truncatedOr(json, "eveningHour", d.eveningHour);
    return d;
}

Json DigestPrefs::toJson() const
{
    // Every field is written, defaults too, so reading the result back gives an equal digest.
    return Json{{"emailEnabled", emailEnabled}, {"morningHour", morningHour}, {"middayHour", middayHour}, {"eveningHour", eveningHour}};
}

NotificationPrefs NotificationPrefs::fromJson(const Json& json)
{
    if (!json.is_object()) throw json::TypeError("notification preferences: expected an object");
    NotificationPrefs p;
    p.version = truncatedOr(json, "version", p.version);
    if (const Json* categories = at(json, "categories"); categories && categories->is_object()) {
        for (const auto& [key, value] : categories->items()) {
            // A category that is not an object is skipped, as CategoryPrefs::fromJson would throw
            // on it and the whole document would be lost.
            if (value.is_object()) p.categories.append({QString::fromStdString(key), CategoryPrefs::fromJson(value)});
        }
    }
    if (const Json* quiet = optObject(json, "quietHours")) p.quietHours = QuietHours::fromJson(*quiet);
    if (const Json* digest = optObject(json, "digest")) p.digest = DigestPrefs::fromJson(*digest);
    return p;
}

Json NotificationPrefs::toJson() const
{
    Json cats = Json::object();
    for (const auto& [key, prefs] : categories) cats[key.toStdString()] = prefs.toJson();
    return Json{{"version", version}, {"categories", cats}, {"quietHours", quietHours.toJson()}, {"digest", digest.toJson()}};
}

// An unknown key gives none, which the caller can tell from a category with everything switched
// off.
std::optional<CategoryPrefs> NotificationPrefs::category(const QString& key) const
{
    for (const auto& [k, prefs] : categories) {
        if (k == key) return prefs;
    }
    return std::nullopt;
}

NotificationPrefs NotificationPrefs::withCategory(const QString& key, const CategoryPrefs& prefs) const
{
    NotificationPrefs out = *this;
    // A known category is replaced in place and keeps its position; an unknown key is added at the
    // end.
    for (auto& [k, stored] : out.categories) {
        if (k == key) {
            stored = prefs;
            return out;
        }
    }
    out.categories.append({key, prefs});
    return out;
}

NotificationCategoryCatalogEntry NotificationCategoryCatalogEntry::fromJson(const Json& json)
{
    if (!json.is_object()) throw json::TypeError("catalogue entry: expected an object");
    NotificationCategoryCatalogEntry e;
    e.key = text(json, "key");
    e.label = text(json, "label");
    e.description = text(json, "description");
    if (const Json* channels = optObject(json, "defaultChannels")) e.defaultChannels = CategoryPrefs::fromJson(*channels);
    e.defaultMinRelevance = optTruncatedInt(json, "defaultMinRelevance");
    // An entry that says nothing on these two points is open to the user's changes and keeps to
    // quiet hours.
    e.userConfigurable = optBool(json, "userConfigurable").value_or(true);
    e.breachesQuietHours = optBool(json, "breachesQuietHours").value_or(false);
    return e;
}

CategoryPrefs NotificationCategoryCatalogEntry::defaultPrefs() const
{
    CategoryPrefs p = defaultChannels;
    // The entry's own relevance wins over the score in its channels: 7 over 3 gives 7, and without
    // it the 3 stays.
    if (defaultMinRelevance) p.minRelevanceScore = *defaultMinRelevance;
    return p;
}
