#include "features/dashboard/providers/sm_activity_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

// Millions and thousands with one decimal, below 1000 as it is (999999 gives "1000.0K").
QString activityCount(qint64 n)
{
    if (n > 999999) return summary_card::oneDecimal(static_cast<double>(n) / 1000000.0) + QLatin1Char('M');
    if (n < 1000) return QString::number(n);
    return summary_card::oneDecimal(static_cast<double>(n) / 1000.0) + QLatin1Char('K');
}

QString activitySubtitle(qint64 posts, qint64 impressions, qint64 deltaPct)
{
    if (posts == 0 && impressions == 0) return QStringLiteral("Quiet week — nothing posted in the last 7 days");
    QStringList parts;
    if (posts > 0)
        parts.append(summary_card::counted(posts, QStringLiteral("recent post"), QStringLiteral("recent posts")));
    if (impressions > 0) parts.append(activityCount(impressions) + QStringLiteral(" views this week"));
    // A fall keeps its own minus sign.
    if (deltaPct != 0)
        parts.append((deltaPct >= 1 ? QStringLiteral("+") : QString()) + QString::number(deltaPct)
                     + QStringLiteral("% vs last week"));
    return parts.join(QStringLiteral(" · "));
}

QString activityPlatformName(const QString& name)
{
    const QString key = name.toLower();
    if (key == QLatin1String("twitter")) return QStringLiteral("X");
    if (key == QLatin1String("linkedin")) return QStringLiteral("LinkedIn");
    if (key == QLatin1String("facebook")) return QStringLiteral("Facebook");
    if (key == QLatin1String("instagram")) return QStringLiteral("Instagram");
    if (key == QLatin1String("youtube")) return QStringLiteral("YouTube");
    if (name.isEmpty()) return QStringLiteral("Platform");
    return summary_card::capitalizeFirst(name);
}

QString activityPlatformStrip(const Json* platforms)
{
    const QList<const Json*> shown = summary_card::firstMaps(platforms, "platforms");
    if (shown.isEmpty()) return QStringLiteral("Connect a social account to see your posts");
    QStringList lines;
    for (const Json* platform : shown) {
        const qint64 posts = summary_card::number(*platform, "postsThisWeek");
        lines.append(activityPlatformName(json::exact::text(*platform, "platform")) + QStringLiteral(": ")
                     + summary_card::counted(posts, QStringLiteral("post"), QStringLiteral("posts"))
                     + QStringLiteral(" this week"));
    }
    return summary_card::joinLines(lines);
}

} // namespace

SmActivityWidgetProvider::SmActivityWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("sm_activity"), 9, QStringLiteral("SmActivityProvider"))
{
}

std::optional<HomeWidget> SmActivityWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("sm_activity_recent"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Your SM Activity"),
                                               57909,
                                               std::nullopt,
                                               0xFF2C6ECB,
                                               QStringLiteral("View Posts"),
                                               QStringLiteral("/analytics"),
                                               true};
    // Without data every value reads as missing.
    static const Json noData = Json::object();
    const Json& module = data ? *data : noData;
    const qint64 impressions = summary_card::number(module, "totalImpressionsThisWeek");
    const qint64 deltaPct = summary_card::number(module, "weeklyDeltaPct");
    const Json* recentPosts = json::exact::optList(module, "previewItems");
    const qint64 posts = recentPosts ? static_cast<qint64>(recentPosts->size()) : 0;
    const Json* platforms = json::exact::optList(module, "platforms");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = activitySubtitle(posts, impressions, deltaPct);
    card.description = activityPlatformStrip(platforms);
    return card;
}
