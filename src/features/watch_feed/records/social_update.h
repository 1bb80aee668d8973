#pragma once

// One item of the watch feed (a news article or a social post the service collected), with the
// small records that hang off it: a sibling of its story, a claim and a key moment of its
// development card. Every record is an immutable value built by fromJson; the derived values are
// getters computed on each call.

#include "models/api_enums.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

class Clock;

// One attributed statement of a development card.
struct SpokenClaim {
    QString speaker;
    QString text;

    // None unless both the trimmed "speaker" and "text" are non-empty.
    static std::optional<SpokenClaim> fromJson(const Json& obj);
    bool operator==(const SpokenClaim&) const = default;
};

// One timed moment of a video or talk.
struct KeyMoment {
    int startSeconds = 0;
    QString title;
    QString summary;
    std::optional<QString> speaker;

    // None for a missing, unparsable or negative "startSeconds" and when title and summary are
    // both empty.
    static std::optional<KeyMoment> fromJson(const Json& obj);
    // "m:ss" below an hour, else "h:mm:ss".
    QString timestampLabel() const;
    // The address that opens at this moment: "&t=<s>" after a query, else "?t=<s>".
    QString deepLink(const QString& url) const;
    bool operator==(const KeyMoment&) const = default;
};

// One sibling update of a story, as the server lists it with an update.
struct StoryDevelopment {
    QString id;
    QString title;
    QString contentType; // the server's content word as sent
    std::optional<QString> source;
    std::optional<QDateTime> publishedAt;

    // Never throws on values; an unparsable date is absent.
    static StoryDevelopment fromJson(const Json& obj);
    Json toJson() const;
    QString platformLabel() const;
    QString displayTitle() const;
    bool operator==(const StoryDevelopment&) const = default;
};

struct SocialUpdate {
    QString id;
    QString url;
    QString title;
    QString story;
    QDateTime publishedAt;
    bool isFresh = false;
    ContentType contentType = ContentType::TEXT;
    std::optional<ContentProcessingStatus> processingStatus;
    std::optional<double> relevanceScore;
    std::optional<QString> relevanceReason;
    std::optional<QString> source;
    std::optional<QString> category;
    std::optional<QString> imageUrl;
    std::optional<Json> engagement;
    // Every input key the reader does not consume, raw and in input order; never an empty map.
    std::optional<Json> metadata;
    std::optional<QString> quotedText;
    std::optional<QString> quotedAuthorName;
    std::optional<QString> quotedAuthorUsername;
    std::optional<QString> quotedTweetId;
    std::optional<Json> developmentCard;
    QList<StoryDevelopment> siblings;
    int siblingCount = 0;
    int developmentCount = 1;

    // Throws json::TypeError when "engagement" is present but no map, or "siblingCount" or
    // "developmentCount" is present but no number (numeric text included); everything else odd
    // is absorbed. A missing or unparsable date, and a missing id, come from the clock.
    static SocialUpdate fromJson(const Json& obj, const Clock& clock);
    Json toJson() const;

    // The "platform" word the content service adds (kept among the metadata).
    std::optional<QString> platform() const;
    std::optional<QString> platformIconSlug() const;
    QString platformDisplayName() const;
    // True when the platform's icon is YouTube's.
    bool isVideo() const;
    std::optional<QString> sourceLabel() const;
    std::optional<QString> authorName() const;
    std::optional<QString> authorHandle() const;
    QString displayTitle() const;
    // "04 Mar @ 09:05", in the user's local time.
    QString formattedDate() const;

    std::optional<QString> cardBriefSummary() const;
    std::optional<QString> cardPersonalSummary() const;
    QList<SpokenClaim> cardSpokenClaims() const;
    QList<KeyMoment> cardKeyMoments() const;
    QStringList cardSuggestedPrompts() const;
    std::optional<bool> cardHasTranscript() const;
    bool hasQuotedContext() const;

    static std::optional<QString> platformLabelFor(const QString& word);
    static std::optional<QString> platformIconSlugFor(const QString& word);

    // Trimmed; absent when empty or when it holds anything tag-like.
    static std::optional<QString> clean(const std::optional<QString>& text);
    static bool looksLikeUrl(const QString& text);

    bool operator==(const SocialUpdate&) const = default;

private:
    std::optional<QString> cardString(std::initializer_list<const char*> keys) const;
    const Json* cardList(const char* key) const;
};

Q_DECLARE_METATYPE(SocialUpdate)
