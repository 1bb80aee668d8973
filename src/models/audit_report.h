#pragma once

// One social-media audit as the server writes it: its range, owners, status, headline,
// briefing and the full analysis the detail page reads. Read strictly: a value of the wrong
// kind fails the whole record (and a list reply with it).

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

struct AuditReport {
    QString id;
    QString status = QStringLiteral("PENDING");
    QDateTime startDate;
    QDateTime endDate;
    QStringList platforms;
    bool includeCompetitors = false;
    // The first is the leader the audit was run for, the others competitors.
    QStringList auditedUserIds;
    int userCount = 1;
    std::optional<QString> dashboardTeaser;
    std::optional<QString> executiveBriefing;
    // The analysis object, kept as sent (null when absent); the detail page flattens it.
    std::shared_ptr<const Json> aiAnalysis;
    std::optional<QString> errorMessage;
    QDateTime createdAt;
    // Owner id to display name, in the server's order; every value in its text form.
    QList<std::pair<QString, QString>> auditedUsers;

    // Strict: a text key holding another kind, a list with a non-text element, a flag that is
    // no boolean, a count that is no JSON integer, an analysis or name map that is no object,
    // or a date that is no parsing ISO-8601 text throws json::TypeError. `now` stands in for a
    // missing date. Dates keep the zone they were written in (none: local time).
    static AuditReport fromJson(const Json& json, const QDateTime& now);

    bool isCompleted() const { return status == QLatin1String("COMPLETED"); }
    bool isProcessing() const { return status == QLatin1String("PROCESSING") || status == QLatin1String("PENDING"); }
    bool isFailed() const { return status == QLatin1String("FAILED"); }
    // The owner's display name, none when the owner has no entry.
    std::optional<QString> auditedUserName(const QString& ownerId) const;

    // The teaser when not empty, else the briefing when not empty, else none.
    std::optional<QString> displaySummary() const;
    // "3/5/2026 - 4/4/2026": month/day/year of the start and end, as stored.
    QString dateRangeLabel() const;
};

// The answer to starting an audit: the message is set only on failure.
struct AuditTriggerResult {
    bool success = false;
    std::optional<QString> message;
};
