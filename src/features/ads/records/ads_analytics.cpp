/*
 * Turns replies about ads accounts into value records and formats their figures for display. The
 * account-level readers call the row readers, which call shared helpers for status, rejection and
 * figures, so a conversion rule changed in a helper reaches several records. The platform passed
 * by the caller is stamped on rows or used as a fallback where the reply names none. One status
 * table drives parsing, bucketing and naming, and nothing but constant tables is kept between
 * calls.
 */
#include "features/ads/records/ads_analytics.h"

#include "utils/format_utils.h"
#include "utils/json_read.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <utility>

namespace {

using namespace json::exact;

// The wire text is what reading matches, the name is the spelling written back, and the bucket is
// the display group. A null wire marks a row that no text can match; `other` is reached through
// the fallback in parseCampaignStatus() instead.
struct StatusRow {
    const char* wire;
    const char* name;
    CampaignStatus status;
    CampaignStatusBucket bucket;
};

// In matching order: the generic values, then the platforms' own.
const std::array<StatusRow, 17> kAdsStatusRows{{
    {"ACTIVE", "active", CampaignStatus::active, CampaignStatusBucket::active},
    {"PAUSED", "paused", CampaignStatus::paused, CampaignStatusBucket::paused},
    {"DRAFT", "draft", CampaignStatus::draft, CampaignStatusBucket::draft},
    {"ARCHIVED", "archived", CampaignStatus::archived, CampaignStatusBucket::archived},
    {"IN_REVIEW", "inReview", CampaignStatus::inReview, CampaignStatusBucket::inReview},
    {"REJECTED", "rejected", CampaignStatus::rejected, CampaignStatusBucket::rejected},
    {"DELETED", "deleted", CampaignStatus::deleted, CampaignStatusBucket::deleted},
    {nullptr, "other", CampaignStatus::other, CampaignStatusBucket::other},
    {"META_PENDING_BILLING_INFO", "metaPendingBillingInfo", CampaignStatus::metaPendingBillingInfo, CampaignStatusBucket::paused},
    {"META_CAMPAIGN_PAUSED", "metaCampaignPaused", CampaignStatus::metaCampaignPaused, CampaignStatusBucket::paused},
    {"META_ADSET_PAUSED", "metaAdSetPaused", CampaignStatus::metaAdSetPaused, CampaignStatusBucket::paused},
    {"META_IN_PROCESS", "metaInProcess", CampaignStatus::metaInProcess, CampaignStatusBucket::inReview},
    {"META_PREAPPROVED", "metaPreapproved", CampaignStatus::metaPreapproved, CampaignStatusBucket::inReview},
    {"META_WITH_ISSUES", "metaWithIssues", CampaignStatus::metaWithIssues, CampaignStatusBucket::rejected},
    {"LINKEDIN_COMPLETED", "linkedInCompleted", CampaignStatus::linkedInCompleted, CampaignStatusBucket::archived},
    {"LINKEDIN_CANCELED", "linkedInCanceled", CampaignStatus::linkedInCanceled, CampaignStatusBucket::archived},
    {"LINKEDIN_PENDING_DELETION", "linkedInPendingDeletion", CampaignStatus::linkedInPendingDeletion, CampaignStatusBucket::deleted},
}};

const StatusRow& adsStatusRow(CampaignStatus status)
{
    for (const StatusRow& row : kAdsStatusRows)
        if (row.status == status) return row;
    // Index 7 must stay the `other` row: a status added to the enum without a row of its own ends
    // here. Inserting a row above it would shift this fallback to a different status.
    return kAdsStatusRows[7];
}

// None stands for absent or null. A value that is present but unreadable still goes through the
// lenient parser, so a "reach" of "abc" becomes 0 rather than none.
std::optional<qint64> adsOptInt(const Json* value)
{
    if (!value || value->is_null()) return std::nullopt;
    return AdMetrics::toInt(value);
}

std::optional<double> adsOptDouble(const Json* value)
{
    if (!value || value->is_null()) return std::nullopt;
    return AdMetrics::toDouble(value);
}

std::optional<CampaignStatus> adsStatusAt(const Json& json, std::string_view key)
{
    return parseCampaignStatus(optText(json, key));
}

// "rejection" when it is an object, else none (no failure).
std::optional<AdRejection> adsRejectionAt(const Json& json)
{
    const Json* value = at(json, "rejection");
    if (!value || !value->is_object()) return std::nullopt;
    return AdRejection::fromJson(*value);
}

// Softer than the campaign reader, which takes "metrics" through optObject: here a value of
// another kind just leaves the figures unset, and the ad set or ad stays readable.
std::optional<AdMetrics> adsMetricsIfObject(const Json& json)
{
    const Json* value = at(json, "metrics");
    if (!value || !value->is_object()) return std::nullopt;
    return AdMetrics::fromJson(*value);
}

// A list read by filtering: its object elements, any other value an empty list.
template <class T, class Reader>
QList<T> adsFilteredList(const Json& json, std::string_view key, Reader reader)
{
    QList<T> out;
    const Json* items = at(json, key);
    if (!items || !items->is_array()) return out;
    // The filter looks at the element's own kind and no deeper. An exception thrown by the reader
    // over an object's fields is not caught here and ends the whole list.
    for (const Json& item : *items)
        if (item.is_object()) out.append(reader(item));
    return out;
}

QString adsNumberText(double value, int decimals)
{
    // QString::number ignores the locale, so the decimal sign is a point everywhere, and 'f' keeps
    // large amounts out of exponent notation.
    return QString::number(value, 'f', decimals);
}

const QStringList& adsKnownCurrencies()
{
    static const QStringList codes{
        QStringLiteral("USD"), QStringLiteral("CAD"), QStringLiteral("AUD"), QStringLiteral("EUR"),
        QStringLiteral("GBP"), QStringLiteral("INR"), QStringLiteral("JPY"), QStringLiteral("CNY"),
        QStringLiteral("BRL"), QStringLiteral("MXN"), QStringLiteral("CHF"), QStringLiteral("SGD"),
        QStringLiteral("HKD"), QStringLiteral("AED"), QStringLiteral("SAR"), QStringLiteral("KRW"),
    };
    return codes;
}

} // namespace

