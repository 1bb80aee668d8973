// The reasoning timeline of the streaming assistant message: reasoning text joined from its
// chunks, rounds of reasoning and the steps after them, tool calls with their progress and
// results. Part of ChatEventApplier.

#include "features/chat/service/chat_event_applier.h"

#include "features/chat/service/chat_transcript_model.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <QUrl>

#include <cmath>

namespace jx = json::exact;

namespace {
// A list where one is wanted; the items of a list already there stay as they are.
Json& timelineList(Json& value)
{
    // A key just created through operator[] holds null, so this also makes the list on first use.
    // Any other value that is not an array is given up.
    if (!value.is_array()) value = Json::array();
    return value;
}

// The first non-empty text of the candidates.
std::optional<QString> firstTimelineText(std::initializer_list<std::optional<QString>> candidates)
{
    // An empty text counts as absent, so the next candidate gets its turn. The candidates are all
    // evaluated before the call, hence the callers' own null checks on data.
    for (const auto& candidate : candidates) {
        if (candidate && !candidate->isEmpty()) return candidate;
    }
    return std::nullopt;
}

// Gives nothing for a missing value or one that is not a JSON number, a numeric string included.
// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::optional<qint64> roundedNumber(const Json* value)
{
    if (!value || !value->is_number()) return std::nullopt;
    return qint64(std::llround(value->get<double>()));
}

// One text compared with the text of many maps at a key, as jx::textIf(map, key) == text
// compares, but as UTF-8 bytes, without a QString of each map's value (the timeline's lists
// grow through a turn). A text with a lone surrogate, which UTF-8 cannot hold, is compared
// as a QString.
class TextMatch {
public:
    // A missing text takes the byte path as well, with m_utf8 left empty; matches() tells it from
    // an empty text by looking at m_text first.
    explicit TextMatch(std::optional<QString> text)
        : m_text(std::move(text))
        , m_asBytes(!m_text || m_text->isValidUtf16())
    {
        if (m_text && m_asBytes) m_utf8 = m_text->toStdString();
    }
    bool matches(const Json& map, std::string_view key) const
    {
        if (!m_asBytes) return jx::textIf(map, key) == m_text;
        const Json* value = jx::at(map, key);
        const bool isText = value && value->is_string();
        // With no text to look for, a map matches when it has no string at the key, so a source
        // without a key meets the first entry without one.
        if (!m_text) return !isText;
        return isText && value->get_ref<const std::string&>() == m_utf8;
    }

private:
    // Declared before m_asBytes, whose initialiser reads it; members are initialised in the order
    // of their declaration.
    std::optional<QString> m_text;
    bool m_asBytes;
    std::string m_utf8;
};

// Lays the source's entries over the entry of the same key, or appends it.
void mergeTimelineSource(Json& list, const Json& source)
{
    // Built once, ahead of the loop, so the key is converted a single time however long the list
    // is.
    const TextMatch key(jx::textIf(source, "key"));
    for (Json& entry : list) {
        if (entry.is_object() && key.matches(entry, "key")) {
            // Fields the source lacks stay in the entry: {key: u, state: a, title: T} overlaid
            // with {key: u, state: b} keeps its title and takes state b. The search ends at the
            // first match.
            for (const auto& [k, v] : source.items()) entry[k] = v;
            return;
        }
    }
    list.push_back(source);
}
} // namespace

// Joins two pieces of reasoning text. "Hello" and "world" give "Hello world", or "Helloworld" with
// directConcat; a forced break turns "One. " and " Two" into "One.", a blank line and "Two". The
// two appendReasoningChunk methods apply the same rules in place, so a change here belongs there
// as well.
QString ChatEventApplier::joinReasoningChunk(const QString& current, const QString& chunk, bool directConcat,
                                             bool forceParagraphBreak)
{
    // With one side empty there is nothing to separate, so neither a space nor a paragraph break
    // is added.
    if (current.isEmpty() || chunk.isEmpty()) return current + chunk;
    if (forceParagraphBreak) {
        qsizetype end = current.size();
        while (end > 0 && current.at(end - 1).isSpace()) --end;
        qsizetype start = 0;
        while (start < chunk.size() && chunk.at(start).isSpace()) ++start;
        return current.left(end) + QStringLiteral("\n\n") + chunk.mid(start);
    }
    // White space on either side of the seam already separates the words; a second space would
    // double it.
    if (!directConcat && !current.back().isSpace() && !chunk.front().isSpace()) return current + QLatin1Char(' ') + chunk;
    return current + chunk;
}

