/*
 * Reads chat turns from JSON, writes them back and derives reasoning, steps, artifacts and
 * interrupt state from their metadata map. Message::fromJson merges top-level artifacts into the
 * metadata first and then takes the reasoning from the merged map. The getters keep no state: they
 * look their keys up through meta on each call, so a copy made with new metadata needs no refresh.
 * thinkingRounds prefers the recorded segments and otherwise builds a single round from
 * reasoningSteps, which has fallbacks of its own.
 */
#include "models/message.h"

#include "utils/json_read.h"

#include <algorithm>
#include <cmath>

using namespace json::exact;

namespace {

bool isBlank(const QString& s) { return s.trimmed().isEmpty(); }

std::optional<qint64> roundedNumber(const Json* v)
{
    if (!v || !v->is_number()) return std::nullopt;
    if (v->is_number_integer()) return v->get<qint64>();
    const double d = v->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return static_cast<qint64>(std::llround(d));
}

QList<Json> toList(const Json& array)
{
    QList<Json> out;
    out.reserve(static_cast<qsizetype>(array.size()));
    for (const Json& item : array) out.append(item);
    return out;
}

// Filters segment steps before they are parsed or listed, so a step whose message is missing or
// not text is dropped instead of failing the whole turn.
bool messageIsText(const Json& step)
{
    const Json* m = at(step, "message");
    return m && m->is_string();
}

// The metadata of a read record: the record's own map, with a non-empty top-level "artifacts"
// list (its map elements) in place of any artifacts inside it.
std::optional<Json> readMetadata(const Json& obj)
{
    const Json* meta = at(obj, "metadata");
    const Json* top = at(obj, "artifacts");
    if (top && top->is_array() && !top->empty()) {
        // Merging into a copy leaves the record untouched and keeps its other metadata keys. An
        // empty top-level list does not get here, so it cannot wipe the artifacts inside the
        // metadata.
        Json merged = meta && meta->is_object() ? *meta : Json::object();
        merged["artifacts"] = mapItems(top);
        return merged;
    }
    if (meta && meta->is_object()) return *meta;
    return std::nullopt;
}

// Joins the segments in list order, not by roundIndex, with an empty line between them. When no
// segment has visible text the result is unset rather than empty, which lets Message::fromJson
// fall back on the record's own "reasoning".
std::optional<QString> joinedSegmentReasoning(const std::optional<Json>& metadata)
{
    if (!metadata) return std::nullopt;
    QStringList parts;
    for (const Json& segment : mapItems(at(*metadata, "thinkingSegments"))) {
        const Json* r = at(segment, "reasoning");
        if (!r || !r->is_string()) continue;
        const QString text = QString::fromStdString(r->get<std::string>());
        if (!isBlank(text)) parts.append(text);
    }
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace

namespace tool_names {

// Only the first letter of the whole name is raised: "create_calendar_event" becomes "Create
// calendar event". The check on the first part covers a leading underscore, which leaves no
// character there to raise.
QString humanize(const QString& toolName)
{
    if (toolName.isEmpty()) return {};
    QStringList parts = toolName.split(QLatin1Char('_'));
    if (!parts.first().isEmpty()) parts.first()[0] = parts.first()[0].toUpper();
    return parts.join(QLatin1Char(' '));
}

// The first matching word wins, so the order of the tests is a ranking: "search_news" gives
// "search" and "post_stats" gives "post". Moving a test changes the icon of names that hold
// several of the words.
QString iconKey(const QString& toolName)
{
    const QString n = toolName.toLower();
    const auto has = [&n](const char* word) { return n.contains(QLatin1String(word)); };
    if (has("search")) return QStringLiteral("search");
    if (has("news")) return QStringLiteral("news");
    if (has("social") || has("twitter")) return QStringLiteral("social");
    if (has("calendar") || has("event")) return QStringLiteral("calendar");
    if (has("contact")) return QStringLiteral("contact");
    if (has("task")) return QStringLiteral("task");
    if (has("post") || has("broadcast")) return QStringLiteral("post");
    if (has("analytic") || has("stat")) return QStringLiteral("analytics");
    return QStringLiteral("settings");
}

} // namespace tool_names

ThinkingStep ThinkingStep::fromJson(const Json& obj)
{
    ThinkingStep s;
    s.message = text(obj, "message");
    s.toolName = optText(obj, "toolName");
    s.icon = optText(obj, "icon");
    s.toolCallId = optText(obj, "toolCallId");
    s.argsDigest = optText(obj, "argsDigest");
    s.resultDigest = optText(obj, "resultDigest");
    s.durationMs = roundedNumber(at(obj, "durationMs"));
    s.status = optText(obj, "status");
    s.progressSources = toList(mapItems(at(obj, "progressSources")));
    return s;
}

Message Message::fromJson(const Json& obj, const QDateTime& now)
{
    Message m;
    const auto typeText = textIf(obj, "type");
    m.type = MessageTypeExtension::fromJson(typeText).value_or(MessageType::TEXT);

    // A given direction settles the matter even when its text is not recognised; role is consulted
    // only without one. A role other than "user" counts as inbound, and a record with neither key
    // is outbound.
    if (const auto direction = optText(obj, "direction")) {
        m.direction = MessageDirectionExtension::fromJson(*direction).value_or(MessageDirection::OUTBOUND);
    } else if (const auto role = optText(obj, "role")) {
        m.direction = *role == QLatin1String("user") ? MessageDirection::OUTBOUND : MessageDirection::INBOUND;
    } else {
        m.direction = MessageDirection::OUTBOUND;
    }

    m.status = StatusExtension::fromJson(optText(obj, "status")).value_or(Status::ACTIVE);

    if (const Json* own = objectIf(obj, "metadata")) {
        m.interruptId = textIf(*own, "interruptId");
    }
    m.metadata = readMetadata(obj);

    m.id = text(obj, "id");
    m.conversationId = text(obj, "conversationId");
    m.content = text(obj, "content");
    m.createdAt = optIsoTime(obj, "createdAt").value_or(now);
    m.updatedAt = optIsoTime(obj, "updatedAt").value_or(now);
    // The raw text is kept beside the enum because isProgress, isPendingInterrupt and
    // isMultiItemInterrupt compare this text, not the enum value. "type" takes precedence over
    // "messageType".
    m.messageType = typeText ? typeText : optText(obj, "messageType");

    // Needs m.metadata to be set already; segment reasoning wins over the top-level text.
    m.reasoning = joinedSegmentReasoning(m.metadata);
    if (!m.reasoning) m.reasoning = textIf(obj, "reasoning");

    m.attachments = optMapList<Attachment>(obj, "attachments", &Attachment::fromJson);
    m.sentBy = optText(obj, "sentBy");
    m.senderName = optText(obj, "senderName");
    return m;
}

Json Message::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["conversationId"] = json::toStd(conversationId);
    out["content"] = json::toStd(content);
    out["type"] = json::toStd(MessageTypeExtension::toJson(type));
    out["direction"] = json::toStd(MessageDirectionExtension::toJson(direction));
    out["metadata"] = metadata ? *metadata : Json(nullptr);
    out["status"] = json::toStd(StatusExtension::toJson(status));
    out["createdAt"] = json::toStd(json::isoString(createdAt));
    out["updatedAt"] = json::toStd(json::isoString(updatedAt));
    out["messageType"] = json::textOrNull(messageType);
    out["interruptId"] = json::textOrNull(interruptId);
    json::putIf(out, "reasoning", reasoning);
    // Unset attachments leave the key out, while a set but empty list is written as an empty
    // array.
    if (attachments) {
        Json list = Json::array();
        for (const Attachment& a : *attachments) list.push_back(a.toJson());
        out["attachments"] = std::move(list);
    }
    json::putIf(out, "sentBy", sentBy);
    json::putIf(out, "senderName", senderName);
    return out;
}

// An unset change means "keep", so this cannot clear interruptId, messageType, metadata or
// reasoning. New metadata replaces the old map whole, without merging, so a caller adding one key
// must pass the others along. Reasoning is not derived again from new metadata; pass it as well if
// it should change.
Message Message::copyWith(const Changes& c) const
{
    Message m = *this;
    if (c.content) m.content = *c.content;
    if (c.conversationId) m.conversationId = *c.conversationId;
    if (c.id) m.id = *c.id;
    if (c.interruptId) m.interruptId = c.interruptId;
    if (c.messageType) m.messageType = c.messageType;
    if (c.metadata) m.metadata = c.metadata;
    if (c.reasoning) m.reasoning = c.reasoning;
    if (c.status) m.status = *c.status;
    if (c.updatedAt) m.updatedAt = *c.updatedAt;
    return m;
}

// The common entry to the metadata for the getters; null stands for no metadata or no such key.
// The result refers to this message's own map, so it must not outlive the message.
const Json* Message::meta(std::string_view key) const
{
    if (!metadata || !metadata->is_object()) return nullptr;
    return at(*metadata, key);
}

// A text role in the metadata is returned as it stands and overrides the direction.
QString Message::role() const
{
    if (const Json* r = meta("role"); r && r->is_string()) return QString::fromStdString(r->get<std::string>());
    // The user's own turns go out OUTBOUND, the assistant's come in INBOUND.
    return direction == MessageDirection::OUTBOUND ? QStringLiteral("user") : QStringLiteral("assistant");
}

QStringList Message::suggestedPrompts() const
{
    QStringList out;
    const Json* list = meta("suggestedPrompts");
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        if (!item.is_string()) continue;
        const QString text = QString::fromStdString(item.get<std::string>());
        if (!isBlank(text)) out.append(text);
    }
    return out;
}

