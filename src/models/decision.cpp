/*
 * Reads decisions, their proposed actions and their executions from JSON, and writes decisions and
 * actions back. Each enumeration has a name table, and its fromString upper-cases the text first,
 * so reading ignores case and unknown text gets a fixed default. Scores and sort orders of actions
 * are forced into range while reading, and the actions are put in order once, in
 * Decision::fromJson, so later code can take the list as it stands. Missing creation and update
 * times are filled with the time the caller passes in.
 */
#include "models/decision.h"

#include "utils/json.h"
#include "utils/json_read.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using json::enums::Entry;

const Entry<DecisionStatus::Value> kStatuses[] = {
    {DecisionStatus::ACTIVE, "ACTIVE"},
    {DecisionStatus::PAUSED, "PAUSED"},
    {DecisionStatus::COMPLETED, "COMPLETED"},
    {DecisionStatus::ARCHIVED, "ARCHIVED"},
};
const Entry<DecisionPriority::Value> kPriorities[] = {
    {DecisionPriority::LOW, "LOW"},
    {DecisionPriority::MEDIUM, "MEDIUM"},
    {DecisionPriority::HIGH, "HIGH"},
    {DecisionPriority::CRITICAL, "CRITICAL"},
};
const Entry<DecisionOrigin::Value> kOrigins[] = {
    {DecisionOrigin::relevancePrompt, "RELEVANCE_PROMPT", "relevancePrompt"},
    {DecisionOrigin::tolviAuthoring, "TOLVI_AUTHORING", "tolviAuthoring"},
    {DecisionOrigin::manual, "MANUAL", "manual"},
    {DecisionOrigin::migration, "MIGRATION", "migration"},
};
const Entry<DecisionExecutionType::Value> kExecutionTypes[] = {
    {DecisionExecutionType::draft, "DRAFT", "draft"},
    {DecisionExecutionType::conversation, "CONVERSATION", "conversation"},
};

// Absence is passed through, so a missing text and an unknown one end in the same fallback in the
// callers.
std::optional<QString> upper(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    return text->toUpper();
}

// The limit counts QString's UTF-16 units and leaves out the dots: 80 units come back unchanged,
// while 81 give the first 80 plus "...", 83 in all.
QString preview(const QString& text)
{
    constexpr qsizetype limit = 80;
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("...");
}

QDateTime nowOr(const std::optional<QDateTime>& time, const QDateTime& now) { return time ? *time : now; }

Json isoOrNull(const std::optional<QDateTime>& time)
{
    return time ? Json(json::toStd(json::isoString(*time))) : Json(nullptr);
}

// A number truncated; a text parsed as an integer (else 5); anything else 5; then 1..10.
int optionScore(const Json& json)
{
    // Stays 5 unless a usable number is found below, so a missing value and an unreadable one
    // score alike.
    double score = 5;
    if (const Json* value = json::exact::at(json, "relevanceScore")) {
        if (value->is_number()) {
            score = std::trunc(value->get<double>());
        } else if (value->is_string()) {
            bool ok = false;
            // Whole numbers only: " 7 " gives 7, but "7.5" does not parse and leaves the default
            // of 5.
            const int parsed = json::toQt(value->get<std::string>()).trimmed().toInt(&ok);
            if (ok) score = parsed;
        }
    }
    // Clamped while still a double, because converting a double outside the range of int is
    // undefined behaviour. So 0.4, truncated to 0, becomes 1, and 1e12 becomes 10.
    return static_cast<int>(std::clamp(score, 1.0, 10.0));
}

