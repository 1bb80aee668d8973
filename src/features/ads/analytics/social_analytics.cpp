/*
 * Reads stored snapshots from JSON and answers questions about their loosely shaped metrics. The
 * fixed fields are read at once, while the metrics stay JSON until a count is asked for; the
 * integer counts then go through a list of alternative keys, each tried with numMetric. The time
 * range helpers give the label, the length and the start of the window that is fetched.
 */
#include "features/ads/analytics/social_analytics.h"

#include "utils/clock.h"
#include "utils/json_read.h"

#include <cmath>
#include <initializer_list>

namespace {

// Stops at the first key that reads as a number, even 0; a key with unreadable text is passed
// over. With followers_count "n/a" and followers 0 the answer is 0, and later keys are not tried.
std::optional<qint64> socialFirstNumber(const AccountAnalyticsRecord& record, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (std::optional<qint64> value = record.numMetric(key)) return value;
    return std::nullopt;
}

} // namespace

QString timeRangeLabel(TimeRange range)
{
    switch (range) {
    case TimeRange::day: return QStringLiteral("1D");
    case TimeRange::week: return QStringLiteral("1W");
    case TimeRange::month: return QStringLiteral("1M");
    case TimeRange::quarter: return QStringLiteral("3M");
    case TimeRange::year: return QStringLiteral("1Y");
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn when a
    // new range lacks its case.
    return {};
}

qint64 timeRangeSeconds(TimeRange range)
{
    switch (range) {
    case TimeRange::day: return 86400;
    case TimeRange::week: return 604800;
    // 30 x 86400; the quarter is 90 days and the year 365.
    case TimeRange::month: return 2592000;
    case TimeRange::quarter: return 7776000;
    case TimeRange::year: return 31536000;
    }
    return 0;
}

QDateTime timeRangeStart(TimeRange range, const Clock& clock)
{
    return clock.now().addSecs(-timeRangeSeconds(range));
}

AccountAnalyticsRecord AccountAnalyticsRecord::fromJson(const Json& json)
{
    using namespace json::exact;
    AccountAnalyticsRecord r;
    r.id = text(json, "id");
    r.userId = text(json, "userId");
    r.platform = text(json, "platform");
    r.analyticsType = text(json, "analyticsType");
    r.accountId = text(json, "accountId");
    r.capturedAt = text(json, "capturedAt");
    // Without metrics the record keeps its empty object, so lookups find nothing and the counts
    // come out as 0.
    if (const Json* metrics = optObject(json, "metrics")) r.metrics = *metrics;
    r.status = text(json, "status");
    r.createdAt = text(json, "createdAt");
    return r;
}

std::optional<qint64> AccountAnalyticsRecord::numMetric(std::string_view key) const
{
    const Json* value = json::exact::at(metrics, key);
    if (!value) return std::nullopt;
    if (value->is_number_integer()) return value->is_number_unsigned() ? static_cast<qint64>(value->get<quint64>()) : value->get<qint64>();
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // Converting NaN or infinity to an integer is undefined, so they count as no number.
        if (!std::isfinite(d)) return std::nullopt;
        return static_cast<qint64>(std::trunc(d));
    }
    bool ok = false;
    // Text " 1200 " gives 1200; "12.5" gives none, because toLongLong takes whole numbers only.
    const qint64 parsed = json::toText(*value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

std::optional<double> AccountAnalyticsRecord::doubleMetric(std::string_view key) const
{
    const Json* value = json::exact::at(metrics, key);
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    bool ok = false;
    const double parsed = json::toText(*value).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? std::optional<double>(parsed) : std::nullopt;
}

qint64 AccountAnalyticsRecord::followers() const
{
    return socialFirstNumber(*this, {"followers_count", "followers", "subscriber_count", "subscriberCount", "followerCount"})
        .value_or(0);
}

qint64 AccountAnalyticsRecord::postsCount() const
{
    return socialFirstNumber(*this, {"posts_count", "post_count", "postsCount", "video_count", "videoCount", "posts", "tweet_count"})
        .value_or(0);
}

qint64 AccountAnalyticsRecord::impressions() const
{
    return socialFirstNumber(*this, {"impressions", "viewCount"}).value_or(0);
}

double AccountAnalyticsRecord::engagementRate() const
{
    // processSocialData leaves a rate of 0 out of its averages, so a missing rate does not pull
    // them down.
    return doubleMetric("engagementRate").value_or(0.0);
}
