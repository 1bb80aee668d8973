#pragma once

// The main API's client of reviews: one page of the listing and one review. It holds the shared
// HTTP client by reference and never throws; a failure is logged once and reads as the empty
// page or as no review. The decisions on a drafted reply go through the pending-action client.

#include "features/watch_feed/records/review.h"
#include "net/client_reply.h"

#include <QCoroTask>

#include <optional>

class DioClient;

class ReviewsService {
public:
    static constexpr int pageSize = 20;

    struct ListQuery {
        QString state = QStringLiteral("drafted"); // "drafted", "replied", "new" or "all"
        std::optional<QString> provider;
        std::optional<int> rating;
        std::optional<QString> subjectId;
        std::optional<QString> cursor;
    };

    explicit ReviewsService(DioClient& http);

    // ok with the page (the empty page for a body that is no map); failed after the log line.
    QCoro::Task<ClientReply<ReviewPage>> listReviews(ListQuery query);
    // ok with the review; a failure or a body that is no map is no review.
    QCoro::Task<ClientReply<Review>> getReview(QString provider, QString reviewId);

private:
    DioClient& m_http;
};
