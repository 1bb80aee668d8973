/*
 * Turns a platform's insight JSON into an ordered list of named whole numbers. forPlatform picks
 * one of two readers, flat or facebook; each checks the shape, cuts its numbers to integers, names
 * them through displayName and stores them with putInsightMetric, which keeps names unique.
 * tileValue runs later, on a finished figure, and knows the watch time by its display name alone.
 */
#include "features/social/posts/post_insight_metrics.h"

#include "utils/format_utils.h"
#include "utils/json.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <limits>

namespace post_insight_metrics {

namespace {

struct InsightKeyName {
    const char* key;
    const char* name;
};

// Matched exactly, case included. Several keys share a name: "reach" and "membersReached" both
// read "Reach", so if one answer holds both, a single tile remains with the value read last.
const InsightKeyName kInsightKeyNames[] = {
    {"post_media_view", "Views"},
    {"post_total_media_view_unique", "Reach"},
    {"post_clicks", "Clicks"},
    {"post_reactions_by_type_total", "Reactions"},
    {"total_video_views", "Video Views"},
    {"total_video_views_unique", "Unique Viewers"},
    {"total_video_avg_time_watched", "Avg Watch Time"},
    {"total_video_complete_views", "Completions"},
    {"blue_reels_play_count", "Plays"},
    {"reach", "Reach"},
    {"saved", "Saves"},
    {"total_interactions", "Interactions"},
    {"views", "Views"},
    {"impressions", "Impressions"},
    {"membersReached", "Reach"},
    {"reshares", "Reshares"},
    {"reactions", "Reactions"},
    {"retweet_count", "Retweets"},
    {"reply_count", "Replies"},
    {"like_count", "Likes"},
    {"quote_count", "Quotes"},
    {"impression_count", "Impressions"},
    {"bookmark_count", "Bookmarks"},
    {"viewCount", "Views"},
    {"likeCount", "Likes"},
    {"commentCount", "Comments"},
    {"favoriteCount", "Favorites"},
};

// facebook compares the raw key, tileValue the display name; the table row ties the two. Renaming
// the figure in the table alone would lose the "s" on its tile.
const char kAvgWatchTimeKey[] = "total_video_avg_time_watched";
const QLatin1String kAvgWatchTimeName("Avg Watch Time");

// A double as a whole number, out-of-range values held at the ends of the range.
qint64 clampedInsightInteger(double value)
{
    // Casting NaN or an out-of-range double to an integer is undefined in C++, so both are settled
    // before the cast. The limit 9.0e18 lies just under the qint64 maximum of about 9.22e18;
    // infinities are caught by the comparisons.
    if (std::isnan(value)) return 0;
    constexpr double top = 9.0e18;
    if (value >= top) return qint64(top);
    if (value <= -top) return -qint64(top);
    return qint64(value);
}

// A JSON number with its fraction dropped.
qint64 truncatedInsightNumber(const Json& n)
{
    // Must come before the is_number_integer test, which is also true for unsigned numbers; a
    // value above the qint64 maximum would then turn negative instead of being held at the
    // maximum.
    if (n.is_number_unsigned()) {
        const auto u = n.get<std::uint64_t>();
        return u > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(u);
    }
    if (n.is_number_integer()) return n.get<qint64>();
    return clampedInsightInteger(std::trunc(n.get<double>()));
}

void putInsightMetric(Metrics& out, const QString& name, qint64 value)
{
    // Replacing in place keeps the tile where the name first appeared; only a new name goes to the
    // end.
    for (Metric& m : out) {
        if (m.name == name) {
            m.value = value;
            return;
        }
    }
    out.append({name, value});
}

} // namespace

Metrics forPlatform(const QString& platform, const Json& insights)
{
    const QString upper = platform.toUpper();
    if (upper == QLatin1String("FACEBOOK")) return facebook(insights);
    if (upper == QLatin1String("INSTAGRAM")) {
        // Instagram's figures sit one level down. flat checks the inner value itself, so a null or
        // a list there gives no figures.
        if (!insights.is_object()) return {};
        const auto it = insights.find("insights");
        return it == insights.end() ? Metrics{} : flat(*it);
    }
    if (upper == QLatin1String("LINKEDIN") || upper == QLatin1String("TWITTER") || upper == QLatin1String("YOUTUBE")) return flat(insights);
    return {};
}

Metrics flat(const Json& value)
{
    Metrics out;
    if (!value.is_object()) return out;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // Text such as "12", booleans and nested objects are passed over; nothing is parsed or
        // summed here.
        if (!it->is_number()) continue;
        // Compared before the fraction goes: 0.5 counts as above 0 and tiles as 0.
        bool positive = false;
        // Each kind of number is compared in its own type: a huge unsigned value read as qint64
        // could look negative and be dropped.
        if (it->is_number_float()) positive = it->get<double>() > 0;
        else if (it->is_number_unsigned()) positive = it->get<std::uint64_t>() > 0;
        else positive = it->get<qint64>() > 0;
        if (!positive) continue;
        putInsightMetric(out, displayName(QString::fromStdString(it.key())), truncatedInsightNumber(*it));
    }
    return out;
}

