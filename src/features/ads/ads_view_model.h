#pragma once

// The state of the ads area for the selected window: every supported platform's totals,
// campaigns and daily rows, the ad sets of a campaign and the ads of an ad set in caches, and the
// campaign changes, each answering only after a reload has shown its result. One lives as long
// as the ads feature; every ads page and dialog reads it.
//
// Loads never overlap and never get lost: a load asked for while one runs (a range tap, a
// reload, the reload after a change) runs as soon as the running one ends, with the range of that
// moment. A load whose every stats request failed is a failed load: the error is set and the
// figures of the last good load stay. forget() (sign-out, team switch) drops everything held and
// every answer still on its way.

#include "features/ads/analytics/analytics_service.h"
#include "features/ads/records/ads_analytics.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

class Clock;
class DioClient;

namespace AdsKinds {
Q_NAMESPACE
QML_ELEMENT
// The ad platforms, in the order they are shown and requested.
enum class AdsPlatform { meta, google, linkedin, snapchat, youtube, reddit };
Q_ENUM_NS(AdsPlatform)
// The windows the ads pages offer.
enum class AdsTimeRange { last7Days, last30Days, last90Days };
Q_ENUM_NS(AdsTimeRange)
} // namespace AdsKinds

using AdsPlatform = AdsKinds::AdsPlatform;
using AdsTimeRange = AdsKinds::AdsTimeRange;

// "meta" ... "reddit": what requests send and records carry.
QString adsPlatformWireName(AdsPlatform platform);
// "Meta", "Google", "LinkedIn", "Snapchat", "YouTube", "Reddit".
QString adsPlatformLabel(AdsPlatform platform);
bool adsPlatformIsSupported(AdsPlatform platform);
// The platform of a wire name; none for any other text (compared exactly).
std::optional<AdsPlatform> adsPlatformFromWire(const QString& wire);
QList<AdsPlatform> allAdsPlatforms();
QList<AdsPlatform> supportedAdsPlatforms();

// 7, 30 or 90 days of seconds before the clock's now.
QDateTime adsRangeStart(AdsTimeRange range, const Clock& clock);
qint64 adsRangeSeconds(AdsTimeRange range);

// One platform's sums of a load: spend added as reported, in whatever currency each account has.
struct PlatformRollup {
    AdsPlatform platform = AdsPlatform::meta;
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0.0;
    // Clicks over impressions as a fraction; 0 without impressions.
    double ctr() const { return impressions > 0 ? static_cast<double>(clicks) / static_cast<double>(impressions) : 0.0; }
};

class AdsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the ads feature")
    Q_PROPERTY(AdsKinds::AdsTimeRange range READ range NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY changed)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(int dataRevision READ dataRevision NOTIFY changed)
