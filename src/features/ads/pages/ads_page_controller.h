#pragma once

// The ads page: the window's campaigns of every supported platform from the ads view model, the
// assistant's reading of them, the range and the reload. What the page shows is computed once per
// change of the view model's figures (its data revision), not on every redraw.

#include "features/ads/ads_view_model.h"
#include "features/ads/pages/ads_campaign_rows_model.h"
#include "features/ads/pages/ads_synthesis.h"
#include "view_models/page_view.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

#include "models/screen_snapshot.h"
#include "theme/ui/elegant_table_rules.h"

class ActiveScreenContext;
class FrameScheduler;
template<typename T>
class ContextualListView;

#include "features/ads/pages/campaign_actions_controller.h"

class AdsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool reloadEnabled READ reloadEnabled NOTIFY changed)
    Q_PROPERTY(int rangeIndex READ rangeIndex NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QStringList observations READ observations NOTIFY changed)
    Q_PROPERTY(QVariantList recommendations READ recommendations NOTIFY changed)
    Q_PROPERTY(QString emptySynthesis READ emptySynthesis CONSTANT)
    // The campaign table: one row per shown campaign (filtered, then sorted; else in the view
    // model's order). It stays the same model; a new arrangement resets it.
    Q_PROPERTY(AdsCampaignRowsModel* table READ table CONSTANT)
    // The user may change campaigns ("ads_management"): the table has its actions column.
    Q_PROPERTY(bool canManage READ canManage CONSTANT)
    // The platform filter: one menu row per platform in enumeration order ("value", the option's
    // index; "label", "iconPath", "svgIcon", "enabled", "selected"); its label; the section label;
    // the text of a table without rows.
    Q_PROPERTY(QVariantList platformOptions READ platformOptions NOTIFY changed)
    Q_PROPERTY(QString platformFilterLabel READ platformFilterLabel NOTIFY changed)
    Q_PROPERTY(QString sectionLabel READ sectionLabel NOTIFY changed)
    Q_PROPERTY(QString emptyCampaignsText READ emptyCampaignsText NOTIFY changed)
    // The table's sort ({ columnIndex, direction } or null).
    Q_PROPERTY(QVariant sort READ sort NOTIFY changed)
public:
    // open: pushes a location with its extra (the router's push).
    using Open = std::function<void(const QString&, const QVariant&)>;
    // Makes the actions of one row; page is the page whose toasts they may show.
    using MakeActions = std::function<CampaignActionsController*(const AdCampaignMetrics& row, QObject* page)>;
    AdsPageController(AdsViewModel& ads, Open open, QObject* parent = nullptr);
    AdsPageController(AdsViewModel& ads, Open open, bool canManage, MakeActions makeActions, QObject* parent = nullptr);
    ~AdsPageController() override;

    PageView::State view() const;
    bool refreshing() const { return m_ads && m_ads->isRefreshing(); }
    bool reloadEnabled() const { return m_ads && !m_ads->isLoading(); }
    int rangeIndex() const { return m_ads ? static_cast<int>(m_ads->range()) : 1; }
    QString error() const { return m_ads ? m_ads->errorText() : QString(); }
    QStringList observations() const { return m_observations; }
    QVariantList recommendations() const { return m_recommendations; }
    QString emptySynthesis() const { return QString::fromUtf8(AdsSynthesis::kEmptyText); }
    AdsCampaignRowsModel* table() const { return m_table; }
    // The table's rows as maps, one per shown campaign, in the table's order: "name", "account",
    // "platform", "status", "statusTone", "locked", "lockReason", "rejected", "rejection",
    // "created", "impressions", "spend", "ctr", "ctrTone", "accessibleName", and "source", the
    // row's index in the view model's campaigns (what openCampaign and actionsFor take). Made on
    // first ask after an arrangement, then the same list until the next one.
    QVariantList rows() const;
    QVariantList platformOptions() const;
    QString platformFilterLabel() const;
    QString sectionLabel() const;
    QString emptyCampaignsText() const;
    QVariant sort() const { return ElegantTableRules::sortToVariant(m_sort); }

    // Adds the platform of an option row to the filter, or takes it out; a platform that is not
    // supported yet cannot be chosen.
    Q_INVOKABLE void togglePlatform(int option);
    // A click on the header of `column`: descending, then ascending, then no sort. The actions
    // column does not sort.
    Q_INVOKABLE void sortBy(int column);
    static constexpr int kActionsColumn = 7;

    // Tells the assistant which campaigns the page shows (all of them, not filtered) while it is
    // shown; started with the page.
    void describeTo(QPointer<ActiveScreenContext> screen, std::shared_ptr<FrameScheduler> frames);
    // What the assistant is told now; none without a screen context.
    std::optional<ScreenSnapshot> buildSnapshot() const;

    // The first load (after the page's first frame), without force.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setRangeIndex(int index);
    Q_INVOKABLE void openCampaign(int row);
    bool canManage() const { return m_canManage && bool(m_makeActions); }
    // The actions of a row of the view model's order, made on first use and kept until the rows
    // change; null without the right or for a row that is not there.
    Q_INVOKABLE CampaignActionsController* actionsFor(int row);

    // The creation day of a campaign: the UTC date of a zoned time, "MMM d, yyyy"; a date as
    // written otherwise; "—" for text that is no date.
    static QString formatCreated(const std::optional<QString>& createdAt);
    // The tone of a CTR given in percent: success from 2.5, neutral above 0.5, else warning.
    static ElegantTone::Value ctrTone(double ctrPercent);
    // The status chip's label ("Running", "Billing info missing") and tone (by the bucket).
    static QString statusLabel(CampaignStatus status);
    static ElegantTone::Value statusTone(CampaignStatusBucket bucket);
    // No delivery and neither running nor in review: its figures show as dashes.
    static bool isDormant(const AdCampaignMetrics& campaign);
    // The "Locked" chip's hover text: the account's own reason, else where to look on the platform.
    static QString lockTooltip(const std::optional<QString>& reason, const QString& platform);
    // What the rejection mark shows: "hover", "title", "reason", "action" (empty without one) and
    // "code" ("Platform code: " and the code).
    static QVariantMap rejectionTexts(const AdRejection& rejection);

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    void arrangeRows();

    QPointer<AdsViewModel> m_ads;
    Open m_open;
    bool m_canManage = false;
    MakeActions m_makeActions;
    QHash<int, QPointer<CampaignActionsController>> m_actions;
    int m_builtRevision = -1;
    QStringList m_observations;
    QVariantList m_recommendations;
    AdsCampaignRowsModel* m_table; // a child of the page
    mutable std::optional<QVariantList> m_rowMaps;
    QList<AdsPlatform> m_selected;
    std::optional<tablerules::Sort> m_sort;
    std::unique_ptr<ContextualListView<AdCampaignMetrics>> m_snapshot;
};
