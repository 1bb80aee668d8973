/*
 * Converts a queue of proposed actions between JSON and records, and answers questions about a
 * single item. Reading runs from the queue down to its items and their nested records, with one
 * clock value passed along for items that have no readable time; list entries that are not maps
 * are dropped. Writing follows the same structure and leaves out absent nested lists and records.
 * What an item still lacks and which option was chosen are worked out from its fields on each
 * call, so they follow any change made through copyWith.
 */
#include "models/widget_action_queue.h"

#include "utils/contact_validation.h"
#include "utils/json.h"
#include "utils/json_read.h"

#include <QRegularExpression>

namespace {

namespace ex = json::exact;

const json::enums::Entry<BulkOperatorScope::Value> kQueueScopes[] = {
    {BulkOperatorScope::all, "all"},
    {BulkOperatorScope::sufficientContext, "sufficient-context", "sufficientContext"},
};
const json::enums::Entry<ActionItemContextStatus::Value> kQueueContextStatuses[] = {
    {ActionItemContextStatus::sufficient, "sufficient"},
    {ActionItemContextStatus::insufficient, "insufficient"},
    {ActionItemContextStatus::coldStart, "coldStart"},
};

// Every map entry of a list value, read by reader; absent when the value is not a list.
template<typename T, typename Reader>
std::optional<QList<T>> queueMapList(const Json& obj, std::string_view key, Reader reader, qsizetype cap = -1)
{
    // Absent and empty stay apart: a list without a single map gives an empty list, which is
    // written back as an empty array, while no list at all gives nullopt, which callers can leave
    // out or replace.
    const Json* list = ex::listIf(obj, key);
    if (!list) return std::nullopt;
    QList<T> out;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        // The cap counts accepted entries, so skipped ones use up no place. With a cap of 3, the
        // list map, 5, map, map, map yields its first, third and fourth entries. A negative cap
        // means no limit.
        if (cap >= 0 && out.size() >= cap) break;
        out.append(reader(entry));
    }
    return out;
}

// Works for any record with a const toJson(). An empty list gives an empty array, not null.
template<typename T>
Json queueListJson(const QList<T>& list)
{
    Json out = Json::array();
    for (const T& entry : list) out.push_back(entry.toJson());
    return out;
}

// Lets a text through only when it equals one of the allowed words, case included. Any other text
// is treated as if the key were absent, so later code can compare against those words alone.
std::optional<QString> queueKeptText(const Json& obj, std::string_view key, std::initializer_list<const char*> allowed)
{
    const std::optional<QString> text = ex::optText(obj, key);
    if (!text) return std::nullopt;
    for (const char* word : allowed) {
        if (*text == QLatin1String(word)) return text;
    }
    return std::nullopt;
}

