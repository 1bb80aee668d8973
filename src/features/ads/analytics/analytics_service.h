#pragma once

// The client of the server's analytics and ads endpoints: the connected social accounts, the
// per-account analytics snapshots, each ad platform's daily figures and per-account totals with
// campaigns, the ad sets of a campaign and the ads of an ad set, and the five campaign changes.
// It keeps nothing but the shared HTTP client; every request goes on the main API host with the
// client's usual headers and error handling.
//
// Failures: the connected accounts never fail (empty result, logged); the analytics and the four
// ads reads throw the request's failure, or json::TypeError for a reply that does not read; a
// reply whose "success" is not true is no failure but an empty list. The changes never throw:
// they answer a MutationResult.

#include "features/ads/analytics/social_analytics.h"
#include "features/ads/records/ads_analytics.h"
#include "services/connected_accounts_client.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class DioClient;
struct RequestOptions;

// How a campaign change ended. reason is set only on failure, and only when the failure was
// recognised (translateAdsMutationError); otherwise the caller shows its own fallback.
struct MutationResult {
    bool ok = false;
    std::optional<QString> reason;

    bool operator==(const MutationResult&) const = default;
};

class AnalyticsService {
public:
    explicit AnalyticsService(DioClient& http);

    QCoro::Task<SocialAccountsResult> getConnectedAccounts();
    QCoro::Task<QSet<QString>> getConnectedPlatforms();
    // GET "/analytics" with "analyticsType" ACCOUNT and the two local days.
    QCoro::Task<QList<AccountAnalyticsRecord>> getAccountAnalytics(QDateTime start, QDateTime end);

    // POST "/ads-analytics/daily" and "/ads-analytics/stats" with "platform" in the query and the
    // body {"startDate", "endDate"}.
    QCoro::Task<QList<AdsAccountDailyResult>> getAdsDailyBreakdown(QString platform, QDateTime start, QDateTime end);
    QCoro::Task<QList<AdsAccountStatsResult>> getAdsStats(QString platform, QDateTime start, QDateTime end);
    // GET "/ads-management/adsets" and "/ads-management/ads" (a "campaignId" only when given).
    QCoro::Task<QList<AdSetsForAccount>> listAdSetsForCampaign(QString platform, QString campaignId, QDateTime start, QDateTime end);
    QCoro::Task<QList<AdsForAccount>> listAdsForAudience(QString platform, QString adSetId, QString campaignId, QDateTime start,
                                                         QDateTime end);

    QCoro::Task<MutationResult> deleteCampaign(QString adAccountId, QString campaignId, QString platform);
    QCoro::Task<MutationResult> setCampaignStatus(bool active, QString adAccountId, QString campaignId, QString platform);
    // The currency goes upper-cased and only when it has exactly three characters; the amount
    // goes as a JSON real (50 as 50.0); the type upper-cased.
    QCoro::Task<MutationResult> setCampaignBudget(QString adAccountId, QString campaignId, std::optional<QString> currency,
                                                  QString platform, QString type, double amount);
    // Neither date: (false, none) without a request.
    QCoro::Task<MutationResult> setCampaignSchedule(QString adAccountId, QString campaignId, std::optional<QDate> endDate,
                                                    QString platform, std::optional<QDate> startDate);
    // An empty window list: (false, none) without a request. The windows go as given.
    QCoro::Task<MutationResult> setDayparting(QString adAccountId, QString audienceId, QString platform, Json windows);

    // "yyyy-MM-dd" of the local calendar day of the moment.
    static QString wireDate(const QDateTime& moment);

private:
    QCoro::Task<Json> send(RequestOptions options);
    // "data" of a reply whose "success" is exactly true; none otherwise.
    static const Json* adsData(const Json& body);
    QCoro::Task<MutationResult> change(QString operation, QString platform, RequestOptions options);

    DioClient& m_http;
    ConnectedAccountsClient m_accounts;
};