std::optional<qint64> Message::thinkingDuration() const { return roundedNumber(meta("thinkingDuration")); }

std::optional<QString> Message::thinkingDurationLabel() const
{
    const auto ms = thinkingDuration();
    if (!ms) return std::nullopt;
    // Rounding to whole seconds comes before the split into minutes, so no label reads "60s":
    // 59600 ms becomes 60 s and gives "Thought for 1m", while 125000 ms gives "Thought for 2m 5s".
    const qint64 s = std::llround(static_cast<double>(*ms) / 1000.0);
    if (s < 60) return QStringLiteral("Thought for %1s").arg(s);
    const qint64 minutes = s / 60;
    const qint64 rest = s % 60;
    if (rest == 0) return QStringLiteral("Thought for %1m").arg(minutes);
    return QStringLiteral("Thought for %1m %2s").arg(minutes).arg(rest);
}

QList<Json> Message::toolProgressSources() const { return toList(mapItems(meta("toolProgressSources"))); }

// Recorded segments become one round each, even when a segment has neither reasoning nor usable
// steps. Only when there is no map element among them is one round put together from the flat
// steps and the message's reasoning, and that round is left out if it would be empty.
QList<ThinkingRound> Message::thinkingRounds() const
{
    QList<ThinkingRound> rounds;
    if (const Json* segments = meta("thinkingSegments"); segments && segments->is_array()) {
        for (const Json& item : *segments) {
            if (!item.is_object()) continue;
            ThinkingRound round;
            // A segment without a numeric index gets the count of rounds kept so far. For the
            // indexes 2, none, 1 the second gets 1, and the stable sort then keeps it ahead of the
            // third, giving the order second, third, first.
            round.roundIndex = roundedNumber(at(item, "roundIndex")).value_or(rounds.size());
            if (const auto r = textIf(item, "reasoning"); r && !isBlank(*r)) round.reasoning = r;
            for (const Json& step : mapItems(at(item, "steps"))) {
                if (messageIsText(step)) round.steps.append(ThinkingStep::fromJson(step));
            }
            rounds.append(std::move(round));
        }
        if (!rounds.isEmpty()) {
            std::stable_sort(rounds.begin(), rounds.end(),
                             [](const ThinkingRound& a, const ThinkingRound& b) { return a.roundIndex < b.roundIndex; });
            return rounds;
        }
    }

    ThinkingRound round;
    for (const Json& map : reasoningSteps()) {
        ThinkingStep step;
        step.message = text(map, "message");
        step.toolName = optText(map, "toolName");
        step.icon = optText(map, "icon");
        round.steps.append(std::move(step));
    }
    if (reasoning && !isBlank(*reasoning)) round.reasoning = reasoning;
    if (round.steps.isEmpty() && !round.reasoning) return {};
    rounds.append(std::move(round));
    return rounds;
}

