/*
 * Builds the card of recent developments: counts of decisions, tweets and news in the subtitle,
 * the latest items in the description. The counts and the list are read from separate fields, and
 * each text has its own fallback, so a quiet subtitle can stand above a filled list. Null data is
 * read as an empty object and gives a card with both fallbacks.
 */
#include "features/dashboard/providers/conversations_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

QString conversationsSubtitle(qint64 decisions, qint64 tweets, qint64 news)
{
    // Decided on the sum, so one item of any kind is enough to leave the quiet text.
    if (decisions + tweets + news < 1) return QStringLiteral("Quiet right now — nothing new in the last 24h");
    QStringList parts;
    if (decisions > 0) parts.append(QString::number(decisions) + QStringLiteral(" decision"));
    // Kinds with a count of zero are left out and the rest keep this order: 1 decision, 3 tweets
    // and 2 news give "1 decision • 3 tweets • 2 news".
    if (tweets > 0)
        parts.append(QString::number(tweets) + (tweets >= 2 ? QStringLiteral(" tweets") : QStringLiteral(" tweet")));
    if (news > 0) parts.append(QString::number(news) + QStringLiteral(" news"));
    return parts.join(QStringLiteral(" • "));
}

QString recentConversationLines(const Json* recent)
{
    const QList<const Json*> shown = summary_card::firstMaps(recent, "recent");
    // Covers a missing list as well as an empty one, so the description is never left blank for
    // lack of items.
    if (shown.isEmpty()) return QStringLiteral("New AI-generated conversations available");
    QStringList lines;
    for (const Json* item : shown) {
        const QString source = json::exact::text(*item, "source");
        // Sources are matched exactly, upper case included. An unknown or missing source falls
        // through to the speech bubble, so a new kind of item still gets a line.
        const QString symbol = source == QLatin1String("NEW_TWEET") ? QStringLiteral("🐦")
                               : source == QLatin1String("NEWS")    ? QStringLiteral("📰")
                               : source == QLatin1String("MANDATE") ? QStringLiteral("📋")
                                                                    : QStringLiteral("💬");
        lines.append(symbol + QLatin1Char(' ')
                     + json::exact::text(*item, "title", QStringLiteral("Untitled conversation")));
    }
    return summary_card::joinLines(lines);
}

} // namespace

ConversationsWidgetProvider::ConversationsWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("conversations"), 9, QStringLiteral("ConversationsProvider"))
{
}

std::optional<HomeWidget> ConversationsWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("conversations_new"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Important Developments"),
                                               57622,
                                               QStringLiteral("assets/icons/conversation.svg"),
                                               0xFF2C6ECB,
                                               QStringLiteral("View All"),
                                               QStringLiteral("/content"),
                                               true};
    // Without data every value reads as missing.
    static const Json noData = Json::object();
    // Binding to the static object keeps the reference valid and lets the reads below run without
    // a null check.
    const Json& module = data ? *data : noData;
    const qint64 decisions = summary_card::number(module, "mandateCount");
    const qint64 tweets = summary_card::number(module, "tweetCount");
    const qint64 news = summary_card::number(module, "newsCount");
    const Json* recent = json::exact::optList(module, "recent");

    // Gets the caller's pointer, which may be null, and not the empty object used for reading.
    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = conversationsSubtitle(decisions, tweets, news);
    card.description = recentConversationLines(recent);
    return card;
}
