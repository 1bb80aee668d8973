/*
 * Sends the strategize step's requests and turns the replies into goal entries, a started session
 * or a raw proposal. The client's methods are not coroutines themselves: they hand a copy of the
 * shared engine pointer, and a finished path where one is needed, to free coroutines. The
 * coroutine's frame then owns both, so a request on its way does not depend on the client object
 * that began it.
 */
#include "features/onboarding/proposals/onboarding_strategize_api.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "state/state_error.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

namespace {

namespace sgx = json::exact;

std::string strategizeShapeError(const char* method, const QString& path, const Json& reply)
{
    return std::string("Unexpected ") + method + " " + path.toStdString() + " shape: " + json::dump(reply);
}

QCoro::Task<QList<StrategizeGoalEntry>> readStrategizeState(std::shared_ptr<HttpEngine> engine)
{
    const QString path = QStringLiteral("/onboarding/strategize/state");
    const HttpResponse response = co_await engine->get(path);
    if (!response.data.is_object()) throw StateError(strategizeShapeError("GET", path, response.data));
    QList<StrategizeGoalEntry> goals;
    if (const Json* list = sgx::optList(response.data, "goals")) {
        // Items that are not objects are passed over rather than failing the read: a list of an
        // object, the number 7 and another object gives two entries.
        for (const Json& item : *list)
            if (item.is_object()) goals << StrategizeGoalEntry::fromJson(item);
    }
    co_return goals;
}

QCoro::Task<StartSessionResult> postStartSession(std::shared_ptr<HttpEngine> engine, QString path)
{
    // The session card words every start outcome itself; a generic toast beside it would say it twice.
    const HttpResponse response = co_await engine->post(path, std::nullopt, RequestFlags{.suppressErrorToast = true});
    if (!response.data.is_object()) throw StateError(strategizeShapeError("POST", path, response.data));
    co_return StartSessionResult::fromJson(response.data);
}

QCoro::Task<Json> postFallbackProposal(std::shared_ptr<HttpEngine> engine, QString path)
{
    // A reply that is not an object, such as null or a list, becomes {} here instead of a shape
    // error; a failed request still throws.
    const HttpResponse response = co_await engine->post(path);
    co_return response.data.is_object() ? response.data : Json::object();
}

QCoro::Task<void> postStrategizeIgnoringReply(std::shared_ptr<HttpEngine> engine, QString path)
{
    co_await engine->post(path);
}

} // namespace

// A missing or null sessionStatus reads as "not_started", so the goal counts as unresolved. A
// missing conversationId stays unset.
StrategizeGoalEntry StrategizeGoalEntry::fromJson(const Json& json)
{
    StrategizeGoalEntry e;
    e.goalId = sgx::text(json, "goalId");
    e.goalName = sgx::text(json, "goalName");
    e.category = sgx::text(json, "category");
    e.sessionStatus = sgx::optText(json, "sessionStatus").value_or(QStringLiteral("not_started"));
    e.conversationId = sgx::optText(json, "conversationId");
    (void)sgx::optText(json, "strategyId"); // read for its kind, dropped
    return e;
}

// The three optional keys are read and their values dropped, which keeps the read strict: a number
// under "strategyId" fails the start although nothing uses the value.
StartSessionResult StartSessionResult::fromJson(const Json& json)
{
    StartSessionResult r;
    r.conversationId = sgx::text(json, "conversationId");
    (void)sgx::optText(json, "strategyId");
    (void)sgx::optText(json, "sessionStatus");
    (void)sgx::optBool(json, "existing");
    return r;
}

OnboardingStrategizeApi::OnboardingStrategizeApi(DioClient& http)
    : m_engine(http.sharedEngine())
{
}

// Encoding the id keeps a slash inside it from splitting the path into more segments.
QString OnboardingStrategizeApi::goalPath(const QString& goalId, const char* action)
{
    return QStringLiteral("/onboarding/strategize/") + pathSegment(goalId) + QLatin1Char('/') + QLatin1String(action);
}

QCoro::Task<QList<StrategizeGoalEntry>> OnboardingStrategizeApi::getState() const { return readStrategizeState(m_engine); }

QCoro::Task<StartSessionResult> OnboardingStrategizeApi::startSession(QString goalId) const
{
    return postStartSession(m_engine, goalPath(goalId, "start-session"));
}

QCoro::Task<Json> OnboardingStrategizeApi::fallbackProposal(QString goalId) const
{
    return postFallbackProposal(m_engine, goalPath(goalId, "fallback-proposal"));
}

QCoro::Task<void> OnboardingStrategizeApi::skipGoal(QString goalId) const
{
    return postStrategizeIgnoringReply(m_engine, goalPath(goalId, "skip"));
}

QCoro::Task<void> OnboardingStrategizeApi::commit() const
{
    return postStrategizeIgnoringReply(m_engine, QStringLiteral("/onboarding/strategize/commit"));
}

bool isStrategizeFallbackFailure(const std::exception& failure)
{
    // A failure of another type, such as the StateError of a misshapen reply, does not offer the
    // quick draft.
    const auto* http = dynamic_cast<const HttpFailure*>(&failure);
    if (!http) return false;
    if (http->statusCode() == 503) return true;
    // The body is searched as dumped text, so the marker counts at any depth: a 409 with
    // {"error":{"code":"one-shot-available"}} gives true, a 500 with {} gives false.
    return json::dump(http->body()).find("one-shot-available") != std::string::npos;
}