QString ChatEventApplier::domainFromUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    QString host = parsed.isValid() ? parsed.host() : QString();
    if (host.isEmpty()) return url;
    if (const qsizetype at = host.indexOf(QLatin1String("www.")); at >= 0) host.remove(at, 4);
    return host;
}

// Records a status text twice, as a flat reasoning step and as a step in the segment of its round,
// then hands it to the host. A duration may come with or without a text, so it is handled on its
// own.
void ChatEventApplier::applyStatus(const Json& event, const Json& metadata, const QString& assistantId)
{
    const std::optional<QString> message = jx::optText(metadata, "message");
    const Json* data = jx::objectIf(metadata, "data");
    if (message && !message->isEmpty()) {
        const QString icon = firstTimelineText({data ? jx::textIf(*data, "icon") : std::nullopt, jx::textIf(metadata, "icon")})
                                 .value_or(QStringLiteral("settings"));
        // Runs before the segment step because it sends no notification itself; the one from
        // appendThinkingSegmentStep then covers both lists.
        appendReasoningStep(assistantId, *message, icon);
        const qint64 round = resolveRoundIndex(assistantId, event);
        appendThinkingSegmentStep(assistantId, round,
                                  Json{{"type", "status"}, {"message", json::toStd(*message)}, {"icon", json::toStd(icon)},
                                       {"timestamp", json::toStd(chatLocalTimestamp(m_clock))}});
    }
    if (const auto duration = roundedNumber(data ? jx::at(*data, "thinkingDuration") : nullptr)) {
        ChatTranscriptModel& transcript = m_host.transcript();
        if (const int row = transcript.indexOf(assistantId); row >= 0) {
            transcript.edit(row, [&duration](Message& message) {
                if (!message.metadata || !message.metadata->is_object()) message.metadata = Json::object();
                (*message.metadata)["thinkingDuration"] = *duration;
            });
        }
    }
    // Passed on even when the message is missing or empty, in which case no step was recorded
    // above.
    m_host.setWorkflowStatus(message);
}

void ChatEventApplier::applyThinking(const Json& event, const Json& metadata, const QString& assistantId)
{
    const Json* data = jx::objectIf(metadata, "data");
    // The fallback text means that, unlike a status event, a thinking event leaves a step even
    // when it carries no words.
    const QString text = firstTimelineText({jx::optText(event, "text"), jx::optText(metadata, "message")})
                             .value_or(QStringLiteral("Thinking..."));
    const QString icon = firstTimelineText({data ? jx::textIf(*data, "icon") : std::nullopt, jx::textIf(metadata, "icon")})
                             .value_or(QStringLiteral("thinking"));
    appendReasoningStep(assistantId, text, icon);
    const qint64 round = resolveRoundIndex(assistantId, event);
    appendThinkingSegmentStep(assistantId, round,
                              Json{{"type", "thinking"}, {"message", json::toStd(text)}, {"icon", json::toStd(icon)},
                                   {"timestamp", json::toStd(chatLocalTimestamp(m_clock))}});
    m_host.setWorkflowStatus(text);
}

