/*
 * Turns each event of a reply into edits of the transcript and calls on the host. apply() picks a
 * handler by the event's type and the type in its metadata; the handler finds the assistant's row
 * by id, since rows can be replaced between events. Most edits copy the message or its metadata,
 * change the copy and put it back with replace, while answer tokens are appended in place. The
 * sets and maps that beginTurn empties remember what the turn has already done, such as which
 * artifacts were announced. Events that end the turn make their row edits first and call
 * finishStreaming afterwards.
 */
#include "features/chat/service/chat_event_applier.h"

#include "features/chat/service/chat_transcript_model.h"
#include "state/entity_refresh_bus.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <QStringList>

namespace jx = json::exact;

namespace {
// False for a null pointer and for a value that is no string, so callers can pass a lookup's
// result unchecked. The is_string test has to come first, because get_ref throws on another type.
bool textIs(const Json* value, const char* wanted)
{
    return value && value->is_string() && value->get_ref<const std::string&>() == wanted;
}

// Gives the caller a copy to change and put back with replace. Missing metadata, or metadata that
// is no object, becomes an empty object, so keys can be assigned to the result directly.
Json metadataCopyOf(const Message& message)
{
    return message.metadata && message.metadata->is_object() ? *message.metadata : Json::object();
}

// The top-level keys of an event, for log lines that must not carry its text.
QString eventKeysOf(const Json& event)
{
    // Anything that is no object comes out as {}.
    QStringList keys;
    if (event.is_object()) {
        for (const auto& [key, value] : event.items()) keys << QString::fromStdString(key);
    }
    return QLatin1Char('{') + keys.join(QStringLiteral(", ")) + QLatin1Char('}');
}
} // namespace