std::optional<CampaignStatus> parseCampaignStatus(const std::optional<QString>& text)
{
    // None and `other` stay distinct: none says the reply carried no status, `other` that it
    // carried one the table does not know.
    if (!text || text->isEmpty()) return std::nullopt;
    const QString upper = text->toUpper();
    // Upper-casing makes the match case-insensitive: "in_review" becomes "IN_REVIEW" and gives
    // inReview. The wire test skips the `other` row, which has no text; "FOO" falls through to
    // that same status below.
    for (const StatusRow& row : kAdsStatusRows)
        if (row.wire && upper == QLatin1String(row.wire)) return row.status;
    return CampaignStatus::other;
}

CampaignStatusBucket campaignStatusBucket(std::optional<CampaignStatus> status)
{
    return status ? adsStatusRow(*status).bucket : CampaignStatusBucket::other;
}

QString campaignStatusName(CampaignStatus status)
{
    return QString::fromLatin1(adsStatusRow(status).name);
}

qint64 AdMetrics::toInt(const Json* value)
{
    if (!value || value->is_null()) return 0;
    if (value->is_number_integer()) return value->is_number_unsigned() ? static_cast<qint64>(value->get<quint64>()) : value->get<qint64>();
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // Converting NaN or infinity to an integer is undefined in C++, so they count as 0 first.
        // The cut then gives 12 for 12.7 and -2 for -2.9.
        if (!std::isfinite(d)) return 0;
        return static_cast<qint64>(std::trunc(d));
    }
    bool ok = false;
    const qint64 parsed = json::toText(*value).trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

