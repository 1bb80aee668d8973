/*
 * Reads the connection plan, sends its acknowledgement and requests assisted connections. The
 * client's methods pass its engine to free coroutines, which own what they need while the request
 * runs. A plan is read from the outside in: the reply's "data", its buckets, their rows, and the
 * connect details of a row. A reply of an unexpected shape gives an empty result, while failed
 * requests and values of the wrong kind reach the caller as exceptions.
 */
#include "features/onboarding/plans/onboarding_connection_plan_api.h"

#include "net/http_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

using namespace json::exact;

// Only the JSON value true counts: "true", 1 and null all read as false.
bool connectionPlanFlag(const Json& obj, std::string_view key)
{
    const Json* value = at(obj, key);
    // The kind is checked before get, which would throw for a text. A flag of the wrong kind
    // therefore reads as false and does not fail the plan, unlike the text keys.
    return value && value->is_boolean() && value->get<bool>();
}

QList<ConnectionPlanRow> connectionPlanBucket(const Json* buckets, std::string_view key)
{
    // Null when the plan has no buckets map; the bucket is then empty, like one whose key is
    // missing.
    if (!buckets) return {};
    QList<ConnectionPlanRow> out;
    if (const Json* rows = listIf(*buckets, key)) {
        for (const Json& row : *rows)
            if (row.is_object()) out.append(ConnectionPlanRow::fromJson(row));
    }
    return out;
}

bool isConnectionPlanNoGoals(const std::exception& error)
{
    // The pointer form of the cast gives null for any other exception, so a failure without an
    // HTTP status is not taken for a missing goal.
    const auto* failure = dynamic_cast<const HttpFailure*>(&error);
    return failure && failure->statusCode() == 409;
}

QCoro::Task<ConnectionPlanResponse> readConnectionPlan(std::shared_ptr<HttpEngine> engine)
{
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->get(QStringLiteral("/onboarding/connection-plan"));
    } catch (const HttpFailure& failure) {
        // Only the 409 changes its type, which lets the page tell "no goals yet" from a real
        // failure. The bare throw passes the others on with their full type.
        if (isConnectionPlanNoGoals(failure)) throw ConnectionPlanNoGoalsException();
        throw;
    }
    if (!response->data.is_object()) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[ConnectionPlanApi] unexpected GET shape: ")
                                               + plan_reply::describeShape(*response);
        co_return ConnectionPlanResponse::empty();
    }
    const Json* data = objectIf(response->data, "data");
    // This case gives the same empty plan as the one above but writes no log line.
    if (!data) co_return ConnectionPlanResponse::empty();
    co_return ConnectionPlanResponse::fromJson(*data);
}

QCoro::Task<ConnectionPlanAckResult> sendConnectionPlanAck(std::shared_ptr<HttpEngine> engine, Json body)
{
    const HttpResponse response = co_await engine->post(QStringLiteral("/onboarding/connection-plan/ack"), std::move(body));
    const Json* data = response.data.is_object() ? objectIf(response.data, "data") : nullptr;
    // An accepted acknowledgement without a "data" map still counts as a success; only its time is
    // empty.
    co_return data ? ConnectionPlanAckResult::fromJson(*data) : ConnectionPlanAckResult{};
}

QCoro::Task<bool> sendAssistedRequest(std::shared_ptr<HttpEngine> engine, QString category)
{
    Json body = Json::object();
    body["category"] = json::toStd(category);
    const HttpResponse response = co_await engine->post(QStringLiteral("/onboarding/assisted-connect"), std::move(body));
    // The flag is read from the top level of the reply, not from "data" as in the two calls above.
    // False means the reply did not confirm the request; a failed request throws.
    co_return response.data.is_object() && connectionPlanFlag(response.data, "requested");
}

} // namespace

ConnectVia ConnectVia::fromJson(const Json& json)
{
    return ConnectVia{text(json, "provider"), text(json, "product")};
}