QString chatLocalTimestamp(const Clock& clock)
{
    return clock.now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

ChatEventApplier::ChatEventApplier(ChatEventHost& host, const Clock& clock)
    : m_host(host)
    , m_clock(clock)
{
}

// Has to run before the first event of a turn. The artifact ids and file names left from the turn
// before would otherwise keep an artifact from being announced when it turns up again.
void ChatEventApplier::beginTurn()
{
    m_capturedArtifactIds.clear();
    m_preOpenedArtifactNames.clear();
    m_stepSinceReasoningChunk.clear();
    m_roundByMessage.clear();
    dropSegments();
}

// Empty while the host has no conversation id, for example before a "meta" event has named one.
QString ChatEventApplier::conversationText() const { return m_host.conversationId().value_or(QString()); }

QString ChatEventApplier::freshId(const char* prefix) const
{
    qint64 ms = m_clock.nowMs();
    // With the clock at 1000 and "progress-1000" already in the transcript, the result is
    // "progress-1001". The id is free only at the time of the call, so the row has to be added
    // before another id with the same prefix is asked for.
    QString id = QString::fromLatin1(prefix) + QString::number(ms);
    while (m_host.transcript().indexOf(id) >= 0) id = QString::fromLatin1(prefix) + QString::number(++ms);
    return id;
}

Message ChatEventApplier::eventMessage(const char* idPrefix, const QString& content, const QString& messageType) const
{
    // Read once, so that createdAt and updatedAt are equal on a new message.
    const QDateTime now = m_clock.now();
    Message m;
    m.id = freshId(idPrefix);
    m.conversationId = conversationText();
    m.content = content;
    m.type = MessageType::TEXT;
    m.direction = MessageDirection::INBOUND;
    m.status = Status::ACTIVE;
    m.createdAt = now;
    m.updatedAt = now;
    m.messageType = messageType;
    return m;
}

void ChatEventApplier::apply(const Json& event, const QString& assistantId)
{
    // The tests below mix the event's own type with the kind in its metadata, and the first match
    // wins: an event of type "message" is taken as the final text whatever kind its metadata
    // names. Without a metadata object kind is null and every isKind test fails, which is why the
    // handlers reached by isKind alone may dereference metadata.
    const Json* type = jx::at(event, "type");
    const Json* metadata = jx::objectIf(event, "metadata");
    const Json* kind = metadata ? jx::at(*metadata, "type") : nullptr;
    const auto isKind = [kind](const char* name) { return textIs(kind, name); };

    if (textIs(type, "meta")) return applyMeta(event);
    if (textIs(type, "interrupt_created")) {
        qCDebug(lcChat).noquote() << "[ChatService] interrupt_created — id: " + jx::optAsText(event, "interruptId").value_or(QStringLiteral("null"))
                                         + ", kind: " + jx::optAsText(event, "payloadKind").value_or(QStringLiteral("null"));
        // No interrupt row is built from this event; the host is asked to reload the history
        // instead. The turn is not ended here either.
        m_host.setWorkflowStatus(std::nullopt);
        m_host.reloadHistory();
        return;
    }
    if (textIs(type, "entity_changed")) {
        if (const auto parsed = ChatEntityChangedSseEvent::fromJson(event)) {
            if (EntityRefreshBus* bus = m_host.entityRefresh()) dispatchEntityChanged(*bus, *parsed);
        } else {
            qCDebug(lcChat).noquote() << "[ChatService] Skipping malformed entity_changed: " + eventKeysOf(event);
        }
        return;
    }
    if (textIs(type, "stopped")) return applyStopped(assistantId);
    if (textIs(type, "message") || isKind("message")) return applyFinalMessage(event, metadata, assistantId);
    if (isKind("artifacts")) return captureArtifacts(event, metadata, assistantId);
    if (isKind("suggestedPrompts")) return applySuggestedPrompts(*metadata, assistantId);
    if (textIs(type, "interrupt") || isKind("interrupt")) return applyInterrupt(event, metadata, assistantId);
    if (isKind("status") || isKind("node_transition")) return applyStatus(event, *metadata, assistantId);
    if (isKind("progress")) return applyProgress(*metadata);
    if (isKind("complete")) {
        // Clears the status line and may start a poll, but does not call finishStreaming: this
        // event alone does not end the turn.
        m_host.setWorkflowStatus(std::nullopt);
        if (const Json* poll = jx::at(*metadata, "poll"); poll && poll->is_object()) m_host.startConversationPoll(*poll);
        return;
    }
    if (isKind("thinking")) return applyThinking(event, *metadata, assistantId);
    if (isKind("tool_execution")) return applyToolExecution(event, *metadata, assistantId);
    if (isKind("tool_progress")) return applyToolProgress(*metadata, assistantId);
    if (isKind("tool_result")) return applyToolResult(event, *metadata, assistantId);
    const std::optional<QString> text = jx::optText(event, "text");
    // An empty text counts as none. A token event with empty text therefore matches neither token
    // test and falls through to the end, where only an "error" key would still have an effect.
    const bool hasText = text && !text->isEmpty();
    if (hasText && isKind("llm_token")) return applyToken(tokenOf(*metadata, *text, false), assistantId);
    if (hasText && isKind("reasoning_token")) return applyToken(tokenOf(*metadata, *text, true), assistantId);
    if (isKind("content_reset")) {
        // Only the text is emptied; the row, its id and its metadata stay. The next token is then
        // treated like the first of a reply, and a final message may fill the row again.
        if (const int row = m_host.transcript().indexOf(assistantId); row >= 0) {
            m_host.transcript().replace(row, m_host.transcript().at(row).copyWith({.content = QString()}));
        }
        m_host.notifyListeners();
        return;
    }
    if (isKind("error")) return applyError(*metadata, assistantId);

    // Any other event: bare text is answer text; an "error" ends the turn.
    if (hasText && !jx::at(event, "metadata")) {
        appendContent(assistantId, *text);
        m_host.notifyListeners();
    }
    // Not an alternative to the text above: an event with both adds its text first and then ends
    // the turn. Unlike applyError, this path leaves the row's text alone and puts the message on
    // the host's error line.
    if (const Json* error = jx::at(event, "error")) {
        m_host.setError(json::toText(*error));
        m_host.finishStreaming();
    }
}

void ChatEventApplier::applyMeta(const Json& event)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    if (const Json* id = jx::at(event, "conversationId")) {
        const QString conversationId = json::toText(*id);
        qCDebug(lcChat).noquote() << "[ChatService] Received conversation ID: " + conversationId;
        // Comes before the edit of the user message below, which reads the id back from the host
        // to stamp the row.
        m_host.adoptConversationId(conversationId);
    }
    const std::optional<QString> userMessageId = jx::textIf(event, "userMessageId");
    if (userMessageId && !userMessageId->isEmpty()) {
        // The newest row with a temporary id takes the id from the event: "temp-user-1000" becomes
        // "u7" when userMessageId is "u7". Once no such row is left, a repeated event changes no
        // id.
        if (const int row = transcript.lastIndexWithPrefix(QStringLiteral("temp-user-")); row >= 0) {
            const Message& message = transcript.at(row);
            transcript.replace(row, message.copyWith({.conversationId = m_host.conversationId().value_or(message.conversationId),
                                                      .id = *userMessageId}));
        }
        m_host.notifyListeners();
    }
}

