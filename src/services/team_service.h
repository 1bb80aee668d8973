#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The team resource of the main API, as far as a link to a team member in chat reads it.
class TeamService {
public:
    // GET "/teams/members/<id>"; the "data" map when the reply reports success, else none;
    // failures are logged and give none. The map may carry "name", "firstName", "email", "role".
    static QCoro::Task<std::optional<Json>> getTeamMemberDetails(QString userId);
};
