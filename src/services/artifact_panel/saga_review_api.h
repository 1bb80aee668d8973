#pragma once

// The review of a broadcast saga on the main API. Requests never raise the client's own error
// toast: the review artifact decides what to tell the user.

#include "models/saga_review.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <stdexcept>

// A review reply that could not be read; the message names the saga (and the reply, when its
// "status" was not "success").
class SagaReviewFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SagaReviewDataSource {
public:
    virtual ~SagaReviewDataSource() = default;
    // GET "/broadcast/saga/<id>/review" with offset 0 and limit 100 (never a second page). Throws
    // the HTTP client's failures, json::TypeError for a field of the wrong kind, and
    // SagaReviewFormatError for a reply without "status" "success" or without a readable saga.
    virtual QCoro::Task<SagaReviewResponse> fetchReview(QString sagaId) = 0;
};

class HttpSagaReviewDataSource final : public SagaReviewDataSource {
public:
    QCoro::Task<SagaReviewResponse> fetchReview(QString sagaId) override;
    // The reply body read as fetchReview reads it.
    static SagaReviewResponse readReview(const Json& body, const QString& sagaId);
};

class SagaReviewApi {
public:
    explicit SagaReviewApi(std::shared_ptr<SagaReviewDataSource> source = nullptr);
    QCoro::Task<SagaReviewResponse> fetchReview(QString sagaId) { return m_source->fetchReview(std::move(sagaId)); }

private:
    std::shared_ptr<SagaReviewDataSource> m_source;
};
