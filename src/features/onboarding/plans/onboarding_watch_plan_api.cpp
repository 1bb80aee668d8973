/*
 * Reads the watch plan, commits the kept rows and saves the time zone over HTTP, turning JSON
 * replies into plain records and commit rows back into JSON. The public methods are thin: each
 * passes the shared engine to a coroutine in the unnamed namespace, which builds the request,
 * awaits it and parses the "data" map. Parsing runs top down, from plan to sections to rows to
 * cadence options. A reply of an unexpected shape becomes a warming plan or an empty result, while
 * request failures leave as exceptions.
 */
#include "features/onboarding/plans/onboarding_watch_plan_api.h"

#include "net/http_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

using namespace json::exact;

// The fallback replaces only a missing number: without "value" an option reads 360, but a sent 0
// stays 0.
int watchMinutes(const Json& obj, std::string_view key, int fallback) { return optTruncatedInt(obj, key).value_or(fallback); }

// A list of records: absent or null reads empty, another kind fails, items that are no map are
// skipped.
template <typename T>
QList<T> watchRecords(const Json& obj, std::string_view key)
{
    // T needs a static fromJson. An exception from one item is not caught here, so a bad field in
    // a single cadence option fails the whole plan.
    return recordList<T>(obj, key, [](const Json& item) { return T::fromJson(item); });
}

QStringList watchGoalIds(const Json& obj) { return textItems(optList(obj, "forGoalIds")); }

// Empty when the failure carries no status. An empty optional equals no number, so such a failure
// matches neither 409 nor 400 below and is rethrown as it came.
std::optional<int> watchStatusOf(const HttpFailure& failure) { return failure.statusCode(); }

QCoro::Task<WatchPlanResponse> readWatchPlan(std::shared_ptr<HttpEngine> engine)
{
    const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/watch-plan"));
    if (!response.data.is_object()) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[WatchPlanApi] unexpected GET shape: ") + plan_reply::describeShape(response);
        co_return WatchPlanResponse::warming();
    }
    const Json* data = objectIf(response.data, "data");
    co_return data ? WatchPlanResponse::fromJson(*data) : WatchPlanResponse::warming();
}

QCoro::Task<WatchPlanCommitResult> sendWatchCommit(std::shared_ptr<HttpEngine> engine, QList<WatchPlanCommitRow> rows)
{
    Json list = Json::array();
    for (const WatchPlanCommitRow& row : rows) list.push_back(row.toJson());
    Json body = Json::object();
    body["rows"] = std::move(list);
    // Declared outside the try because `data` below points into it, so the response has to outlive
    // the parsing.
    std::optional<HttpResponse> response;
    try {
        response = co_await engine->post(QStringLiteral("/onboarding/watch-plan/commit"), std::move(body));
    } catch (const HttpFailure& failure) {
        if (watchStatusOf(failure) == 409) throw WatchPlanConflictException();
        if (watchStatusOf(failure) == 400) {
            const Json reply = failure.body();
            const std::optional<QString> message = reply.is_object() ? textIf(reply, "message") : std::nullopt;
            throw WatchPlanValidationException(message.value_or(QStringLiteral("Validation error")));
        }
        throw;
    }
    const Json* data = response->data.is_object() ? objectIf(response->data, "data") : nullptr;
    co_return data ? WatchPlanCommitResult::fromJson(*data) : WatchPlanCommitResult{};
}

// The reply's body is ignored: finishing without an exception is the only sign of success.
QCoro::Task<void> sendTimezone(std::shared_ptr<HttpEngine> engine, QString timezone)
{
    Json body = Json::object();
    body["timezone"] = json::toStd(timezone);
    co_await engine->put(QStringLiteral("/user/profile"), std::move(body));
}

} // namespace

CadenceOption CadenceOption::fromJson(const Json& json)
{
    return CadenceOption{text(json, "label"), watchMinutes(json, "value", 360)};
}