// Starts a tool step in the state "executing". The later progress and result events find it by its
// call id, through the timeline index.
void ChatEventApplier::applyToolExecution(const Json& event, const Json& metadata, const QString& assistantId)
{
    const Json* data = jx::objectIf(metadata, "data");
    const QString toolName = firstTimelineText({data ? jx::optAsText(*data, "toolName") : std::nullopt,
                                                jx::optAsText(metadata, "toolName")})
                                 .value_or(QStringLiteral("tool"));
    const QString text = firstTimelineText({jx::optText(event, "text"), jx::optText(metadata, "message")})
                             .value_or(QStringLiteral("Working on ") + toolName);
    const QString icon = firstTimelineText({data ? jx::textIf(*data, "icon") : std::nullopt, jx::textIf(metadata, "icon")})
                             .value_or(QStringLiteral("settings"));
    // The metadata's own call id and digest go before those in data, the reverse of the tool name
    // and icon above.
    const auto callId = firstTimelineText({jx::textIf(metadata, "toolCallId"), data ? jx::textIf(*data, "toolCallId") : std::nullopt});
    const auto digest = firstTimelineText({jx::textIf(metadata, "argsDigest"), data ? jx::textIf(*data, "argsDigest") : std::nullopt});

    appendReasoningStep(assistantId, text, icon);
    const qint64 round = resolveRoundIndex(assistantId, event);
    Json step{{"type", "tool_execution"}, {"message", json::toStd(text)}, {"icon", json::toStd(icon)},
              {"toolName", json::toStd(toolName)}};
    // Left out when there is none, not written as an empty text: appendThinkingSegmentStep indexes
    // a step by this field, and a step without it cannot be reached by mergeToolResult or
    // attachProgressToStep.
    if (callId) step["toolCallId"] = json::toStd(*callId);
    if (digest) step["argsDigest"] = json::toStd(*digest);
    // Stands until mergeToolResult writes the result's status over it.
    step["status"] = "executing";
    step["timestamp"] = json::toStd(chatLocalTimestamp(m_clock));
    appendThinkingSegmentStep(assistantId, round, std::move(step));
    m_host.setWorkflowStatus(text);
    if (toolName == QLatin1String("create_artifact") || toolName == QLatin1String("generate_image")
        || toolName == QLatin1String("edit_image")) {
        maybeEmitArtifactPreOpen(data, &metadata);
    }
}

// Records which source a tool is working on, first in the message's own list and then, if the
// event names a call, in the steps of that call.
void ChatEventApplier::applyToolProgress(const Json& metadata, const QString& assistantId)
{
    const Json* data = jx::objectIf(metadata, "data");
    if (!data) return;
    const auto stage = jx::optAsText(*data, "stage");
    const auto url = jx::textIf(*data, "url");
    const auto domain = jx::optAsText(*data, "source_domain");
    const auto target = jx::optAsText(*data, "target");
    const bool hasUrl = url && !url->isEmpty();
    // An entry needs a stage to show and at least one of url, domain or target to be identified
    // by.
    if (!stage || (!hasUrl && !domain && !target)) return;
    ChatTranscriptModel& transcript = m_host.transcript();
    const int row = transcript.indexOf(assistantId);
    if (row < 0) return;

    // The key decides which updates land on one entry. A url is its own key; otherwise tool
    // "search" with domain "example.com" gives "search:example.com", and without a tool name
    // "tool:example.com".
    const QString key = hasUrl ? *url
                               : jx::optAsText(*data, "tool").value_or(QStringLiteral("tool")) + QLatin1Char(':')
                                     + domain.value_or(target.value_or(QString()));
    const QString label = domain ? *domain : target ? *target : hasUrl ? domainFromUrl(*url) : QStringLiteral("source");
    Json entry{{"key", json::toStd(key)}, {"label", json::toStd(label)}, {"state", json::toStd(*stage)}};
    if (hasUrl) entry["url"] = json::toStd(*url);
    // Title and reason are copied as the JSON they are, and only when present, so an update
    // without them leaves the earlier ones in place.
    if (const Json* title = jx::at(*data, "title")) entry["title"] = *title;
    if (const Json* reason = jx::at(*data, "reason")) entry["reason"] = *reason;

    transcript.edit(row, [&](Message& message) {
        if (!message.metadata || !message.metadata->is_object()) message.metadata = Json::object();
        Json& sources = timelineList((*message.metadata)["toolProgressSources"]);
        // The entry of the same key takes the new fields; a new key is appended.
        TimelineIndex& index = timelineIndex(assistantId, message);
        const QString entryKey = jx::textIf(entry, "key").value_or(QString());
        if (const auto found = index.sourceByKey.constFind(entryKey); found != index.sourceByKey.constEnd()) {
            for (const auto& [k, v] : entry.items()) sources[*found][k] = v;
        } else {
            // The size before push_back is the new entry's position. Without this line the next
            // update of the same key would append a second entry.
            index.sourceByKey.insert(entryKey, qsizetype(sources.size()));
            sources.push_back(entry);
        }
    });
    m_host.notifyListeners();

    const auto callId = firstTimelineText({jx::textIf(*data, "toolCallId"), jx::textIf(metadata, "toolCallId")});
    if (callId) attachProgressToStep(assistantId, *callId, entry);
}

