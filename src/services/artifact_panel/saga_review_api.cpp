#include "services/artifact_panel/saga_review_api.h"

#include "net/dio_client.h"
#include "net/http_types.h"
#include "utils/json.h"
#include "utils/path_segment.h"

QCoro::Task<SagaReviewResponse> HttpSagaReviewDataSource::fetchReview(QString sagaId)
{
    RequestOptions request = RequestOptions::get(QStringLiteral("/broadcast/saga/") + pathSegment(sagaId) + QStringLiteral("/review"));
    request.withQuery(QStringLiteral("offset"), QStringLiteral("0")).withQuery(QStringLiteral("limit"), QStringLiteral("100"));
    request.flags.suppressErrorToast = true;
    const HttpResponse response = co_await DioClient::fetch(std::move(request));
    co_return readReview(response.data, sagaId);
}

SagaReviewResponse HttpSagaReviewDataSource::readReview(const Json& body, const QString& sagaId)
{
    const QString prefix = QStringLiteral("Malformed saga review response for ") + sagaId;
    if (!body.is_object()) throw SagaReviewFormatError((prefix + QStringLiteral(": ") + json::dumpQ(body)).toStdString());
    const Json* status = json::findExact(body, "status");
    const Json* data = json::findExact(body, "data");
    // The server answers "success" or "ok" for the same outcome.
    const bool succeeded = status && status->is_string() && (status->get<std::string>() == "success" || status->get<std::string>() == "ok");
    if (succeeded && data && data->is_object()) {
        if (std::optional<SagaReviewResponse> review = SagaReviewResponse::fromJson(*data)) return *review;
        throw SagaReviewFormatError(prefix.toStdString());
    }
    throw SagaReviewFormatError((prefix + QStringLiteral(": ") + json::dumpQ(body)).toStdString());
}

SagaReviewApi::SagaReviewApi(std::shared_ptr<SagaReviewDataSource> source)
    : m_source(source ? std::move(source) : std::make_shared<HttpSagaReviewDataSource>())
{
}
