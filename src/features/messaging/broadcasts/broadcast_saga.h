#pragma once

// One broadcast ("saga") with every post it produced, as "/broadcast/saga/<id>" gives it: the
// header's facts, the posts with their platform, author, text, media, live link and error, and
// the snapshot envelope the assistant reads. The rules are pure; the page's controller only
// applies them.

#include "utils/json.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

struct SagaMedia {
    QString url;                       // "" draws nothing
    QString type = QStringLiteral("image");
};

struct SagaPost {
    QString platform;
    QString action = QStringLiteral("post");
    QString author = QStringLiteral("Unknown User");
    QString status = QStringLiteral("UNKNOWN");
    QString text;
    QList<SagaMedia> media;
    QString mediaUrl;
    QString postUrl;
    QString error;

    static SagaPost fromJson(const Json& obj);
};

struct SagaDetail {
    QString title = QStringLiteral("Untitled Broadcast");
    QString starter = QStringLiteral("Unknown User");
    QString status = QStringLiteral("UNKNOWN");
    QString createdAt;
    QString completedAt;
    std::optional<QString> conversationId;
    QList<SagaPost> posts;
    Json raw = Json::object(); // the saga as received, for the snapshot

    // Lenient: a value of another kind counts as missing.
    static SagaDetail fromJson(const Json& obj);
};

namespace saga_rules {

struct Look {
    QString text;
    QColor color; // invalid: the theme's secondary text colour
    QString icon;
    bool operator==(const Look&) const = default;
};
// The post's status: colour and icon chosen on the upper-cased status, "_" read as a blank.
Look postBadge(const QString& status);
// The platform's name and colour, chosen on the lower-cased platform.
Look platform(const QString& platform);

// "3/7/2026 09:05" of the parsed value as written (a zoned text read in UTC); a text that does
// not parse as it is; "" for "".
QString dateTime(const QString& text);

// The conversation "View Conversation" opens: the route's when the route gave one (an empty one
// included), else the saga's; none when that is empty.
std::optional<QString> conversationTarget(const std::optional<QString>& fromRoute, const std::optional<QString>& fromSaga);

// Whether an address from a post may be opened or fetched: http and https only.
bool webAddress(const QString& url);

// The media blocks a post draws: its media entries with an address, else its "mediaUrl" as one
// picture.
QList<SagaMedia> blocks(const SagaPost& post);

// The snapshot's envelope: "id" the route's saga id, then "status", "title", "message",
// "platform" and "actionsCount" where the saga holds a value.
Json envelope(const QString& sagaId, const Json& saga);

} // namespace saga_rules
