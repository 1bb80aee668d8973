#pragma once

// The decision-rule resource of the main API. Holds nothing but its maker's clock, which gives a
// rule (or firing) read without its times their "now" (read when the call is made): every page
// makes its own. A call may end after the repository, its client and its clock are gone: it
// reads nothing of them after its first wait. A reply is a success when it is a map whose "status" is "success" or "ok"; the record sits under
// "data". Every call catches its failure, prints one "[DecisionRepository] ..." line and gives
// its failure value; only getDecisions passes the failure on.

#include "models/decision.h"
#include "models/pagination/pagination_models.h"

#include <QCoroTask>
#include <QStringList>

#include <optional>

class Clock;
class DioClient;

class DecisionRepository {
public:
    // Sends through http, which must outlive the repository.
    DecisionRepository(DioClient& http, const Clock& clock)
        : m_http(http)
        , m_clock(&clock)
    {
    }

    // GET "/decisions" with "page", "limit" and, when given, "status". A reply without success is
    // an empty page echoing the page and limit asked for; a failure is logged and rethrown.
    QCoro::Task<PaginatedResponse<Decision>> getDecisions(PaginationParams params, std::optional<QString> status = std::nullopt);
    // GET "/decisions/<id>"; none on any failure.
    QCoro::Task<std::optional<Decision>> getDecision(QString id);
    // The same read for a page that tells an outage from a missing rule: none for a 404 or a
    // reply without success; any other failure (no connection, another status, an unreadable
    // rule) is logged and passed on.
    QCoro::Task<std::optional<Decision>> fetchDecision(QString id);
    // PUT "/decisions/<id>" with only the fields given, in this order; priority as sent
    // ("URGENT" for CRITICAL). None on any failure.
    QCoro::Task<std::optional<Decision>> updateDecision(QString id, std::optional<QString> condition = std::nullopt,
                                                        std::optional<QStringList> boundTo = std::nullopt,
                                                        std::optional<DecisionStatus> status = std::nullopt,
                                                        std::optional<DecisionPriority> priority = std::nullopt);
    // PUT "/decisions/<id>" with the whole option list under "actions", in list order.
    QCoro::Task<std::optional<Decision>> updateDecisionActions(QList<DecisionAction> actions, QString id);
    QCoro::Task<std::optional<Decision>> toggleDecisionStatus(QString id, DecisionStatus status);
    // DELETE "/decisions/<id>": true only for a success reply; never throws.
    QCoro::Task<bool> deleteDecision(QString id);
    // GET "/decisions/<id>/executions?limit=20": the first 20 readable executions, in reply order;
    // unreadable ones dropped; any other shape or a failure gives none.
    QCoro::Task<QList<DecisionExecution>> getDecisionExecutions(QString id);

    static constexpr int kExecutionLimit = 20;

private:
    DioClient& m_http;
    const Clock* m_clock;
};