// Tries three sources and returns the first that yields a step: the steps inside the segments, the
// flat "reasoningSteps" list, then steps made up from "toolCalls". The sources are never mixed, so
// one usable segment step hides the other two.
QList<Json> Message::reasoningSteps() const
{
    QList<Json> steps;
    for (const Json& segment : mapItems(meta("thinkingSegments"))) {
        for (const Json& step : mapItems(at(segment, "steps"))) {
            if (messageIsText(step)) steps.append(step);
        }
    }
    if (!steps.isEmpty()) return steps;

    steps = toList(mapItems(meta("reasoningSteps")));
    if (!steps.isEmpty()) return steps;

    if (const Json* calls = meta("toolCalls"); calls && calls->is_array()) {
        for (const Json& call : *calls) {
            // A call without a tool name still yields a step, with an empty message and the
            // "settings" icon.
            const QString tool = textIf(call, "tool").value_or(QString());
            Json step = Json::object();
            step["message"] = json::toStd(tool_names::humanize(tool));
            step["icon"] = json::toStd(tool_names::iconKey(tool));
            steps.append(std::move(step));
        }
    }
    return steps;
}

QList<BoundArtifact> Message::artifacts() const
{
    QList<BoundArtifact> out;
    for (const Json& item : mapItems(meta("artifacts"))) out.append(BoundArtifact::fromJson(item));
    return out;
}

// Either mark is enough: the message kind or a "type" of "progress" in the metadata.
bool Message::isProgress() const
{
    if (messageType == QLatin1String("progress")) return true;
    const Json* t = meta("type");
    return t && t->is_string() && t->get<std::string>() == "progress";
}

bool Message::isPendingInterrupt() const
{
    if (messageType != QLatin1String("interrupt")) return false;
    const Json* s = meta("interruptStatus");
    // A missing or non-text status counts as pending; only a text other than "PENDING" closes the
    // interrupt.
    return !s || !s->is_string() || s->get<std::string>() == "PENDING";
}

QList<Json> Message::multiItemHitlItems() const { return toList(mapItems(meta("items"))); }

bool Message::isMultiItemInterrupt() const
{
    return messageType == QLatin1String("interrupt") && !multiItemHitlItems().isEmpty();
}

std::optional<Json> Message::multiItemMandateContext() const
{
    const Json* c = meta("mandateContext");
    if (!c || !c->is_object()) return std::nullopt;
    return *c;
}

std::optional<QString> Message::multiItemHeader() const
{
    const Json* h = meta("header");
    if (!h || !h->is_string()) return std::nullopt;
    return QString::fromStdString(h->get<std::string>());
}
