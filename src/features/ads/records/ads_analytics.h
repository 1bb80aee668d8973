#pragma once

// The value records of the ads area, read from the ads analytics and ads management replies:
// delivery figures, daily rows, campaigns, ad sets ("audiences" on screen), ads with their
// creatives and the rejection a platform attached, the campaign status vocabulary with its eight
// display buckets, and the money and large-number formatters.
//
// Reading rules: numbers are lenient (they never fail: see AdMetrics::toInt/toDouble); texts,
// true/false values and the nested objects a reader casts are strict: a value of another kind
// throws json::TypeError, which fails the record and the reply that holds it. Lists read by cast
// ("daily", "campaigns") fail on an element that is no object; lists read by filtering ("adSets",
// "ads", "assets") skip such elements.

#include "utils/json.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace AdsStatus {
Q_NAMESPACE
QML_ELEMENT

// Matched on the upper-cased wire text, in this order.
enum class CampaignStatus {
    active,
    paused,
    draft,
    archived,
    inReview,
    rejected,
    deleted,
    other,
    metaPendingBillingInfo,
    metaCampaignPaused,
    metaAdSetPaused,
    metaInProcess,
    metaPreapproved,
    metaWithIssues,
    linkedInCompleted,
    linkedInCanceled,
    linkedInPendingDeletion,
};
Q_ENUM_NS(CampaignStatus)

enum class CampaignStatusBucket { active, paused, draft, archived, inReview, rejected, deleted, other };
Q_ENUM_NS(CampaignStatusBucket)
} // namespace AdsStatus

using CampaignStatus = AdsStatus::CampaignStatus;
using CampaignStatusBucket = AdsStatus::CampaignStatusBucket;

// None for absent or empty text; the upper-cased text matched in the table's order; any other
// text gives `other`.
std::optional<CampaignStatus> parseCampaignStatus(const std::optional<QString>& text);
// The display bucket of a status; none counts as `other`.
CampaignStatusBucket campaignStatusBucket(std::optional<CampaignStatus> status);
// The member's name ("inReview", "metaPendingBillingInfo"): how a status is written back.
QString campaignStatusName(CampaignStatus status);

// One set of delivery figures: of an account's totals, a campaign, an ad set or an ad.
struct AdMetrics {
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0.0;
    double ctr = 0.0;
    double cpc = 0.0;
    double cpm = 0.0;
    std::optional<qint64> reach;
    std::optional<double> frequency;
    std::optional<qint64> conversions;
    std::optional<qint64> videoViews;
    std::optional<QString> currency;

    static AdMetrics fromJson(const Json& json);

    // Lenient whole number: absent or null 0; an integer as it is; a real cut towards zero;
    // anything else as text parsed as a whole number, 0 when that fails ("12.5" gives 0).
    static qint64 toInt(const Json* value);
    // Lenient real: absent or null 0.0; any number; anything else as text parsed, else 0.0.
    static double toDouble(const Json* value);
};

// One day of one account's figures.
struct AdDailyMetric {
    QString date; // "yyyy-MM-dd" as the server sent it
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0.0;
    QString platform; // the request's platform key

    static AdDailyMetric fromJson(const Json& json, const QString& platform);
};

// Why a platform rejected a campaign, ad set or ad.
struct AdRejection {
    QString platformReason;
    QString plainEnglish;
    std::optional<QString> suggestedAction;

    static AdRejection fromJson(const Json& json);
};

struct AdCampaignMetrics {
    QString id;
    QString name;
    QString platform;
    AdMetrics metrics;
    std::optional<QString> adAccountId;
    std::optional<QString> adAccountName;
    std::optional<CampaignStatus> status;
    std::optional<QString> objective;
    std::optional<QString> createdAt;
    std::optional<AdRejection> rejection;
    std::optional<bool> accountLocked;
    std::optional<QString> accountLockReason;

    CampaignStatusBucket statusBucket() const { return campaignStatusBucket(status); }
    static AdCampaignMetrics fromJson(const Json& json, const QString& platform);
};

struct AdsAccountDailyResult {
    QString adAccountId;
    std::optional<QString> displayName;
    QList<AdDailyMetric> daily;
    std::optional<QString> error;

