#pragma once

// The assistant's memo of one time window (yesterday, last week, last month) for one subject,
// one dashboard module or the whole workspace, as the briefing's period report card shows it.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

enum class PeriodReportStatus { ready, empty };
enum class PeriodReportScope { global, module, subject };

struct PeriodActivityReport {
    PeriodReportStatus status = PeriodReportStatus::empty;
    PeriodReportScope scope = PeriodReportScope::global;
    std::optional<QDateTime> generatedAt;
    std::optional<QString> content;
    std::optional<QString> title;
    std::optional<QString> subjectName;

    // "status" exactly "ready" is ready, anything else empty; "scope" exactly "subject" or
    // "module", anything else global; "generatedAt" none when it is no ISO-8601 text. "status",
    // "scope", "content", "title" and "subjectName" must be text or null: any other kind throws
    // json::TypeError.
    static PeriodActivityReport fromJson(const Json& json);
    // What a window shows when the server has no report for a subject: empty, scope subject.
    static PeriodActivityReport emptyForWindow(const QString& window);

    // At least one non-empty line (split on "\n", trimmed, blanks dropped), each starting with
    // "• ".
    bool isBulletedContent() const;
    // The bulleted lines without their marker and leading blanks; empty unless bulleted.
    QStringList bulletLines() const;
};
