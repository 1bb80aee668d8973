#include "features/ads/pages/ads_page_controller.h"

#include "features/ads/pages/campaign_actions_controller.h"
#include "utils/async.h"
#include "utils/path_segment.h"

#include <QDateTime>
#include <QLocale>
#include <QQmlEngine>
#include <QTimeZone>

AdsPageController::AdsPageController(AdsViewModel& ads, Open open, QObject* parent)
    : AdsPageController(ads, std::move(open), false, {}, parent)
{
}

AdsPageController::AdsPageController(AdsViewModel& ads, Open open, bool canManage, MakeActions makeActions, QObject* parent)
    : QObject(parent)
    , m_ads(&ads)
    , m_open(std::move(open))
    , m_canManage(canManage)
    , m_makeActions(std::move(makeActions))
{
    connect(&ads, &AdsViewModel::changed, this, [this] {
        rebuild();
        Q_EMIT changed();
    });
    rebuild();
}

PageView::State AdsPageController::view() const
{
    if (!m_ads) return PageView::State::Loading;
    if (m_ads->hasLoaded()) return m_ads->campaigns().isEmpty() ? PageView::State::Empty : PageView::State::Ready;
    if (m_ads->error() && !m_ads->isLoading()) return PageView::State::Error;
    return PageView::State::Loading;
}

void AdsPageController::start()
{
    if (m_ads) detach(m_ads->load(false), QStringLiteral("[AdsPage] load"));
}

void AdsPageController::reload()
{
    if (m_ads && !m_ads->isLoading()) m_ads->reload();
}

void AdsPageController::setRangeIndex(int index)
{
    if (!m_ads || index < 0 || index > 2 || m_ads->isRefreshing()) return;
    m_ads->setRange(static_cast<AdsTimeRange>(index));
}

void AdsPageController::openCampaign(int row)
{
    if (!m_ads || m_ads->isRefreshing() || row < 0 || row >= m_ads->campaigns().size() || !m_open) return;
    const AdCampaignMetrics& campaign = m_ads->campaigns().at(row);
    m_open(QStringLiteral("/ads/") + campaign.platform + QLatin1Char('/') + pathSegment(campaign.id), QVariant::fromValue(campaign));
}

CampaignActionsController* AdsPageController::actionsFor(int row)
{
    if (!canManage() || !m_ads || row < 0 || row >= m_ads->campaigns().size()) return nullptr;
    if (const QPointer<CampaignActionsController> kept = m_actions.value(row)) return kept;
    CampaignActionsController* actions = m_makeActions(m_ads->campaigns().at(row), this);
    if (!actions) return nullptr;
    actions->setParent(this);
    // Kept by this page, not by the view that asked for it.
    QQmlEngine::setObjectOwnership(actions, QQmlEngine::CppOwnership);
    m_actions.insert(row, actions);
    return actions;
}

QString AdsPageController::formatCreated(const std::optional<QString>& createdAt)
{
    if (!createdAt || createdAt->isEmpty()) return QStringLiteral("—");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime zoned = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (zoned.isValid() && (createdAt->contains(QLatin1Char('T'))))
        return english.toString(zoned.toUTC().date(), QStringLiteral("MMM d, yyyy"));
    const QDate date = QDate::fromString(*createdAt, Qt::ISODate);
    if (date.isValid()) return english.toString(date, QStringLiteral("MMM d, yyyy"));
    return QStringLiteral("—");
}

ElegantTone::Value AdsPageController::ctrTone(double ctrPercent)
{
    const double r = ctrPercent / 100.0;
    if (r >= 0.025) return ElegantTone::Success;
    if (r > 0.005) return ElegantTone::Neutral;
    return ElegantTone::Warning;
}

