#pragma once

// What the analytics page shows of the connected social accounts for one range: one row per
// account (most followers first) and the totals. Made by the analytics page for one visit; a
// fetch carries a generation, so one that a range change or a refresh overtook changes nothing,
// and one that ends after the view model went touches nothing.

#include "features/ads/analytics/analytics_service.h"
#include "features/ads/analytics/social_analytics.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class DioClient;

class AnalyticsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(SocialRange::TimeRange timeRange READ timeRange NOTIFY changed)
    Q_PROPERTY(QString timeRangeLabel READ timeRangeText NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool socialLoaded READ socialLoaded NOTIFY changed)
public:
    AnalyticsViewModel(DioClient& http, Clock& clock, QObject* parent = nullptr);
    ~AnalyticsViewModel() override;

    TimeRange timeRange() const { return m_timeRange; }
    QString timeRangeText() const { return timeRangeLabel(m_timeRange); }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }
    QString errorText() const { return m_error.value_or(QString()); }
    const std::optional<SocialMediaSummary>& socialSummary() const { return m_summary; }
    const QList<PlatformMetricData>& platforms() const { return m_platforms; }
    const QHash<QString, QString>& accountNames() const { return m_accountNames; }
    bool socialLoaded() const { return m_socialLoaded; }

    // Starts a fetch, without waiting for it, unless the current range is loaded.
    Q_INVOKABLE void loadTabIfNeeded();
    // The same range again does nothing; another clears what is loaded and fetches.
    Q_INVOKABLE void setTimeRange(SocialRange::TimeRange range);
    // Fetches the current range again and completes when that fetch has ended.
    QCoro::Task<void> refresh();
    // Both reads at once, then the rows and totals; "Failed to load social analytics" on failure,
    // the previous figures kept.
    QCoro::Task<void> fetchSocialData();

    struct Processed {
        SocialMediaSummary summary;
        QList<PlatformMetricData> rows;
    };
    // The rows (grouped by platform and account id in first-arrival order, sorted by followers,
    // largest first) and the totals of one fetch's records. Pure: now is the fallback time of a
    // point whose capture text does not parse.
    static Processed processSocialData(const QList<AccountAnalyticsRecord>& records, const QHash<QString, QString>& accountNames,
                                       const QDateTime& now);
    // The connected account's name, else the last path segment of the snapshot's "url" when it
    // is no number, else the account id.
    static QString resolveAccountName(const AccountAnalyticsRecord& record, const QHash<QString, QString>& accountNames);

Q_SIGNALS:
    void changed();

private:
    // Shared with a fetch on its way, which may outlive the view model.
    std::shared_ptr<AnalyticsService> m_service;
    Clock& m_clock;
    TimeRange m_timeRange = TimeRange::month;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::optional<SocialMediaSummary> m_summary;
    QList<PlatformMetricData> m_platforms;
    QHash<QString, QString> m_accountNames;
    bool m_socialLoaded = false;
    quint64 m_generation = 0;
};