void ChatEventApplier::applyStopped(const QString& assistantId)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    if (const int row = transcript.indexOf(assistantId); row >= 0) {
        // The metadata is copied, marked and put back whole, so artifacts and prompts already
        // stored on the row survive. The text streamed so far stays as well.
        Json meta = metadataCopyOf(transcript.at(row));
        meta["stoppedByUser"] = true;
        transcript.replace(row, transcript.at(row).copyWith({.metadata = std::move(meta), .status = Status::ACTIVE}));
    }
    m_host.setWorkflowStatus(std::nullopt);
    m_host.finishStreaming();
}

void ChatEventApplier::applyFinalMessage(const Json& event, const Json* metadata, const QString& assistantId)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    // Can be negative when the row is gone, so each use of it below is guarded. Nothing before the
    // replace adds or removes rows, which keeps the index valid until then.
    const int row = transcript.indexOf(assistantId);
    const QString text = jx::optText(event, "text").value_or(QString());
    // This block and the next one only log the shape in which the artifacts came; captureArtifacts
    // does the work at the end.
    if (metadata) {
        if (const Json* artifacts = jx::at(*metadata, "artifacts")) {
            if (artifacts->is_array()) {
                qCDebug(lcChat).noquote() << "[ChatService] artifacts in final message metadata: "
                                                 + QString::number(artifacts->size()) + " item(s)";
            } else {
                qCDebug(lcChat).noquote() << "[ChatService] artifacts field present but non-List shape: "
                                                 + QString::fromLatin1(artifacts->type_name());
            }
        }
    }
    if (const Json* legacy = jx::listIf(event, "artifacts")) {
        qCDebug(lcChat).noquote() << "[ChatService] artifacts at top-level (legacy shape): "
                                         + QString::number(legacy->size()) + " item(s)";
    }
    qCDebug(lcChat).noquote() << "[ChatService] type:message received - aiIndex: " + QString::number(row)
                                     + ", currentContent.isEmpty: "
                                     + QLatin1String(row < 0 || transcript.at(row).content.isEmpty() ? "true" : "false")
                                     + ", messageText.length: " + QString::number(text.size());
    // Streamed content is never overwritten by the final copy.
    if (row >= 0 && transcript.at(row).content.isEmpty() && !text.isEmpty()) {
        // Reached when no answer token has filled the row, or when a "content_reset" has emptied
        // it since.
        transcript.replace(row, transcript.at(row).copyWith({.content = text, .conversationId = conversationText()}));
        m_host.notifyListeners();
    }
    // Called even when the text was ignored or the row is gone, because artifacts are announced to
    // the host independently of the row.
    captureArtifacts(event, metadata, assistantId);
}

