#pragma once

// The latest social-media audit as the command centre shows it: its range, platforms and
// headline. The fields the card does not show are not kept.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

struct AuditReport {
    QString id;
    QString status = QStringLiteral("PENDING");
    QDateTime startDate;
    QDateTime endDate;
    QStringList platforms;
    std::optional<QString> dashboardTeaser;
    std::optional<QString> executiveBriefing;
    QDateTime createdAt;

    // Strict: a text key holding another kind, a platform list with a non-text element or a
    // date that is no ISO-8601 text throws json::TypeError. `now` stands in for a missing date.
    static AuditReport fromJson(const Json& json, const QDateTime& now);

    // The teaser when not empty, else the briefing when not empty, else none.
    std::optional<QString> displaySummary() const;
    // "3/5/2026 - 4/4/2026": month/day/year of the start and end, as stored.
    QString dateRangeLabel() const;
};
