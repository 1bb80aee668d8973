#include "services/strategy_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace {

void logFailure(const QString& what, const std::exception& e)
{
    qCDebug(lcNet).noquote() << QStringLiteral("[StrategyService] ") + what + QStringLiteral(" failed: ")
                                    + record_fetch::describe(e);
}

QString withId(const QString& operation, const QString& id) { return operation + QLatin1Char('(') + id + QLatin1Char(')'); }

RequestOptions strategyRequest(const QString& method, const QString& path)
{
    return RequestOptions::make(method, DioClient::url(path, MicroserviceHost::api));
}

QCoro::Task<HttpResponse> send(DioClient& http, RequestOptions request)
{
    HttpResponse response = co_await http.send(std::move(request));
    co_return response;
}

std::optional<Strategy> strategyOfData(const Json& body)
{
    const Json* data = json::findExact(body, "data");
    if (!data || !data->is_object()) return std::nullopt;
    return Strategy::fromJson(*data);
}

QList<Strategy> strategiesOf(const Json& body)
{
    QList<Strategy> out;
    if (const Json* items = record_fetch::listOfData(body, "strategies")) {
        for (const Json& item : *items) {
            if (item.is_object()) out.append(Strategy::fromJson(item));
        }
    }
    return out;
}

} // namespace

QCoro::Task<std::optional<Strategy>> StrategyService::getStrategy(QString id)
{
    try {
        auto read = fetchStrategy(std::move(id));
        co_return co_await std::move(read);
    } catch (const std::exception&) {
        // fetchStrategy has written its line.
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Strategy>> StrategyService::fetchStrategy(QString id)
{
    if (id.trimmed().isEmpty()) co_return std::nullopt;
    try {
        const QString path = record_fetch::path("/strategies/", id);
        QList<QPair<QString, QString>> query{{QStringLiteral("expand"), QStringLiteral("goals,subjects,playbooks")}};
        auto reply = record_fetch::get(m_http, path, std::move(query));
        const Json body = co_await std::move(reply);
        co_return strategyOfData(body);
    } catch (const HttpFailure& failure) {
        logFailure(withId(QStringLiteral("getStrategy"), id), failure);
        if (failure.statusCode() == 404) co_return std::nullopt;
        throw;
    } catch (const std::exception& e) {
        logFailure(withId(QStringLiteral("getStrategy"), id), e);
        throw;
    }
}

QCoro::Task<QList<Strategy>> StrategyService::listStrategies(QString status)
{
    try {
        RequestOptions request = strategyRequest(QStringLiteral("GET"), QStringLiteral("/strategies"));
        if (!status.isEmpty()) request.withQuery(QStringLiteral("status"), status);
        request.withQuery(QStringLiteral("limit"), QStringLiteral("500"));
        auto reply = send(m_http, std::move(request));
        const HttpResponse response = co_await std::move(reply);
        co_return strategiesOf(response.data);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("listStrategies"), e);
        throw;
    }
}

QCoro::Task<PaginatedResponse<Strategy>> StrategyService::listStrategiesPaginated(PaginationParams params, QString status,
                                                                                  QString goalId)
{
    try {
        RequestOptions request = strategyRequest(QStringLiteral("GET"), QStringLiteral("/strategies"));
        const QMap<QString, QString> query = params.toQueryParams();
        for (auto it = query.cbegin(); it != query.cend(); ++it) request.withQuery(it.key(), it.value());
        if (!status.isEmpty()) request.withQuery(QStringLiteral("status"), status);
        if (!goalId.isEmpty()) request.withQuery(QStringLiteral("goalId"), goalId);
        auto reply = send(m_http, std::move(request));
        const HttpResponse response = co_await std::move(reply);
        co_return PaginatedResponse<Strategy>::fromJson(pagination::extractData(response.data), &Strategy::fromJson);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("listStrategiesPaginated"), e);
        throw;
    }
}

QCoro::Task<std::optional<Strategy>> StrategyService::transition(QString id, QString word)
{
    try {
        const QString path = record_fetch::path("/strategies/", id) + QLatin1Char('/') + word;
        auto reply = send(m_http, strategyRequest(QStringLiteral("POST"), path));
        const HttpResponse response = co_await std::move(reply);
        co_return strategyOfData(response.data);
    } catch (const std::exception& e) {
        logFailure(withId(word, id), e);
        throw;
    }
}

QCoro::Task<std::optional<Strategy>> StrategyService::activateStrategy(QString id)
{
    return transition(std::move(id), QStringLiteral("activate"));
}
QCoro::Task<std::optional<Strategy>> StrategyService::pauseStrategy(QString id)
{
    return transition(std::move(id), QStringLiteral("pause"));
}
QCoro::Task<std::optional<Strategy>> StrategyService::resumeStrategy(QString id)
{
    return transition(std::move(id), QStringLiteral("resume"));
}
QCoro::Task<std::optional<Strategy>> StrategyService::abandonStrategy(QString id)
{
    return transition(std::move(id), QStringLiteral("abandon"));
}
QCoro::Task<std::optional<Strategy>> StrategyService::markAchieved(QString id)
{
    return transition(std::move(id), QStringLiteral("mark-achieved"));
}

QCoro::Task<bool> StrategyService::deleteStrategy(QString id)
{
    try {
        auto reply = send(m_http, strategyRequest(QStringLiteral("DELETE"), record_fetch::path("/strategies/", id)));
        const HttpResponse response = co_await std::move(reply);
        co_return isSuccessStatus(response.statusCode) || record_fetch::reportsSuccess(response.data);
    } catch (const HttpFailure& failure) {
        logFailure(withId(QStringLiteral("deleteStrategy"), id), failure);
        if (!failure.response()) throw;
        co_return record_fetch::reportsSuccess(failure.body());
    } catch (const std::exception& e) {
        logFailure(withId(QStringLiteral("deleteStrategy"), id), e);
        throw;
    }
}
