/*
 * Turns the maps of a persona fixture into typed records and writes those records back out as plan
 * replies. The fromSeed functions read strictly through the json::exact readers, and two list
 * helpers add the checks that a list is there and that its elements are maps. Records shared with
 * the client are checked here first and then built by their own fromJson. Sections read their rows
 * through the row reader and pass down whether these are date rows, a choice that both reading and
 * writing take from the section's key.
 */
#include "features/onboarding/simulated/simulated_seed_records.h"

#include "utils/json_read.h"

using namespace json::exact;

namespace simulated_onboarding {

namespace {

Json seedTexts(const QStringList& texts) { return json::fromStringList(texts); }

} // namespace

// The presence test comes first because strictTextList is also used for lists that may be absent,
// such as helpsWithGoalIds. An empty list passes.
QStringList requiredSeedTextList(const Json& seed, const char* key)
{
    if (!at(seed, key)) fail(key, "a list of strings", Json());
    return strictTextList(seed, key);
}

// An absent list throws or gives an empty array, as required says. The whole list is checked
// before it is copied, so a caller never gets a list with a non-map element in it.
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

// The lane is taken as any text; its value is not checked here. A goal without "picked" starts
// picked.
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

// The text read here is dropped: the call is made only so that a row without "rowKey" throws
// before the client's reader sees it.
DecisionRowDto seededDecisionRow(const Json& seed)
{
    requiredText(seed, "rowKey");
    return DecisionRowDto::fromJson(seed);
}

DecisionGroupDto seededDecisionGroup(const Json& seed)
{
    requiredText(seed, "key");
    DecisionGroupDto group = DecisionGroupDto::fromJson(seed);
    // Rows that fromJson may have read are thrown away and read again, so that each one passes the
    // map and "rowKey" checks. Without the clear they could appear twice.
    group.rows.clear();
    for (const Json& row : seedMapList(seed, "rows", false)) group.rows.append(seededDecisionRow(row));
    return group;
}

SeededTrackingRow SeededTrackingRow::fromSeed(const Json& seed, bool isDateRow)
{
    SeededTrackingRow r;
    r.rowId = requiredText(seed, "rowId");
    r.why = text(seed, "why");
    r.ticked = optBool(seed, "ticked").value_or(true);
    // A date row leaves early, so its identifier, cadence and automatic flag keep their defaults
    // even if the fixture holds such keys. Its source mirrors the title, or is empty without one.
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

// Must be called with the same isDateRow the row was read with, since that flag alone picks the
// set of keys written.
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
    // An absent cadence is written as null, while a cadence of 0 is present and is written as 0.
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
    // The key has to be set before the rows are read, because isDates() compares it to decide how
    // each row is parsed.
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
    // The mode decides whether "connect" is written: providers read for a section without a mode
    // do not reach the reply.
    if (connectMode) {
        Json connect = Json::object();
        json::put(connect, "mode", *connectMode);
        connect["providers"] = connectProviders;
        out["connect"] = std::move(connect);
    }
    Json rowsJson = Json::array();
    for (const SeededTrackingRow& row : rows) rowsJson.push_back(row.toJson(isDates()));
    out["rows"] = std::move(rowsJson);
    // A placeholder counts only together with a kind. A kind without a placeholder writes an empty
    // one.
    if (addKind) {
        Json add = Json::object();
        json::put(add, "kind", *addKind);
        json::put(add, "placeholder", addPlaceholder.value_or(QString()));
        out["add"] = std::move(add);
    }
    return out;
}

RulesPlanFlagRow seededRulesFlagRow(const Json& seed)
{
    // These reads are made for their exceptions alone; the row itself is built by fromJson below.
    for (const char* key : {"key", "condition", "matters", "action"}) requiredText(seed, key);
    requiredSeedTextList(seed, "streams");
    return RulesPlanFlagRow::fromJson(seed);
}

RulesPlanSkipRow seededRulesSkipRow(const Json& seed)
{
    for (const char* key : {"key", "condition"}) requiredText(seed, key);
    requiredSeedTextList(seed, "streams");
    return RulesPlanSkipRow::fromJson(seed);
}

// Rows and questions must be there, though either may be an empty list. The approval fields are
// not read from the fixture, so a sheet starts unapproved and toJson writes its "approvedAt" as
// null.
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
