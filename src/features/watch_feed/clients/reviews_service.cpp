#include "features/watch_feed/clients/reviews_service.h"

#include "features/watch_feed/clients/content_service.h"
#include "net/dio_client.h"
#include "net/http_types.h"
#include "net/resource_call.h"
#include "utils/path_segment.h"

ReviewsService::ReviewsService(DioClient& http)
    : m_http(http)
{
}

QCoro::Task<ClientReply<ReviewPage>> ReviewsService::listReviews(ListQuery query)
{
    RequestOptions request = RequestOptions::get(QStringLiteral("/reviews"));
    request.withQuery(QStringLiteral("state"), query.state).withQuery(QStringLiteral("limit"), QString::number(pageSize));
    if (query.provider && !query.provider->isEmpty()) request.withQuery(QStringLiteral("provider"), *query.provider);
    if (query.rating) request.withQuery(QStringLiteral("rating"), QString::number(*query.rating));
    if (query.subjectId && !query.subjectId->isEmpty()) request.withQuery(QStringLiteral("subjectId"), *query.subjectId);
    if (query.cursor && !query.cursor->isEmpty()) request.withQuery(QStringLiteral("cursor"), *query.cursor);
    const ClientReply<Json> reply = co_await resource::send(m_http, std::move(request));
    if (!reply.ok()) {
        const bool http = reply.status.has_value();
        qCDebug(lcWatchFeed).noquote() << (http ? QStringLiteral("[ReviewsService] listReviews failed: ") : QStringLiteral("[ReviewsService] listReviews error: "))
                                              + reply.error;
        co_return reply.as<ReviewPage>();
    }
    co_return ClientReply<ReviewPage>::success(ReviewPage::fromJson(reply.value ? *reply.value : Json()), reply.status);
}

QCoro::Task<ClientReply<Review>> ReviewsService::getReview(QString provider, QString reviewId)
{
    const ClientReply<Json> reply = co_await resource::send(
        m_http, RequestOptions::get(QStringLiteral("/reviews/") + pathSegment(provider) + QLatin1Char('/') + pathSegment(reviewId)));
    ClientReply<Review> result = resource::read<Review>(reply, [](const Json& body) -> std::optional<Review> {
        if (!body.is_object()) return std::nullopt;
        return Review::fromJson(body);
    });
    if (!result.ok()) {
        const QString opening = QStringLiteral("[ReviewsService] getReview(%1, %2)").arg(provider, reviewId);
        qCDebug(lcWatchFeed).noquote() << opening + (reply.status ? QStringLiteral(" failed: ") : QStringLiteral(" error: ")) + result.error;
    }
    co_return result;
}