    static AdsAccountDailyResult fromJson(const Json& json, const QString& platform);
};

struct AdsAccountStatsResult {
    QString adAccountId;
    std::optional<QString> displayName;
    QString platform; // the account's own, else the request's
    std::optional<AdMetrics> totalStats;
    QList<AdCampaignMetrics> campaigns;
    std::optional<QString> error;
    std::optional<bool> accountLocked;
    std::optional<QString> accountLockReason;

    static AdsAccountStatsResult fromJson(const Json& json, const QString& platform);
};

struct AdSet {
    QString id;
    std::optional<QString> campaignId;
    std::optional<QString> platform;
    QString name;
    std::optional<CampaignStatus> status;
    std::optional<double> dailyBudget;
    std::optional<double> lifetimeBudget;
    std::optional<QString> bidStrategy;
    std::optional<double> bidAmount;
    std::optional<QString> optimizationGoal;
    std::optional<QString> billingEvent;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<Json> targeting;
    std::optional<AdMetrics> metrics;
    std::optional<AdRejection> rejection;

    CampaignStatusBucket statusBucket() const { return campaignStatusBucket(status); }
    static AdSet fromJson(const Json& json, const QString& platform);
    // Optional real: absent or null none; any number; text parsed, none when it does not parse;
    // any other kind none.
    static std::optional<double> toDouble(const Json* value);
};

struct AdSetsForAccount {
    QList<AdSet> adSets;
    std::optional<QString> adAccountId;
    std::optional<QString> displayName;
    std::optional<QString> error;
    std::optional<bool> hasMore;

    static AdSetsForAccount fromJson(const Json& json, const QString& platform);
};

// One picture or video of an ad's creative.
struct AdAsset {
    enum class Kind { image, video };
    Kind type = Kind::image;
    QString url;
    std::optional<QString> thumbnailUrl;
    std::optional<double> aspectRatio;

    bool isVideo() const { return type == Kind::video; }
    // None for an element without a non-empty "url"; "type" exactly "video" is a video, any
    // other an image; an "aspectRatio" that is no number throws.
    static std::optional<AdAsset> fromJson(const Json& json);
};

struct Ad {
    QString id;
    QString audienceId;
    QString campaignId;
    QString platform;
    QString name;
    std::optional<CampaignStatus> status;
    std::optional<QString> creativeType;
    std::optional<QString> creativePreviewUrl;
    std::optional<QList<AdAsset>> assets;
    std::optional<QString> destinationUrl;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<AdMetrics> metrics;
    std::optional<AdRejection> rejection;

    CampaignStatusBucket statusBucket() const { return campaignStatusBucket(status); }
    static Ad fromJson(const Json& json, const QString& platform);
    // The ad without its metrics and rejection, the status by its member name.
    Json toJson() const;
};

struct AdsForAccount {
    QList<Ad> ads;
    std::optional<QString> adAccountId;
    std::optional<QString> displayName;
    std::optional<QString> error;
    std::optional<bool> hasMore;
    std::optional<QString> cursor;

    static AdsForAccount fromJson(const Json& json, const QString& platform);
};

// The ad sets of one campaign over every account, as the ads view model keeps them.
struct AdSetsResult {
    QList<AdSet> adSets;
    QStringList errors;
    bool isEmpty() const { return adSets.isEmpty(); }
};

// The ads of one ad set over every account.
struct AdsResult {
    QList<Ad> ads;
    QStringList errors;
    bool isEmpty() const { return ads.isEmpty(); }
};

// Display text of an amount: 0 gives "—" compact and "0" otherwise; the number compact or with
// two decimals; no currency "$" before it; a known code's symbol of at most three characters
// before it ("€1.2K", "CHF12.50"), a longer one or an unknown code followed by a blank
// ("NOK 1.5M"). The same in every locale.
QString formatMoney(double amount, bool compact = true, const std::optional<QString>& currency = std::nullopt);
// "2.5M", "1.2K", "-3.4K", "742": the thresholds apply to the value before division.
QString compactNum(double value);

Q_DECLARE_METATYPE(AdCampaignMetrics)