double AdMetrics::toDouble(const Json* value)
{
    if (!value || value->is_null()) return 0.0;
    if (value->is_number()) return value->get<double>();
    bool ok = false;
    const double parsed = json::toText(*value).trimmed().toDouble(&ok);
    return ok && std::isfinite(parsed) ? parsed : 0.0;
}

// The first six figures fall back to zero while the later ones stay unset when missing, so a
// caller can tell a reach that was not reported from a reach of 0.
AdMetrics AdMetrics::fromJson(const Json& json)
{
    AdMetrics m;
    m.impressions = toInt(at(json, "impressions"));
    m.clicks = toInt(at(json, "clicks"));
    m.spend = toDouble(at(json, "spend"));
    m.ctr = toDouble(at(json, "ctr"));
    m.cpc = toDouble(at(json, "cpc"));
    m.cpm = toDouble(at(json, "cpm"));
    m.reach = adsOptInt(at(json, "reach"));
    m.frequency = adsOptDouble(at(json, "frequency"));
    m.conversions = adsOptInt(at(json, "conversions"));
    m.videoViews = adsOptInt(at(json, "videoViews"));
    m.currency = optText(json, "currency");
    return m;
}

AdDailyMetric AdDailyMetric::fromJson(const Json& json, const QString& platform)
{
    AdDailyMetric d;
    d.date = text(json, "date");
    d.impressions = AdMetrics::toInt(at(json, "impressions"));
    d.clicks = AdMetrics::toInt(at(json, "clicks"));
    d.spend = AdMetrics::toDouble(at(json, "spend"));
    d.platform = platform;
    return d;
}

AdRejection AdRejection::fromJson(const Json& json)
{
    AdRejection r;
    r.platformReason = text(json, "platformReason");
    r.plainEnglish = text(json, "plainEnglish");
    r.suggestedAction = optText(json, "suggestedAction");
    return r;
}

AdCampaignMetrics AdCampaignMetrics::fromJson(const Json& json, const QString& platform)
{
    AdCampaignMetrics c;
    c.id = text(json, "id");
    c.name = text(json, "name");
    c.platform = platform;
    const Json* metrics = optObject(json, "metrics");
    // A campaign always has figures: without "metrics" they are the zero defaults, unlike ad sets
    // and ads, where the member stays unset.
    c.metrics = metrics ? AdMetrics::fromJson(*metrics) : AdMetrics{};
    c.adAccountId = optText(json, "adAccountId");
    c.adAccountName = optText(json, "adAccountName");
    c.status = adsStatusAt(json, "status");
    c.objective = optText(json, "objective");
    c.createdAt = optText(json, "createdAt");
    c.rejection = adsRejectionAt(json);
    c.accountLocked = optBool(json, "accountLocked");
    c.accountLockReason = optText(json, "accountLockReason");
    return c;
}

AdsAccountDailyResult AdsAccountDailyResult::fromJson(const Json& json, const QString& platform)
{
    AdsAccountDailyResult r;
    r.adAccountId = text(json, "adAccountId");
    r.displayName = optText(json, "displayName");
    // A missing list and an empty one end up the same, with no rows. Each row gets the request's
    // platform, since AdDailyMetric does not read one from the JSON.
    r.daily = optMapList<AdDailyMetric>(json, "daily", [&](const Json& row) { return AdDailyMetric::fromJson(row, platform); })
                  .value_or(QList<AdDailyMetric>{});
    r.error = optText(json, "error");
    return r;
}

AdsAccountStatsResult AdsAccountStatsResult::fromJson(const Json& json, const QString& platform)
{
    AdsAccountStatsResult r;
    r.adAccountId = text(json, "adAccountId");
    r.displayName = optText(json, "displayName");
    r.platform = optText(json, "platform").value_or(platform);
    // Stays unset without "totalStats", so missing totals differ from totals of zero.
    if (const Json* totals = optObject(json, "totalStats")) r.totalStats = AdMetrics::fromJson(*totals);
    // Taken after the account's own platform has been resolved, so that campaigns follow the
    // account: with "meta" requested and "google" in the reply, the rows carry "google".
    const QString rowPlatform = r.platform;
    r.campaigns = optMapList<AdCampaignMetrics>(json, "campaigns",
                                                [&](const Json& row) { return AdCampaignMetrics::fromJson(row, rowPlatform); })
                      .value_or(QList<AdCampaignMetrics>{});
    r.error = optText(json, "error");
    r.accountLocked = optBool(json, "accountLocked");
    r.accountLockReason = optText(json, "accountLockReason");
    return r;
}

