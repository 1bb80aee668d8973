#pragma once

// The review plan: when the assistant checks each goal (one five-field cron per goal) and the
// moments in which the user hears from it, a goal's schedule changed, and the activation of the
// assistant. The client holds the engine its page chose and nothing else.
//
// The readers are strict: a present key of the wrong kind fails the whole read with
// json::TypeError (a "goalCount" that is not a JSON integer, 3.0 included); a null takes the
// default; flags count only as the JSON value true; list items of another kind are skipped.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <string>

class HttpEngine;

struct ReviewPlanRow {
    QString goalId;
    QString goalName;
    QString lane = QStringLiteral("WATCH");
    QString line;
    QString cron = QStringLiteral("0 8 * * 1");
    std::optional<QString> strategyId;
    static ReviewPlanRow fromJson(const Json& json);
};

struct ReviewWeekly {
    QString day = QStringLiteral("Monday");
    bool enabled = false;
    int goalCount = 0;
};

struct ReviewMonthly {
    bool enabled = false;
    int goalCount = 0;
};

struct ReviewMoments {
    bool morningNote = false;
    ReviewWeekly weeklyReview;
    ReviewMonthly monthly;
    QStringList contentDraftDays;
    bool instantAlerts = false;
    // What a plan without a "moments" map reads: everything off but the instant alerts.
    static ReviewMoments defaults();
    static ReviewMoments fromJson(const Json& json);
};

struct ReviewPlanResponse {
    QList<ReviewPlanRow> rows;
    ReviewMoments moments = ReviewMoments::defaults();
    QStringList blockers;
    bool activated = false;
    std::optional<QString> activatedAt;
    static ReviewPlanResponse fromJson(const Json& json);
};

struct ActivateFailure {
    QString kind;
    QString id;
    QString reason;
    static ActivateFailure fromJson(const Json& json);
};

struct ActivateResult {
    bool activated = false;
    QString activatedAt;
    QList<ActivateFailure> failed;
    static ActivateResult fromJson(const Json& json);
};

// 400 on a schedule update: the server's message, or "Invalid cron expression.".
class ReviewPlanInvalidCronException : public std::exception {
public:
    explicit ReviewPlanInvalidCronException(QString message)
        : m_message(std::move(message))
        , m_what(m_message.toStdString())
    {
    }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

// 404 on a schedule update.
class ReviewPlanGoalNotFoundException : public std::exception {
public:
    const char* what() const noexcept override { return "ReviewPlanGoalNotFoundException"; }
};

// 409 on activation: it was activated before.
class ReviewPlanAlreadyActivatedException : public std::exception {
public:
    const char* what() const noexcept override { return "ReviewPlanAlreadyActivatedException: already activated"; }
};

// 422 on activation: what must be finished first (the reply's top-level "blockers").
class ReviewPlanBlockersException : public std::exception {
public:
    explicit ReviewPlanBlockersException(QStringList blockers);
    const QStringList& blockers() const { return m_blockers; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QStringList m_blockers;
    std::string m_what;
};

class OnboardingReviewPlanApi {
public:
    explicit OnboardingReviewPlanApi(std::shared_ptr<HttpEngine> engine);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // GET /onboarding/review-plan: "data" when it is a map, else the body; a body that is no map
    // reads as {} (logged by its kind and size). Failures propagate.
    QCoro::Task<ReviewPlanResponse> getReviewPlan() const;
    // POST /onboarding/review-plan/update {"goalId", "cron"}; 400 and 404 throw their exceptions,
    // other failures propagate.
    QCoro::Task<void> updateReviewLine(QString goalId, QString cron) const;
    // POST /onboarding/activate without a body. A reply that is no map counts as activated; 409
    // and 422 throw their exceptions, other failures propagate.
    QCoro::Task<ActivateResult> activate() const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