void ChatEventApplier::applySuggestedPrompts(const Json& metadata, const QString& assistantId)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    if (const Json* list = jx::listIf(metadata, "suggestions")) {
        const QStringList prompts = jx::textItems(list);
        const int row = transcript.indexOf(assistantId);
        // An empty list leaves earlier prompts in place. Listeners are notified in either case.
        if (!prompts.isEmpty() && row >= 0) {
            Json meta = metadataCopyOf(transcript.at(row));
            meta["suggestedPrompts"] = json::fromStringList(prompts);
            transcript.replace(row, transcript.at(row).copyWith({.metadata = std::move(meta)}));
        }
    }
    m_host.notifyListeners();
}

void ChatEventApplier::applyInterrupt(const Json& event, const Json* metadata, const QString& assistantId)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    // The fields of an interrupt may lie in the metadata itself or one level down in its "data";
    // the steps below bring them to the top, where readers of the message find them.
    Json merged = metadata ? *metadata : Json::object();
    if (const Json* data = jx::objectIf(merged, "data")) {
        const Json lifted = *data; // merged changes below; read from a copy
        for (const char* key : {"payloadKind", "interruptId", "batchId", "headline", "proposalEffectedUserId",
                                "proposalEffectorUserId"}) {
            // The outer value wins, and only texts are lifted:
            // {"headline":"A","data":{"headline":"B","batchId":"x"}} ends with the headline A and
            // the batchId x at the top.
            if (!jx::at(merged, key) && jx::textIf(lifted, key)) merged[key] = lifted[key];
        }
        if (!jx::at(merged, "payload") && jx::at(lifted, "payload")) merged["payload"] = lifted["payload"];
        // Unlike the fields above, this one and the next replace an outer value whenever "data"
        // holds one of the right kind.
        if (jx::listIf(lifted, "prerequisiteInterruptIds")) merged["prerequisiteInterruptIds"] = lifted["prerequisiteInterruptIds"];
        if (jx::boolIf(lifted, "proposalIsActingOnBehalf")) merged["proposalIsActingOnBehalf"] = lifted["proposalIsActingOnBehalf"];
    }
    const int row = transcript.indexOf(assistantId);
    if (row >= 0) {
        // The interrupt takes over the assistant's row, so the reasoning gathered there has to be
        // carried across; the replace below would drop it.
        const Json assistantMeta = metadataCopyOf(transcript.at(row));
        if (const Json* segments = jx::listIf(assistantMeta, "thinkingSegments"); segments && !segments->empty()) {
            merged["thinkingSegments"] = *segments;
        }
        if (const Json* duration = jx::at(assistantMeta, "thinkingDuration")) merged["thinkingDuration"] = *duration;
        // No message with this id remains once the row is replaced, so its mark as one this turn
        // works on goes too.
        m_segmentsByMessage.remove(assistantId);
    }
    // Gets a fresh id instead of the assistant's. Later events for assistantId then find no row
    // and cannot write into the interrupt.
    Message interrupt = eventMessage("interrupt-", jx::optText(event, "text").value_or(QString()), QStringLiteral("interrupt"));
    // Read before the next line moves merged away.
    interrupt.interruptId = jx::textIf(merged, "interruptId");
    interrupt.metadata = std::move(merged);
    // Without an assistant row the interrupt is still shown, as a new last row.
    if (row >= 0) transcript.replace(row, std::move(interrupt));
    else transcript.append(std::move(interrupt));
    m_host.setWorkflowStatus(std::nullopt);
    m_host.finishStreaming();
    m_host.notifyListeners();
}

// Every progress event adds a row of its own at the end instead of updating an earlier one; the
// assistant's row keeps its place and its text.
void ChatEventApplier::applyProgress(const Json& metadata)
{
    Message progress = eventMessage("progress-", jx::optText(metadata, "message").value_or(QString()), QStringLiteral("progress"));
    progress.metadata = metadata;
    m_host.transcript().append(std::move(progress));
    m_host.notifyListeners();
}