WatchTableRow WatchTableRow::fromJson(const Json& json)
{
    WatchTableRow row;
    row.candidateId = optText(json, "candidateId");
    row.label = text(json, "label");
    row.identifier = text(json, "identifier");
    row.rationale = text(json, "rationale");
    row.defaultCadenceMinutes = watchMinutes(json, "defaultCadenceMinutes", 360);
    row.cadenceOptions = watchRecords<CadenceOption>(json, "cadenceOptions");
    row.forGoalIds = watchGoalIds(json);
    return row;
}

WatchPlanSection WatchPlanSection::fromJson(const Json& json)
{
    WatchPlanSection section;
    section.key = text(json, "key");
    section.title = text(json, "title");
    section.kind = text(json, "kind");
    section.rows = watchRecords<WatchTableRow>(json, "rows");
    return section;
}

AutomaticRow AutomaticRow::fromJson(const Json& json) { return AutomaticRow{text(json, "label"), optText(json, "provider")}; }

WatchPlanFailure WatchPlanFailure::fromJson(const Json& json) { return WatchPlanFailure{text(json, "kind"), optText(json, "reason")}; }

const WatchPlanResponse& WatchPlanResponse::warming()
{
    // One shared empty plan, built on first use. Callers that return a plan by value copy it, so
    // their changes never reach this one.
    static const WatchPlanResponse none;
    return none;
}

WatchPlanResponse WatchPlanResponse::fromJson(const Json& json)
{
    WatchPlanResponse plan;
    plan.failures = watchRecords<WatchPlanFailure>(json, "failures");
    // Leaving here keeps the failures already read. With "status" "warming" and one failure, the
    // result has ready false and that failure, and a malformed "sections" cannot throw because it
    // is never looked at.
    if (text(json, "status") != QLatin1String("ready")) return plan;
    plan.ready = true;
    plan.sections = watchRecords<WatchPlanSection>(json, "sections");
    plan.automatic = watchRecords<AutomaticRow>(json, "automatic");
    plan.timezone = optText(json, "timezone");
    plan.timezoneRegionLabel = optText(json, "timezoneRegionLabel");
    return plan;
}

Json WatchPlanCommitRow::toJson() const
{
    Json out = Json::object();
    json::put(out, "kind", kind);
    json::put(out, "identifier", identifier);
    json::putIf(out, "candidateId", candidateId);
    json::putIf(out, "label", label);
    json::putIf(out, "cadenceMinutes", cadenceMinutes);
    return out;
}

WatchPlanCommitResult WatchPlanCommitResult::fromJson(const Json& json)
{
    return WatchPlanCommitResult{text(json, "committedAt"), optText(json, "activatedAt")};
}

// The parameter is moved from first, so the text for what() is built from m_message; this relies
// on m_message being declared before m_what. Keeping the full string as a member lets what()
// return a pointer that stays valid as long as the exception.
WatchPlanValidationException::WatchPlanValidationException(QString message)
    : m_message(std::move(message))
    , m_what("WatchPlanValidationException: " + m_message.toStdString())
{
}

OnboardingWatchPlanApi::OnboardingWatchPlanApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    // A null engine is a caller's mistake; the check exists only in builds with assertions on.
    Q_ASSERT(m_engine);
}

// Not a coroutine itself: the task holds its own share of the engine and never refers to this
// object, so it may outlive it.
QCoro::Task<WatchPlanResponse> OnboardingWatchPlanApi::getWatchPlan() const { return readWatchPlan(m_engine); }

QCoro::Task<WatchPlanCommitResult> OnboardingWatchPlanApi::commitWatchPlan(QList<WatchPlanCommitRow> rows) const
{
    return sendWatchCommit(m_engine, std::move(rows));
}

QCoro::Task<void> OnboardingWatchPlanApi::updateTimezone(QString timezone) const { return sendTimezone(m_engine, std::move(timezone)); }
