#pragma once

// Applies the events of a chat reply stream, one at a time, to the transcript: the answer's
// text, the reasoning timeline and tool steps, progress and interrupt messages, artifacts,
// suggested prompts, and the events that end the turn. What reaches beyond the transcript
// (the status line, the end of the turn, the error line, artifacts for the panel, history
// reloads) goes through the host, which is the chat controller.

#include "models/bound_artifact.h"
#include "features/chat/service/chat_stream_token.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>
#include <string>

class ChatTranscriptModel;
class Clock;
class EntityRefreshBus;
struct Message;

// The early signal that a tool is about to write an artifact, so the panel can show its
// loading state before the artifact exists.
struct ArtifactPreOpenSignal {
    QString fileName;
    QString kind;
    std::optional<QString> summary;
    bool operator==(const ArtifactPreOpenSignal&) const = default;
};

class ChatEventHost {
public:
    virtual ~ChatEventHost() = default;
    virtual ChatTranscriptModel& transcript() = 0;
    virtual const std::optional<QString>& conversationId() const = 0;
    // A "meta" event named the conversation.
    virtual void adoptConversationId(const QString& id) = 0;
    // nullopt clears the status line.
    virtual void setWorkflowStatus(const std::optional<QString>& text) = 0;
    virtual void finishStreaming() = 0;
    virtual void setError(const QString& text) = 0;
    virtual void notifyListeners() = 0;
    // The reply's text grew, and nothing else changed (every answer token after its first).
    virtual void notifyReplyGrew() = 0;
    // Reasoning text changes many times a second; the host spaces these out.
    virtual void notifyReasoningThrottled() = 0;
    virtual void reloadHistory() = 0;
    virtual void announceArtifacts(const QList<BoundArtifact>& artifacts) = 0;
    virtual void announceArtifactPreOpen(const ArtifactPreOpenSignal& signal) = 0;
    virtual void startConversationPoll(const Json& poll) = 0;
    // Where the "entity_changed" events go (the list pages' bus); none: they reach no list.
    virtual EntityRefreshBus* entityRefresh() { return nullptr; }
};

class ChatEventApplier {
public:
    // clock: what the rows it makes are stamped and named with.
    ChatEventApplier(ChatEventHost& host, const Clock& clock);

    // Applies one event to the turn whose assistant message has the given id. A value of the
    // wrong kind where the event needs text or a map throws json::TypeError; the caller logs it
    // and goes on with the next event.
    void apply(const Json& event, const QString& assistantId);
    // Applies an answer or reasoning token the line reader read as fields, exactly as the
    // event object of the same line is applied. Never throws.
    void applyToken(const ChatStreamToken& token, const QString& assistantId);

    // A new turn: the per-turn sets and maps start empty.
    void beginTurn();
    // The working copies of the thinking segments go (the messages keep what was written).
    void dropSegments()
    {
        m_segmentsByMessage.clear();
        m_timelineIndex.clear();
    }

    const QSet<QString>& capturedArtifactIds() const { return m_capturedArtifactIds; }
    const QSet<QString>& preOpenedArtifactNames() const { return m_preOpenedArtifactNames; }
    const QSet<QString>& stepSinceReasoningChunk() const { return m_stepSinceReasoningChunk; }
    const QHash<QString, qint64>& roundIndexByMessage() const { return m_roundByMessage; }
    // The messages whose thinking segments this turn works on.
    const QSet<QString>& thinkingSegmentsByMessage() const { return m_segmentsByMessage; }

