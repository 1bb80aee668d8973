/*
 * Reads, changes and deletes decision rules over the main API and turns the replies into Decision
 * and DecisionExecution records. Reads go through record_fetch::get; writes go through the local
 * put or send, and the single-rule replies end in ruleOf, which decides between a record and none.
 * Each call that reads records takes the time from the clock before its first wait and uses that
 * value for everything it reads. Failures are logged in the call's own handler, which then gives a
 * failure value or rethrows, so that handler is where a call's contract is set.
 */
#include "repositories/decision_repository.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

// Puts the ": " between the text and the error itself, so callers pass the text without a trailing
// separator.
void logFailure(const QString& what, const std::exception& error)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[DecisionRepository] ") + what + QStringLiteral(": ") + record_fetch::describe(error);
}

QString rulePath(const QString& id) { return record_fetch::path("/decisions/", id); }

// Only the decoded body is handed back. The status code is dropped here, so the callers judge a
// reply by its envelope alone.
QCoro::Task<Json> send(DioClient& http, RequestOptions request)
{
    HttpResponse response = co_await http.send(std::move(request));
    co_return std::move(response.data);
}

// Path and body are taken by value so that the coroutine's frame owns them while it is suspended;
// references to a caller's temporaries could dangle.
QCoro::Task<Json> put(DioClient& http, QString path, Json body)
{
    RequestOptions request = RequestOptions::put(DioClient::url(path, MicroserviceHost::api));
    request.withJson(std::move(body));
    auto task = send(http, std::move(request));
    co_return co_await std::move(task);
}

// The rule under "data" of a success reply; none for any other reply.
std::optional<Decision> ruleOf(const Json& body, const QDateTime& now)
{
    // Envelope and record must both hold: {"status": "ok", "data": []} gives none. A map that
    // Decision::fromJson cannot read throws instead, and the caller's handler decides what that
    // means.
    const Json* data = json::findExact(body, "data");
    if (!isSuccessEnvelope(body) || !data || !data->is_object()) return std::nullopt;
    return Decision::fromJson(*data, now);
}

} // namespace

QCoro::Task<PaginatedResponse<Decision>> DecisionRepository::getDecisions(PaginationParams params, std::optional<QString> status)
{
    // One value serves the whole page, so rules that lack their times all get the same instant.
    const QDateTime now = m_clock->now();
    try {
        QList<QPair<QString, QString>> query{{QStringLiteral("page"), QString::number(params.page)},
                                             {QStringLiteral("limit"), QString::number(params.limit)}};
        // Only presence is tested: a status given as an empty text is still sent.
        if (status) query.append({QStringLiteral("status"), *status});
        auto task = record_fetch::get(m_http, QStringLiteral("/decisions"), std::move(query));
        const Json body = co_await std::move(task);
        if (isSuccessEnvelope(body)) {
            const Json* data = json::findExact(body, "data");
            // A success reply without a map under "data" counts as a failure, not as an empty
            // page. The value found is passed along for the message, or null when the key is
            // missing.
            if (!data || !data->is_object()) json::exact::fail("data", "a map", data ? *data : Json());
            co_return PaginatedResponse<Decision>::fromJson(pagination::extractData(body),
                                                            [&now](const Json& item) { return Decision::fromJson(item, now); });
        }
        // Asked for page 3 with limit 20, a reply without success gives no items but still says
        // page 3 and limit 20; the other pagination fields keep their defaults.
        PaginatedResponse<Decision> empty;
        empty.pagination.page = params.page;
        empty.pagination.limit = params.limit;
        co_return empty;
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Failed to fetch decisions"), error);
        throw;
    }
}

QCoro::Task<std::optional<Decision>> DecisionRepository::getDecision(QString id)
{
    const QDateTime now = m_clock->now();
    try {
        auto task = record_fetch::get(m_http, rulePath(id));
        const Json body = co_await std::move(task);
        co_return ruleOf(body, now);
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Failed to fetch decision ") + id, error);
    }
    // A failed request, an unreadable rule and a reply without a rule all look the same to the
    // caller; fetchDecision is the call that keeps them apart.
    co_return std::nullopt;
}

