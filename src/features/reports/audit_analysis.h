#pragma once

// The audit's analysis flattened for the detail page, once per completed read: the overview,
// one content map per audited owner and the tab labels. The analysis is the server's free-form
// object; here a value of the wrong kind at any depth gives an empty section or item, never a
// failure, so the view only ever binds plain maps, lists and texts.

#include "models/audit_report.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The colour a status, trend, group or priority is shown in; the view maps each to the theme.
namespace AuditTone {
Q_NAMESPACE
QML_ELEMENT
enum Value { Success, Error, Warning, Secondary };
Q_ENUM_NS(Value)
} // namespace AuditTone

namespace audit_analysis {

// "COMPLETED" green, "FAILED" red, anything else amber.
AuditTone::Value statusTone(const QString& status);

// A post's text cut to its first 100 characters and "..." when longer.
QString cutPost(const QString& text);

// The sentiment bar: each value's share of the sum in percent, rounded; the labels print the
// values themselves rounded. None when the sum is not above 0.
struct Sentiment {
    int positiveShare = 0;
    int neutralShare = 0;
    int negativeShare = 0;
    QStringList labels; // "Positive 62%", "Neutral 30%", "Negative 8%"
};
std::optional<Sentiment> sentimentOf(const Json& breakdown);

struct Layout {
    // {hasAnalysis, headline, briefing, hasCompetitive, verdict, overlap: [{topic, insight}]}
    QVariantMap overview;
    // One per entry of auditedUserIds (one for the empty id when there is none), each with the
    // five sections "narratives", "opportunities", "content", "audience", "recommendations",
    // each a map whose "shown" says whether the analysis has it for the owner.
    QVariantList owners;
    // "Overview", "You", then each later owner's name or "Competitor <position>"; empty for a
    // single owner (no tabs).
    QStringList tabs;
};
Layout flatten(const AuditReport& report);

} // namespace audit_analysis
