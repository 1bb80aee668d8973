/*
 * Sends goal requests to the API and turns the JSON replies into goal values. Each method builds a
 * request, awaits the reply body and reads the result from it, logging any std::exception on the
 * way. What follows the log line differs: the list methods and updateGoal rethrow, while getGoal
 * returns none and deleteGoal returns false. Methods that parse a Goal read the clock once, before
 * sending, so the goals of one reply share the same time.
 */
#include "services/goal_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

void logFailure(const QString& what, const std::exception& e)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[GoalService] ") + what + QStringLiteral(" failed: ") + record_fetch::describe(e);
}

QString withId(const char* operation, const QString& id)
{
    return QLatin1String(operation) + QLatin1Char('(') + id + QLatin1Char(')');
}

// Keeps only the decoded body of the response. The request is owned by the coroutine, but http is
// a reference held across the await, so the client must stay alive until the task completes.
QCoro::Task<Json> send(DioClient& http, RequestOptions request)
{
    HttpResponse response = co_await http.send(std::move(request));
    co_return std::move(response.data);
}

RequestOptions goalRequest(const QString& method, const QString& path)
{
    return RequestOptions::make(method, DioClient::url(path, MicroserviceHost::api));
}

// A missing "data", or one that is not an object, gives none, so updateGoal can return none
// without any request failure.
std::optional<Goal> goalOfData(const Json& body, const QDateTime& now)
{
    const Json* data = json::findExact(body, "data");
    if (!data || !data->is_object()) return std::nullopt;
    return Goal::fromJson(*data, now);
}

// Elements that are not objects are skipped, so the list can be shorter than the one in the reply.
QList<Goal> goalsOf(const Json& body, const QDateTime& now)
{
    QList<Goal> out;
    if (const Json* items = record_fetch::listOfData(body, "goals")) {
        for (const Json& item : *items) {
            if (item.is_object()) out.append(Goal::fromJson(item, now));
        }
    }
    return out;
}

} // namespace

QCoro::Task<QList<Goal>> GoalService::listGoals(std::optional<int> take)
{
    const QDateTime now = m_clock->now();
    try {
        RequestOptions request = goalRequest(QStringLiteral("GET"), QStringLiteral("/goals"));
        if (take) request.withQuery(QStringLiteral("take"), QString::number(*take));
        auto reply = send(m_http, std::move(request));
        const Json body = co_await std::move(reply);
        co_return goalsOf(body, now);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("listGoals"), e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Goal>> GoalService::listGoalsPaginated(PaginationParams params)
{
    const QDateTime now = m_clock->now();
    try {
        RequestOptions request = goalRequest(QStringLiteral("GET"), QStringLiteral("/goals"));
        const QMap<QString, QString> query = params.toQueryParams();
        for (auto it = query.cbegin(); it != query.cend(); ++it) request.withQuery(it.key(), it.value());
        auto reply = send(m_http, std::move(request));
        const Json body = co_await std::move(reply);
        // The lambda may hold now by reference because parsing is a plain call that ends before
        // this coroutine's frame does.
        co_return PaginatedResponse<Goal>::fromJson(pagination::extractData(body), [&now](const Json& item) { return Goal::fromJson(item, now); });
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("listGoalsPaginated"), e);
        throw;
    }
}

QCoro::Task<std::optional<Goal>> GoalService::getGoal(QString id)
{
    // A blank id is answered with none before any request or log line.
    if (id.trimmed().isEmpty()) co_return std::nullopt;
    const QDateTime now = m_clock->now();
    try {
        auto reply = record_fetch::get(m_http, record_fetch::path("/goals/", id));
        const Json body = co_await std::move(reply);
        co_return goalOfData(body, now);
    } catch (const std::exception& e) {
        logFailure(withId("getGoal", id), e);
    }
    // Reached only after a logged failure, so none stands for a failed read as well as for a reply
    // without a goal object.
    co_return std::nullopt;
}

QCoro::Task<std::optional<Goal>> GoalService::updateGoal(QString id, Json fields)
{
    const QDateTime now = m_clock->now();
    try {
        RequestOptions request = goalRequest(QStringLiteral("PATCH"), record_fetch::path("/goals/", id));
        request.withJson(std::move(fields));
        auto reply = send(m_http, std::move(request));
        const Json body = co_await std::move(reply);
        co_return goalOfData(body, now);
    } catch (const std::exception& e) {
        logFailure(withId("updateGoal", id), e);
        throw;
    }
}

QCoro::Task<bool> GoalService::deleteGoal(QString id)
{
    try {
        auto reply = send(m_http, goalRequest(QStringLiteral("DELETE"), record_fetch::path("/goals/", id)));
        const Json body = co_await std::move(reply);
        // A request that completes can still give false: the body has to report success.
        co_return record_fetch::reportsSuccess(body);
    } catch (const std::exception& e) {
        logFailure(withId("deleteGoal", id), e);
    }
    co_return false;
}

QCoro::Task<QList<GoalLibraryEntry>> GoalService::listGoalLibrary()
{
    try {
        RequestOptions request = goalRequest(QStringLiteral("GET"), QStringLiteral("/goals/library"));
        // Turns off the error toast for this request; the failure still reaches the caller through
        // the rethrow below.
        request.flags.suppressErrorToast = true;
        auto reply = send(m_http, std::move(request));
        const Json body = co_await std::move(reply);
        QList<GoalLibraryEntry> out;
        // Each failed shape check returns the still empty list, so a reply that is no success
        // envelope, or has no "items" array inside "data", looks like an empty library.
        if (!body.is_object() || !isSuccessEnvelope(body)) co_return out;
        const Json* data = json::findExact(body, "data");
        if (!data || !data->is_object()) co_return out;
        const Json* items = json::findExact(*data, "items");
        if (!items || !items->is_array()) co_return out;
        for (const Json& item : *items) {
            if (item.is_object()) out.append(GoalLibraryEntry::fromJson(item));
        }
        co_return out;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("listGoalLibrary"), e);
        throw;
    }
}
