/*
 * Builds the social media analytics card from the module's JSON: reach and growth in the subtitle,
 * one line per platform in the description. The values are read first, then the constants are
 * turned into a card, and the two text helpers fill in what depends on the data. Null data is
 * replaced by an empty object, so the same path yields the texts for an account with nothing
 * connected.
 */
#include "features/dashboard/providers/analytics_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

// Below 1000 as it is, else thousands with one decimal ("1.5K", "2500.0K": no millions step).
QString analyticsCount(qint64 n)
{
    // 999 stays "999" and 1500 becomes "1.5K". A negative number also takes this branch and is
    // printed whole.
    if (n < 1000) return QString::number(n);
    return summary_card::oneDecimal(static_cast<double>(n) / 1000.0) + QLatin1Char('K');
}

QString analyticsSubtitle(qint64 followers, qint64 engagement, double growthRate)
{
    // Growth is not looked at here: with both counts at 0 the invitation to connect is shown
    // whatever the rate.
    if (followers == 0 && engagement == 0) return QStringLiteral("Connect accounts to see your reach");
    QStringList parts;
    if (followers > 0) parts.append(analyticsCount(followers) + QStringLiteral(" followers"));
    if (engagement > 0) parts.append(analyticsCount(engagement) + QStringLiteral(" engagement"));
    // A rate of zero or below is left out, so the plus sign is right whenever this part appears.
    // 1500 followers, 320 engagement and a rate of 2.5 give "1.5K followers · 320 engagement ·
    // +2.5%".
    if (growthRate > 0) parts.append(QLatin1Char('+') + summary_card::oneDecimal(growthRate) + QLatin1Char('%'));
    return parts.join(QStringLiteral(" · "));
}

QString analyticsPlatformLines(const Json* platforms)
{
    const QList<const Json*> shown = summary_card::firstMaps(platforms, "platforms");
    if (shown.isEmpty()) return QStringLiteral("Your social media performance summary");
    QStringList lines;
    for (const Json* platform : shown) {
        const QString name = json::exact::text(*platform, "platform", QStringLiteral("Platform"));
        // The lowered copy serves only to choose the symbol, so "Twitter" and "twitter" match
        // alike; the line itself is made from the name as received.
        const QString key = name.toLower();
        const QString symbol = key == QLatin1String("twitter")    ? QStringLiteral("🐦")
                               : key == QLatin1String("facebook") ? QStringLiteral("📘")
                                                                  : QStringLiteral("📱");
        const Json* metrics = json::exact::optObject(*platform, "metrics");
        // A platform without metrics keeps its line and shows 0.
        const qint64 engagement = metrics ? summary_card::integer(*metrics, "engagement") : 0;
        lines.append(symbol + QLatin1Char(' ') + summary_card::capitalizeFirst(name) + QStringLiteral(": ")
                     + analyticsCount(engagement));
    }
    return summary_card::joinLines(lines);
}

} // namespace

AnalyticsWidgetProvider::AnalyticsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("analytics"), 10, QStringLiteral("AnalyticsProvider"))
{
}

std::optional<HomeWidget> AnalyticsWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("analytics_engagement"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Social Media Analytics"),
                                               57745,
                                               QStringLiteral("assets/icons/trending_up.svg"),
                                               0xFF27AE60,
                                               QStringLiteral("View Analytics"),
                                               QStringLiteral("/analytics"),
                                               true};
    // Without data every value reads as missing.
    static const Json noData = Json::object();
    // A reference to the static object stays valid for the whole call, which lets the reads below
    // go without null checks.
    const Json& module = data ? *data : noData;
    const Json* summary = json::exact::optObject(module, "summary");
    const qint64 engagement = summary ? summary_card::number(*summary, "totalEngagement") : 0;
    const double growthRate = summary ? summary_card::fraction(*summary, "growthRate") : 0.0;
    // Followers come from the module itself, while engagement and growth sit one level down in its
    // summary.
    const qint64 followers = summary_card::number(module, "totalFollowers");
    const Json* platforms = json::exact::optList(module, "platforms");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = analyticsSubtitle(followers, engagement, growthRate);
    card.description = analyticsPlatformLines(platforms);
    return card;
}
