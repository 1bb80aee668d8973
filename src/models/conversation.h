#pragma once

// One chat thread as the conversation service returns it: a page of its messages, the
// artifacts bound to it and free-form metadata.

#include "models/bound_artifact.h"
#include "models/api_enums.h"
#include "models/message.h"
#include "models/screen_snapshot.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What a strategy-drafting (setup) conversation works on, from the conversation's metadata.
struct SetupSessionContext {
    QString kind = QStringLiteral("strategy");
    std::optional<QString> originHint;
    std::optional<QString> goalName;
    std::optional<QString> existingStrategyName;

    static SetupSessionContext fromMetadata(const Json& metadata);
    QString kindLabel() const; // "Setup" for an empty kind, else the kind capitalised
    bool operator==(const SetupSessionContext&) const = default;
};

struct Conversation {
    QString id;
    QString userId;
    QString title;
    ConversationSource source = ConversationSource::OTHERS;
    std::optional<QString> sourceUrl;
    std::optional<QString> sourceId;
    Status status = Status::ACTIVE;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QList<Message>> messages;
    std::optional<qint64> totalMessages;
    std::optional<qint64> page;
    std::optional<qint64> limit;
    QList<BoundArtifact> openArtifacts;
    std::optional<Json> metadata; // a map when set
    std::optional<QString> draftEntityType;
    std::optional<QString> draftEntityId;

    // A record without "createdAt" or "updatedAt" gets now, the caller's time, for it (and so
    // do its messages).
    static Conversation fromJson(const Json& obj, const QDateTime& now);
    Json toJson() const;

    // The snapshot the conversation was opened with.
    std::optional<ScreenSnapshot> screenSnapshot() const;
    std::optional<SetupSessionContext> setupSessionContext() const;
    QString sourceAsString() const;

    bool operator==(const Conversation&) const = default;
};