// A number truncated; anything else, a numeric text too, 0.
int optionSortOrder(const Json& json)
{
    const Json* value = json::exact::at(json, "sortOrder");
    if (!value || !value->is_number()) return 0;
    const double order = std::trunc(value->get<double>());
    // The bounds are the limits of a 32-bit int, applied before the cast for the same reason as in
    // optionScore: 1e12 becomes 2147483647 and still sorts last.
    return static_cast<int>(std::clamp(order, -2147483648.0, 2147483647.0));
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(DecisionStatus, kStatuses)
MORVANE_WIRE_ENUM_IMPL(DecisionPriority, kPriorities)
MORVANE_WIRE_ENUM_IMPL(DecisionOrigin, kOrigins)
MORVANE_WIRE_ENUM_IMPL(DecisionExecutionType, kExecutionTypes)

DecisionStatus DecisionStatus::fromString(const std::optional<QString>& text)
{
    return json::enums::find(upper(text), kStatuses).value_or(ACTIVE);
}

DecisionPriority DecisionPriority::fromString(const std::optional<QString>& text)
{
    const std::optional<QString> wire = upper(text);
    // "URGENT" is no row of the table, so it has to be caught before the lookup, which would
    // otherwise end in MEDIUM.
    if (wire == QStringLiteral("URGENT")) return CRITICAL;
    return json::enums::find(wire, kPriorities).value_or(MEDIUM);
}

QString DecisionPriority::sent() const
{
    // The counterpart of the special case in fromString: CRITICAL goes out as "URGENT" and is read
    // back as CRITICAL. The other priorities are sent under their table name.
    return m_value == CRITICAL ? QStringLiteral("URGENT") : wire();
}

DecisionOrigin DecisionOrigin::fromString(const std::optional<QString>& text)
{
    return json::enums::find(upper(text), kOrigins).value_or(manual);
}

DecisionExecutionType DecisionExecutionType::fromString(const std::optional<QString>& text)
{
    // Only "DRAFT", in any case, selects draft; absent or unknown text counts as a conversation.
    return upper(text) == QStringLiteral("DRAFT") ? draft : conversation;
}

DecisionAction DecisionAction::fromJson(const Json& json)
{
    namespace jx = json::exact;
    DecisionAction a;
    a.id = jx::optText(json, "id");
    a.prose = jx::text(json, "prose").trimmed();
    a.relevanceScore = optionScore(json);
    a.sortOrder = optionSortOrder(json);
    return a;
}

Json DecisionAction::toJson() const
{
    Json out = Json::object();
    // An action without an id is written without the key, not with null.
    if (id) out["id"] = json::toStd(*id);
    out["prose"] = json::toStd(prose);
    out["relevanceScore"] = relevanceScore;
    out["sortOrder"] = sortOrder;
    return out;
}

DecisionExecution DecisionExecution::fromJson(const Json& json, const QDateTime& now)
{
    namespace jx = json::exact;
    DecisionExecution e;
    e.type = DecisionExecutionType::fromString(jx::optText(json, "type"));
    e.summary = jx::text(json, "summary").trimmed();
    e.status = jx::text(json, "status").trimmed();
    std::optional<QDateTime> at;
    // The time is taken as text and parsed here, so text that is no ISO time ends in the caller's
    // time.
    if (const std::optional<QString> text = jx::optAsText(json, "createdAt")) at = json::parseIsoTime(*text);
    e.createdAt = nowOr(at, now);
    return e;
}

Decision Decision::fromJson(const Json& json, const QDateTime& now)
{
    namespace jx = json::exact;
    Decision d;
    d.id = jx::text(json, "id");
    d.userId = jx::text(json, "userId");
    d.condition = jx::text(json, "condition");
    d.action = jx::text(json, "action");
    d.description = jx::text(json, "description");
    d.status = DecisionStatus::fromString(jx::optText(json, "status"));
    d.priority = DecisionPriority::fromString(jx::optText(json, "priority"));
    d.relevanceScore = jx::optInt(json, "relevanceScore").value_or(5);
    d.triggerCount = jx::optInt(json, "triggerCount").value_or(0);
    d.lastTriggeredAt = jx::optIsoTime(json, "lastTriggeredAt");
    d.createdAt = nowOr(jx::optIsoTime(json, "createdAt"), now);
    d.updatedAt = nowOr(jx::optIsoTime(json, "updatedAt"), now);
    d.deletedAt = jx::optIsoTime(json, "deletedAt");
    if (const Json* actions = jx::listIf(json, "actions")) {
        QList<DecisionAction> read;
        for (const Json& item : *actions) {
            // Elements that are no objects are dropped before the sort, so positions below refer
            // to the filtered list.
            if (item.is_object()) read.append(DecisionAction::fromJson(item));
        }
        // In their sort order, equal orders as delivered. The order is sorted as positions, not
        // the actions themselves: GCC 12 warns, when optimising, of the std::rotate a stable sort
        // runs over the actions' optional texts.
        std::vector<qsizetype> order(std::size_t(read.size()));
        // Starts as 0, 1, 2 and so on. With sort orders 2, 1, 1 the sort turns it into 1, 2, 0:
        // the two equal actions keep their delivered order and the first one moves to the end.
        for (qsizetype i = 0; i < read.size(); ++i) order[std::size_t(i)] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&read](qsizetype a, qsizetype b) { return read.at(a).sortOrder < read.at(b).sortOrder; });
        d.actions.reserve(read.size());
        // Each position occurs once, so no action is moved from twice. The comparator reads the
        // same list, so moving can start only after the sort is done.
        for (const qsizetype i : order) d.actions.append(std::move(read[i]));
    }
    d.origin = DecisionOrigin::fromString(jx::optText(json, "origin"));
    d.boundTo = jx::strictTextList(json, "boundTo");
    return d;
}

Json Decision::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["userId"] = json::toStd(userId);
    out["condition"] = json::toStd(condition);
    out["action"] = json::toStd(action);
    out["description"] = json::toStd(description);
    out["status"] = json::toStd(status.wire());
    // Writes the table name, so CRITICAL appears here as "CRITICAL"; the "URGENT" spelling comes
    // from sent() alone. fromString accepts both.
    out["priority"] = json::toStd(priority.wire());
    out["triggerCount"] = triggerCount;
    out["lastTriggeredAt"] = isoOrNull(lastTriggeredAt);
    out["createdAt"] = json::toStd(json::isoString(createdAt));
    out["updatedAt"] = json::toStd(json::isoString(updatedAt));
    out["deletedAt"] = isoOrNull(deletedAt);
    Json list = Json::array();
    for (const DecisionAction& a : actions) list.push_back(a.toJson());
    out["actions"] = std::move(list);
    out["origin"] = json::toStd(origin.wire());
    Json tokens = Json::array();
    for (const QString& t : boundTo) tokens.push_back(json::toStd(t));
    out["boundTo"] = std::move(tokens);
    return out;
}

// An unset argument keeps the current value, while a set but empty list clears the actions. The
// new list is taken in the order given, since sorting happens only in fromJson.
Decision Decision::copyWith(std::optional<QList<DecisionAction>> newActions, std::optional<DecisionPriority> newPriority) const
{
    Decision copy = *this;
    if (newActions) copy.actions = std::move(*newActions);
    if (newPriority) copy.priority = *newPriority;
    return copy;
}

QString Decision::conditionPreview() const { return preview(condition); }
QString Decision::actionPreview() const { return preview(action); }
