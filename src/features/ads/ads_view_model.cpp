/*
 * Reads the stats and daily rows of three ad platforms, merges them into totals, per-platform
 * rollups and one campaign list, and sends campaign changes. load() starts runLoads() or asks the
 * running one for another pass, then waits for that pass by its number. Two generation counters,
 * one for the data's owner and one for the time window, are noted before a read and compared after
 * it, so late answers are dropped. Changes go through runChange(), which reloads after a success.
 * Coroutines hold a guarded pointer to the view model and check it after waiting, since it may be
 * destroyed meanwhile.
 */
#include "features/ads/ads_view_model.h"

#include "features/ads/ads_log.h"
#include "net/http_types.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

#include <algorithm>
#include <numeric>
#include <vector>
#include <functional>

// This text is both what the service is called with and the key of the rollups and caches, so two
// platforms must not share one.
QString adsPlatformWireName(AdsPlatform platform)
{
    switch (platform) {
    case AdsPlatform::meta: return QStringLiteral("meta");
    case AdsPlatform::google: return QStringLiteral("google");
    case AdsPlatform::linkedin: return QStringLiteral("linkedin");
    case AdsPlatform::snapchat: return QStringLiteral("snapchat");
    case AdsPlatform::youtube: return QStringLiteral("youtube");
    case AdsPlatform::reddit: return QStringLiteral("reddit");
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new platform is left out.
    return {};
}

QString adsPlatformLabel(AdsPlatform platform)
{
    switch (platform) {
    case AdsPlatform::meta: return QStringLiteral("Meta");
    case AdsPlatform::google: return QStringLiteral("Google");
    case AdsPlatform::linkedin: return QStringLiteral("LinkedIn");
    case AdsPlatform::snapchat: return QStringLiteral("Snapchat");
    case AdsPlatform::youtube: return QStringLiteral("YouTube");
    case AdsPlatform::reddit: return QStringLiteral("Reddit");
    }
    return {};
}

// The same three platforms are listed in supportedAdsPlatforms() and started by name in
// loadOnce(); a platform added here has to be added there too.
bool adsPlatformIsSupported(AdsPlatform platform)
{
    return platform == AdsPlatform::meta || platform == AdsPlatform::google || platform == AdsPlatform::linkedin;
}

QList<AdsPlatform> allAdsPlatforms()
{
    return {AdsPlatform::meta, AdsPlatform::google, AdsPlatform::linkedin, AdsPlatform::snapchat, AdsPlatform::youtube, AdsPlatform::reddit};
}

QList<AdsPlatform> supportedAdsPlatforms()
{
    return {AdsPlatform::meta, AdsPlatform::google, AdsPlatform::linkedin};
}

// Searches allAdsPlatforms(), so a platform missing from that list cannot be read back. The match
// is exact: "meta" is found, "Meta" is not.
std::optional<AdsPlatform> adsPlatformFromWire(const QString& wire)
{
    for (AdsPlatform p : allAdsPlatforms())
        if (adsPlatformWireName(p) == wire) return p;
    return std::nullopt;
}

// Whole days of 86400 seconds: 7 × 86400 = 604800.
qint64 adsRangeSeconds(AdsTimeRange range)
{
    switch (range) {
    case AdsTimeRange::last7Days: return 604800;
    case AdsTimeRange::last30Days: return 2592000;
    case AdsTimeRange::last90Days: return 7776000;
    }
    return 0;
}

// Counts back in elapsed seconds and does not round to midnight, so the first day of the window is
// usually a partial one.
QDateTime adsRangeStart(AdsTimeRange range, const Clock& clock)
{
    return clock.now().addSecs(-adsRangeSeconds(range));
}

// What load() waits on. Passes are numbered from m_loadsStarted, and a wait for number 3 ends once
// m_loadsEnded is at least 3. A pass that has already ended does not suspend the caller at all.
// Resuming touches nothing of the view model, which may be on its way out by then.
struct AdsViewModel::LoadEnd {
    AdsViewModel* vm;
    quint64 serial;
    bool await_ready() const noexcept { return vm->m_loadsEnded >= serial; }
    void await_suspend(std::coroutine_handle<> handle) { vm->m_waiters.push_back({serial, handle}); }
    void await_resume() const noexcept {}
};

// The service is shared so that a request in flight can keep its own hold on it after the view
// model is gone.
AdsViewModel::AdsViewModel(DioClient& http, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_service(std::make_shared<AnalyticsService>(http))
    , m_clock(clock)
{
}

AdsViewModel::~AdsViewModel()
{
    // The waiters see the view model gone (each checks) and end.
    std::vector<LoadWaiter> waiters;
    // Taken out of the member first, so a resumed coroutine that registers a new wait cannot
    // change the list being walked. Without this loop the suspended coroutines would never be
    // resumed.
    waiters.swap(m_waiters);
    for (const LoadWaiter& waiter : waiters) waiter.handle.resume();
}

AdsViewModel::LoadEnd AdsViewModel::loadEnded(quint64 serial)
{
    return LoadEnd{this, serial};
}

// With m_loadsEnded at 2, a waiter for 2 is resumed and one for 3 is kept. The member is put in
// order before anyone is resumed, because resumed code may call load() and add a waiter, or
// destroy the view model; the last loop touches only a local list.
void AdsViewModel::resumeWaiters()
{
    std::vector<LoadWaiter> due;
    std::vector<LoadWaiter> rest;
    for (const LoadWaiter& waiter : m_waiters) (waiter.serial <= m_loadsEnded ? due : rest).push_back(waiter);
    m_waiters.swap(rest);
    for (const LoadWaiter& waiter : due) waiter.handle.resume();
}

// None means no account of the platform could be read, which is different from a rollup of zeros.
std::optional<PlatformRollup> AdsViewModel::rollupFor(AdsPlatform platform) const
{
    const auto found = m_rollups.constFind(adsPlatformWireName(platform));
    if (found == m_rollups.constEnd()) return std::nullopt;
    return *found;
}

// For example "meta:123". The id is a campaign's in the ad set maps and an ad set's in the ad
// maps; the maps are separate, so equal ids do not clash.
QString AdsViewModel::cacheKey(AdsPlatform platform, const QString& id)
{
    return adsPlatformWireName(platform) + QLatin1Char(':') + id;
}

QString AdsViewModel::actionKey(const QString& platform, const QString& id)
{
    return platform + QLatin1Char(':') + id;
}

// After an unforced call the data may still be on its way: when a suitable load is running it
// returns at once and does not wait for it. Other calls that lead to a load return when that pass
// has ended, whether it succeeded or not.
QCoro::Task<void> AdsViewModel::load(bool force)
{
    const QPointer<AdsViewModel> self(this);
    quint64 target = 0;
    if (m_isLoading) {
        // The running load serves an unforced call unless it was started for data forget() has
        // since dropped; a forced one runs again once it ends.
        if (!force && m_runningDataGeneration == m_dataGeneration) co_return;
        m_loadPending = true;
        // The running pass may have read its figures before the caller's change, so the wait is
        // for the next one. With pass 1 running, all forced calls made meanwhile wait for number 2
        // and share it.
        target = m_loadsStarted + 1;
    } else {
        if (!force && m_hasLoaded) co_return;
        // Has to be worked out before runLoads() is called: that task starts at once and raises
        // m_loadsStarted, so a later reading would name a pass nobody has asked for.
        target = m_loadsStarted + 1;
        detach(runLoads(), QStringLiteral("[AdsVM] load"));
    }
    // The start of the load emits changed(), and a slot may have destroyed the view model.
    if (!self) co_return;
    co_await loadEnded(target);
}

void AdsViewModel::reload()
{
    detach(load(true), QStringLiteral("[AdsVM] reload"));
}

QCoro::Task<void> AdsViewModel::runLoads()
{
    const QPointer<AdsViewModel> self(this);
    do {
        // Cleared before the pass starts, so a request made while it runs is kept for another
        // pass.
        m_loadPending = false;
        ++m_loadsStarted;
        co_await loadOnce();
        if (!self) co_return;
        // A failed or dropped pass counts as ended too; otherwise its waiters would hang.
        ++m_loadsEnded;
        // While another pass is due the loading flags stay up, so the pages do not flicker to idle
        // in between and new load() calls keep joining this loop.
        const bool again = m_loadPending;
        if (!again) {
            m_isLoading = false;
            m_isRefreshing = false;
            Q_EMIT changed();
        }
        // Comes after the flags are settled, so a resumed waiter that calls load() again sees the
        // true state.
        resumeWaiters();
        if (!self) co_return;
    } while (m_loadPending);
}

namespace {

// Turns a failed read into nullopt, so one platform's failure does not end the whole load. An
// empty list is a real answer: the platform replied and has no accounts. The callable is taken by
// value so that its captures live in this coroutine's frame while the request runs.
template <class T, class Call>
QCoro::Task<std::optional<QList<T>>> adsCatching(Call call)
{
    try {
        QList<T> accounts = co_await call();
        co_return std::optional<QList<T>>(std::move(accounts));
    } catch (const std::exception& e) {
        qCDebug(lcAds).noquote() << QStringLiteral("[AdsVM] platform read failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<void> AdsViewModel::loadOnce()
{
    const QPointer<AdsViewModel> self(this);
    const std::shared_ptr<AnalyticsService> service = m_service;
    // Noted before the first wait; if either counter has moved when the answers arrive, forget()
    // or setRange() ran in between.
    const quint64 dataGeneration = m_dataGeneration;
    const quint64 rangeGeneration = m_rangeGeneration;
    m_runningDataGeneration = dataGeneration;
    m_isLoading = true;
    // A refresh is a load with earlier data still on show; the first load is not one.
    m_isRefreshing = m_hasLoaded;
    m_error.reset();
    Q_EMIT changed();
    // Fixed once for the pass, so the stats and the daily rows cover the same window.
    const QDateTime start = adsRangeStart(m_range, m_clock);
    const QDateTime end = m_clock.now();

    try {
        // The three platforms' stats at once (tasks start eagerly), then their daily rows at once.
        // (Named tasks, and each answer taken into a variable before it is stored: GCC mishandles
        // a co_await inside a braced initialiser.)
        auto statsOf = [service, start, end](AdsPlatform p) {
            const QString wire = adsPlatformWireName(p);
            return adsCatching<AdsAccountStatsResult>([service, wire, start, end] { return service->getAdsStats(wire, start, end); });
        };
        // All three are started before the first is awaited; awaiting each as it is made would run
        // them one after another.
        auto metaStats = statsOf(AdsPlatform::meta);
        auto googleStats = statsOf(AdsPlatform::google);
        auto linkedinStats = statsOf(AdsPlatform::linkedin);
        QList<PlatformAnswer<AdsAccountStatsResult>> stats;
        std::optional<QList<AdsAccountStatsResult>> answer = co_await std::move(metaStats);
        stats.append(PlatformAnswer<AdsAccountStatsResult>{AdsPlatform::meta, std::move(answer)});
        answer = co_await std::move(googleStats);
        stats.append(PlatformAnswer<AdsAccountStatsResult>{AdsPlatform::google, std::move(answer)});
        answer = co_await std::move(linkedinStats);
        stats.append(PlatformAnswer<AdsAccountStatsResult>{AdsPlatform::linkedin, std::move(answer)});
        if (!self) co_return;
        const bool dropped = dataGeneration != m_dataGeneration || rangeGeneration != m_rangeGeneration;
        const bool allFailed = std::all_of(stats.begin(), stats.end(), [](const auto& a) { return !a.accounts.has_value(); });
        // An error is shown only if no platform answered. If one or two failed, the load goes on
        // with the rest. On this way out the earlier totals and campaigns are left as they were,
        // beside the error.
        if (allFailed) {
            if (!dropped) {
                qCDebug(lcAds).noquote() << QStringLiteral("[AdsVM] load failed: every stats request failed");
                m_error = QStringLiteral("Could not load your ads right now");
            }
            co_return;
        }
        // Saves the daily requests when their answers could not be used anyway.
        if (dropped) co_return;

        auto dailyOf = [service, start, end](AdsPlatform p) {
            const QString wire = adsPlatformWireName(p);
            return adsCatching<AdsAccountDailyResult>([service, wire, start, end] { return service->getAdsDailyBreakdown(wire, start, end); });
        };
        auto metaDaily = dailyOf(AdsPlatform::meta);
        auto googleDaily = dailyOf(AdsPlatform::google);
        auto linkedinDaily = dailyOf(AdsPlatform::linkedin);
        QList<PlatformAnswer<AdsAccountDailyResult>> daily;
        std::optional<QList<AdsAccountDailyResult>> rowsOf = co_await std::move(metaDaily);
        daily.append(PlatformAnswer<AdsAccountDailyResult>{AdsPlatform::meta, std::move(rowsOf)});
        rowsOf = co_await std::move(googleDaily);
        daily.append(PlatformAnswer<AdsAccountDailyResult>{AdsPlatform::google, std::move(rowsOf)});
        rowsOf = co_await std::move(linkedinDaily);
        daily.append(PlatformAnswer<AdsAccountDailyResult>{AdsPlatform::linkedin, std::move(rowsOf)});
        if (!self) co_return;
        // Answers for a user, team or window that is no longer shown are dropped.
        if (dataGeneration != m_dataGeneration || rangeGeneration != m_rangeGeneration) co_return;

        // There is no wait from here to the end, so the figures are replaced together and no page
        // sees new totals beside old campaigns. A platform whose daily read failed just has no
        // daily rows. The signal for the change is left to runLoads().
        StatsOutcome outcome = processStats(std::move(stats));
        QList<AdDailyMetric> rows = processDaily(daily);
        m_totalImpressions = outcome.impressions;
        m_totalClicks = outcome.clicks;
        m_totalSpend = outcome.spend;
        m_rollups = std::move(outcome.rollups);
        m_campaigns = std::move(outcome.campaigns);
        m_daily = std::move(rows);
        m_hasLoaded = true;
        ++m_dataRevision;
    } catch (const std::exception& e) {
        if (!self) co_return;
        qCDebug(lcAds).noquote() << QStringLiteral("[AdsVM] load failed: ") + QString::fromUtf8(e.what());
        m_error = QStringLiteral("Could not load your ads right now");
    }
}

// The totals come from each account's own totalStats and not from adding up its campaigns, so an
// account without totals still lists its campaigns but adds nothing to the sums.
AdsViewModel::StatsOutcome AdsViewModel::processStats(QList<PlatformAnswer<AdsAccountStatsResult>> answers)
{
    StatsOutcome out;
    qsizetype campaignCount = 0;
    for (const auto& answer : std::as_const(answers))
        if (answer.accounts)
            for (const AdsAccountStatsResult& account : *answer.accounts) campaignCount += account.campaigns.size();
    out.campaigns.reserve(campaignCount);
    for (auto& answer : answers) {
        if (!answer.accounts) continue;
        const QString wire = adsPlatformWireName(answer.platform);
        PlatformRollup rollup;
        rollup.platform = answer.platform;
        bool any = false;
        for (AdsAccountStatsResult& account : *answer.accounts) {
            // An account with an error is left out whole, any campaigns it carries included.
            if (account.error) continue;
            any = true;
            if (account.totalStats) {
                rollup.impressions += account.totalStats->impressions;
                rollup.clicks += account.totalStats->clicks;
                rollup.spend += account.totalStats->spend;
            }
            for (AdCampaignMetrics& campaign : account.campaigns) {
                // The row takes on its account's identity and lock state, because the flat list no
                // longer shows which account it came from.
                AdCampaignMetrics row = std::move(campaign);
                row.platform = wire;
                row.adAccountId = account.adAccountId;
                row.adAccountName = account.displayName;
                row.accountLocked = account.accountLocked;
                row.accountLockReason = account.accountLockReason;
                out.campaigns.append(std::move(row));
            }
        }
        // Without one readable account there is no rollup, so rollupFor() answers none instead of
        // zeros.
        if (!any) continue;
        out.rollups.insert(wire, rollup);
        out.impressions += rollup.impressions;
        out.clicks += rollup.clicks;
        out.spend += rollup.spend;
    }
    // Most impressions first, equal ones as read. The order is worked out on indices and the rows
    // moved once into it, rather than the large rows moved about by the sort.
    std::vector<qsizetype> order(std::size_t(out.campaigns.size()));
    // With impressions 5, 9, 5 the indices 0, 1, 2 become 1, 0, 2. Each index occurs once, so no
    // row is moved from twice.
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&out](qsizetype a, qsizetype b) {
        return out.campaigns.at(a).metrics.impressions > out.campaigns.at(b).metrics.impressions;
    });
    QList<AdCampaignMetrics> sorted;
    sorted.reserve(out.campaigns.size());
    for (qsizetype i : order) sorted.append(std::move(out.campaigns[i]));
    out.campaigns = std::move(sorted);
    return out;
}

// Rows are tagged with their platform but not merged: two accounts with figures for the same day
// give two rows.
QList<AdDailyMetric> AdsViewModel::processDaily(const QList<PlatformAnswer<AdsAccountDailyResult>>& answers)
{
    QList<AdDailyMetric> out;
    for (const auto& answer : answers) {
        if (!answer.accounts) continue;
        const QString wire = adsPlatformWireName(answer.platform);
        for (const AdsAccountDailyResult& account : *answer.accounts) {
            if (account.error) continue;
            for (const AdDailyMetric& day : account.daily) {
                AdDailyMetric row = day;
                row.platform = wire;
                out.append(std::move(row));
            }
        }
    }
    return out;
}

void AdsViewModel::setRange(AdsKinds::AdsTimeRange range)
{
    if (range == m_range) return;
    m_range = range;
    // Makes a running load drop its answers for the old window; the forced load below then asks
    // that loop for another pass.
    ++m_rangeGeneration;
    // The cache keys do not contain the window, so results for the old one would otherwise be
    // served for the new one.
    m_adSetResults.clear();
    m_adResults.clear();
    Q_EMIT changed();
    detach(load(true), QStringLiteral("[AdsVM] range"));
}

void AdsViewModel::forget()
{
    // Both counters are needed. The data one tells load() that the running pass is of no use to a
    // new unforced call; the range one is what the ad set and ad reads compare before storing. No
    // load is started here, and a running one ends by itself.
    ++m_dataGeneration;
    ++m_rangeGeneration;
    m_hasLoaded = false;
    m_error.reset();
    m_totalImpressions = 0;
    m_totalClicks = 0;
    m_totalSpend = 0.0;
    m_rollups.clear();
    m_campaigns.clear();
    m_daily.clear();
    m_adSetResults.clear();
    m_adResults.clear();
    m_adSetLoading.clear();
    m_adLoading.clear();
    ++m_dataRevision;
    Q_EMIT changed();
}

QCoro::Task<void> AdsViewModel::loadAdSetsFor(AdsPlatform platform, QString campaignId)
{
    const QString key = cacheKey(platform, campaignId);
    // A stored failure counts as a result as well, so the same campaign is not asked for again
    // until setRange() or forget() empties the map.
    if (m_adSetLoading.contains(key) || m_adSetResults.contains(key)) co_return;
    const QPointer<AdsViewModel> self(this);
    const std::shared_ptr<AnalyticsService> service = m_service;
    const quint64 range = m_rangeGeneration;
    m_adSetLoading.insert(key);
    Q_EMIT changed();
    std::optional<AdSetsResult> stored;
    try {
        const QList<AdSetsForAccount> accounts = co_await service->listAdSetsForCampaign(
            adsPlatformWireName(platform), campaignId, adsRangeStart(m_range, m_clock), m_clock.now());
        AdSetsResult result;
        for (const AdSetsForAccount& account : accounts) {
            result.adSets += account.adSets;
            // One account's error does not discard the others' ad sets; both are kept side by
            // side. An account named "North" with the error "Expired" gives "North: Expired", and
            // one without a name gives just "Expired".
            if (account.error && !account.error->isEmpty()) {
                const QString name = account.displayName.value_or(QString());
                result.errors.append(name.isEmpty() ? *account.error : name + QStringLiteral(": ") + *account.error);
            }
        }
        stored = std::move(result);
    } catch (const std::exception& e) {
        qCDebug(lcAds).noquote() << QStringLiteral("[AdsVM] loadAdSetsFor ") + key + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
        stored = AdSetsResult{{}, {QStringLiteral("Could not load audiences right now")}};
    }
    if (!self) co_return;
    // An answer for an old window is not stored, but the loading mark is removed either way.
    if (range == m_rangeGeneration) m_adSetResults.insert(key, *stored);
    m_adSetLoading.remove(key);
    Q_EMIT changed();
}

std::optional<AdSetsResult> AdsViewModel::adSetsFor(AdsPlatform platform, const QString& campaignId) const
{
    const auto found = m_adSetResults.constFind(cacheKey(platform, campaignId));
    if (found == m_adSetResults.constEnd()) return std::nullopt;
    return *found;
}

bool AdsViewModel::isLoadingAdSets(AdsPlatform platform, const QString& campaignId) const
{
    return m_adSetLoading.contains(cacheKey(platform, campaignId));
}

// Works as loadAdSetsFor() does, one level down. Results are kept under the ad set's id alone; the
// campaign id is only passed on to the service.
QCoro::Task<void> AdsViewModel::loadAdsFor(AdsPlatform platform, QString adSetId, QString campaignId)
{
    const QString key = cacheKey(platform, adSetId);
    if (m_adLoading.contains(key) || m_adResults.contains(key)) co_return;
    const QPointer<AdsViewModel> self(this);
    const std::shared_ptr<AnalyticsService> service = m_service;
    const quint64 range = m_rangeGeneration;
    m_adLoading.insert(key);
    Q_EMIT changed();
    std::optional<AdsResult> stored;
    try {
        const QList<AdsForAccount> accounts = co_await service->listAdsForAudience(adsPlatformWireName(platform), adSetId, campaignId,
                                                                                   adsRangeStart(m_range, m_clock), m_clock.now());
        AdsResult result;
        for (const AdsForAccount& account : accounts) {
            result.ads += account.ads;
            if (account.error && !account.error->isEmpty()) {
                const QString name = account.displayName.value_or(QString());
                result.errors.append(name.isEmpty() ? *account.error : name + QStringLiteral(": ") + *account.error);
            }
        }
        stored = std::move(result);
    } catch (const std::exception& e) {
        qCDebug(lcAds).noquote() << QStringLiteral("[AdsVM] loadAdsFor ") + key + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
        stored = AdsResult{{}, {QStringLiteral("Could not load ads right now")}};
    }
    if (!self) co_return;
    if (range == m_rangeGeneration) m_adResults.insert(key, *stored);
    m_adLoading.remove(key);
    Q_EMIT changed();
}

std::optional<AdsResult> AdsViewModel::adsFor(AdsPlatform platform, const QString& adSetId) const
{
    const auto found = m_adResults.constFind(cacheKey(platform, adSetId));
    if (found == m_adResults.constEnd()) return std::nullopt;
    return *found;
}

bool AdsViewModel::isLoadingAds(AdsPlatform platform, const QString& adSetId) const
{
    return m_adLoading.contains(cacheKey(platform, adSetId));
}

bool AdsViewModel::isActionInFlight(const QString& platform, const QString& campaignId) const
{
    return m_actionsInFlight.contains(actionKey(platform, campaignId));
}

// Allows one change at a time per campaign: a second one gets a default result without a request
// being sent. Changes to different campaigns may overlap.
QCoro::Task<MutationResult> AdsViewModel::runChange(QString platform, QString campaignId,
                                                    std::function<QCoro::Task<MutationResult>()> call)
{
    const QString key = actionKey(platform, campaignId);
    if (m_actionsInFlight.contains(key)) co_return MutationResult{};
    const QPointer<AdsViewModel> self(this);
    m_actionsInFlight.insert(key);
    Q_EMIT changed();
    std::exception_ptr failure;
    MutationResult result;
    try {
        result = co_await call();
        // The campaign stays marked as busy until the reload has ended, so its actions do not
        // reopen over old figures. The load is forced, because an unforced one would do nothing
        // once data is there.
        if (result.ok && self) co_await load(true);
    } catch (...) {
        // Kept and thrown again at the end, so that the busy mark is removed on failure too.
        failure = std::current_exception();
    }
    if (self) {
        m_actionsInFlight.remove(key);
        Q_EMIT changed();
    }
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

namespace {
// The change methods check this first and return a default result, with no request, when there is
// no account to address.
bool adsHasAccount(const std::optional<QString>& id)
{
    return id && !id->isEmpty();
}
} // namespace

QCoro::Task<MutationResult> AdsViewModel::setCampaignActive(bool active, std::optional<QString> adAccountId, QString campaignId,
                                                            QString platform)
{
    if (!adsHasAccount(adAccountId)) co_return MutationResult{};
    const std::shared_ptr<AnalyticsService> service = m_service;
    const QString account = *adAccountId;
    // The call and its task as locals: GCC mishandles temporaries inside a co_await expression.
    std::function<QCoro::Task<MutationResult>()> call = [=] { return service->setCampaignStatus(active, account, campaignId, platform); };
    QCoro::Task<MutationResult> change = runChange(platform, campaignId, std::move(call));
    co_return co_await std::move(change);
}

QCoro::Task<MutationResult> AdsViewModel::setCampaignBudget(std::optional<QString> adAccountId, QString campaignId, QString platform,
                                                            double amount, QString budgetType, std::optional<QString> currency)
{
    // Written as a negated comparison so that a NaN amount is refused along with zero and negative
    // ones.
    if (!adsHasAccount(adAccountId) || !(amount > 0)) co_return MutationResult{};
    const std::shared_ptr<AnalyticsService> service = m_service;
    const QString account = *adAccountId;
    // The call and its task as locals: GCC mishandles temporaries inside a co_await expression.
    std::function<QCoro::Task<MutationResult>()> call = [=] {
        // The service takes these in another order than this method does; several are text, so a
        // swapped pair could still compile.
        return service->setCampaignBudget(account, campaignId, currency, platform, budgetType, amount);
    };
    QCoro::Task<MutationResult> change = runChange(platform, campaignId, std::move(call));
    co_return co_await std::move(change);
}

QCoro::Task<MutationResult> AdsViewModel::setCampaignSchedule(std::optional<QString> adAccountId, QString campaignId, QString platform,
                                                              std::optional<QDate> startDate, std::optional<QDate> endDate)
{
    // One date is enough; only a change with neither is refused.
    if (!adsHasAccount(adAccountId) || (!startDate && !endDate)) co_return MutationResult{};
    const std::shared_ptr<AnalyticsService> service = m_service;
    const QString account = *adAccountId;
    // The call and its task as locals: GCC mishandles temporaries inside a co_await expression.
    std::function<QCoro::Task<MutationResult>()> call = [=] {
        // The end date goes before the start date here. Both have the same type, so a swap would
        // compile unnoticed.
        return service->setCampaignSchedule(account, campaignId, endDate, platform, startDate);
    };
    QCoro::Task<MutationResult> change = runChange(platform, campaignId, std::move(call));
    co_return co_await std::move(change);
}

QCoro::Task<MutationResult> AdsViewModel::setDayparting(std::optional<QString> adAccountId, QString campaignId, QString platform,
                                                        Json windows)
{
    // An empty list of windows is not sent, so this method cannot be used to clear a schedule.
    if (!adsHasAccount(adAccountId) || !windows.is_array() || windows.empty()) co_return MutationResult{};
    const std::shared_ptr<AnalyticsService> service = m_service;
    const QString account = *adAccountId;
    // The call and its task as locals: GCC mishandles temporaries inside a co_await expression.
    std::function<QCoro::Task<MutationResult>()> call = [=] { return service->setDayparting(account, campaignId, platform, windows); };
    QCoro::Task<MutationResult> change = runChange(platform, campaignId, std::move(call));
    co_return co_await std::move(change);
}

// The row is not taken out of the campaign list here; it goes when the reload in runChange()
// brings a list without it.
QCoro::Task<MutationResult> AdsViewModel::deleteCampaign(std::optional<QString> adAccountId, QString campaignId, QString platform)
{
    if (!adsHasAccount(adAccountId)) co_return MutationResult{};
    const std::shared_ptr<AnalyticsService> service = m_service;
    const QString account = *adAccountId;
    // The call and its task as locals: GCC mishandles temporaries inside a co_await expression.
    std::function<QCoro::Task<MutationResult>()> call = [=] { return service->deleteCampaign(account, campaignId, platform); };
    QCoro::Task<MutationResult> change = runChange(platform, campaignId, std::move(call));
    co_return co_await std::move(change);
}
