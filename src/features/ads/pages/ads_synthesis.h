#pragma once

// What the assistant says about the ads of the window above the campaign table: observations and
// recommendations composed on the client from the totals, rollups and campaign rows. Pure.
//
// Spend is added only within one currency: when the window's campaign rows report two or more
// currencies, no sentence writes or compares an amount (the opening line gives the impressions
// alone, and the comparison lines and the advisories, which set amounts of different units against
// each other and against the threshold of 100, are left out).

#include "features/ads/ads_view_model.h"
#include "theme/ui/kit_enums.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace AdsSynthesis {

struct Advisory {
    QString label;
    QString text;
    ElegantTone::Value tone = ElegantTone::Info;
    bool operator==(const Advisory&) const = default;
};

struct Inputs {
    double totalSpend = 0.0;
    qint64 totalImpressions = 0;
    double ctr = 0.0;
    QHash<QString, PlatformRollup> rollups; // by wire name
    QList<AdCampaignMetrics> campaigns;

    static Inputs of(const AdsViewModel& vm);
};

// "0", "742", "-5", "12.3K", "1000.0K", "2.5M".
QString compact(qint64 n);
// "0%", "1.23%", "50.00%".
QString pct(double fraction);

// The one currency the campaign rows report (none when they report none); unset when they report
// two or more. Codes compared upper-cased.
struct WindowCurrency {
    bool mixed = false;
    std::optional<QString> code;
};
WindowCurrency windowCurrency(const QList<AdCampaignMetrics>& campaigns);

QStringList composeObservations(const Inputs& in);
QList<Advisory> composeRecommendations(const Inputs& in);

inline constexpr const char* kEmptyText =
    "Nothing is running yet — once an ad goes live I'll start summarising spend, CTR and what's worth doing next here.";

} // namespace AdsSynthesis
