#pragma once

// "/ads/<platform>/<campaign id>": one campaign of the ads view model, read-only. The campaign is
// the one the table passed, kept as it was, or the one the view model's load finds; a link opened
// before any load ends on the campaign, on "not found" or on the load's error with a way to try
// again, never on an endless skeleton. Every text and figure is composed here.

#include "features/ads/ads_view_model.h"

#include <QObject>
#include <QSet>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AdDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString platformLabel READ platformLabel CONSTANT)
    // Maps "text", "tone" (ElegantTone), "muted" (grey text, no chip), "italic".
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // Maps "label", "value".
    Q_PROPERTY(QVariantList stats READ stats NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString trendCaption READ trendCaption CONSTANT)
    Q_PROPERTY(QString trendNote READ trendNote CONSTANT)
    Q_PROPERTY(bool hasTrend READ hasTrend NOTIFY changed)
    Q_PROPERTY(QString trendEmptyText READ trendEmptyText NOTIFY changed)
    Q_PROPERTY(QVariantList trendSeries READ trendSeries NOTIFY changed)
    Q_PROPERTY(QVariantList trendGrid READ trendGrid NOTIFY changed)
    Q_PROPERTY(QVariantList trendLabels READ trendLabels NOTIFY changed)
    Q_PROPERTY(double trendYMax READ trendYMax NOTIFY changed)
    Q_PROPERTY(int trendPoints READ trendPoints NOTIFY changed)
    Q_PROPERTY(AudienceView audienceView READ audienceView NOTIFY changed)
    Q_PROPERTY(QString audiencesEmptyText READ audiencesEmptyText CONSTANT)
    Q_PROPERTY(QString audiencesErrorTitle READ audiencesErrorTitle NOTIFY changed)
    Q_PROPERTY(QStringList audiencesErrors READ audiencesErrors NOTIFY changed)
    Q_PROPERTY(QString linkedInNote READ linkedInNote NOTIFY changed)
    // Maps "name", "status", "statusTone", "impressions", "budget", "goal", "spend", "ctr",
    // "ctrTone", "hasMetrics".
    Q_PROPERTY(QVariantList audiences READ audiences NOTIFY changed)
public:
    enum class View { Loading, Ready, NotFound, Error };
    Q_ENUM(View)
    enum class AudienceView { Loading, Empty, List };
    Q_ENUM(AudienceView)

    AdDetailController(AdsViewModel& ads, QString platform, QString campaignId, std::optional<AdCampaignMetrics> passed,
                       QObject* parent = nullptr);

    View view() const;
    QString title() const;
    QString error() const;
    AdsPlatform platform() const { return m_platform; }
    QString platformLabel() const { return adsPlatformLabel(m_platform); }
    // The campaign shown: the one passed, else the first of the view model's rows with this id
    // and exactly this platform text; none before a load or when it is not there.
    std::optional<AdCampaignMetrics> campaign() const;

    QVariantList chips() const;
    QVariantList stats() const;
    QString description() const;
    QString trendCaption() const { return platformLabel() + QStringLiteral("'s daily impressions in this window"); }
    QString trendNote() const
    {
        return QStringLiteral("This is ") + platformLabel() + QStringLiteral("-wide. The backend doesn't break daily numbers out per campaign yet.");
    }
    bool hasTrend() const { return !m_trend.isEmpty(); }
    QString trendEmptyText() const;
    QVariantList trendSeries() const;
    QVariantList trendGrid() const;
    QVariantList trendLabels() const;
    double trendYMax() const;
    int trendPoints() const { return static_cast<int>(m_trend.size()); }

    AudienceView audienceView() const;
    QString audiencesEmptyText() const;
    QString audiencesErrorTitle() const;
    QStringList audiencesErrors() const;
    QString linkedInNote() const;
    // One map per ad set in the order received: "id", "name", "status", "statusTone", "rejected",
    // "rejection", "impressions", "budget", "goal", "hasMetrics", "spend", "ctr", "ctrTone",
    // "expanded"; an expanded one also "adsView" (an AudienceView), "ads" (maps of adRow) and
    // "adsErrors" (the accounts that did not answer, one line each).
    QVariantList audiences() const;
    // An ad under an ad set: "name", "status", "statusTone", "rejected", "rejection", "facts" (the
    // impressions, clicks and creative type that it has), "hasMetrics", "spend", "ctr", "ctrTone",
    // and "media": the assets (maps of MediaAsset), else the preview address as one image, else
    // none (the placeholder).
    static QVariantMap adRow(const Ad& ad);
    // Opens an ad set's row to its ads, or closes it. Opening asks for the ads only while there is
    // neither a result nor a load under way, so a row closed and opened again asks nothing.
    Q_INVOKABLE void toggleAudience(const QString& adSetId);
    bool audienceExpanded(const QString& adSetId) const { return m_expanded.contains(adSetId); }

    // The page's first frame: the view model's load without force, and the audiences.
    Q_INVOKABLE void start();
    // "Try again" after a failed load: a forced load.
    Q_INVOKABLE void retry();

    // "LINK_CLICKS" reads "link clicks".
    static QString friendly(const QString& text);
    // "$12/day", "$300 total", or nothing.
    static QString budgetLabel(const AdSet& adSet);

Q_SIGNALS:
    void changed();

private:
    void rebuildTrend();
    void askForAudiences();

    QPointer<AdsViewModel> m_ads;
    QString m_platformText;
    AdsPlatform m_platform;
    QString m_campaignId;
    std::optional<AdCampaignMetrics> m_passed;
    QList<QPair<QString, qint64>> m_trend;
    int m_trendRevision = -1;
    bool m_started = false;
    QSet<QString> m_expanded;
};
