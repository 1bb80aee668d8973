#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>

#include <optional>

// The signed-in user's profile for pages that only need its fields, through the data cache
// ("profile", 7200 s).
class UserService {
public:
    static constexpr qint64 profileMaxAgeSeconds = 7200;
    // The whole reply body of "/user/profile". Failures of the fetch reach the caller.
    static QCoro::Task<std::optional<Json>> fetchUserProfile();
    // PUT "/user/profile" with the given fields; failures reach the caller.
    static QCoro::Task<void> updateUserProfile(Json fields);
};