void ChatEventApplier::applyToolResult(const Json& event, const Json& metadata, const QString& assistantId)
{
    const auto callId = jx::textIf(metadata, "toolCallId");
    if (!callId || callId->isEmpty()) {
        // Just the names of the event's fields are logged, not their values.
        QStringList keys;
        for (const auto& [k, v] : event.items()) keys << QString::fromStdString(k);
        qCDebug(lcChat).noquote() << "[ChatService] tool_result missing toolCallId — dropping: {" + keys.join(QStringLiteral(", ")) + "}";
        return;
    }
    // A result without a status text counts as "ok", and a duration of 12.6 is stored as 13.
    mergeToolResult(assistantId, roundedNumber(jx::at(metadata, "durationMs")), jx::optAsText(metadata, "resultDigest"),
                    jx::textIf(metadata, "status").value_or(QStringLiteral("ok")), *callId);
}

ChatStreamToken ChatEventApplier::tokenOf(const Json& metadata, QString text, bool reasoning)
{
    ChatStreamToken token;
    token.reasoning = reasoning;
    token.text = std::move(text);
    const Json* synthesis = jx::at(metadata, "isSynthesis");
    // Only a JSON boolean true sets the flag; the text "true" or the number 1 leaves it off. The
    // segment boundary is read the same way.
    token.synthesis = synthesis && synthesis->is_boolean() && synthesis->get<bool>();
    const Json* boundary = jx::at(metadata, "segmentBoundary");
    token.segmentBoundary = boundary && boundary->is_boolean() && boundary->get<bool>();
    token.roundIndex = roundedNumber(jx::at(metadata, "roundIndex"));
    // The log texts are built only while debug logging is on, which spares each token the
    // conversions.
    if (lcChat().isDebugEnabled()) {
        token.synthesisLog = synthesis ? json::toText(*synthesis) : QStringLiteral("null");
        token.sourceNodeLog = jx::optAsText(metadata, "sourceNode").value_or(QStringLiteral("null"));
    }
    return token;
}

qint64 ChatEventApplier::resolveRoundIndex(const QString& id, const Json& event, bool isTextChunk, bool stepSinceLast)
{
    const Json* metadata = jx::objectIf(event, "metadata");
    return resolveRoundIndex(id, roundedNumber(metadata ? jx::at(*metadata, "roundIndex") : nullptr), isTextChunk, stepSinceLast);
}

// A number given by the event wins and is remembered, even if it is lower than the last. Without
// one, a text chunk that follows a step opens the next round and everything else stays in the
// current one: chunk, step, chunk run in rounds 0, 0, 1.
qint64 ChatEventApplier::resolveRoundIndex(const QString& id, std::optional<qint64> given, bool isTextChunk, bool stepSinceLast)
{
    if (given) {
        m_roundByMessage.insert(id, *given);
        return *given;
    }
    const qint64 current = m_roundByMessage.value(id, 0);
    if (isTextChunk && stepSinceLast) {
        m_roundByMessage.insert(id, current + 1);
        return current + 1;
    }
    // Remembers round 0 for a message seen for the first time, without overwriting a round already
    // stored.
    if (!m_roundByMessage.contains(id)) m_roundByMessage.insert(id, current);
    return current;
}

// Reading the mark also clears it, so of several chunks after a step just the first is told about
// the step.
bool ChatEventApplier::consumeStepSinceLastReasoningChunk(const QString& id) { return m_stepSinceReasoningChunk.remove(id); }

namespace {
Json& timelineMetaIn(Message& message)
{
    if (!message.metadata || !message.metadata->is_object()) message.metadata = Json::object();
    return *message.metadata;
}

// The steps of a segment as a list of maps, made so on first use.
Json& stepsIn(Json& segment)
{
    return timelineList(segment["steps"]);
}
} // namespace