void ChatEventApplier::applyError(const Json& metadata, const QString& assistantId)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    // Trimmed before the test, so a message of nothing but spaces also gets the general wording.
    QString text = jx::optText(metadata, "message").value_or(QString()).trimmed();
    if (text.isEmpty()) text = QStringLiteral("Something went wrong. Please try again.");
    if (const int row = transcript.indexOf(assistantId); row >= 0) {
        // The error text replaces whatever had been streamed, in contrast to applyFinalMessage,
        // which leaves streamed text alone.
        transcript.replace(row, transcript.at(row).copyWith({.content = text, .conversationId = conversationText()}));
    }
    m_host.setWorkflowStatus(std::nullopt);
    m_host.finishStreaming();
    m_host.notifyListeners();
}

bool ChatEventApplier::appendContent(const QString& assistantId, const QString& text)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    bool grew = false;
    if (const int row = transcript.indexOf(assistantId); row >= 0) {
        // Has to be read before the append: adding "Hi" to an empty message returns false, adding
        // " there" after it returns true. A missing row also returns false.
        grew = !transcript.at(row).content.isEmpty();
        // Tokens come faster than frames: the view hears of the new text once a frame.
        static const QList<int> roles{ChatTranscriptModel::ContentRole, Qt::DisplayRole};
        // Edits the stored message instead of building a new one with copyWith, as this runs for
        // every answer token.
        transcript.editStreamed(row, roles, [&](Message& message) {
            message.content += text;
            message.conversationId = conversationText();
        });
    }
    return grew;
}

void ChatEventApplier::applyToken(const ChatStreamToken& token, const QString& assistantId)
{
    // A token goes one of three ways: reasoning to the timeline, synthesis text to the answer, and
    // any other model text to the timeline too.
    if (token.reasoning) {
        // Asked once and kept, because the choice of the round and the append both need the same
        // answer.
        const bool stepSince = consumeStepSinceLastReasoningChunk(assistantId);
        const qint64 round = resolveRoundIndex(assistantId, token.roundIndex, true, stepSince);
        // The last argument asks for a direct join: the pieces are put together as they come, with
        // no space added between them.
        appendReasoningChunk(assistantId, token.text, round, stepSince, true);
        return;
    }
    qCDebug(lcChat).noquote() << "[ChatService] llm_token - isSynthesis: " + token.synthesisLog + ", sourceNode: " + token.sourceNodeLog
                                     + ", text.length: " + QString::number(token.text.size());
    if (token.synthesis) {
        // The first text turns the empty placeholder into a reply; later tokens only make it
        // longer, which the transcript announces itself.
        if (appendContent(assistantId, token.text)) m_host.notifyReplyGrew();
        else m_host.notifyListeners();
        return;
    }
    const bool stepSince = consumeStepSinceLastReasoningChunk(assistantId);
    // A segment boundary counts like a step in between when the round is chosen. It is also handed
    // to the append on its own, next to stepSince, and there the direct join is off, so two words
    // get a space between them.
    const qint64 round = resolveRoundIndex(assistantId, token.roundIndex, true, stepSince || token.segmentBoundary);
    appendReasoningChunk(assistantId, token.text, round, stepSince, false, token.segmentBoundary);
}

void ChatEventApplier::maybeEmitArtifactPreOpen(const Json* data, const Json* metadata)
{
    // The status in the tool's data goes before the one in the metadata. Having none at all is
    // accepted; only a status other than "executing" stops the signal.
    std::optional<QString> status = data ? jx::textIf(*data, "status") : std::nullopt;
    if (!status && metadata) status = jx::textIf(*metadata, "status");
    if (status && *status != QLatin1String("executing")) return;
    const Json* args = data ? jx::objectIf(*data, "args") : nullptr;
    if (!args) return;
    const std::optional<QString> fileName = jx::textIf(*args, "fileName");
    const std::optional<QString> kind = jx::textIf(*args, "kind");
    // Leaves before the name is recorded, so a later event that brings both the file name and the
    // kind can still announce the file.
    if (!fileName || fileName->isEmpty() || !kind || kind->isEmpty()) return;
    if (m_preOpenedArtifactNames.contains(*fileName)) return;
    // Gives one signal per file name and turn: two events for "report.md" announce it once, even
    // if their kinds differ.
    m_preOpenedArtifactNames.insert(*fileName);
    const std::optional<QString> summary = jx::textIf(*args, "summary");
    qCDebug(lcChat).noquote() << "[ChatService] artifact pre-open: fileName=" + *fileName + " kind=" + *kind
                                     + " summary=" + QLatin1String(summary ? "<set>" : "<none>");
    m_host.announceArtifactPreOpen({*fileName, *kind, summary});
}