ConnectionPlanRow ConnectionPlanRow::fromJson(const Json& json)
{
    ConnectionPlanRow row;
    row.provider = text(json, "provider");
    row.displayName = text(json, "displayName");
    row.why = text(json, "why");
    row.forGoalIds = textItems(optList(json, "forGoalIds"));
    if (const Json* via = objectIf(json, "connectVia")) row.connectVia = ConnectVia::fromJson(*via);
    // Stays unset when the key is missing, so that presence can be told from an empty text.
    row.setupRoute = optText(json, "setupRoute");
    row.assisted = connectionPlanFlag(json, "assisted");
    row.assistedCategory = optText(json, "assistedCategory");
    row.requested = connectionPlanFlag(json, "requested");
    // Read for its kind only: a maturity of the wrong kind is as wrong as any other key.
    (void)optText(json, "maturity");
    return row;
}

NoConnectionNeededEntry NoConnectionNeededEntry::fromJson(const Json& json)
{
    return NoConnectionNeededEntry{text(json, "goalId"), text(json, "note")};
}

const ConnectionPlanResponse& ConnectionPlanResponse::empty()
{
    // Built on the first call and shared from then on. It is const, so a caller that wants to
    // change the plan works on a copy.
    static const ConnectionPlanResponse plan;
    return plan;
}

ConnectionPlanResponse ConnectionPlanResponse::fromJson(const Json& json)
{
    ConnectionPlanResponse plan;
    // Only the three row lists live under "buckets". The entries that need no connection, the time
    // and the flag are read from the plan itself, so they survive when the buckets are missing.
    const Json* buckets = objectIf(json, "buckets");
    plan.connected = connectionPlanBucket(buckets, "connected");
    plan.needed = connectionPlanBucket(buckets, "needed");
    plan.optional = connectionPlanBucket(buckets, "optional");
    if (const Json* entries = listIf(json, "noConnectionNeeded")) {
        for (const Json& entry : *entries)
            if (entry.is_object()) plan.noConnectionNeeded.append(NoConnectionNeededEntry::fromJson(entry));
    }
    plan.derivedAt = text(json, "derivedAt");
    plan.degraded = connectionPlanFlag(json, "degraded");
    return plan;
}

Json ConnectionPlanAck::toJson() const
{
    Json out = Json::object();
    // Skipping "a" and choosing "none" for billing gives {"skippedProviders": ["a"], "choices":
    // {"billing": "none"}}. With both empty the body is {}, which is still sent.
    if (!skippedProviders.isEmpty()) {
        Json list = Json::array();
        for (const QString& provider : skippedProviders) list.push_back(json::toStd(provider));
        out["skippedProviders"] = std::move(list);
    }
    if (!choices.isEmpty()) {
        Json map = Json::object();
        for (auto it = choices.cbegin(); it != choices.cend(); ++it) map[json::toStd(it.key())] = json::toStd(it.value());
        out["choices"] = std::move(map);
    }
    return out;
}

ConnectionPlanAckResult ConnectionPlanAckResult::fromJson(const Json& json)
{
    return ConnectionPlanAckResult{text(json, "ackedAt")};
}

OnboardingConnectionPlanApi::OnboardingConnectionPlanApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    // An engine is required: the requests use it without a check, and this assertion is gone from
    // builds that turn assertions off.
    Q_ASSERT(m_engine);
}

QCoro::Task<ConnectionPlanResponse> OnboardingConnectionPlanApi::getConnectionPlan() const { return readConnectionPlan(m_engine); }

QCoro::Task<ConnectionPlanAckResult> OnboardingConnectionPlanApi::ackConnectionPlan(ConnectionPlanAck ack) const
{
    // Turned into JSON here because this method is no coroutine: its parameter ends with the call,
    // while the request goes on with a body of its own.
    return sendConnectionPlanAck(m_engine, ack.toJson());
}

QCoro::Task<bool> OnboardingConnectionPlanApi::requestAssisted(QString category) const
{
    return sendAssistedRequest(m_engine, std::move(category));
}