// Maps rounds, call ids and source keys to positions in the message's lists, which saves walking
// them for each event. Positions are kept, not pointers, because appending can move the elements.
// While replacements() stays the same the index is reused unread, so code that appends to these
// lists must enter the new position here too.
ChatEventApplier::TimelineIndex& ChatEventApplier::timelineIndex(const QString& id, const Message& message)
{
    const quint64 replacements = m_host.transcript().replacements();
    TimelineIndex& index = m_timelineIndex[id];
    if (index.replacements == replacements) return index;
    // Starts from nothing, so that no position from the replaced message survives the rebuild.
    index = TimelineIndex{};
    index.replacements = replacements;
    const Json* meta = message.metadata && message.metadata->is_object() ? &*message.metadata : nullptr;
    if (!meta) return index;
    // Only maps count, and of each round and each key the first, as a walk of the lists finds.
    if (const Json* segments = jx::listIf(*meta, "thinkingSegments")) {
        for (qsizetype i = 0; i < qsizetype(segments->size()); ++i) {
            const Json& segment = (*segments)[i];
            if (!segment.is_object()) continue;
            // A later segment with the same round is left out of the index and so gets no further
            // text or steps by that round.
            if (const auto round = roundedNumber(jx::at(segment, "roundIndex")); round && !index.segmentByRound.contains(*round)) {
                index.segmentByRound.insert(*round, i);
            }
            const Json* steps = jx::listIf(segment, "steps");
            for (qsizetype j = 0; steps && j < qsizetype(steps->size()); ++j) {
                const Json& step = (*steps)[j];
                if (!step.is_object()) continue;
                // One call may have several steps, so each position is kept: a call found in
                // segment 0 at step 2 adds {0, 2}.
                if (const auto call = jx::textIf(step, "toolCallId")) index.segmentStepsByCall[*call].append({i, j});
            }
        }
    }
    if (const Json* steps = jx::listIf(*meta, "reasoningSteps")) {
        for (qsizetype j = 0; j < qsizetype(steps->size()); ++j) {
            const Json& step = (*steps)[j];
            if (!step.is_object()) continue;
            if (const auto call = jx::textIf(step, "toolCallId")) index.flatStepsByCall[*call].append(j);
        }
    }
    if (const Json* sources = jx::listIf(*meta, "toolProgressSources")) {
        for (qsizetype j = 0; j < qsizetype(sources->size()); ++j) {
            const Json& source = (*sources)[j];
            if (!source.is_object()) continue;
            if (const auto key = jx::textIf(source, "key"); key && !index.sourceByKey.contains(*key)) index.sourceByKey.insert(*key, j);
        }
    }
    return index;
}

// Finds the segment of a round or appends an empty one. New segments go to the end whatever their
// number: with rounds 0 and 2 held, round 1 lands at position 2.
qsizetype ChatEventApplier::roundSegment(const QString& id, Message& message, Json& segments, qint64 round)
{
    TimelineIndex& index = timelineIndex(id, message);
    if (const auto found = index.segmentByRound.constFind(round); found != index.segmentByRound.constEnd()) return *found;
    segments.push_back(Json{{"roundIndex", round}, {"reasoning", ""}, {"steps", Json::array()}});
    const qsizetype at = qsizetype(segments.size()) - 1;
    // Must follow the append at once, or the next event of this round would add another segment
    // for it.
    index.segmentByRound.insert(round, at);
    return at;
}

Json& ChatEventApplier::segmentsOf(const QString& id, Message& message)
{
    Json& meta = timelineMetaIn(message);
    Json& segments = meta["thinkingSegments"];
    // The clean-up runs once per remembered message, and again if the list has stopped being an
    // array.
    if (!m_segmentsByMessage.contains(id) || !segments.is_array()) {
        // The turn's first edit of this message: its segments as they are, maps only.
        segments = jx::mapItems(&segments);
        m_segmentsByMessage.insert(id);
        // Dropping items that are not maps shifts the rest, for example from position 1 to 0, so
        // positions found earlier no longer hold. References to the old index entry end here as
        // well.
        m_timelineIndex.remove(id);
    }
    return segments;
}

