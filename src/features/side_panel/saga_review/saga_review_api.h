#pragma once

// The review of a broadcast saga on the main API. Requests never raise the client's own error
// toast: the review artifact decides what to tell the user.

#include "features/side_panel/saga_review/saga_review.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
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
    // The changes: each completes when the request succeeded (the reply is not read) and throws
    // the HTTP client's failure otherwise.
    // POST ".../release" {"scope", "postIds" (only a non-empty list), "canaryCount" (only given)}.
    virtual QCoro::Task<void> release(QString sagaId, QString scope, QStringList postIds, std::optional<int> canaryCount) = 0;
    // PATCH ".../posts/<post id>" {"fields" (only given), "skip": true (only given)}.
    virtual QCoro::Task<void> patchPost(QString sagaId, QString postId, std::optional<QList<QPair<QString, QString>>> variables,
                                        std::optional<bool> skip) = 0;
    // POST ".../cancel" without a body.
    virtual QCoro::Task<void> cancel(QString sagaId) = 0;
    // POST ".../regenerate" {"postIds", "guidance"}.
    virtual QCoro::Task<void> regenerate(QString sagaId, QStringList postIds, QString guidance) = 0;
};

class DioClient;

// Sends through the client it was made with, which must outlive it.
class HttpSagaReviewDataSource final : public SagaReviewDataSource {
public:
    explicit HttpSagaReviewDataSource(DioClient& http)
        : m_http(http)
    {
    }
    QCoro::Task<SagaReviewResponse> fetchReview(QString sagaId) override;
    QCoro::Task<void> release(QString sagaId, QString scope, QStringList postIds, std::optional<int> canaryCount) override;
    QCoro::Task<void> patchPost(QString sagaId, QString postId, std::optional<QList<QPair<QString, QString>>> variables,
                                std::optional<bool> skip) override;
    QCoro::Task<void> cancel(QString sagaId) override;
    QCoro::Task<void> regenerate(QString sagaId, QStringList postIds, QString guidance) override;
    // The request bodies, in the keys' fixed order.
    static Json releaseBody(const QString& scope, const QStringList& postIds, std::optional<int> canaryCount);
    static Json patchBody(const std::optional<QList<QPair<QString, QString>>>& variables, std::optional<bool> skip);
    // The reply body read as fetchReview reads it.
    static SagaReviewResponse readReview(const Json& body, const QString& sagaId);

private:
    DioClient& m_http;
};

class SagaReviewApi {
public:
    // Over source; none: the server, through http.
    SagaReviewApi(DioClient& http, std::shared_ptr<SagaReviewDataSource> source = nullptr);
    QCoro::Task<SagaReviewResponse> fetchReview(QString sagaId) { return m_source->fetchReview(std::move(sagaId)); }
    QCoro::Task<void> release(QString sagaId, QString scope, QStringList postIds = {}, std::optional<int> canaryCount = std::nullopt)
    {
        return m_source->release(std::move(sagaId), std::move(scope), std::move(postIds), canaryCount);
    }
    QCoro::Task<void> patchPost(QString sagaId, QString postId, std::optional<QList<QPair<QString, QString>>> variables,
                                std::optional<bool> skip)
    {
        return m_source->patchPost(std::move(sagaId), std::move(postId), std::move(variables), skip);
    }
    QCoro::Task<void> cancel(QString sagaId) { return m_source->cancel(std::move(sagaId)); }
    QCoro::Task<void> regenerate(QString sagaId, QStringList postIds, QString guidance)
    {
        return m_source->regenerate(std::move(sagaId), std::move(postIds), std::move(guidance));
    }

private:
    std::shared_ptr<SagaReviewDataSource> m_source;
};
