#pragma once

// The connected social accounts and what their platforms answer about them: accounts, the posts,
// profiles and comments of Facebook Pages and Instagram accounts. Readers are lenient about which
// key carries a value (the first present, non-null key of a list wins) and strict about its kind:
// a text field holding anything but text, or a time that is not text, throws json::TypeError, and
// with it the whole reply fails. A time text that does not parse gives no time.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sm_read {
// An integer or none: integers unchanged, integer text parsed, real numbers truncated toward
// zero; anything else gives none.
std::optional<qint64> parseInt(const Json* value);
// A count under key: an integer as is, text parsed (0 when it does not), an object's
// "summary"."total_count", else the key followed by "Count", then by "_count"; 0 when none fits.
qint64 extractCount(const Json& obj, const char* key);
// The pictures of a post: the non-empty texts of a non-empty "imageUrls" list (which may leave
// none), else "imageUrl", else "full_picture", when non-empty text.
QStringList extractImageUrls(const Json& obj);
// "data"."url" of a picture object, in text form; none otherwise.
std::optional<QString> extractPictureUrl(const Json* value);
// ISO-8601 text with or without the colon of its zone offset; none when it does not parse.
std::optional<QDateTime> parseTime(const QString& text);
} // namespace sm_read

struct SMAccount {
    QString id;
    QString platform;
    std::optional<QString> platformUserId;
    std::optional<QString> username;
    std::optional<QString> displayName;
    std::optional<QString> accountStatus;
    std::optional<Json> metadata;

    // The platform upper-cased, as every page compares it.
    QString platformKey() const { return platform.toUpper(); }
    // The id the platform's calls take: the platform user id, else the account's id.
    QString platformAccountId() const { return platformUserId && !platformUserId->isEmpty() ? *platformUserId : id; }
    bool isActive() const { return accountStatus && accountStatus->compare(QLatin1String("ACTIVE"), Qt::CaseInsensitive) == 0; }

    static SMAccount fromJson(const Json& json);
};

struct InstagramPost {
    QString id;
    std::optional<QString> caption;
    std::optional<QString> mediaUrl;
    std::optional<QString> thumbnailUrl;
    std::optional<QString> mediaType;
    std::optional<QDateTime> timestamp;
    qint64 likeCount = 0;
    qint64 commentCount = 0;

    static InstagramPost fromJson(const Json& json);
};

struct FacebookPost {
    QString id;
    std::optional<QString> message;
    std::optional<QString> type;
    std::optional<QString> imageUrl;
    QStringList imageUrls;
    std::optional<QString> videoUrl;
    std::optional<QDateTime> createdTime;
    qint64 likeCount = 0;
    qint64 commentCount = 0;
    qint64 shareCount = 0;

    bool isVideo() const
    {
        if (videoUrl && !videoUrl->isEmpty()) return true;
        return type && (*type == QLatin1String("video") || *type == QLatin1String("video_inline"));
    }

    static FacebookPost fromJson(const Json& json);
};

struct InstagramProfile {
    std::optional<QString> name;
    std::optional<QString> biography;
    std::optional<qint64> followerCount;
    std::optional<qint64> followingCount;
    std::optional<qint64> mediaCount;
    std::optional<QString> profilePicture;
    std::optional<QString> username;

    static InstagramProfile fromJson(const Json& json);
};

struct FacebookProfile {
    std::optional<QString> name;
    std::optional<QString> bio;
    std::optional<qint64> followerCount;
    std::optional<qint64> fanCount;
    std::optional<QString> profilePicture;

    static FacebookProfile fromJson(const Json& json);
};

struct InstagramComment {
    QString id;
    std::optional<QString> text;
    std::optional<QDateTime> timestamp;
    std::optional<QString> username;
    qint64 likeCount = 0;
    bool hidden = false;

    static InstagramComment fromJson(const Json& json);
};

struct FacebookComment {
    QString id;
    std::optional<QString> message;
    std::optional<QDateTime> createdTime;
    std::optional<QString> fromName;
    qint64 likeCount = 0;
    bool isHidden = false;
    QList<FacebookComment> replies;

    static FacebookComment fromJson(const Json& json);
};
