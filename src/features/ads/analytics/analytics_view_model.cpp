/*
 * Turns the social accounts' snapshots for one time range into account rows and totals. A load, a
 * range change or a refresh leads to one fetch coroutine, which reads snapshots and account names
 * side by side, hands them to a pure static function and publishes the outcome through changed().
 * Fetches may overlap: each takes a new generation number, and after its awaits it writes to the
 * members only if that number is still the latest. The loaded flag decides whether a later visit
 * fetches again, so it is cleared before a reload and set once the new figures are in.
 */
#include "features/ads/analytics/analytics_view_model.h"

#include "features/ads/ads_log.h"
#include "net/http_types.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>

AnalyticsViewModel::AnalyticsViewModel(DioClient& http, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_service(std::make_shared<AnalyticsService>(http))
    , m_clock(clock)
{
}

AnalyticsViewModel::~AnalyticsViewModel() = default;

void AnalyticsViewModel::loadTabIfNeeded()
{
    if (m_socialLoaded) return;
    detach(fetchSocialData(), QStringLiteral("[AnalyticsVM] fetch"));
}

void AnalyticsViewModel::setTimeRange(SocialRange::TimeRange range)
{
    if (range == m_timeRange) return;
    m_timeRange = range;
    // Cleared before loadTabIfNeeded, which would otherwise return at once. The old rows and
    // summary stay readable until the new fetch succeeds.
    m_socialLoaded = false;
    Q_EMIT changed();
    loadTabIfNeeded();
}

QCoro::Task<void> AnalyticsViewModel::refresh()
{
    m_socialLoaded = false;
    co_await fetchSocialData();
}

QCoro::Task<void> AnalyticsViewModel::fetchSocialData()
{
    // Taken before the first suspension, so a fetch started later is sure to hold a higher number.
    const quint64 mine = ++m_generation;
    const QPointer<AnalyticsViewModel> self(this);
    m_isLoading = true;
    m_error.reset();
    Q_EMIT changed();

    // Range and times are fixed here, before suspending. For month, start lies 2592000 seconds
    // before the clock's now.
    const QDateTime start = timeRangeStart(m_timeRange, m_clock);
    const QDateTime end = m_clock.now();
    // The local copy keeps the service alive across the awaits even if the view model is destroyed
    // meanwhile.
    const std::shared_ptr<AnalyticsService> service = m_service;
    // Kept for later instead of handled in the catch, so the check for a stale fetch also covers
    // failures: an overtaken fetch shows no error.
    std::exception_ptr failure;
    QList<AccountAnalyticsRecord> records;
    SocialAccountsResult accounts;
    try {
        // Both reads leave at once (tasks start eagerly); the fetch waits for both.
        QCoro::Task<QList<AccountAnalyticsRecord>> recordsRead = service->getAccountAnalytics(start, end);
        QCoro::Task<SocialAccountsResult> accountsRead = service->getConnectedAccounts();
        accounts = co_await std::move(accountsRead);
        records = co_await std::move(recordsRead);
    } catch (...) {
        failure = std::current_exception();
    }
    // self is tested first because m_generation belongs to an object that may be gone. An
    // overtaken fetch also leaves m_isLoading alone, since the newer fetch still needs it.
    if (!self || mine != m_generation) co_return;
    if (!failure) {
        try {
            m_accountNames = accounts.accountNames;
            qCDebug(lcAds).noquote() << QStringLiteral("[AnalyticsVM] Social: %1 records, %2 account names")
                                            .arg(records.size())
                                            .arg(m_accountNames.size());
            Processed processed = processSocialData(records, m_accountNames, m_clock.now());
            m_summary = processed.summary;
            m_platforms = std::move(processed.rows);
            m_socialLoaded = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        // A range change or refresh cleared the loaded flag beforehand, so after a failure the
        // next loadTabIfNeeded tries again.
        m_error = QStringLiteral("Failed to load social analytics");
        qCDebug(lcAds).noquote() << QStringLiteral("[AnalyticsVM] Social error: ") + httpFailureForLog(failure);
    }
    m_isLoading = false;
    Q_EMIT changed();
}

QString AnalyticsViewModel::resolveAccountName(const AccountAnalyticsRecord& record, const QHash<QString, QString>& accountNames)
{
    if (const auto found = accountNames.constFind(record.accountId); found != accountNames.constEnd()) return *found;
    const Json* url = json::exact::at(record.metrics, "url");
    const QString text = url ? json::toText(*url) : QString();
    if (text.isEmpty()) return record.accountId;
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid()) return record.accountId;
    const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty()) return record.accountId;
    const QString& last = segments.last();
    // A path "/u/acme/" gives "acme", the empty part after the slash being skipped; "/u/12345"
    // ends in digits only and gives the account id.
    const bool digitsOnly = std::all_of(last.begin(), last.end(), [](QChar c) { return c.isDigit(); });
    return digitsOnly ? record.accountId : last;
}

