#pragma once

// A clarifying question of the assistant, a batch of outgoing posts waiting for the go-ahead,
// and a proposed long creative work produced in chapters.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QuestionCardKind {
public:
    enum Value { multiSelect, radio, prose, confirmation };
    // Exact match ("multi_select"); nothing or no match gives nothing.
    static std::optional<QuestionCardKind> fromWire(const std::optional<QString>& text);

    MORVANE_WIRE_ENUM(QuestionCardKind)
};

struct QuestionCardOption {
    QString value; // what goes back in the answer
    QString label; // what the person sees
    std::optional<QString> description;

    // An option made by the client itself, labelled with its value.
    static QuestionCardOption plain(const QString& value) { return {value, value, std::nullopt}; }
    bool operator==(const QuestionCardOption&) const = default;
};

struct QuestionCardPayloadV1 {
    QString question;
    QuestionCardKind kind = QuestionCardKind::prose;
    QList<QuestionCardOption> options;
    std::optional<int> minSelections;
    std::optional<int> maxSelections;
    bool allowFreeText = false; // only a JSON true allows it
    bool allowEmpty = false;    // only a JSON true allows it

    static std::optional<QuestionCardPayloadV1> fromJson(const Json& obj);
};

// The answer as the transcript shows it once the question was answered; the keys are those of
// the answer event's "response". Always a record.
struct QuestionCardResolutionPayload {
    QStringList selectedValues;
    std::optional<QString> freeText;
    std::optional<bool> confirmed;

    static QuestionCardResolutionPayload fromJson(const Json& value);
};

struct BroadcastChannelSummary {
    QString platform;
    int count = 0; // posts on that channel
    QString mode;  // how the channel is sent, as the server names it

    static std::optional<BroadcastChannelSummary> fromJson(const Json& obj);
    bool operator==(const BroadcastChannelSummary&) const = default;
};

struct BroadcastSingleItemMedia {
    QString type;
    std::optional<QString> name;
    std::optional<QString> url;
    std::optional<QString> thumbnailUrl;
    bool operator==(const BroadcastSingleItemMedia&) const = default;
};

struct BroadcastSingleItemPreview {
    QString platform;
    QString text;
    std::optional<QString> targetLabel; // where it goes
    QList<BroadcastSingleItemMedia> media;

    static std::optional<BroadcastSingleItemPreview> fromJson(const Json& obj);
};

struct BroadcastBatchApprovalPayloadV1 {
    QString sagaId; // the batch
    QString title;
    QList<BroadcastChannelSummary> channelSummary;
    int totalPosts = 0;
    int flaggedCount = 0; // posts flagged for a closer look
    QString reviewState;  // as the server names it
    std::optional<BroadcastSingleItemPreview> singleItemPreview; // when the batch is one post

    static std::optional<BroadcastBatchApprovalPayloadV1> fromJson(const Json& obj);
    // The interrupt's "payload": the object, or a list whose first element is the object.
    static std::optional<BroadcastBatchApprovalPayloadV1> fromInterruptPayload(const Json& payload);
};

class StoryWorkKind {
public:
    enum Value { comic, book, story, course };
    // Exact match; nothing or no match gives story.
    static StoryWorkKind fromWire(const std::optional<QString>& text);

    MORVANE_WIRE_ENUM(StoryWorkKind)
};

struct StoryProjectProposalPayloadV1 {
    QString proposalId;
    StoryWorkKind workKind = StoryWorkKind::story;
    QString title;
    QString premise;
    QString characters;
    QString setting;
    QString visualStyle;
    QStringList chapterPlan;
    std::optional<QString> cadence; // how often a chapter comes out
    std::optional<QString> targetDate; // as written, not parsed

    static std::optional<StoryProjectProposalPayloadV1> fromJson(const Json& obj);
    // "cadence" and "targetDate" are written only when set and not empty.
    Json toJson() const;
    bool operator==(const StoryProjectProposalPayloadV1&) const = default;
};