std::optional<double> AdSet::toDouble(const Json* value)
{
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) {
        bool ok = false;
        const double parsed = QString::fromStdString(value->get<std::string>()).trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed)) return parsed;
    }
    return std::nullopt;
}

AdSet AdSet::fromJson(const Json& json, const QString& platform)
{
    (void)platform; // an ad set carries the platform only as the server wrote it
    AdSet s;
    s.id = text(json, "id");
    s.campaignId = optText(json, "campaignId");
    s.platform = optText(json, "platform");
    s.name = text(json, "name");
    s.status = adsStatusAt(json, "status");
    s.dailyBudget = toDouble(at(json, "dailyBudget"));
    s.lifetimeBudget = toDouble(at(json, "lifetimeBudget"));
    s.bidStrategy = optText(json, "bidStrategy");
    s.bidAmount = toDouble(at(json, "bidAmount"));
    s.optimizationGoal = optText(json, "optimizationGoal");
    s.billingEvent = optText(json, "billingEvent");
    s.startTime = optText(json, "startTime");
    s.endTime = optText(json, "endTime");
    s.createdAt = optText(json, "createdAt");
    s.updatedAt = optText(json, "updatedAt");
    if (const Json* targeting = at(json, "targeting"); targeting && targeting->is_object()) s.targeting = *targeting;
    s.metrics = adsMetricsIfObject(json);
    s.rejection = adsRejectionAt(json);
    return s;
}

AdSetsForAccount AdSetsForAccount::fromJson(const Json& json, const QString& platform)
{
    AdSetsForAccount r;
    // An absent or non-array "adSets" also gives an empty list, so emptiness alone does not tell a
    // failure from an account without ad sets; `error` is carried beside it.
    r.adSets = adsFilteredList<AdSet>(json, "adSets", [&](const Json& row) { return AdSet::fromJson(row, platform); });
    r.adAccountId = optText(json, "adAccountId");
    r.displayName = optText(json, "displayName");
    r.error = optText(json, "error");
    r.hasMore = optBool(json, "hasMore");
    return r;
}

std::optional<AdAsset> AdAsset::fromJson(const Json& json)
{
    const std::optional<QString> url = optText(json, "url");
    if (!url || url->isEmpty()) return std::nullopt;
    AdAsset a;
    const Json* type = at(json, "type");
    a.type = type && type->is_string() && type->get<std::string>() == "video" ? Kind::video : Kind::image;
    a.url = *url;
    a.thumbnailUrl = optText(json, "thumbnailUrl");
    // The parameter named json does not hide the namespace here, because C++ ignores variables
    // when it looks up a name before "::".
    a.aspectRatio = json::exact::optNumber(json, "aspectRatio");
    return a;
}

Ad Ad::fromJson(const Json& json, const QString& platform)
{
    Ad ad;
    ad.id = text(json, "id");
    ad.audienceId = text(json, "audienceId");
    ad.campaignId = text(json, "campaignId");
    ad.platform = optText(json, "platform").value_or(platform);
    ad.name = text(json, "name");
    ad.status = adsStatusAt(json, "status");
    ad.creativeType = optText(json, "creativeType");
    ad.creativePreviewUrl = optText(json, "creativePreviewUrl");
    // Unset and empty are different: an absent or non-array "assets" stays unset, while an array
    // whose elements are all skipped gives an empty list. toJson() keeps the difference by
    // omitting the key or writing an empty array.
    if (const Json* assets = at(json, "assets"); assets && assets->is_array()) {
        QList<AdAsset> list;
        for (const Json& item : *assets) {
            if (!item.is_object()) continue;
            if (std::optional<AdAsset> asset = AdAsset::fromJson(item)) list.append(std::move(*asset));
        }
        ad.assets = std::move(list);
    }
    ad.destinationUrl = optText(json, "destinationUrl");
    ad.createdAt = optText(json, "createdAt");
    ad.updatedAt = optText(json, "updatedAt");
    ad.metrics = adsMetricsIfObject(json);
    ad.rejection = adsRejectionAt(json);
    return ad;
}