namespace {
// Appends the text as UTF-8 without a temporary copy (a reasoning chunk arrives many times a
// second); a lone surrogate takes Qt's own conversion.
void appendUtf8(std::string& out, QStringView text)
{
    const qsizetype n = text.size();
    const char16_t* s = text.utf16();
    // Kept so that a text with an unpaired surrogate can be rolled back to this length and
    // converted again as a whole.
    const std::size_t start = out.size();
    // Three bytes per UTF-16 unit is the upper bound: a surrogate pair takes four bytes but counts
    // as two units.
    out.reserve(start + std::size_t(n) * 3);
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t u = s[i];
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            // Two bytes: U+00E9 gives 0xC3 0xA9.
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(u)) {
            if (!QChar::isHighSurrogate(u) || i + 1 >= n || !QChar::isLowSurrogate(s[i + 1])) {
                out.resize(start);
                out += text.toString().toStdString();
                return;
            }
            // The increment consumes the second half of the pair, which must not be read again as
            // a unit of its own.
            const char32_t cp = QChar::surrogateToUcs4(char16_t(u), s[++i]);
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            // Three bytes: U+20AC gives 0xE2 0x82 0xAC.
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
}
} // namespace

void ChatEventApplier::appendReasoningChunk(std::string& current, const QString& chunk, bool directConcat,
                                            bool forceParagraphBreak)
{
    if (current.empty() || chunk.isEmpty()) {
        appendUtf8(current, chunk);
        return;
    }
    // The last character of the text, decoded from its last (at most four) bytes.
    const auto lastIsSpace = [&current] {
        const auto last = static_cast<unsigned char>(current.back());
        if (last < 0x80) return QChar::isSpace(last);
        // The cut may fall inside an earlier character, which spoils only the front of the decoded
        // tail. The last character, the one tested, takes at most four bytes and is whole.
        const std::size_t from = current.size() > 4 ? current.size() - 4 : 0;
        const QString tail = QString::fromUtf8(current.data() + from, qsizetype(current.size() - from));
        return !tail.isEmpty() && tail.back().isSpace();
    };
    if (forceParagraphBreak) {
        while (!current.empty() && lastIsSpace()) {
            // Drop the whole last character, however many bytes it has.
            std::size_t cut = current.size() - 1;
            while (cut > 0 && (uchar(current[cut]) & 0xC0) == 0x80) --cut;
            current.resize(cut);
        }
        qsizetype start = 0;
        while (start < chunk.size() && chunk.at(start).isSpace()) ++start;
        current += "\n\n";
        current += chunk.mid(start).toStdString();
        return;
    }
    if (!directConcat && !lastIsSpace() && !chunk.front().isSpace()) current += ' ';
    appendUtf8(current, chunk);
}

void ChatEventApplier::appendReasoningChunk(const QString& id, const QString& chunk, qint64 round, bool stepSinceLast,
                                            bool directConcat, bool segmentBoundary)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    const int row = transcript.indexOf(id);
    if (row < 0) return;
    transcript.edit(row, [&](Message& message) {
        // The text is moved out to be extended without a copy, so it has to be put back further
        // down on every path.
        QString reasoning = message.reasoning ? std::move(*message.reasoning) : QString();
        // Either a boundary named by the event or a step since the last chunk starts a new
        // paragraph in the message's full reasoning.
        const bool paragraph = segmentBoundary || stepSinceLast;
        if (reasoning.isEmpty() || chunk.isEmpty()) {
            reasoning += chunk;
        } else if (paragraph) {
            // joinReasoningChunk's paragraph break, made in place: the reasoning is long by now.
            qsizetype end = reasoning.size();
            while (end > 0 && reasoning.at(end - 1).isSpace()) --end;
            reasoning.truncate(end);
            qsizetype start = 0;
            while (start < chunk.size() && chunk.at(start).isSpace()) ++start;
            reasoning += QStringLiteral("\n\n");
            reasoning += QStringView(chunk).mid(start);
        } else {
            if (!directConcat && !reasoning.back().isSpace() && !chunk.front().isSpace()) reasoning += QLatin1Char(' ');
            reasoning += chunk;
        }
        message.reasoning = std::move(reasoning);
        Json& segments = segmentsOf(id, message);
        // roundSegment may append to the list, so the reference to the segment is taken from the
        // position it returns and not before.
        Json& segment = segments[roundSegment(id, message, segments, round)];
        Json& text = segment["reasoning"];
        // get_ref throws when the value is not a string, so anything else is replaced by an empty
        // text first.
        if (!text.is_string()) text = "";
        // The paragraph flag is not handed on here; the break above is made in the message's full
        // reasoning.
        appendReasoningChunk(text.get_ref<std::string&>(), chunk, directConcat);
        message.conversationId = conversationText();
    });
    // Chunks arrive in quick succession, so they use the throttled notification where the step
    // methods use the plain one.
    m_host.notifyReasoningThrottled();
}

