#pragma once

// The watch plan: what the assistant proposes to keep an eye on (news feeds, accounts, channels,
// keywords), grouped by kind with a check cadence per row, the sources watched automatically, and
// the kinds the server failed to gather; and the commit of the rows the user kept. The client
// holds the engine its page chose and nothing else.
//
// The readers are strict: a present value of the wrong kind fails the whole read with
// json::TypeError; numbers are truncated to whole ones (90.7 reads 90). The failures are read
// first and always; everything else only when "status" is "ready".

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

struct CadenceOption {
    QString label;
    int value = 360;
    static CadenceOption fromJson(const Json& json);
};

struct WatchTableRow {
    std::optional<QString> candidateId;
    QString label;
    QString identifier;
    QString rationale;
    int defaultCadenceMinutes = 360;
    // None: the source is watched as it happens.
    QList<CadenceOption> cadenceOptions;
    QStringList forGoalIds;
    static WatchTableRow fromJson(const Json& json);
};

struct WatchPlanSection {
    QString key;
    QString title;
    QString kind;
    QList<WatchTableRow> rows;
    static WatchPlanSection fromJson(const Json& json);
};

struct AutomaticRow {
    QString label;
    std::optional<QString> provider;
    static AutomaticRow fromJson(const Json& json);
};

struct WatchPlanFailure {
    QString kind;
    std::optional<QString> reason;
    static WatchPlanFailure fromJson(const Json& json);
};

struct WatchPlanResponse {
    bool ready = false;
    QList<WatchPlanSection> sections;
    QList<AutomaticRow> automatic;
    QList<WatchPlanFailure> failures;
    std::optional<QString> timezone;
    std::optional<QString> timezoneRegionLabel;
    // The plan still warming, with nothing in it: also what every unexpected body reads as.
    static const WatchPlanResponse& warming();
    static WatchPlanResponse fromJson(const Json& json);
};

// One kept row: "kind", "identifier", then "candidateId", "label" and "cadenceMinutes" when set.
struct WatchPlanCommitRow {
    std::optional<QString> candidateId;
    QString kind;
    QString identifier;
    std::optional<QString> label;
    std::optional<int> cadenceMinutes;
    Json toJson() const;
};

struct WatchPlanCommitResult {
    QString committedAt;
    std::optional<QString> activatedAt;
    static WatchPlanCommitResult fromJson(const Json& json);
};

// 409 on the commit: committed (or activated) before.
class WatchPlanConflictException : public std::exception {
public:
    const char* what() const noexcept override { return "WatchPlanConflictException: already activated"; }
};

// 400 on the commit: the server's message, or "Validation error".
class WatchPlanValidationException : public std::exception {
public:
    explicit WatchPlanValidationException(QString message);
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

class OnboardingWatchPlanApi {
public:
    explicit OnboardingWatchPlanApi(std::shared_ptr<HttpEngine> engine);

    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // GET /onboarding/watch-plan: a map "data" of a map body is read; another map reads warming,
    // a body that is no map warming and a debug line (its kind and size). Failures propagate.
    QCoro::Task<WatchPlanResponse> getWatchPlan() const;
    // POST /onboarding/watch-plan/commit {"rows"}. A reply without a "data" map is an empty
    // result; 409 and 400 throw their exceptions, other failures propagate.
    QCoro::Task<WatchPlanCommitResult> commitWatchPlan(QList<WatchPlanCommitRow> rows) const;
    // PUT /user/profile {"timezone"}. Failures propagate.
    QCoro::Task<void> updateTimezone(QString timezone) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
};