    // Two texts of reasoning joined: with a space between two words, as they are otherwise, or
    // with a paragraph break when one is forced.
    static QString joinReasoningChunk(const QString& current, const QString& chunk, bool directConcat,
                                      bool forceParagraphBreak = false);
    // The same join, appended in place to UTF-8 text.
    static void appendReasoningChunk(std::string& current, const QString& chunk, bool directConcat,
                                     bool forceParagraphBreak = false);
    // The host of a URL without its first "www.", or the text itself when it is no URL.
    static QString domainFromUrl(const QString& url);

private:
    // Event kinds.
    void applyMeta(const Json& event);
    void applyStopped(const QString& assistantId);
    void applyFinalMessage(const Json& event, const Json* metadata, const QString& assistantId);
    void applySuggestedPrompts(const Json& metadata, const QString& assistantId);
    void applyInterrupt(const Json& event, const Json* metadata, const QString& assistantId);
    void applyStatus(const Json& event, const Json& metadata, const QString& assistantId);
    void applyProgress(const Json& metadata);
    void applyThinking(const Json& event, const Json& metadata, const QString& assistantId);
    void applyToolExecution(const Json& event, const Json& metadata, const QString& assistantId);
    void applyToolProgress(const Json& metadata, const QString& assistantId);
    void applyToolResult(const Json& event, const Json& metadata, const QString& assistantId);
    // The fields of a token event that the applier reads.
    static ChatStreamToken tokenOf(const Json& metadata, QString text, bool reasoning);
    void applyError(const Json& metadata, const QString& assistantId);
    // True when the message had text before: it only grew.
    bool appendContent(const QString& assistantId, const QString& text);

    // The reasoning timeline.
    qint64 resolveRoundIndex(const QString& id, const Json& event, bool isTextChunk = false, bool stepSinceLast = false);
    // The same with the event's "roundIndex" (nullopt when it gave none).
    qint64 resolveRoundIndex(const QString& id, std::optional<qint64> given, bool isTextChunk, bool stepSinceLast);
    bool consumeStepSinceLastReasoningChunk(const QString& id);
    void appendReasoningChunk(const QString& id, const QString& chunk, qint64 round, bool stepSinceLast,
                              bool directConcat = false, bool segmentBoundary = false);
    void appendReasoningStep(const QString& id, const QString& message, const QString& icon);
    void appendThinkingSegmentStep(const QString& id, qint64 round, Json step);
    void mergeToolResult(const QString& id, std::optional<qint64> durationMs, const std::optional<QString>& digest,
                         const QString& status, const QString& toolCallId);
    void attachProgressToStep(const QString& id, const QString& toolCallId, const Json& source);
    // The message's "thinkingSegments", prepared for this turn's edits on first use.
    Json& segmentsOf(const QString& id, Message& message);
    // The index of the round's segment, appended when the round has none.
    qsizetype roundSegment(const QString& id, Message& message, Json& segments, qint64 round);

    // Where the timeline's lists of a message hold what later events of the reply look up: the
    // first segment of each round, the steps of each tool call (in the segments and in the
    // flat "reasoningSteps"), the entry of each "toolProgressSources" key. An event finds its
    // place in it without walking lists that grow through a long reply. Built from the message
    // on first use, kept up to date by the applier's own edits, and built again once the
    // transcript put another message in place.
    struct TimelineIndex {
        std::optional<quint64> replacements; // the transcript's count when built
        QHash<qint64, qsizetype> segmentByRound;
        QHash<QString, QList<QPair<qsizetype, qsizetype>>> segmentStepsByCall; // segment, step
        QHash<QString, QList<qsizetype>> flatStepsByCall;
        QHash<QString, qsizetype> sourceByKey;
    };
    TimelineIndex& timelineIndex(const QString& id, const Message& message);

    // Artifacts.
    void maybeEmitArtifactPreOpen(const Json* data, const Json* metadata);
    void captureArtifacts(const Json& event, const Json* metadata, const QString& assistantId);

    // Id for a new message of the turn: the prefix and the time in milliseconds, moved on by
    // one while taken, so two messages of one millisecond never share an id.
    QString freshId(const char* prefix) const;
    QString conversationText() const;
    // A message an event adds: the assistant's, settled, stamped now.
    Message eventMessage(const char* idPrefix, const QString& content, const QString& messageType) const;

    ChatEventHost& m_host;
    const Clock& m_clock;
    QSet<QString> m_capturedArtifactIds;
    QSet<QString> m_preOpenedArtifactNames;
    QSet<QString> m_stepSinceReasoningChunk;
    QHash<QString, qint64> m_roundByMessage;
    QSet<QString> m_segmentsByMessage;
    QHash<QString, TimelineIndex> m_timelineIndex; // by message id
};

// The clock's local time as the timeline writes it: ISO-8601 without a zone, with milliseconds.
QString chatLocalTimestamp(const Clock& clock);
