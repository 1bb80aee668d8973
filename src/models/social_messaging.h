#pragma once

// The direct-message records the main API relays from Facebook Pages, Instagram accounts and
// WhatsApp: a participant, a message, a conversation and the two pages that carry lists of
// them. They keep the server's Graph-style shape (snake_case keys, lists under "data", a
// "paging" object). Readers are strict: a value of the wrong kind fails with json::TypeError.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct SocialParticipant {
    QString id;
    QString name = QStringLiteral("Unknown");

    static SocialParticipant fromJson(const Json& obj);
    bool operator==(const SocialParticipant&) const = default;
};

struct SocialDMMessage {
    QString id;
    std::optional<QString> message; // none when the message carries no text (an attachment)
    QString createdTime;            // as the server wrote it
    std::optional<SocialParticipant> from;
    bool unsupported = false;

    static SocialDMMessage fromJson(const Json& obj);
    // createdTime parsed, keeping the zone the text names; now (the caller's time) as local time
    // when it does not parse.
    QDateTime createdAt(const QDateTime& now) const;
    bool operator==(const SocialDMMessage&) const = default;
};

struct SocialConversation {
    QString id;
    std::optional<QString> snippet;
    std::optional<QString> updatedTime;
    qint64 unreadCount = 0;
    QList<SocialParticipant> participants;
    QString pageId;   // the Facebook page the thread belongs to; "self" for WhatsApp
    QString platform; // "facebook", "instagram" or "whatsapp"
    std::optional<QString> sourceIgAccountId;

    static SocialConversation fromJson(const Json& obj, const QString& pageId, const QString& platform,
                                       const std::optional<QString>& sourceIgAccountId = std::nullopt);
    // The other party, the one a reply goes to; none without participants.
    std::optional<QString> recipientId() const;
    // The other party's name; "Unknown" without participants.
    QString displayName() const;

private:
    const SocialParticipant* counterpart() const;
};

struct SocialConversationsResponse {
    QList<SocialConversation> data;
    static SocialConversationsResponse fromJson(const Json& payload, const QString& pageId, const QString& platform,
                                                const std::optional<QString>& sourceIgAccountId = std::nullopt);
};

struct SocialMessagesResponse {
    QList<SocialDMMessage> data; // newest first, as the server lists them
    static SocialMessagesResponse fromJson(const Json& payload);
};

namespace social_messaging {
// The page payload of a reply body: null gives null (an empty page), a non-null "data" is the
// payload, else the body itself. A body that is neither null nor a map fails.
Json unwrapPayload(const Json& body);
} // namespace social_messaging