void ChatEventApplier::captureArtifacts(const Json& event, const Json* metadata, const QString& assistantId)
{
    const Json* breakdown = metadata ? jx::at(*metadata, "toolCallBreakdown") : nullptr;
    const Json* topLevel = jx::listIf(event, "artifacts");
    const Json* inMeta = metadata ? jx::listIf(*metadata, "artifacts") : nullptr;
    qCDebug(lcChat).noquote() << "[ChatService] _captureArtifacts called: metaType="
                                     + (metadata ? jx::optAsText(*metadata, "type").value_or(QStringLiteral("null")) : QStringLiteral("null"))
                                     + " topLevelArtifacts=" + QLatin1String(topLevel ? "true" : "false")
                                     + " metaArtifacts=" + QLatin1String(inMeta ? "true" : "false")
                                     + " toolCallBreakdown=" + (breakdown ? json::dumpQ(*breakdown) : QStringLiteral("<none>"));
    // A list at the top level takes precedence even when it is empty; the two lists are not
    // merged.
    const Json* list = topLevel ? topLevel : inMeta;
    if (!list || list->empty()) return;
    QList<BoundArtifact> parsed;
    for (const Json& item : *list) {
        if (!item.is_object()) continue;
        try {
            parsed.append(BoundArtifact::fromJson(item));
        } catch (const json::TypeError&) {
            // A record of the wrong shape is skipped like any other non-record element.
        }
    }
    if (parsed.isEmpty()) return;

    ChatTranscriptModel& transcript = m_host.transcript();
    if (const int row = transcript.indexOf(assistantId); row >= 0) {
        Json meta = metadataCopyOf(transcript.at(row));
        Json entries = jx::mapItems(jx::listIf(meta, "artifacts"));
        // Holds the ids already stored on this row, while m_capturedArtifactIds holds those
        // announced in this turn. The two are checked separately, as an artifact can be known to
        // one and new to the other.
        QSet<QString> ids;
        for (const Json& entry : entries) {
            if (const auto id = jx::textIf(entry, "artifactId")) ids.insert(*id);
        }
        for (const BoundArtifact& artifact : parsed) {
            if (ids.contains(artifact.artifactId)) continue;
            // Added while looping, so repeats inside one event are dropped too: a1, a1, a2 on an
            // empty row gives two entries.
            ids.insert(artifact.artifactId);
            entries.push_back(artifact.toJson());
        }
        meta["artifacts"] = std::move(entries);
        transcript.replace(row, transcript.at(row).copyWith({.metadata = std::move(meta)}));
        m_host.notifyListeners();
    }
    // Done whether or not the row was found, so the host hears of new artifacts even after the
    // assistant's row was replaced.
    QList<BoundArtifact> fresh;
    QStringList described;
    for (const BoundArtifact& artifact : parsed) {
        if (m_capturedArtifactIds.contains(artifact.artifactId)) continue;
        m_capturedArtifactIds.insert(artifact.artifactId);
        fresh.append(artifact);
        described << artifact.kind + QLatin1Char(':') + artifact.fileName;
    }
    // An event that only repeats known artifacts, such as a final message listing them again, ends
    // here without an announcement.
    if (fresh.isEmpty()) return;
    qCDebug(lcChat).noquote() << "[ChatService] artifacts arrived (" + QString::number(fresh.size())
                                     + " new): " + described.join(QStringLiteral(", "));
    // Comes after the row was updated, so a receiver that looks at the transcript finds the
    // artifacts already on the message.
    m_host.announceArtifacts(fresh);
}
