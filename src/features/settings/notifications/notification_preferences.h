#pragma once

#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The user's notification preferences: per category the channels and the relevance threshold,
// the quiet hours and the e-mail digest, and the server's catalogue of categories. Reading:
// numbers keep their integer part, booleans are strict, and a value of the wrong kind fails the
// read with json::TypeError, except "categories" that is no map (none), an entry that is no map
// (skipped) and "suppressedChannels" that is no list (the default; items that are no text are
// dropped). A missing or null key gives the field's default.

struct CategoryPrefs {
    bool push = true;
    bool email = false;
    bool inApp = true;
    std::optional<int> minRelevanceScore;

    static CategoryPrefs fromJson(const Json& json);
    // "push", "email", "inApp", and "minRelevanceScore" only when it is set.
    Json toJson() const;
    // A field left out (none) keeps its value, so the score cannot be cleared.
    CategoryPrefs copyWith(std::optional<bool> push, std::optional<bool> email, std::optional<bool> inApp,
                           std::optional<int> minRelevanceScore = std::nullopt) const;
    bool operator==(const CategoryPrefs&) const = default;
};

struct QuietHours {
    bool enabled = false;
    int startMinutes = 1380;
    int endMinutes = 420;
    QStringList suppressedChannels{QStringLiteral("push")};

    static QuietHours fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const QuietHours&) const = default;
};

struct DigestPrefs {
    bool emailEnabled = true;
    int morningHour = 8;
    int middayHour = 13;
    int eveningHour = 19;

    static DigestPrefs fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const DigestPrefs&) const = default;
};

struct NotificationPrefs {
    int version = 1;
    // In the reply's order.
    QList<std::pair<QString, CategoryPrefs>> categories;
    QuietHours quietHours;
    DigestPrefs digest;

    static NotificationPrefs fromJson(const Json& json);
    Json toJson() const;
    // The category's stored preferences; none when it has none.
    std::optional<CategoryPrefs> category(const QString& key) const;
    // A copy with the category's preferences put in place (or appended).
    NotificationPrefs withCategory(const QString& key, const CategoryPrefs& prefs) const;
    bool operator==(const NotificationPrefs&) const = default;
};

struct NotificationCategoryCatalogEntry {
    QString key;
    QString label;
    QString description;
    CategoryPrefs defaultChannels;
    std::optional<int> defaultMinRelevance;
    bool userConfigurable = true;
    bool breachesQuietHours = false;

    static NotificationCategoryCatalogEntry fromJson(const Json& json);
    // What a category without stored preferences shows: the default channels, with the
    // default relevance as its score when the entry has one.
    CategoryPrefs defaultPrefs() const;
    bool operator==(const NotificationCategoryCatalogEntry&) const = default;
};

struct NotificationPreferencesResponse {
    NotificationPrefs prefs;
    QList<NotificationCategoryCatalogEntry> catalog;
};
