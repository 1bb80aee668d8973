#pragma once

#include "models/goal.h"
#include "models/goal_library_entry.h"
#include "models/pagination/pagination_models.h"

#include <QCoroTask>

#include <optional>

class Clock;
class DioClient;

// The goal resource of the main API. Holds nothing but its maker's client and clock; the clock
// gives a goal read without its times their "now" (read when the call is made): each page or
// flow makes its own. A call may end after the service, its client and its clock are gone: it
// reads nothing of them after its first wait. Every failure writes one "[GoalService] ..."
// console line; then the call re-raises it, or gives none or false, as each says.
class GoalService {
public:
    // Sends through http, which must outlive the service.
    GoalService(DioClient& http, const Clock& clock)
        : m_http(http)
        , m_clock(&clock)
    {
    }

    // GET "/goals" ("take" only when given). "data" a list, or a map with "items" (else
    // "goals"); other shapes give no goals; "items"/"goals" present but no list fails. Re-raises.
    QCoro::Task<QList<Goal>> listGoals(std::optional<int> take = std::nullopt);
    // GET "/goals" with "page" and "limit", through the shared paged reader. Re-raises.
    QCoro::Task<PaginatedResponse<Goal>> listGoalsPaginated(PaginationParams params);
    // GET "/goals/<id>" (no request for a blank id); the goal when "data" is a map, else none;
    // failures give none.
    QCoro::Task<std::optional<Goal>> getGoal(QString id);
    // PATCH "/goals/<id>" with exactly the given fields; the goal when "data" is a map, else
    // none. Re-raises.
    QCoro::Task<std::optional<Goal>> updateGoal(QString id, Json fields);
    // DELETE "/goals/<id>": true for a success envelope ("status" "success" or "ok") or
    // "success" true; failures give false.
    QCoro::Task<bool> deleteGoal(QString id);
    // GET "/goals/library" without the client's error toast; the entries of a success reply's
    // "data"."items", else none. Re-raises.
    QCoro::Task<QList<GoalLibraryEntry>> listGoalLibrary();

private:
    DioClient& m_http;
    const Clock* m_clock;
};
