#pragma once

// What the plan sheet tests start from: the plan pages' rig with the plan sheet routes in its
// router, and a compact reading of sheets for table rows.

#include "onboarding/plans/plan_rig.h"

#include "features/onboarding/plans/onboarding_plan_sheet_api.h"

inline QString planSheetRowText(const PlanSheetRow& row)
{
    return QStringList{row.key, row.type, row.label, row.value.is_null() ? QStringLiteral("null") : json::dumpQ(row.value),
                       row.params ? json::dumpQ(*row.params) : QStringLiteral("-"), row.editableKeys.join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

// "id|template|title|goals|approved|at rows[...] questions[...]" per sheet, then the flags.
inline QString planSheetsText(const PlanSheetsResponse& response)
{
    QStringList sheets;
    for (const PlanSheet& sheet : response.sheets) {
        QStringList rows;
        for (const PlanSheetRow& row : sheet.rows) rows << planSheetRowText(row);
        QStringList questions;
        for (const PlanSheetQuestion& q : sheet.questions)
            questions << QStringList{q.key, q.label, q.kind, q.options.join(QLatin1Char(',')), q.answer.value_or(QStringLiteral("-"))}.join(
                QLatin1Char('|'));
        sheets << QStringLiteral("%1|%2|%3|%4|%5|%6 rows[%7] questions[%8]")
                      .arg(sheet.sheetId, sheet.templateName, sheet.title, sheet.goalIds.join(QLatin1Char(',')))
                      .arg(sheet.approved)
                      .arg(sheet.approvedAt.value_or(QStringLiteral("-")), rows.join(QStringLiteral("; ")),
                           questions.join(QStringLiteral("; ")));
    }
    return QStringLiteral("[%1] at=%2 degraded=%3 generating=%4")
        .arg(sheets.join(QStringLiteral(" / ")), response.generatedAt)
        .arg(response.degraded)
        .arg(response.generating);
}

// The pages' rig whose router also knows the plan sheet page's two locations.
struct PlanSheetsRig : PagesRig {
    explicit PlanSheetsRig(const char* at = "/onboarding/plan-sheets")
        : PagesRig("/onboarding/walker")
    {
        router = plainPagesRouter(env.services(), at, {"/onboarding/walker", "/onboarding/plan-sheets", "/_dev/plan-sheets"});
    }
    void serveBytes(const char* method, const char* path, int status, const QByteArray& body)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
};
