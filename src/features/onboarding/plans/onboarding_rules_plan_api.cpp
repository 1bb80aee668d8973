/*
 * Fetches the rules plan over HTTP, turns its JSON into row structs, and sends the edited rows
 * back in one commit. Each call on the api class hands its engine to a coroutine in the unnamed
 * namespace, which sends the request, maps certain status codes to the typed exceptions and
 * unwraps "data" before a fromJson reader builds the result. The readers supply defaults for
 * missing keys, and the two toJson writers produce the rows of the commit body. Nothing is cached
 * between calls: the engine is the only state the client holds.
 */
#include "features/onboarding/plans/onboarding_rules_plan_api.h"

#include "net/http_engine.h"
#include "utils/json.h"
#include "utils/json_read.h"

#include <stdexcept>

namespace {

using namespace json::exact;

// The result starts as an explicit array, so an empty list goes out as [] and not as null.
Json rulesTextList(const QStringList& items)
{
    Json list = Json::array();
    for (const QString& item : items) list.push_back(json::toStd(item));
    return list;
}

// The "data" map of a reply, or the plain failure with the given text.
const Json& rulesEnvelope(const Json& body, const char* unexpected)
{
    // The returned reference points into body, so the caller has to keep the reply alive until it
    // has finished reading.
    const Json* data = objectIf(body, "data");
    if (!data) throw std::runtime_error(unexpected);
    return *data;
}

// The "message" of a failed reply: none unless its body is a map; a "message" that is neither
// text nor null fails with json::TypeError.
std::optional<QString> rulesFailureMessage(const HttpFailure& failure)
{
    const Json body = failure.body();
    if (!body.is_object()) return std::nullopt;
    return optText(body, "message");
}

// The engine arrives by value, so the coroutine's frame holds its own share and the request can
// finish after the api object is gone.
QCoro::Task<RulesPlanData> readRulesPlan(std::shared_ptr<HttpEngine> engine)
{
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->get(QStringLiteral("/onboarding/rules-plan"));
    } catch (const HttpFailure& failure) {
        // Only 409 gets a meaning of its own here; any other status is rethrown unchanged with its
        // HttpFailure.
        if (failure.statusCode() == 409) throw RulesPlanNoGoalsException(rulesFailureMessage(failure));
        throw;
    }
    // A failed request has already left through the catch above, so response holds a value here.
    // It also has to outlive fromJson, which reads straight from its data.
    co_return RulesPlanData::fromJson(rulesEnvelope(response->data, OnboardingRulesPlanApi::kUnexpectedRead));
}

// The lists and the text are taken by value because the coroutine may be suspended long after the
// caller's own copies have changed or gone.
QCoro::Task<CommitRulesPlanResult> sendRulesCommit(std::shared_ptr<HttpEngine> engine, QList<RulesPlanFlagRow> flag,
                                                   QString judgeText, QList<RulesPlanSkipRow> skip)
{
    Json body = Json::object();
    Json flags = Json::array();
    for (const RulesPlanFlagRow& row : flag) flags.push_back(row.toJson());
    Json skips = Json::array();
    for (const RulesPlanSkipRow& row : skip) skips.push_back(row.toJson());
    body["flag"] = std::move(flags);
    body["skip"] = std::move(skips);
    // The inner braces are one key and value pair, which makes a map: the text "Be brief" goes out
    // as {"judge": {"text": "Be brief"}}.
    body["judge"] = Json{{"text", json::toStd(judgeText)}};
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->post(QStringLiteral("/onboarding/rules-plan/commit"), std::move(body));
    } catch (const HttpFailure& failure) {
        if (failure.statusCode() == 409) throw RulesPlanConflictException();
        // The server's reason is kept for the user; a 400 whose body is no map, or has no message,
        // falls back to the fixed text.
        if (failure.statusCode() == 400)
            throw RulesPlanValidationException(rulesFailureMessage(failure).value_or(QStringLiteral("Validation error")));
        throw;
    }
    co_return CommitRulesPlanResult::fromJson(rulesEnvelope(response->data, OnboardingRulesPlanApi::kUnexpectedCommit));
}

} // namespace