// Adds to the flat list, whose entries hold just a message and an icon. Having no call id, they
// need no place in the timeline index.
void ChatEventApplier::appendReasoningStep(const QString& id, const QString& message, const QString& icon)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    const int row = transcript.indexOf(id);
    if (row < 0) return;
    transcript.edit(row, [&](Message& m) {
        Json& meta = timelineMetaIn(m);
        timelineList(meta["reasoningSteps"]).push_back(Json{{"message", json::toStd(message)}, {"icon", json::toStd(icon)}});
    });
    // Set only once the message was found and edited; consumeStepSinceLastReasoningChunk takes the
    // mark away again.
    m_stepSinceReasoningChunk.insert(id);
}

void ChatEventApplier::appendThinkingSegmentStep(const QString& id, qint64 round, Json step)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    const int row = transcript.indexOf(id);
    if (row < 0) return;
    transcript.edit(row, [&](Message& message) {
        Json& segments = segmentsOf(id, message);
        const qsizetype at = roundSegment(id, message, segments, round);
        Json& steps = stepsIn(segments[at]);
        // The call id is read and the position noted before the push: afterwards step has been
        // moved from, and the size would point one past the new entry.
        if (const auto call = jx::textIf(step, "toolCallId")) {
            timelineIndex(id, message).segmentStepsByCall[*call].append({at, qsizetype(steps.size())});
        }
        steps.push_back(std::move(step));
    });
    m_host.notifyListeners();
}

void ChatEventApplier::mergeToolResult(const QString& id, std::optional<qint64> durationMs, const std::optional<QString>& digest,
                                       const QString& status, const QString& toolCallId)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    const int row = transcript.indexOf(id);
    if (row < 0) return;
    // Looked up before the edit, so a result for an unknown call leaves the message untouched and
    // sends no notification.
    const TimelineIndex& index = timelineIndex(id, transcript.at(row));
    if (!index.segmentStepsByCall.contains(toolCallId) && !index.flatStepsByCall.contains(toolCallId)) {
        qCDebug(lcChat).noquote() << "[ChatService] tool_result: no matching step for toolCallId=" + toolCallId + " — dropping";
        return;
    }
    const auto merge = [&](Json& step) {
        step["status"] = json::toStd(status);
        // Duration and digest are written only when the result has them, so values already on the
        // step are not erased.
        if (durationMs) step["durationMs"] = *durationMs;
        if (digest) step["resultDigest"] = json::toStd(*digest);
    };
    transcript.edit(row, [&](Message& message) {
        Json& segments = segmentsOf(id, message);
        // Fetched again after segmentsOf, which may have cleaned the list and removed the entry
        // that the outer index refers to.
        const TimelineIndex& live = timelineIndex(id, message);
        for (const auto& [segment, step] : live.segmentStepsByCall.value(toolCallId)) merge(segments[segment]["steps"][step]);
        Json& flat = timelineMetaIn(message);
        for (const qsizetype step : live.flatStepsByCall.value(toolCallId)) merge(flat["reasoningSteps"][step]);
    });
    m_host.notifyListeners();
}

// Adds a progress source to the segment steps of its call; the flat steps get none. An unknown
// call is dropped before the edit begins.
void ChatEventApplier::attachProgressToStep(const QString& id, const QString& toolCallId, const Json& source)
{
    ChatTranscriptModel& transcript = m_host.transcript();
    const int row = transcript.indexOf(id);
    if (row < 0) return;
    if (!timelineIndex(id, transcript.at(row)).segmentStepsByCall.contains(toolCallId)) return;
    transcript.edit(row, [&](Message& message) {
        Json& segments = segmentsOf(id, message);
        for (const auto& [segment, step] : timelineIndex(id, message).segmentStepsByCall.value(toolCallId)) {
            // The list is created with the step's first source. Merging by key means that two
            // updates for one url leave a single entry, with the state of the second.
            mergeTimelineSource(timelineList(segments[segment]["steps"][step]["progressSources"]), source);
        }
    });
    m_host.notifyListeners();
}