// The instant of an ISO-8601 text and the microseconds after its milliseconds. The fraction is
// cut to milliseconds before parsing, so that digits beyond them are kept, not rounded in.
std::optional<std::pair<QDateTime, int>> queueParseTimestamp(const QString& text)
{
    // Built once, as compiling a pattern is costly. It demands the whole clock time before the
    // dot, so that a dot elsewhere in the text is not taken for a fraction; the second group holds
    // only the digits.
    static const QRegularExpression fraction(QStringLiteral(R"((T\d{2}:\d{2}:\d{2})\.(\d+))"));
    QString trimmed = text;
    int micros = 0;
    // Only a text with a fraction can match (most have none, and a match costs microseconds).
    const QRegularExpressionMatch m = text.contains(QLatin1Char('.')) ? fraction.match(text) : QRegularExpressionMatch();
    if (m.hasMatch()) {
        const QString digits = m.captured(2);
        if (digits.size() > 3) {
            // The fourth to sixth digits are the microseconds, filled up with zeros on the right
            // because they are decimal places. "12345" leaves "123" for the milliseconds and turns
            // "45" into 450; without the filling it would read as 45. In "1234567" the
            // microseconds are 456 and the 7 is dropped.
            micros = digits.mid(3, 3).leftJustified(3, QLatin1Char('0')).toInt();
            // Only the digits are replaced, so a zone suffix after them still reaches the parser.
            trimmed.replace(m.capturedStart(2), digits.size(), digits.left(3));
        }
    }
    const std::optional<QDateTime> at = json::parseIsoTime(trimmed);
    if (!at) return std::nullopt;
    // QDateTime holds no more than milliseconds, which is why the microseconds travel beside it.
    return std::make_pair(at->toLocalTime(), micros);
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(BulkOperatorScope, kQueueScopes)
MORVANE_WIRE_ENUM_IMPL(ActionItemContextStatus, kQueueContextStatuses)

BulkOperatorScope BulkOperatorScope::fromWire(const std::optional<QString>& text)
{
    // Only the exact text "all" selects that scope. No text, an unknown word or "ALL" gives
    // sufficientContext.
    return text && *text == QLatin1String("all") ? all : sufficientContext;
}

ActionItemContextStatus ActionItemContextStatus::fromWire(const std::optional<QString>& text)
{
    // The table spells this status "coldStart", so the hyphenated form is matched here before the
    // lookup. Writing uses the table's spelling, and a text the lookup does not find counts as
    // sufficient.
    if (text && *text == QLatin1String("cold-start")) return coldStart;
    return json::enums::find(text, kQueueContextStatuses).value_or(sufficient);
}

// The counterpart of queueParseTimestamp: it joins the two parts again, in UTC. The microseconds
// must lie between 0 and 999 and are padded on the left, so .123 with 45 becomes ".123045Z". With
// zero the text ends after the milliseconds.
QString actionTimestampText(const QDateTime& at, int micros)
{
    QString out = at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (micros > 0) out += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    return out + QLatin1Char('Z');
}

// --- ActionQueueSuppression ---

ActionQueueSuppression ActionQueueSuppression::fromJson(const Json& obj)
{
    ActionQueueSuppression s;
    s.pendingActionId = ex::text(obj, "pendingActionId");
    s.rejectedAt = ex::text(obj, "rejectedAt");
    // The member's own initial value serves as the fallback, so the default wording is kept in the
    // struct alone.
    s.message = ex::text(obj, "message", s.message);
    return s;
}

Json ActionQueueSuppression::toJson() const
{
    Json out = Json::object();
    json::put(out, "pendingActionId", pendingActionId);
    json::put(out, "rejectedAt", rejectedAt);
    json::put(out, "message", message);
    return out;
}

// --- BulkOperator ---

BulkOperator BulkOperator::fromJson(const Json& obj)
{
    BulkOperator op;
    op.id = ex::text(obj, "id");
    op.label = ex::text(obj, "label");
    // No count reads as 0 and toJson writes that 0, so the two cannot be told apart after a round
    // trip.
    op.count = ex::optTruncatedInt(obj, "count").value_or(0);
    op.appliesTo = BulkOperatorScope::fromWire(ex::optText(obj, "appliesTo"));
    return op;
}

Json BulkOperator::toJson() const
{
    Json out = Json::object();
    json::put(out, "id", id);
    json::put(out, "label", label);
    out["count"] = count;
    json::put(out, "appliesTo", appliesTo.wire());
    return out;
}

// --- small records ---

ActionItemPrimaryAction ActionItemPrimaryAction::fromJson(const Json& obj)
{
    ActionItemPrimaryAction a;
    a.label = ex::text(obj, "label", a.label);
    a.kind = ex::text(obj, "kind", a.kind);
    return a;
}

Json ActionItemPrimaryAction::toJson() const
{
    Json out = Json::object();
    json::put(out, "label", label);
    json::put(out, "kind", kind);
    return out;
}

ActionConnectHint ActionConnectHint::fromJson(const Json& obj)
{
    // Filled by position: the texts must follow the order of the struct's members. Both have the
    // same type, so a swap would still compile.
    return {ex::text(obj, "channel"), ex::text(obj, "connectRoute")};
}

Json ActionConnectHint::toJson() const
{
    Json out = Json::object();
    json::put(out, "channel", channel);
    json::put(out, "connectRoute", connectRoute);
    return out;
}

RecipientSuggestion RecipientSuggestion::fromJson(const Json& obj)
{
    RecipientSuggestion s;
    s.source = ex::text(obj, "source");
    s.label = ex::text(obj, "label");
    s.confidence = ex::text(obj, "confidence", s.confidence);
    s.email = ex::optText(obj, "email");
    s.phone = ex::optText(obj, "phone");
    return s;
}

Json RecipientSuggestion::toJson() const
{
    Json out = Json::object();
    json::put(out, "source", source);
    json::put(out, "label", label);
    json::put(out, "confidence", confidence);
    json::putIf(out, "email", email);
    json::putIf(out, "phone", phone);
    return out;
}

ActionOption ActionOption::fromJson(const Json& obj)
{
    // Also filled by position, here with three texts, so reordering the struct's members means
    // reordering this line.
    return {ex::text(obj, "channel"), ex::text(obj, "artifactKind"), ex::text(obj, "label")};
}

Json ActionOption::toJson() const
{
    Json out = Json::object();
    json::put(out, "channel", channel);
    json::put(out, "artifactKind", artifactKind);
    json::put(out, "label", label);
    return out;
}

// --- ActionItem ---

ActionItem ActionItem::fromJson(const Json& obj, const QDateTime& now)
{
    ActionItem item;
    item.id = ex::text(obj, "id");
    item.source = ex::text(obj, "source");
    // Fetched as a raw value so that a timestamp of the wrong kind is no error: like a missing or
    // unreadable one, it leaves parsed empty and the item takes the given time.
    const Json* stamp = ex::at(obj, "sourceTimestamp");
    std::optional<std::pair<QDateTime, int>> parsed;
    if (stamp && stamp->is_string()) parsed = queueParseTimestamp(json::toQt(stamp->get<std::string>()));
    if (parsed) {
        item.sourceTimestamp = parsed->first;
        item.sourceTimestampMicros = parsed->second;
    } else {
        // Converted so that both branches hold local time. From here on the fallback looks like a
        // real timestamp, and toJson writes it as one.
        item.sourceTimestamp = now.toLocalTime();
    }
    item.context = ex::optText(obj, "context");
    item.draft = ex::optText(obj, "draft");
    item.contextStatus = ActionItemContextStatus::fromWire(ex::optText(obj, "contextStatus"));
    if (const Json* primary = ex::objectIf(obj, "primaryAction")) item.primaryAction = ActionItemPrimaryAction::fromJson(*primary);
    // The payload is copied once into a shared, constant object. Copies of the item then share it
    // cheaply, and none of them can change it for the others.
    if (const Json* payload = ex::objectIf(obj, "payload")) item.payload = std::make_shared<const Json>(*payload);
    item.phase = queueKeptText(obj, "phase", {"options", "drafted"});
    item.rung = ex::optTruncatedInt(obj, "rung");
    item.situation = ex::optText(obj, "situation");
    item.options = queueMapList<ActionOption>(obj, "options", &ActionOption::fromJson);
    if (const Json* hint = ex::objectIf(obj, "connectHint")) item.connectHint = ActionConnectHint::fromJson(*hint);
    item.chosenChannel = ex::optText(obj, "chosenChannel");
    item.draftSubject = ex::optText(obj, "draftSubject");
    item.recipientName = ex::optText(obj, "recipientName");
    item.recipientEmail = ex::optText(obj, "recipientEmail");
    item.recipientPhone = ex::optText(obj, "recipientPhone");
    // A missing flag counts as false. The field is a plain bool, so toJson always writes it.
    item.callDispatchAvailable = ex::optBool(obj, "callDispatchAvailable").value_or(false);
    item.recipientContactId = ex::optText(obj, "recipientContactId");
    // Kept only when it is one of the two words; a value of any kind else means none.
    if (const Json* missing = ex::at(obj, "missingInfo"); missing && missing->is_string()) {
        const QString word = json::toQt(missing->get<std::string>());
        if (word == QLatin1String("phone") || word == QLatin1String("email")) item.missingInfo = word;
    }
    // Only the first three suggestions that are maps are kept; the rest are not written back
    // either.
    item.recipientSuggestions = queueMapList<RecipientSuggestion>(obj, "recipientSuggestions", &RecipientSuggestion::fromJson, 3);
    return item;
}

Json ActionItem::toJson() const
{
    Json out = Json::object();
    json::put(out, "id", id);
    json::put(out, "source", source);
    json::put(out, "sourceTimestamp", actionTimestampText(sourceTimestamp, sourceTimestampMicros));
    json::putIf(out, "context", context);
    json::putIf(out, "draft", draft);
    json::put(out, "contextStatus", contextStatus.wire());
    out["primaryAction"] = primaryAction.toJson();
    // Written back whole, including keys that nothing here reads.
    if (payload) out["payload"] = *payload;
    json::putIf(out, "phase", phase);
    json::putIf(out, "rung", rung);
    json::putIf(out, "situation", situation);
    if (options) out["options"] = queueListJson(*options);
    if (connectHint) out["connectHint"] = connectHint->toJson();
    json::putIf(out, "chosenChannel", chosenChannel);
    json::putIf(out, "draftSubject", draftSubject);
    json::putIf(out, "recipientName", recipientName);
    json::putIf(out, "recipientEmail", recipientEmail);
    json::putIf(out, "recipientPhone", recipientPhone);
    out["callDispatchAvailable"] = callDispatchAvailable;
    json::putIf(out, "recipientContactId", recipientContactId);
    json::putIf(out, "missingInfo", missingInfo);
    if (recipientSuggestions) out["recipientSuggestions"] = queueListJson(*recipientSuggestions);
    return out;
}

std::optional<QString> ActionItem::messageMode() const
{
    if (!payload) return std::nullopt;
    return ex::optText(*payload, "messageMode");
}

bool ActionItem::isVip() const
{
    if (!payload) return false;
    const Json* vip = ex::at(*payload, "vip");
    // Only a JSON true counts. A text "true" or the number 1 is not a boolean and gives false.
    return vip && vip->is_boolean() && vip->get<bool>();
}

std::optional<ActionOption> ActionItem::chosenOption() const
{
    if (!chosenChannel || !options) return std::nullopt;
    // The first option with the chosen channel wins if several share it. A channel that is not
    // among the options gives none.
    for (const ActionOption& option : *options) {
        if (option.channel == *chosenChannel) return option;
    }
    return std::nullopt;
}

std::optional<QString> ActionItem::effectiveMissingInfo() const
{
    // A stated value goes first, whatever the phase; the checks below only fill in when nothing
    // was stated.
    if (missingInfo) return missingInfo;
    // An absent phase also differs from "drafted", so an item without one ends here.
    if (phase != QStringLiteral("drafted") || !chosenChannel) return std::nullopt;
    const auto blank = [](const std::optional<QString>& text) { return !text || text->isEmpty(); };
    // The requirement depends on the channel: a voice call needs a number that isDialablePhone
    // accepts, while for whatsapp and email a text that is not empty is enough. With another
    // channel nothing is reported as missing.
    if (*chosenChannel == QLatin1String("voice")) {
        if (!isDialablePhone(recipientPhone)) return QStringLiteral("phone");
    } else if (*chosenChannel == QLatin1String("whatsapp")) {
        if (blank(recipientPhone)) return QStringLiteral("phone");
    } else if (*chosenChannel == QLatin1String("email")) {
        if (blank(recipientEmail)) return QStringLiteral("email");
    }
    return std::nullopt;
}

ActionItem ActionItem::copyWith(const ActionItemChanges& c) const
{
    // Starts from a full copy, so a field that the changes do not mention keeps its value and the
    // original item stays untouched.
    ActionItem out = *this;
    // An absent value means "keep", so a field handled this way can be replaced but not cleared.
    // The fields at the end carry a second level of optional, which makes clearing possible there.
    const auto replace = [](auto& field, const auto& given) {
        if (given) field = *given;
    };
    if (c.callDispatchAvailable) out.callDispatchAvailable = *c.callDispatchAvailable;
    replace(out.chosenChannel, c.chosenChannel);
    replace(out.connectHint, c.connectHint);
    replace(out.draft, c.draft);
    replace(out.draftSubject, c.draftSubject);
    replace(out.options, c.options);
    // The pointer itself is assigned, not what it points at, so the new item shares the payload
    // with the changes. A null pointer keeps the present payload.
    if (c.payload) out.payload = c.payload;
    replace(out.phase, c.phase);
    replace(out.recipientEmail, c.recipientEmail);
    replace(out.recipientName, c.recipientName);
    replace(out.recipientPhone, c.recipientPhone);
    replace(out.rung, c.rung);
    replace(out.situation, c.situation);
    // Given (even as none) replaces; not given keeps.
    if (c.missingInfo) out.missingInfo = *c.missingInfo;
    if (c.recipientContactId) out.recipientContactId = *c.recipientContactId;
    if (c.recipientSuggestions) out.recipientSuggestions = *c.recipientSuggestions;
    return out;
}

// --- ActionQueue ---

ActionQueue ActionQueue::fromJson(const Json& obj, const QDateTime& now)
{
    ActionQueue queue;
    // The lambda passes the extra time argument on. Each item without a readable timestamp gets
    // the same moment, so such items do not differ by how long the reading took. A missing list
    // becomes an empty one here, unlike an item's options.
    queue.items = queueMapList<ActionItem>(obj, "items", [&now](const Json& entry) { return ActionItem::fromJson(entry, now); })
                      .value_or(QList<ActionItem>{});
    queue.bulkOperators = queueMapList<BulkOperator>(obj, "bulkOperators", &BulkOperator::fromJson).value_or(QList<BulkOperator>{});
    queue.synthesisOnEmpty = ex::text(obj, "synthesisOnEmpty");
    if (const Json* suppressed = ex::objectIf(obj, "suppressed")) queue.suppressed = ActionQueueSuppression::fromJson(*suppressed);
    return queue;
}

Json ActionQueue::toJson() const
{
    Json out = Json::object();
    // Both lists are written even when empty, while "suppressed" appears only when it is set.
    out["items"] = queueListJson(items);
    out["bulkOperators"] = queueListJson(bulkOperators);
    json::put(out, "synthesisOnEmpty", synthesisOnEmpty);
    if (suppressed) out["suppressed"] = suppressed->toJson();
    return out;
}
