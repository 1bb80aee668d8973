#pragma once

// The strategize step of onboarding: one strategy setup session per committed goal, read,
// started, drafted in one shot, skipped, and the step committed. The client always sends through
// the HTTP client it was made over (its base URL, headers and error reporting); no request has a
// body, and every goal id travels as one encoded path segment.
//
// The readers are strict: a key whose value is neither text nor null fails the read with
// json::TypeError. A reply of the wrong shape to a read throws StateError("Unexpected <method>
// <path> shape: " + the reply); HTTP failures reach the caller as the client's HttpFailure.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

class DioClient;
class HttpEngine;

struct StrategizeGoalEntry {
    QString goalId;
    QString goalName;
    QString category;
    QString sessionStatus = QStringLiteral("not_started");
    std::optional<QString> conversationId;

    bool isRatified() const { return sessionStatus == QLatin1String("ratified"); }
    bool isSkipped() const { return sessionStatus == QLatin1String("skipped"); }
    bool isResolved() const { return isRatified() || isSkipped(); }
    bool isVigilance() const { return category == QLatin1String("VIGILANCE"); }
    bool inProgress() const { return sessionStatus == QLatin1String("in_progress"); }

    static StrategizeGoalEntry fromJson(const Json& json);
    bool operator==(const StrategizeGoalEntry&) const = default;
};

struct StartSessionResult {
    QString conversationId;
    static StartSessionResult fromJson(const Json& json);
};

class OnboardingStrategizeApi {
public:
    // Over the client's engine, which every copy shares.
    explicit OnboardingStrategizeApi(DioClient& http);

    // GET /onboarding/strategize/state: the object items of "goals" in reply order (missing or
    // null: none; another kind fails).
    QCoro::Task<QList<StrategizeGoalEntry>> getState() const;
    // POST /onboarding/strategize/<goalId>/start-session.
    QCoro::Task<StartSessionResult> startSession(QString goalId) const;
    // POST /onboarding/strategize/<goalId>/fallback-proposal: the reply object, else {}.
    QCoro::Task<Json> fallbackProposal(QString goalId) const;
    // POST /onboarding/strategize/<goalId>/skip; the reply is ignored.
    QCoro::Task<void> skipGoal(QString goalId) const;
    // POST /onboarding/strategize/commit; the reply is ignored.
    QCoro::Task<void> commit() const;

    // "/onboarding/strategize/<goalId>/<action>", the id one encoded segment.
    static QString goalPath(const QString& goalId, const char* action);

private:
    std::shared_ptr<HttpEngine> m_engine;
};

// Whether a failed start means the planning session is unavailable and a quick draft can be
// asked for: an HTTP status 503, or a reply body that says "one-shot-available". The failure's
// whole text is not searched: it holds the request path, and a goal id could say "503".
bool isStrategizeFallbackFailure(const std::exception& failure);
