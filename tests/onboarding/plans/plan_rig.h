#pragma once

// What the plan page tests start from: the onboarding pages' rig (a root of their own, the shared
// client over the loopback server, a small router, a scripted sign-in window) plus a sign-in
// that waits on the fake clock, the debug lines of the onboarding area, and a compact reading of
// plan records for table rows.

#include "onboarding/onboarding_rig.h"
#include "support/scripted_sign_in.h"

#include "features/onboarding/plans/onboarding_connection_plan_api.h"
#include "features/onboarding/walker/onboarding_row_patch_api.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStringList>

// The debug lines of the process while it lives (every morvane area's debug on).
class PlanDebugLines {
public:
    PlanDebugLines()
    {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&PlanDebugLines::capture);
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=true"));
    }
    ~PlanDebugLines()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_lines = nullptr;
    }
    QStringList starting(const QString& prefix) const { return m_lines.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix))); }

private:
    static void capture(QtMsgType, const QMessageLogContext&, const QString& line)
    {
        if (s_lines) s_lines->append(line);
    }
    inline static QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// Every shown item of that name with a width below root, breadth first (delegates and popup rows
// too).
inline QList<QQuickItem*> shownItemsNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    QList<QQuickItem*> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeFirst();
        if (!item || !item->isVisible()) continue;
        if (item->objectName() == name && item->width() > 0) out << item;
        todo.append(item->childItems());
    }
    return out;
}

inline QString planRowText(const ConnectionPlanRow& row)
{
    QStringList parts{row.provider, row.displayName, row.why, row.forGoalIds.join(QLatin1Char(','))};
    parts << (row.connectVia ? QStringLiteral("via ") + row.connectVia->provider + QLatin1Char('/') + row.connectVia->product
                             : QStringLiteral("-"));
    if (row.setupRoute) parts << QStringLiteral("setup ") + *row.setupRoute;
    if (row.assisted) parts << QStringLiteral("assisted");
    if (row.assistedCategory) parts << QStringLiteral("category ") + *row.assistedCategory;
    if (row.requested) parts << QStringLiteral("requested");
    return parts.join(QLatin1Char('|'));
}

// "connected[...] needed[...] optional[...] none[goal:note] at=<derivedAt> degraded" (the last word
// only when degraded).
inline QString planText(const ConnectionPlanResponse& plan)
{
    const auto rows = [](const QList<ConnectionPlanRow>& list) {
        QStringList out;
        for (const ConnectionPlanRow& row : list) out << planRowText(row);
        return QLatin1Char('[') + out.join(QStringLiteral("; ")) + QLatin1Char(']');
    };
    QStringList none;
    for (const NoConnectionNeededEntry& entry : plan.noConnectionNeeded) none << entry.goalId + QLatin1Char(':') + entry.note;
    QString out = QStringLiteral("connected") + rows(plan.connected) + QStringLiteral(" needed") + rows(plan.needed)
                  + QStringLiteral(" optional") + rows(plan.optional) + QStringLiteral(" none[") + none.join(QStringLiteral("; "))
                  + QStringLiteral("] at=") + plan.derivedAt;
    if (plan.degraded) out += QStringLiteral(" degraded");
    return out;
}

// A row editor's rewrite whose patched row is the given JSON object, as the editor hands it on.
inline QVariant planPatch(const char* patched)
{
    RowPatchResult result;
    result.patched = nlohmann::ordered_json::parse(patched);
    return QVariant::fromValue(result);
}
