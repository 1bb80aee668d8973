#include "features/onboarding/simulated/simulated_seed_records.h"

#include "utils/json_read.h"

using namespace json::exact;

namespace simulated_onboarding {

namespace {

Json seedTexts(const QStringList& texts) { return json::fromStringList(texts); }

template<typename T>
QList<T> seedRecords(const Json& seed, const char* key, bool required)
{
    QList<T> out;
    const Json list = seedMapList(seed, key, required);
    for (const Json& item : list) out.append(T::fromSeed(item));
    return out;
}

template<typename T>
Json seedRecordsJson(const QList<T>& records)
{
    Json out = Json::array();
    for (const T& record : records) out.push_back(record.toJson());
    return out;
}

} // namespace

QStringList requiredSeedTextList(const Json& seed, const char* key)
{
    if (!at(seed, key)) fail(key, "a list of strings", Json());
    return strictTextList(seed, key);
}

Json seedMapList(const Json& seed, const char* key, bool required)
{
    const Json* list = optList(seed, key);
    if (!list) {
        if (required) fail(key, "a list of maps", Json());
        return Json::array();
    }
    for (const Json& item : *list) {
        if (!item.is_object()) fail(key, "a list of maps", item);
    }
    return *list;
}

SeededGoal SeededGoal::fromSeed(const Json& seed)
{
    SeededGoal g;
    g.goalId = requiredText(seed, "goalId");
    g.title = requiredText(seed, "title");
    g.nlIntent = requiredText(seed, "nlIntent");
    g.metric = requiredText(seed, "metric");
    g.rationale = requiredText(seed, "rationale");
    g.lane = requiredText(seed, "lane");
    g.picked = optBool(seed, "picked").value_or(true);
    return g;
}

SeededDecisionRow SeededDecisionRow::fromSeed(const Json& seed)
{
    SeededDecisionRow r;
    r.rowKey = requiredText(seed, "rowKey");
    r.condition = text(seed, "condition");
    r.severity = text(seed, "severity", r.severity);
    r.streams = strictTextList(seed, "streams");
    r.actions = strictTextList(seed, "actions");
    r.ticked = optBool(seed, "ticked").value_or(true);
    r.editable = optBool(seed, "editable").value_or(true);
    return r;
}

Json SeededDecisionRow::toJson() const
{
    Json out = Json::object();
    json::put(out, "rowKey", rowKey);
    json::put(out, "condition", condition);
    json::put(out, "severity", severity);
    out["streams"] = seedTexts(streams);
    out["actions"] = seedTexts(actions);
    out["ticked"] = ticked;
    out["editable"] = editable;
    return out;
}

SeededDecisionGroup SeededDecisionGroup::fromSeed(const Json& seed)
{
    SeededDecisionGroup g;
    g.key = requiredText(seed, "key");
    g.title = text(seed, "title");
    g.rows = seedRecords<SeededDecisionRow>(seed, "rows", false);
    return g;
}

Json SeededDecisionGroup::toJson() const
{
    Json out = Json::object();
    json::put(out, "key", key);
    json::put(out, "title", title);
    out["rows"] = seedRecordsJson(rows);
    return out;
}

SeededTrackingRow SeededTrackingRow::fromSeed(const Json& seed, bool isDateRow)
{
    SeededTrackingRow r;
    r.rowId = requiredText(seed, "rowId");
    r.why = text(seed, "why");
    r.ticked = optBool(seed, "ticked").value_or(true);
    if (isDateRow) {
        r.title = optText(seed, "title");
        r.source = r.title.value_or(QString());
        r.date = optText(seed, "date");
        r.recurrence = optText(seed, "recurrence").value_or(QStringLiteral("one-time"));
        return r;
    }
    r.source = text(seed, "source");
    r.identifier = optText(seed, "identifier");
    r.cadenceMinutes = optTruncatedInt(seed, "cadenceMinutes");
    r.cadenceOptions = seedMapList(seed, "cadenceOptions", false);
    r.automatic = optBool(seed, "automatic").value_or(false);
    return r;
}

Json SeededTrackingRow::toJson(bool isDateRow) const
{
    Json out = Json::object();
    json::put(out, "rowId", rowId);
    if (isDateRow) {
        json::put(out, "title", title.value_or(source));
        out["date"] = json::textOrNull(date);
        json::put(out, "recurrence", recurrence.value_or(QStringLiteral("one-time")));
        json::put(out, "why", why);
        out["ticked"] = ticked;
        return out;
    }
    json::put(out, "source", source);
    json::putIf(out, "identifier", identifier);
    out["cadenceMinutes"] = cadenceMinutes ? Json(*cadenceMinutes) : Json(nullptr);
    out["cadenceOptions"] = cadenceOptions;
    json::put(out, "why", why);
    out["ticked"] = ticked;
    if (automatic) out["automatic"] = true;
    return out;
}

SeededTrackingSection SeededTrackingSection::fromSeed(const Json& seed)
{
    SeededTrackingSection s;
    s.key = requiredText(seed, "key");
    s.title = text(seed, "title");
    s.helpsWithGoalIds = strictTextList(seed, "helpsWithGoalIds");
    s.helpsWithLine = text(seed, "helpsWithLine");
    s.connectMode = optText(seed, "connectMode");
    s.connectProviders = seedMapList(seed, "connectProviders", false);
    for (const Json& row : seedMapList(seed, "rows", false)) s.rows.append(SeededTrackingRow::fromSeed(row, s.isDates()));
    if (const Json* add = optObject(seed, "add")) {
        s.addKind = optText(*add, "kind");
        s.addPlaceholder = optText(*add, "placeholder");
    }
    return s;
}

Json SeededTrackingSection::toJson() const
{
    Json out = Json::object();
    json::put(out, "key", key);
    json::put(out, "title", title);
    Json helps = Json::object();
    helps["goalIds"] = seedTexts(helpsWithGoalIds);
    json::put(helps, "line", helpsWithLine);
    out["helpsWith"] = std::move(helps);
    if (connectMode) {
        Json connect = Json::object();
        json::put(connect, "mode", *connectMode);
        connect["providers"] = connectProviders;
        out["connect"] = std::move(connect);
    }
    Json rowsJson = Json::array();
    for (const SeededTrackingRow& row : rows) rowsJson.push_back(row.toJson(isDates()));
    out["rows"] = std::move(rowsJson);
    if (addKind) {
        Json add = Json::object();
        json::put(add, "kind", *addKind);
        json::put(add, "placeholder", addPlaceholder.value_or(QString()));
        out["add"] = std::move(add);
    }
    return out;
}

SeededRulesFlagRow SeededRulesFlagRow::fromSeed(const Json& seed)
{
    SeededRulesFlagRow r;
    r.key = requiredText(seed, "key");
    r.condition = requiredText(seed, "condition");
    r.matters = requiredText(seed, "matters");
    r.streams = requiredSeedTextList(seed, "streams");
    r.action = requiredText(seed, "action");
    r.selected = optBool(seed, "selected").value_or(true);
    return r;
}

Json SeededRulesFlagRow::toJson() const
{
    Json out = Json::object();
    json::put(out, "key", key);
    json::put(out, "condition", condition);
    json::put(out, "matters", matters);
    out["streams"] = seedTexts(streams);
    json::put(out, "action", action);
    out["selected"] = selected;
    return out;
}

SeededRulesSkipRow SeededRulesSkipRow::fromSeed(const Json& seed)
{
    SeededRulesSkipRow r;
    r.key = requiredText(seed, "key");
    r.condition = requiredText(seed, "condition");
    r.streams = requiredSeedTextList(seed, "streams");
    r.selected = optBool(seed, "selected").value_or(true);
    return r;
}

Json SeededRulesSkipRow::toJson() const
{
    Json out = Json::object();
    json::put(out, "key", key);
    json::put(out, "condition", condition);
    out["streams"] = seedTexts(streams);
    out["selected"] = selected;
    return out;
}

SeededPlanSheet SeededPlanSheet::fromSeed(const Json& seed)
{
    SeededPlanSheet s;
    s.sheetId = requiredText(seed, "sheetId");
    s.templateName = requiredText(seed, "template");
    s.title = requiredText(seed, "title");
    s.goalIds = requiredSeedTextList(seed, "goalIds");
    s.strategyId = text(seed, "strategyId");
    s.rows = seedMapList(seed, "rows", true);
    s.questions = seedMapList(seed, "questions", true);
    return s;
}

Json SeededPlanSheet::toJson() const
{
    Json out = Json::object();
    json::put(out, "sheetId", sheetId);
    json::put(out, "template", templateName);
    json::put(out, "title", title);
    out["goalIds"] = seedTexts(goalIds);
    json::put(out, "strategyId", strategyId);
    out["rows"] = rows;
    out["questions"] = questions;
    out["approved"] = approved;
    out["approvedAt"] = json::textOrNull(approvedAt);
    return out;
}

} // namespace simulated_onboarding