AnalyticsViewModel::Processed AnalyticsViewModel::processSocialData(const QList<AccountAnalyticsRecord>& records,
                                                                    const QHash<QString, QString>& accountNames, const QDateTime& now)
{
    Processed out;
    if (records.isEmpty()) return out;

    // Groups in the order their first record arrived.
    QHash<QString, int> groupIndex;
    QList<QList<const AccountAnalyticsRecord*>> groups;
    for (const AccountAnalyticsRecord& record : records) {
        const QString key = record.platform + QLatin1Char(':') + record.accountId;
        auto found = groupIndex.constFind(key);
        if (found == groupIndex.constEnd()) {
            // The size before the append is the index the new group is about to get.
            found = groupIndex.insert(key, static_cast<int>(groups.size()));
            groups.append(QList<const AccountAnalyticsRecord*>{});
        }
        // The groups hold pointers into records, which stays unchanged for the whole call.
        groups[*found].append(&record);
    }

    double allRates = 0.0;
    int allRateCount = 0;
    for (QList<const AccountAnalyticsRecord*>& group : groups) {
        // Capture times are compared as text, which follows time as long as they share one ISO
        // format and offset. The loop below relies on this order to end on the latest counts.
        std::stable_sort(group.begin(), group.end(),
                         [](const AccountAnalyticsRecord* a, const AccountAnalyticsRecord* b) { return a->capturedAt < b->capturedAt; });
        PlatformMetricData row;
        row.platform = group.first()->platform;
        row.accountName = resolveAccountName(*group.first(), accountNames);
        double rates = 0.0;
        int rateCount = 0;
        for (const AccountAnalyticsRecord* record : group) {
            const qint64 followers = record->followers();
            // Zero stands for no reading: counts of 120 then 0 leave one history point and
            // followers at 120.
            if (followers > 0) {
                QDateTime at = QDateTime::fromString(record->capturedAt, Qt::ISODateWithMs);
                if (!at.isValid()) at = QDateTime::fromString(record->capturedAt, Qt::ISODate);
                row.followerHistory.append({at.isValid() ? at.toLocalTime() : now.toLocalTime(), followers});
                row.followers = followers;
            }
            const qint64 posts = record->postsCount();
            if (posts > 0) row.posts = posts;
            // Impressions add up over the snapshots, while followers and posts keep the last
            // positive count.
            row.impressions += record->impressions();
            const double rate = record->engagementRate();
            // Rates of 0 are left out of the average: 2, 0 and 4 give 3, not 2.
            if (rate > 0) {
                rates += rate;
                ++rateCount;
            }
        }
        row.engagementRate = rateCount > 0 ? rates / rateCount : 0.0;
        // The overall average weighs snapshots, not accounts: rates 2 and 4 on one account and 9
        // on another give 15 / 3 = 5.
        allRates += rates;
        allRateCount += rateCount;
        out.summary.totalFollowers += row.followers;
        out.summary.totalPosts += row.posts;
        out.summary.totalImpressions += row.impressions;
        out.rows.append(std::move(row));
    }
    // Rounded by way of text, so 3.14159 becomes 3.14.
    out.summary.avgEngagementRate = allRateCount > 0 ? QString::number(allRates / allRateCount, 'f', 2).toDouble() : 0.0;
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const PlatformMetricData& a, const PlatformMetricData& b) { return a.followers > b.followers; });
    return out;
}