Metrics facebook(const Json& insights)
{
    Metrics out;
    if (!insights.is_object()) return out;
    const auto data = insights.find("data");
    if (data == insights.end() || !data->is_array()) return out;
    for (const Json& element : *data) {
        if (!element.is_object()) continue;
        const auto nameIt = element.find("name");
        const std::string key = nameIt != element.end() && nameIt->is_string() ? nameIt->get<std::string>() : std::string();
        // Stays 0 when the element has no usable first entry in "values", and the check for less
        // than 1 then skips it.
        Json raw = 0;
        const auto values = element.find("values");
        if (values != element.end() && values->is_array() && !values->empty()) {
            const Json& first = values->front();
            const auto v = first.is_object() ? first.find("value") : first.end();
            if (first.is_object() && v != first.end()) raw = *v;
        }
        qint64 value = 0;
        if (raw.is_object()) {
            // {"like": 3, "love": 2} gives 5. Each member loses its fraction before the sum, so
            // 1.5 and 1.5 give 2.
            for (const Json& member : raw) {
                if (member.is_number()) value += truncatedInsightNumber(member);
            }
        } else if (raw.is_number()) {
            // 12500 ms is 12.5 and becomes 13; 499 ms becomes 0 and is skipped below.
            if (key == kAvgWatchTimeKey) value = clampedInsightInteger(std::round(raw.get<double>() / 1000.0));
            else value = truncatedInsightNumber(raw);
        } else {
            continue;
        }
        // Tested after the fraction is gone, so 0.5 gives no tile here, while flat keeps it as 0.
        if (value < 1) continue;
        putInsightMetric(out, displayName(QString::fromStdString(key)), value);
    }
    return out;
}

QString displayName(const QString& key)
{
    for (const InsightKeyName& entry : kInsightKeyNames) {
        if (key == QLatin1String(entry.key)) return QString::fromLatin1(entry.name);
    }
    QString name = key;
    // The removals match anywhere in the key: "blue_reels_skip_count" becomes "skip_count", then
    // "skip", and ends as "Skip".
    name.remove(QStringLiteral("post_"));
    name.remove(QStringLiteral("total_video_"));
    name.remove(QStringLiteral("blue_reels_"));
    name.remove(QStringLiteral("_count"));
    name.replace(QStringLiteral("_unique"), QStringLiteral(" (Unique)"));
    name.replace(QStringLiteral("_by_type_total"), QStringLiteral(" Breakdown"));
    // The replacements above must come first, since their patterns contain the underscores that
    // this split uses up.
    QStringList pieces = name.split(QLatin1Char('_'));
    for (QString& piece : pieces) {
        // A doubled underscore leaves an empty piece, which has no first character to change; the
        // double space it causes in the join is reduced below.
        if (!piece.isEmpty()) piece[0] = piece[0].toUpper();
    }
    name = pieces.join(QLatin1Char(' '));
    name.replace(QStringLiteral("  "), QStringLiteral(" "));
    return name.trimmed();
}

QString tileValue(const Metric& metric)
{
    const QString count = formatCount(metric.value);
    return metric.name == kAvgWatchTimeName ? count + QLatin1Char('s') : count;
}

} // namespace post_insight_metrics