Json Ad::toJson() const
{
    Json out = Json::object();
    json::put(out, "id", id);
    json::put(out, "audienceId", audienceId);
    json::put(out, "campaignId", campaignId);
    json::put(out, "platform", platform);
    json::put(out, "name", name);
    if (status) json::put(out, "status", campaignStatusName(*status));
    json::putIf(out, "creativeType", creativeType);
    json::putIf(out, "creativePreviewUrl", creativePreviewUrl);
    if (assets) {
        Json list = Json::array();
        for (const AdAsset& asset : *assets) {
            Json item = Json::object();
            item["type"] = asset.isVideo() ? "video" : "image";
            json::put(item, "url", asset.url);
            json::putIf(item, "thumbnailUrl", asset.thumbnailUrl);
            if (asset.aspectRatio) item["aspectRatio"] = *asset.aspectRatio;
            list.push_back(std::move(item));
        }
        out["assets"] = std::move(list);
    }
    json::putIf(out, "destinationUrl", destinationUrl);
    json::putIf(out, "createdAt", createdAt);
    json::putIf(out, "updatedAt", updatedAt);
    return out;
}

// The `hasMore` and `cursor` values are copied as sent; fetching a further page is up to the
// caller. An ad's own platform wins over the argument, which is just its fallback.
AdsForAccount AdsForAccount::fromJson(const Json& json, const QString& platform)
{
    AdsForAccount r;
    r.ads = adsFilteredList<Ad>(json, "ads", [&](const Json& row) { return Ad::fromJson(row, platform); });
    r.adAccountId = optText(json, "adAccountId");
    r.displayName = optText(json, "displayName");
    r.error = optText(json, "error");
    r.hasMore = optBool(json, "hasMore");
    r.cursor = optText(json, "cursor");
    return r;
}

QString compactNum(double value)
{
    const double a = std::fabs(value);
    // The absolute value picks the unit and the signed one is printed, so -3400 gives "-3.4K".
    // Rounding comes after the choice: 999999 stays below a million and prints as "1000.0K".
    if (a >= 1000000.0) return adsNumberText(value / 1000000.0, 1) + QLatin1Char('M');
    if (a >= 1000.0) return adsNumberText(value / 1000.0, 1) + QLatin1Char('K');
    return adsNumberText(value, 0);
}

QString formatMoney(double amount, bool compact, const std::optional<QString>& currency)
{
    // Zero is settled before the currency is looked at, so it carries no symbol or code. The test
    // is exact: a compact 0.4 goes on, is rounded to no decimals and becomes "$0" without a
    // currency.
    if (amount == 0.0) return compact ? QStringLiteral("—") : QStringLiteral("0");
    const QString number = compact ? compactNum(amount) : adsNumberText(amount, 2);
    if (!currency || currency->isEmpty()) return QLatin1Char('$') + number;
    const QString code = currency->toUpper();
    // The list is asked before currencySymbol(), so codes outside it do not depend on what that
    // function returns. For example, 1234.0 with "eur" is looked up as "EUR", compacted to "1.2K"
    // and printed as "€1.2K".
    if (!adsKnownCurrencies().contains(code)) return code + QLatin1Char(' ') + number;
    const QString symbol = currencySymbol(code);
    return symbol.size() <= 3 ? symbol + number : symbol + QLatin1Char(' ') + number;
}
