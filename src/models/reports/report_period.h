#pragma once

// The period and the kind of a periodic report, shared by the list and the detail records, which
// read them with rules of their own.

#include <QString>

// The member order is the order of the link card's labels.
enum class ReportPeriod { daily, weekly, monthly, lifetime, unknown };
enum class ReportKind { subject, goal, unknown };

// The member names: "daily" ... "unknown"; "subject", "goal", "unknown".
QString reportPeriodName(ReportPeriod period);
QString reportKindName(ReportKind kind);
// The text lower-cased, then compared: "daily", "weekly", "monthly", "lifetime"; anything else
// unknown.
ReportPeriod reportPeriodOfText(const QString& text);
