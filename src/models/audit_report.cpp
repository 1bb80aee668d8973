/*
 * Turns one audit record from the server into an AuditReport and derives short texts from it.
 * fromJson checks and copies the known keys in turn, so the first value of a wrong kind throws and
 * no partly filled report gets out. The other methods only read the filled fields.
 */
#include "models/audit_report.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace jx = json::exact;

AuditReport AuditReport::fromJson(const Json& json, const QDateTime& now)
{
    if (!json.is_object()) jx::fail("report", "a map", json);
    AuditReport r;
    r.id = jx::text(json, "id");
    r.status = jx::text(json, "status", QStringLiteral("PENDING"));
    // Each missing date takes the same now, so a record without dates gets equal start, end and
    // creation times.
    r.startDate = jx::optIsoTime(json, "startDate").value_or(now);
    r.endDate = jx::optIsoTime(json, "endDate").value_or(now);
    r.platforms = jx::strictTextList(json, "platforms");
    r.includeCompetitors = jx::optBool(json, "includeCompetitors").value_or(false);
    r.auditedUserIds = jx::strictTextList(json, "auditedUserIds");
    r.userCount = jx::optInt(json, "userCount").value_or(1);
    r.dashboardTeaser = jx::optText(json, "dashboardTeaser");
    r.executiveBriefing = jx::optText(json, "executiveBriefing");
    // The pointer refers into json, so the object is copied to let the report outlive it. Copies
    // of the report then share that one constant object.
    if (const Json* analysis = jx::optObject(json, "aiAnalysis")) r.aiAnalysis = std::make_shared<const Json>(*analysis);
    r.errorMessage = jx::optText(json, "errorMessage");
    r.createdAt = jx::optIsoTime(json, "createdAt").value_or(now);
    if (const Json* users = jx::optObject(json, "auditedUsers")) {
        for (const auto& [key, value] : users->items()) r.auditedUsers.append({QString::fromStdString(key), json::toText(value)});
    }
    // Read for their kinds only: the client keeps none of them.
    jx::optText(json, "pdfFileName");
    jx::strictTextList(json, "warnings");
    jx::optIsoTime(json, "completedAt");
    return r;
}

std::optional<QString> AuditReport::auditedUserName(const QString& ownerId) const
{
    // A linear scan in the server's order; ids are compared exactly, case included.
    for (const auto& [id, name] : auditedUsers) {
        if (id == ownerId) return name;
    }
    return std::nullopt;
}

std::optional<QString> AuditReport::displaySummary() const
{
    if (dashboardTeaser && !dashboardTeaser->isEmpty()) return dashboardTeaser;
    if (executiveBriefing && !executiveBriefing->isEmpty()) return executiveBriefing;
    return std::nullopt;
}

QString AuditReport::dateRangeLabel() const
{
    auto day = [](const QDateTime& t) {
        const QDate d = t.date();
        return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    };
    return day(startDate) + QStringLiteral(" - ") + day(endDate);
}