public:
    AdsViewModel(DioClient& http, Clock& clock, QObject* parent = nullptr);
    ~AdsViewModel() override;

    AdsTimeRange range() const { return m_range; }
    bool isLoading() const { return m_isLoading; }
    bool hasLoaded() const { return m_hasLoaded; }
    bool isRefreshing() const { return m_isRefreshing; }
    const std::optional<QString>& error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    qint64 totalImpressions() const { return m_totalImpressions; }
    qint64 totalClicks() const { return m_totalClicks; }
    double totalSpend() const { return m_totalSpend; }
    double ctr() const
    {
        return m_totalImpressions > 0 ? static_cast<double>(m_totalClicks) / static_cast<double>(m_totalImpressions) : 0.0;
    }
    const QHash<QString, PlatformRollup>& rollups() const { return m_rollups; }
    std::optional<PlatformRollup> rollupFor(AdsPlatform platform) const;
    const QList<AdCampaignMetrics>& campaigns() const { return m_campaigns; }
    const QList<AdDailyMetric>& daily() const { return m_daily; }
    // Raised whenever the loaded figures (totals, rollups, campaigns, daily rows) change, so that
    // what is computed from them is computed once per change.
    int dataRevision() const { return m_dataRevision; }

    // Loads the window unless it is loaded (force: again). Completes after a load that began
    // after the call has ended (at once when nothing is to be loaded).
    QCoro::Task<void> load(bool force = false);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setRange(AdsKinds::AdsTimeRange range);

    QCoro::Task<void> loadAdSetsFor(AdsPlatform platform, QString campaignId);
    std::optional<AdSetsResult> adSetsFor(AdsPlatform platform, const QString& campaignId) const;
    bool isLoadingAdSets(AdsPlatform platform, const QString& campaignId) const;
    QCoro::Task<void> loadAdsFor(AdsPlatform platform, QString adSetId, QString campaignId = {});
    std::optional<AdsResult> adsFor(AdsPlatform platform, const QString& adSetId) const;
    bool isLoadingAds(AdsPlatform platform, const QString& adSetId) const;

    // The changes: (false, none) at once, sending nothing, for an absent or empty ad account id,
    // a failed argument check, or a campaign with a change still under way. A success answers
    // after the reload that shows it.
    QCoro::Task<MutationResult> setCampaignActive(bool active, std::optional<QString> adAccountId, QString campaignId, QString platform);
    QCoro::Task<MutationResult> setCampaignBudget(std::optional<QString> adAccountId, QString campaignId, QString platform, double amount,
                                                  QString budgetType, std::optional<QString> currency);
    QCoro::Task<MutationResult> setCampaignSchedule(std::optional<QString> adAccountId, QString campaignId, QString platform,
                                                    std::optional<QDate> startDate, std::optional<QDate> endDate);
    QCoro::Task<MutationResult> setDayparting(std::optional<QString> adAccountId, QString campaignId, QString platform, Json windows);
    QCoro::Task<MutationResult> deleteCampaign(std::optional<QString> adAccountId, QString campaignId, QString platform);
    // Whether a change of the campaign is under way.
    bool isActionInFlight(const QString& platform, const QString& campaignId) const;

    // Drops everything held (the figures, both caches, hasLoaded) and every answer still on its
    // way: what the user or team that leaves had must not show in the next one.
    void forget();

    // "meta:42".
    static QString cacheKey(AdsPlatform platform, const QString& id);
    static QString actionKey(const QString& platform, const QString& id);

    struct StatsOutcome {
        QHash<QString, PlatformRollup> rollups;
        QList<AdCampaignMetrics> campaigns; // by impressions, most first
        qint64 impressions = 0;
        qint64 clicks = 0;
        double spend = 0.0;
    };
    // One platform's answer: none when its request failed.
    template <class T>
    struct PlatformAnswer {
        AdsPlatform platform;
        std::optional<QList<T>> accounts;
    };
    // The rollups, totals and campaign rows of the platforms' stats, in the order given. Pure.
    // Takes the answers by value: campaigns of answers handed over (moved in) are moved into the
    // rows, not copied.
    static StatsOutcome processStats(QList<PlatformAnswer<AdsAccountStatsResult>> answers);
    static QList<AdDailyMetric> processDaily(const QList<PlatformAnswer<AdsAccountDailyResult>>& answers);

Q_SIGNALS:
    void changed();

private:
    struct LoadWaiter {
        quint64 serial;
        std::coroutine_handle<> handle;
    };
    struct LoadEnd;
    // Completes once the load numbered serial (or a later one) has ended, or the view model goes.
    LoadEnd loadEnded(quint64 serial);
    QCoro::Task<void> runLoads();
    QCoro::Task<void> loadOnce();
    void resumeWaiters();
    QCoro::Task<MutationResult> runChange(QString platform, QString campaignId, std::function<QCoro::Task<MutationResult>()> call);

    std::shared_ptr<AnalyticsService> m_service;
    Clock& m_clock;
    AdsTimeRange m_range = AdsTimeRange::last30Days;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    std::optional<QString> m_error;
    bool m_isRefreshing = false;
    qint64 m_totalImpressions = 0;
    qint64 m_totalClicks = 0;
    double m_totalSpend = 0.0;
    QHash<QString, PlatformRollup> m_rollups;
    QList<AdCampaignMetrics> m_campaigns;
    QList<AdDailyMetric> m_daily;
    QHash<QString, AdSetsResult> m_adSetResults;
    QSet<QString> m_adSetLoading;
    QHash<QString, AdsResult> m_adResults;
    QSet<QString> m_adLoading;
    quint64 m_rangeGeneration = 0;
    // Raised by forget(): an answer of an older one is dropped.
    quint64 m_dataGeneration = 0;
    QSet<QString> m_actionsInFlight;
    int m_dataRevision = 0;
    // Loads started and ended so far, and whether another is asked for after the running one.
    quint64 m_loadsStarted = 0;
    quint64 m_loadsEnded = 0;
    bool m_loadPending = false;
    quint64 m_runningDataGeneration = 0;
    std::vector<LoadWaiter> m_waiters;
};
