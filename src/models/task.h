#pragma once

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A work item, as far as a link to it in chat shows it. Status stays the server's word.
struct Task {
    QString id;
    QString title;
    QString status = QStringLiteral("PENDING");
    std::optional<QDateTime> dueDate;

    // A numeric "title" or a "dueDate" that is no ISO-8601 text fails (json::TypeError).
    static Task fromJson(const Json& json);
};
