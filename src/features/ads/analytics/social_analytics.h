#pragma once

// The per-account analytics snapshots of the connected social accounts, and what the analytics
// page shows of them: one row per account with its follower history, latest counts, impressions
// and engagement, and the totals over all accounts.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;

namespace SocialRange {
Q_NAMESPACE
QML_ELEMENT
// The analytics page's ranges, shortest first.
enum class TimeRange { day, week, month, quarter, year };
Q_ENUM_NS(TimeRange)
} // namespace SocialRange

using TimeRange = SocialRange::TimeRange;

// "1D", "1W", "1M", "3M", "1Y".
QString timeRangeLabel(TimeRange range);
// The exact span of the range in seconds (a month is 30 days, not a calendar month).
qint64 timeRangeSeconds(TimeRange range);
// The clock's now minus the range's span.
QDateTime timeRangeStart(TimeRange range, const Clock& clock);

// One stored snapshot of one social account at one moment. Texts are strict (a value of another
// kind throws json::TypeError, failing the whole read), "metrics" must be an object when present.
struct AccountAnalyticsRecord {
    QString id;
    QString userId;
    QString platform;
    QString analyticsType;
    QString accountId;
    QString capturedAt;
    Json metrics = Json::object();
    QString status;
    QString createdAt;

    static AccountAnalyticsRecord fromJson(const Json& json);

    // None when absent or null; an integer as it is; a real cut towards zero; anything else as
    // text parsed as a whole number, none when that fails.
    std::optional<qint64> numMetric(std::string_view key) const;
    // None when absent or null; any number; anything else as text parsed as a real, else none.
    std::optional<double> doubleMetric(std::string_view key) const;
    // The first of the platforms' follower keys that reads as a number; 0 when none does.
    qint64 followers() const;
    // The first of the platforms' post keys that reads as a number; 0 when none does.
    qint64 postsCount() const;
    // "impressions", else "viewCount", else 0.
    qint64 impressions() const;
    // "engagementRate", else 0.
    double engagementRate() const;
};

struct FollowerDataPoint {
    QDateTime date;
    qint64 followers = 0;
};

// One account row of the analytics page.
struct PlatformMetricData {
    QString platform;
    QString accountName;
    QList<FollowerDataPoint> followerHistory; // oldest first
    qint64 followers = 0;
    qint64 posts = 0;
    qint64 impressions = 0;
    double engagementRate = 0.0;

    QString displayName() const { return accountName.isEmpty() ? platform : accountName; }
};

struct SocialMediaSummary {
    qint64 totalFollowers = 0;
    double avgEngagementRate = 0.0; // two decimals
    qint64 totalPosts = 0;
    qint64 totalImpressions = 0;

    bool operator==(const SocialMediaSummary&) const = default;
};
