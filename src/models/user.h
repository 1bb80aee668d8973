#pragma once

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The signed-in user's profile, kept by the sign-in service and stored as "user_data".
struct User {
    QString id;
    QString email;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> avatar;
    std::optional<QString> role;
    std::optional<QString> status;
    std::optional<bool> emailVerified;
    std::optional<bool> phoneVerified;
    std::optional<QString> onboardingStatus;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // Throws json::TypeError without a text "id" and "email", on an optional field of the
    // wrong kind and on a date that is not ISO-8601.
    static User fromJson(const Json& json);
    // Every field in order; absent ones as null.
    Json toJson() const;
    bool operator==(const User&) const = default;
};