QString AdsPageController::statusLabel(CampaignStatus status)
{
    switch (status) {
    case CampaignStatus::active: return QStringLiteral("Running");
    case CampaignStatus::paused: return QStringLiteral("Paused");
    case CampaignStatus::draft: return QStringLiteral("Draft");
    case CampaignStatus::archived: return QStringLiteral("Archived");
    case CampaignStatus::inReview: return QStringLiteral("In review");
    case CampaignStatus::rejected: return QStringLiteral("Rejected");
    case CampaignStatus::deleted: return QStringLiteral("Deleted");
    case CampaignStatus::other: return QStringLiteral("Unknown");
    case CampaignStatus::metaPendingBillingInfo: return QStringLiteral("Billing info missing");
    case CampaignStatus::metaCampaignPaused: return QStringLiteral("Parent campaign paused");
    case CampaignStatus::metaAdSetPaused: return QStringLiteral("Parent audience paused");
    case CampaignStatus::metaInProcess: return QStringLiteral("Spinning up");
    case CampaignStatus::metaPreapproved: return QStringLiteral("Approved, not yet running");
    case CampaignStatus::metaWithIssues: return QStringLiteral("Policy issue");
    case CampaignStatus::linkedInCompleted: return QStringLiteral("Completed");
    case CampaignStatus::linkedInCanceled: return QStringLiteral("Cancelled");
    case CampaignStatus::linkedInPendingDeletion: return QStringLiteral("Pending deletion");
    }
    return {};
}

ElegantTone::Value AdsPageController::statusTone(CampaignStatusBucket bucket)
{
    switch (bucket) {
    case CampaignStatusBucket::active: return ElegantTone::Success;
    case CampaignStatusBucket::inReview: return ElegantTone::Warning;
    case CampaignStatusBucket::rejected: return ElegantTone::Critical;
    default: return ElegantTone::Neutral;
    }
}

bool AdsPageController::isDormant(const AdCampaignMetrics& c)
{
    const CampaignStatusBucket bucket = c.statusBucket();
    const bool running = c.status && (bucket == CampaignStatusBucket::active || bucket == CampaignStatusBucket::inReview);
    return !(c.metrics.impressions > 0) && !(c.metrics.clicks > 0) && !(c.metrics.spend > 0) && !running;
}

void AdsPageController::rebuild()
{
    if (!m_ads || m_ads->dataRevision() == m_builtRevision) return;
    m_builtRevision = m_ads->dataRevision();
    // A row's actions act on the row as it was read; new rows get new ones. A change on its way
    // holds no actions object, so dropping them cuts nothing short.
    for (const QPointer<CampaignActionsController>& kept : std::as_const(m_actions))
        if (kept) kept->deleteLater();
    m_actions.clear();
    const AdsSynthesis::Inputs in = AdsSynthesis::Inputs::of(*m_ads);
    m_observations = AdsSynthesis::composeObservations(in);
    m_recommendations.clear();
    for (const AdsSynthesis::Advisory& a : AdsSynthesis::composeRecommendations(in))
        m_recommendations << QVariantMap{{QStringLiteral("label"), a.label}, {QStringLiteral("text"), a.text},
                                         {QStringLiteral("tone"), static_cast<int>(a.tone)}};
    m_rows.clear();
    for (const AdCampaignMetrics& c : m_ads->campaigns()) {
        const bool dormant = isDormant(c);
        const QString dash = QStringLiteral("—");
        const QString status = c.status ? statusLabel(*c.status) : QString();
        m_rows << QVariantMap{
            {QStringLiteral("name"), c.name.isEmpty() ? QStringLiteral("(untitled)") : c.name},
            {QStringLiteral("account"), c.adAccountName.value_or(c.adAccountId.value_or(dash))},
            {QStringLiteral("platform"), campaignPlatformLabel(c.platform)},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusTone"), static_cast<int>(statusTone(c.statusBucket()))},
            {QStringLiteral("locked"), c.accountLocked.value_or(false)},
            {QStringLiteral("lockReason"), c.accountLockReason.value_or(QString())},
            {QStringLiteral("rejected"), c.rejection.has_value()},
            {QStringLiteral("created"), formatCreated(c.createdAt)},
            {QStringLiteral("impressions"), dormant ? dash : AdsSynthesis::compact(c.metrics.impressions)},
            {QStringLiteral("spend"), dormant ? dash : formatMoney(c.metrics.spend, true, c.metrics.currency)},
            {QStringLiteral("ctr"), dormant ? dash : AdsSynthesis::pct(c.metrics.ctr / 100.0)},
            {QStringLiteral("ctrTone"), static_cast<int>(ctrTone(c.metrics.ctr))},
        };
    }
}
