#pragma once

// One chat turn, from the user or from the assistant. Everything a streamed reply added to it
// (interrupt state and payload, reasoning with tool steps, artifacts, suggested prompts,
// multi-item approvals) sits in its metadata map and is read through the derived getters.
// Records are immutable values: a change is a new record made with copyWith.

#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/api_enums.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ThinkingStep {
    QString message{};
    std::optional<QString> toolName{};
    std::optional<QString> icon{};
    std::optional<QString> toolCallId{};
    std::optional<QString> argsDigest{};
    std::optional<QString> resultDigest{};
    std::optional<qint64> durationMs{};
    std::optional<QString> status{};
    QList<Json> progressSources{};

    // Text keys holding anything but text fail with json::TypeError.
    static ThinkingStep fromJson(const Json& obj);
    bool operator==(const ThinkingStep&) const = default;
};

struct ThinkingRound {
    qint64 roundIndex = 0;
    std::optional<QString> reasoning{};
    QList<ThinkingStep> steps{};
    bool operator==(const ThinkingRound&) const = default;
};

namespace tool_names {
// "search_news" -> "Search news"; empty stays empty.
QString humanize(const QString& toolName);
// The icon key of a tool ("search", "news", "social", ... "settings").
QString iconKey(const QString& toolName);
} // namespace tool_names

struct Message {
    QString id{};
    QString conversationId{};
    QString content{};
    MessageType type = MessageType::TEXT;
    MessageDirection direction = MessageDirection::OUTBOUND;
    std::optional<Json> metadata{}; // a map when set
    Status status = Status::ACTIVE;
    QDateTime createdAt{};
    QDateTime updatedAt{};
    std::optional<QString> messageType{}; // "interrupt", "progress" or any other kind
    std::optional<QString> interruptId{};
    std::optional<QString> reasoning{};
    std::optional<QList<Attachment>> attachments{};
    std::optional<QString> sentBy{};
    std::optional<QString> senderName{};

    // A record without "createdAt" or "updatedAt" gets now, the caller's time, for it.
    static Message fromJson(const Json& obj, const QDateTime& now);
    Json toJson() const;

    struct Changes {
        std::optional<QString> content{};
        std::optional<QString> conversationId{};
        std::optional<QString> id{};
        std::optional<QString> interruptId{};
        std::optional<QString> messageType{};
        std::optional<Json> metadata{};
        std::optional<QString> reasoning{};
        std::optional<Status> status{};
        std::optional<QDateTime> updatedAt{};
    };
    // Every given value replaces its field; type, direction, createdAt, attachments and the
    // sender are always kept.
    Message copyWith(const Changes& changes) const;

    // Derived from the metadata; a missing key or a container of the wrong kind gives the
    // default. "user" or "assistant".
    QString role() const;
    QStringList suggestedPrompts() const;
    std::optional<qint64> thinkingDuration() const; // milliseconds
    std::optional<QString> thinkingDurationLabel() const;
    QList<Json> toolProgressSources() const;
    QList<ThinkingRound> thinkingRounds() const;
    QList<Json> reasoningSteps() const;
    QList<BoundArtifact> artifacts() const;
    bool isProgress() const;
    bool isPendingInterrupt() const;
    bool isMultiItemInterrupt() const;
    QList<Json> multiItemHitlItems() const;
    std::optional<Json> multiItemMandateContext() const;
    std::optional<QString> multiItemHeader() const;

    bool operator==(const Message&) const = default;

private:
    const Json* meta(std::string_view key) const;
};
