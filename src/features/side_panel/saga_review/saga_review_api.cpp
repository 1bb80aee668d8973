/*
 * Reads and changes a broadcast saga over HTTP. Requests are built by one helper that sets the
 * path and silences the client's toast, so a failure reaches the caller through the awaited task.
 * The review's reply is checked for its status and data before it is parsed, while the replies to
 * changes are dropped. SagaReviewApi chooses the source that does this work.
 */
#include "features/side_panel/saga_review/saga_review_api.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "utils/json.h"
#include "utils/path_segment.h"

namespace {

// Every saga request reports its own failure: never the client's error toast.
RequestOptions quietSagaRequest(const QString& method, const QString& sagaId, const QString& rest)
{
    // Only sagaId is encoded here. rest is joined as it stands, so a caller that puts an id in it
    // must pass that id through pathSegment first, as patchPost does.
    RequestOptions request = RequestOptions::make(method, QStringLiteral("/broadcast/saga/") + pathSegment(sagaId) + rest);
    request.flags.suppressErrorToast = true;
    return request;
}

// The request is taken by value because it must live in the coroutine's frame after the calling
// method has returned. The client is a reference and must outlive the task.
QCoro::Task<void> sendSagaChange(DioClient& http, RequestOptions request)
{
    const HttpResponse response = co_await http.send(std::move(request));
    Q_UNUSED(response);
}

} // namespace

// sagaId is a copy since it is used again after the wait, for the error text, when a caller's
// string could be gone.
QCoro::Task<SagaReviewResponse> HttpSagaReviewDataSource::fetchReview(QString sagaId)
{
    RequestOptions request = quietSagaRequest(QStringLiteral("GET"), sagaId, QStringLiteral("/review"));
    // One request asks for at most 100 entries from offset 0; no later page is asked for.
    request.withQuery(QStringLiteral("offset"), QStringLiteral("0")).withQuery(QStringLiteral("limit"), QStringLiteral("100"));
    const HttpResponse response = co_await m_http.send(std::move(request));
    co_return readReview(response.data, sagaId);
}

Json HttpSagaReviewDataSource::releaseBody(const QString& scope, const QStringList& postIds, std::optional<int> canaryCount)
{
    Json body = Json::object();
    body["scope"] = json::toStd(scope);
    // An empty list is left out rather than sent as []. Scope "s" with no ids and a canary count
    // of 5 gives {"canaryCount":5,"scope":"s"}, in whatever key order Json keeps.
    if (!postIds.isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : postIds) ids.push_back(json::toStd(id));
        body["postIds"] = std::move(ids);
    }
    if (canaryCount) body["canaryCount"] = *canaryCount;
    return body;
}

Json HttpSagaReviewDataSource::patchBody(const std::optional<QList<QPair<QString, QString>>>& variables, std::optional<bool> skip)
{
    Json body = Json::object();
    // No variables leaves "fields" out, while an empty list sends "fields": {}. If a name occurs
    // twice, the last text wins.
    if (variables) {
        Json fields = Json::object();
        for (const auto& [name, text] : *variables) fields[json::toStd(name)] = json::toStd(text);
        body["fields"] = std::move(fields);
    }
    // false is sent as a value of its own; only none leaves the key out.
    if (skip) body["skip"] = *skip;
    return body;
}

QCoro::Task<void> HttpSagaReviewDataSource::release(QString sagaId, QString scope, QStringList postIds, std::optional<int> canaryCount)
{
    // This method is not a coroutine itself: the body is built during the call and moved into
    // sendSagaChange, so the task does not depend on these parameters. The other changes work the
    // same way.
    RequestOptions request = quietSagaRequest(QStringLiteral("POST"), sagaId, QStringLiteral("/release"));
    request.withJson(releaseBody(scope, postIds, canaryCount));
    return sendSagaChange(m_http, std::move(request));
}

QCoro::Task<void> HttpSagaReviewDataSource::patchPost(QString sagaId, QString postId,
                                                      std::optional<QList<QPair<QString, QString>>> variables, std::optional<bool> skip)
{
    RequestOptions request = quietSagaRequest(QStringLiteral("PATCH"), sagaId, QStringLiteral("/posts/") + pathSegment(postId));
    request.withJson(patchBody(variables, skip));
    return sendSagaChange(m_http, std::move(request));
}

QCoro::Task<void> HttpSagaReviewDataSource::cancel(QString sagaId)
{
    return sendSagaChange(m_http, quietSagaRequest(QStringLiteral("POST"), sagaId, QStringLiteral("/cancel")));
}

QCoro::Task<void> HttpSagaReviewDataSource::regenerate(QString sagaId, QStringList postIds, QString guidance)
{
    RequestOptions request = quietSagaRequest(QStringLiteral("POST"), sagaId, QStringLiteral("/regenerate"));
    Json ids = Json::array();
    for (const QString& id : postIds) ids.push_back(json::toStd(id));
    Json body = Json::object();
    // Unlike in releaseBody, the ids are sent even when the list is empty.
    body["postIds"] = std::move(ids);
    body["guidance"] = json::toStd(guidance);
    request.withJson(std::move(body));
    return sendSagaChange(m_http, std::move(request));
}

SagaReviewResponse HttpSagaReviewDataSource::readReview(const Json& body, const QString& sagaId)
{
    const QString prefix = QStringLiteral("Malformed saga review response for ") + sagaId;
    // Checked first because the lookups below expect an object; the body is added to the message
    // to show what came instead.
    if (!body.is_object()) throw SagaReviewFormatError((prefix + QStringLiteral(": ") + json::dumpQ(body)).toStdString());
    const Json* status = json::findExact(body, "status");
    const Json* data = json::findExact(body, "data");
    // The server answers "success" or "ok" for the same outcome.
    const bool succeeded = status && status->is_string() && (status->get<std::string>() == "success" || status->get<std::string>() == "ok");
    // Success with an object as data is the only way to a review. If that object has no readable
    // saga, the error names just the saga id; a failed status or other data reaches the last
    // throw, which adds the body. A json::TypeError from a strict field passes through unchanged.
    if (succeeded && data && data->is_object()) {
        if (std::optional<SagaReviewResponse> review = SagaReviewResponse::fromJson(*data)) return *review;
        throw SagaReviewFormatError(prefix.toStdString());
    }
    throw SagaReviewFormatError((prefix + QStringLiteral(": ") + json::dumpQ(body)).toStdString());
}

// A given source is used as it is and http is then left unused; a null one is replaced by the HTTP
// source built on http.
SagaReviewApi::SagaReviewApi(DioClient& http, std::shared_ptr<SagaReviewDataSource> source)
    : m_source(source ? std::move(source) : std::make_shared<HttpSagaReviewDataSource>(http))
{
}
