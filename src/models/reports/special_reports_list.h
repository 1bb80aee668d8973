#pragma once

// The special reports of one capability: mentions dossiers ("mentions_dossier") and social-media
// audits ("sm_audit"), each with the in-app route that opens it.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

enum class SpecialReportStatus { pending, processing, completed, failed, unknown };

struct SpecialReportItem {
    QString id;              // text or null (another kind throws json::TypeError); empty when absent
    QString capabilityLabel; // text or null; empty when absent
    QString title;           // text or null; empty when absent
    std::optional<QString> subtitle;
    // Upper-cased: "PENDING", "PROCESSING" and "RUNNING" (processing), "COMPLETED", "FAILED";
    // anything else unknown. Text or null.
    SpecialReportStatus status = SpecialReportStatus::unknown;
    // ISO-8601 text; `now` when absent, of another kind or unreadable.
    QDateTime generatedAt;
    QString detailRoute; // text or null; empty when absent

    static SpecialReportItem fromJson(const Json& json, const QDateTime& now);
};

struct SpecialReportsListResponse {
    QList<SpecialReportItem> rows;

    // "rows": map elements read, others skipped; not a list gives no rows.
    static SpecialReportsListResponse fromJson(const Json& json, const QDateTime& now);
    // A body with a "rows" list, else its "data" map, else no rows.
    static SpecialReportsListResponse fromReply(const Json& body, const QDateTime& now);
};
