#pragma once

#include "utils/json_fwd.h"

#include <QString>

#include <optional>

// A person the leader keeps in touch with, as far as a link to it in chat shows it.
struct Contact {
    QString id;
    QString name;
    QString description;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> organization;
    std::optional<QString> title;

    // "name" is required; a present value of the wrong kind fails (json::TypeError).
    static Contact fromJson(const Json& json);
};
