#pragma once

#include "models/pagination/pagination_models.h"
#include "models/strategy.h"

#include <QCoroTask>

#include <optional>

class DioClient;

// The strategy resource of the main API. Holds no state: each page or card makes its own. Every
// failure writes one "[StrategyService] ..." console line.
class StrategyService {
public:
    // Sends through http, which must outlive the service.
    explicit StrategyService(DioClient& http)
        : m_http(http)
    {
    }

    // GET "/strategies/<id>?expand=goals,subjects,playbooks" (no request for a blank id); the
    // strategy when "data" is a map, else none. Never fails: failures give none.
    QCoro::Task<std::optional<Strategy>> getStrategy(QString id);
    // The same read for a page that must tell "gone" from "could not load": none for a blank id
    // (no request), a 404, or a reply whose "data" is not a map; every other failure is logged
    // and re-raised.
    QCoro::Task<std::optional<Strategy>> fetchStrategy(QString id);
    // GET "/strategies" with "status" (left out when empty) and "limit" 500. "data" a list, or a
    // map with "items" (else "strategies"); those present but not a list fail. Re-raises.
    QCoro::Task<QList<Strategy>> listStrategies(QString status);
    // GET "/strategies" with "page", "limit", and "status" and "goalId" when not empty, through
    // the shared paged reader. Re-raises.
    QCoro::Task<PaginatedResponse<Strategy>> listStrategiesPaginated(PaginationParams params, QString status = {},
                                                                     QString goalId = {});

    // POST "/strategies/<id>/<word>" without a body; the strategy in its new state when "data" is
    // a map, else none (which the caller treats as a failure). Re-raises.
    QCoro::Task<std::optional<Strategy>> activateStrategy(QString id);
    QCoro::Task<std::optional<Strategy>> pauseStrategy(QString id);
    QCoro::Task<std::optional<Strategy>> resumeStrategy(QString id);
    QCoro::Task<std::optional<Strategy>> abandonStrategy(QString id);
    QCoro::Task<std::optional<Strategy>> markAchieved(QString id);

    // DELETE "/strategies/<id>": any 2xx is true; a reply of another status is true only for a
    // success envelope or "success" true, else false. Failures without a reply are re-raised.
    QCoro::Task<bool> deleteStrategy(QString id);

private:
    QCoro::Task<std::optional<Strategy>> transition(QString id, QString word);
    DioClient& m_http;
};