// The fallback for "matters" is the struct's own initial value, so a row without it reads as
// "routine". A row without "selected" counts as ticked, which means a rule is in force unless the
// server or the user says otherwise.
RulesPlanFlagRow RulesPlanFlagRow::fromJson(const Json& json)
{
    RulesPlanFlagRow row;
    row.key = text(json, "key");
    row.condition = text(json, "condition");
    row.matters = text(json, "matters", row.matters);
    row.streams = textItems(optList(json, "streams"));
    row.action = text(json, "action");
    row.selected = optBool(json, "selected").value_or(true);
    return row;
}

// Uses the same key names as fromJson, so a row that was read and not edited goes back with the
// same meaning, defaults filled in.
Json RulesPlanFlagRow::toJson() const
{
    Json out = Json::object();
    out["key"] = json::toStd(key);
    out["condition"] = json::toStd(condition);
    out["matters"] = json::toStd(matters);
    out["streams"] = rulesTextList(streams);
    out["action"] = json::toStd(action);
    out["selected"] = selected;
    return out;
}

// Skip rows have neither "matters" nor "action"; a missing "selected" again means ticked.
RulesPlanSkipRow RulesPlanSkipRow::fromJson(const Json& json)
{
    RulesPlanSkipRow row;
    row.key = text(json, "key");
    row.condition = text(json, "condition");
    row.streams = textItems(optList(json, "streams"));
    row.selected = optBool(json, "selected").value_or(true);
    return row;
}

Json RulesPlanSkipRow::toJson() const
{
    Json out = Json::object();
    out["key"] = json::toStd(key);
    out["condition"] = json::toStd(condition);
    out["streams"] = rulesTextList(streams);
    out["selected"] = selected;
    return out;
}

RulesPlanData RulesPlanData::fromJson(const Json& json)
{
    RulesPlanData plan;
    plan.floorLabels = textItems(optList(json, "floorLabels"));
    plan.flag = recordList<RulesPlanFlagRow>(json, "flag", &RulesPlanFlagRow::fromJson);
    plan.skip = recordList<RulesPlanSkipRow>(json, "skip", &RulesPlanSkipRow::fromJson);
    // A "judge" that is missing or is no map leaves the judge text empty and does not fail the
    // read.
    if (const Json* judge = objectIf(json, "judge")) plan.judgeText = text(*judge, "text");
    plan.committedAt = optText(json, "committedAt");
    plan.degraded = optBool(json, "degraded").value_or(false);
    plan.generating = optBool(json, "generating").value_or(false);
    return plan;
}

// The counts and the judge flag stay optional, so a reply that leaves one out can be told from one
// that says 0 or false.
CommitRulesPlanResult CommitRulesPlanResult::fromJson(const Json& json)
{
    CommitRulesPlanResult result;
    result.committedAt = text(json, "committedAt");
    result.decisionIds = textItems(optList(json, "decisionIds"));
    result.flagMinted = optTruncatedInt(json, "flagMinted");
    result.skipMinted = optTruncatedInt(json, "skipMinted");
    result.judgeMinted = optBool(json, "judgeMinted");
    return result;
}

// m_what is built from the member, not from the parameter, which has been moved from by then. This
// relies on m_message being declared before m_what, since members are initialised in declaration
// order.
RulesPlanNoGoalsException::RulesPlanNoGoalsException(std::optional<QString> message)
    : m_message(std::move(message))
    , m_what("RulesPlanNoGoalsException: " + m_message.value_or(QString()).toStdString())
{
}

// The full text is stored because what() returns a pointer into it, valid as long as the exception
// lives. The same member order matters here.
RulesPlanValidationException::RulesPlanValidationException(QString message)
    : m_message(std::move(message))
    , m_what("RulesPlanValidationException: " + m_message.toStdString())
{
}

OnboardingRulesPlanApi::OnboardingRulesPlanApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    // Both calls go through the engine, so it must not be null; the assert checks this in debug
    // builds only.
    Q_ASSERT(m_engine);
}

// Not a coroutine itself: it passes a copy of the engine pointer on, so the returned task does not
// refer back to this object.
QCoro::Task<RulesPlanData> OnboardingRulesPlanApi::getRulesPlan() const { return readRulesPlan(m_engine); }

QCoro::Task<CommitRulesPlanResult> OnboardingRulesPlanApi::commitRulesPlan(QList<RulesPlanFlagRow> flag, QString judgeText,
                                                                           QList<RulesPlanSkipRow> skip) const
{
    return sendRulesCommit(m_engine, std::move(flag), std::move(judgeText), std::move(skip));
}
