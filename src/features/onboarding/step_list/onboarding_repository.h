#pragma once

// The client of the backend's step-list onboarding resource "/onboarding": the configuration and
// the status, the step actions, the question interview, the summary, completion and reset.
//
// It holds no state but the engine of the HTTP client it was made over: every caller makes its
// own instance over the client it was handed (its headers, token refresh and error toasts apply).
// Every operation catches any failure (transport, a non-success status, a reply of the wrong
// shape), writes one debug line "[OnboardingRepository] Error <doing what>: " + the error, and
// throws the same error on; none gives a partial result.

#include "features/onboarding/step_list/onboarding_summary.h"
#include "features/onboarding/step_list/qa_next_response.h"
#include "features/onboarding/step_list/step_list_records.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class AuthService;
class DioClient;
class HttpEngine;

class OnboardingRepository {
public:
    // Sends through the client's engine, which every copy shares and every request in flight
    // holds until its reply.
    explicit OnboardingRepository(DioClient& http);

    static constexpr const char* kCompletePath = "/onboarding/complete";

    // The payload of a reply body: its "data" map, else the body itself when it is a map, else an
    // empty map (an array, text or no body).
    static Json extractPayload(const Json& body);

    // GET "/onboarding".
    QCoro::Task<step_list::OnboardingStatus> getStatus() const;
    // GET "/onboarding/config".
    QCoro::Task<step_list::OnboardingConfig> getConfig() const;
    // PUT "/onboarding/kick-off" {"step": stepId, then every key of data (a "step" among them
    // replaces the id)}; the reply is not read.
    QCoro::Task<void> kickOff(QString stepId, Json data) const;
    // POST "/onboarding/steps/<id>/retry"; the id is one percent-encoded path segment.
    QCoro::Task<step_list::OnboardingStatus> retryStep(QString stepId) const;
    // PUT "/onboarding/steps/<id>/skip".
    QCoro::Task<step_list::OnboardingStatus> skipStep(QString stepId) const;
    // GET "/onboarding/qa/next?stepId=&substepId=".
    QCoro::Task<step_list::QANextResponse> getQANext(QString stepId, QString substepId) const;
    // POST "/onboarding/qa/answer" {"stepId", "substepId", "answer", "mode", "rawContent" only when
    // given}: the reply's "qaHistoryLength", 0 when missing.
    QCoro::Task<int> submitQAAnswer(Json answer, QString mode, std::optional<QString> rawContent, QString stepId,
                                    QString substepId) const;
    // GET "/onboarding/summary".
    QCoro::Task<step_list::OnboardingSummary> getSummary() const;
    // PUT "/onboarding/complete" {"reason"}, then a refresh of the session's session context
    // (none, or gone by then: no refresh), whose failure is only logged: the status is returned
    // all the same.
    QCoro::Task<step_list::OnboardingStatus> completeOnboarding(QString reason, QPointer<AuthService> session) const;
    // POST "/onboarding/reset".
    QCoro::Task<step_list::OnboardingStatus> reset() const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
