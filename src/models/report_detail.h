#pragma once

#include "utils/json_fwd.h"

#include <QString>

#include <optional>

enum class ReportPeriod { daily, weekly, monthly, lifetime, unknown };

// The header of one report, as far as a link to it in chat shows it.
struct ReportDetail {
    QString id;
    QString title;
    std::optional<QString> anchorSubjectName;
    ReportPeriod period = ReportPeriod::unknown;
    std::optional<QString> periodLabel;

    // Text lower-cased: "daily", "weekly", "monthly", "lifetime"; anything else unknown.
    static ReportPeriod periodFromJson(const Json* value);
    static ReportDetail fromJson(const Json& json);
};