QCoro::Task<std::optional<Decision>> DecisionRepository::fetchDecision(QString id)
{
    const QDateTime now = m_clock->now();
    try {
        auto task = record_fetch::get(m_http, rulePath(id));
        const Json body = co_await std::move(task);
        co_return ruleOf(body, now);
    } catch (const HttpFailure& failure) {
        // Tested before the log line, so a missing rule leaves no trace in the log. The
        // HttpFailure handler must come before the general one, which would match first and
        // rethrow the 404 too.
        if (failure.statusCode() == 404) co_return std::nullopt;
        logFailure(QStringLiteral("Failed to fetch decision ") + id, failure);
        throw;
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Failed to fetch decision ") + id, error);
        throw;
    }
}

QCoro::Task<std::optional<Decision>> DecisionRepository::updateDecision(QString id, std::optional<QString> condition,
                                                                        std::optional<QStringList> boundTo,
                                                                        std::optional<DecisionStatus> status,
                                                                        std::optional<DecisionPriority> priority)
{
    const QDateTime now = m_clock->now();
    try {
        // Presence decides, not content: an empty condition is sent as "" and an empty boundTo as
        // []. With only boundTo given as "a" and "b" the body is {"boundTo": ["a", "b"]}; with
        // nothing given it is {}.
        Json body = Json::object();
        if (condition) body["condition"] = json::toStd(*condition);
        if (boundTo) {
            Json tokens = Json::array();
            for (const QString& t : *boundTo) tokens.push_back(json::toStd(t));
            body["boundTo"] = std::move(tokens);
        }
        if (status) body["status"] = json::toStd(status->wire());
        if (priority) body["priority"] = json::toStd(priority->sent());
        auto task = put(m_http, rulePath(id), std::move(body));
        const Json reply = co_await std::move(task);
        co_return ruleOf(reply, now);
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Failed to update decision ") + id, error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Decision>> DecisionRepository::updateDecisionActions(QList<DecisionAction> actions, QString id)
{
    const QDateTime now = m_clock->now();
    try {
        // The array is built even for no actions, so the body always carries the key and an empty
        // list goes out as "actions": [].
        Json list = Json::array();
        for (const DecisionAction& a : actions) list.push_back(a.toJson());
        Json body = Json::object();
        body["actions"] = std::move(list);
        auto task = put(m_http, rulePath(id), std::move(body));
        const Json reply = co_await std::move(task);
        co_return ruleOf(reply, now);
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Failed to update actions on ") + id, error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Decision>> DecisionRepository::toggleDecisionStatus(QString id, DecisionStatus status)
{
    try {
        // The two empty arguments stand for condition and boundTo, and priority keeps its empty
        // default, so the body holds "status" alone.
        auto task = updateDecision(id, std::nullopt, std::nullopt, status);
        co_return co_await std::move(task);
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Failed to toggle decision status ") + id, error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> DecisionRepository::deleteDecision(QString id)
{
    try {
        auto task = send(m_http, RequestOptions::del(DioClient::url(rulePath(id), MicroserviceHost::api)));
        const Json body = co_await std::move(task);
        // The body decides: a reply that came without a success envelope gives false even though
        // the request itself did not fail.
        co_return isSuccessEnvelope(body);
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Failed to delete decision ") + id, error);
    }
    co_return false;
}

QCoro::Task<QList<DecisionExecution>> DecisionRepository::getDecisionExecutions(QString id)
{
    const QDateTime now = m_clock->now();
    QList<DecisionExecution> out;
    try {
        auto task = record_fetch::get(m_http, rulePath(id) + QStringLiteral("/executions"),
                                      {{QStringLiteral("limit"), QString::number(kExecutionLimit)}});
        const Json body = co_await std::move(task);
        if (!isSuccessEnvelope(body)) co_return out;
        const Json* data = json::findExact(body, "data");
        // A missing "data", or one that is no map, leads to nullptr and so to the empty result,
        // without an exception.
        const Json* items = data && data->is_object() ? json::exact::listIf(*data, "items") : nullptr;
        if (!items) co_return out;
        for (const Json& item : *items) {
            // Counts the executions kept, not the items seen: if 2 of the first 22 items are
            // dropped, the loop still reaches item 22 and returns 20. It also holds the limit when
            // the reply brings more than was asked for.
            if (out.size() >= kExecutionLimit) break;
            if (!item.is_object()) continue;
            // The inner handler takes json::TypeError only; another exception goes to the outer
            // one and ends the loop.
            try {
                out.append(DecisionExecution::fromJson(item, now));
            } catch (const json::TypeError&) {
                // One unreadable firing costs only itself.
            }
        }
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Failed to fetch executions for ") + id, error);
    }
    // Also reached after a logged failure, when out holds whatever was read before it: nothing if
    // the request itself failed.
    co_return out;
}
