#include "features/ads/pages/ads_page_controller.h"

#include "features/ads/pages/ad_detail_rules.h"
#include "features/ads/pages/campaign_actions_controller.h"
#include "utils/async.h"
#include "utils/json.h"
#include "widgets/chat/context/contextual_list_view.h"
#include "utils/path_segment.h"

#include <QDateTime>
#include <QLocale>
#include <QQmlEngine>
#include <QTimeZone>

#include <algorithm>

namespace {

QString adsAccountLabelOf(const AdCampaignMetrics& c)
{
    if (c.adAccountName) return *c.adAccountName;
    return c.adAccountId.value_or(QString());
}

// The value a column sorts by: a number or a text (compared by code units); none for the actions.
QVariant adsSortValueOf(const AdCampaignMetrics& c, int column)
{
    switch (column) {
    case 0: return c.name.toLower();
    case 1: return adsAccountLabelOf(c).toLower();
    case 2: return c.platform;
    case 3: return c.createdAt.value_or(QString());
    case 4: return QVariant::fromValue<double>(double(c.metrics.impressions));
    case 5: return c.metrics.spend;
    case 6: return c.metrics.ctr;
    default: return {};
    }
}

int adsCompareSortValues(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::QString) return a.toString().compare(b.toString(), Qt::CaseSensitive);
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

Json adsSnapshotItem(const AdCampaignMetrics& c)
{
    Json out = Json::object();
    json::put(out, "id", c.id);
    json::put(out, "name", c.name);
    json::put(out, "platform", c.platform);
    if (c.status) json::put(out, "status", campaignStatusName(*c.status));
    json::putIf(out, "account", c.adAccountName);
    out["spend"] = c.metrics.spend;
    out["impressions"] = c.metrics.impressions;
    out["clicks"] = c.metrics.clicks;
    return out;
}

std::optional<QString> adsSnapshotSummary(const QList<AdCampaignMetrics>& campaigns)
{
    double spend = 0.0;
    for (const AdCampaignMetrics& c : campaigns) spend += c.metrics.spend;
    return QString::number(campaigns.size()) + QStringLiteral(" campaigns · spend ") + QString::number(spend, 'f', 0);
}

} // namespace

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

AdsPageController::~AdsPageController() = default;

void AdsPageController::describeTo(QPointer<ActiveScreenContext> screen, std::shared_ptr<FrameScheduler> frames)
{
    ContextualListView<AdCampaignMetrics>::Options options;
    options.config = {QStringLiteral("ads.list"), QStringLiteral("ads.list"), QStringLiteral("Ad campaigns"),
                      QStringLiteral("campaigns"), QStringLiteral("No campaigns in this window.")};
    options.itemToJson = &adsSnapshotItem;
    options.summaryBuilder = &adsSnapshotSummary;
    m_snapshot = std::make_unique<ContextualListView<AdCampaignMetrics>>(std::move(options), std::move(screen), std::move(frames));
    if (m_ads) m_snapshot->setItems(m_ads->campaigns());
}

std::optional<ScreenSnapshot> AdsPageController::buildSnapshot() const
{
    return m_snapshot ? m_snapshot->buildSnapshot() : std::nullopt;
}

QVariantList AdsPageController::platformOptions() const
{
    QVariantList out;
    int option = 0;
    for (AdsPlatform p : allAdsPlatforms()) {
        const bool supported = adsPlatformIsSupported(p);
        const QString wire = adsPlatformWireName(p);
        const QString icon = QStringLiteral("assets/icons/") + (p == AdsPlatform::meta ? QStringLiteral("facebook") : wire)
            + QStringLiteral(".svg");
        out << QVariantMap{
            {QStringLiteral("value"), option++},
            {QStringLiteral("svgIcon"), QStringLiteral("qrc:/") + icon},
            {QStringLiteral("label"), supported ? adsPlatformLabel(p) : adsPlatformLabel(p) + QStringLiteral(" (coming soon)")},
            {QStringLiteral("iconPath"), icon},
            {QStringLiteral("enabled"), supported},
            {QStringLiteral("selected"), m_selected.contains(p)},
        };
    }
    return out;
}

QString AdsPageController::platformFilterLabel() const
{
    if (m_selected.isEmpty()) return QStringLiteral("All platforms");
    if (m_selected.size() == 1) return adsPlatformLabel(m_selected.first());
    return QString::number(m_selected.size()) + QStringLiteral(" platforms");
}

QString AdsPageController::sectionLabel() const
{
    if (m_selected.size() == 1) return adsPlatformLabel(m_selected.first()) + QStringLiteral(" campaigns");
    return QStringLiteral("Your campaigns");
}

QString AdsPageController::emptyCampaignsText() const
{
    if (m_selected.isEmpty())
        return QStringLiteral("No ads are running across your connected platforms right now. Launch a campaign on Meta, Google or "
                              "LinkedIn and I'll keep an eye on it for you.");
    if (m_selected.size() == 1)
        return QStringLiteral("Nothing is running on ") + adsPlatformLabel(m_selected.first()) + QStringLiteral(" in this window.");
    return QStringLiteral("Nothing is running on the selected platforms in this window.");
}

void AdsPageController::togglePlatform(int option)
{
    const QList<AdsPlatform> all = allAdsPlatforms();
    if (option < 0 || option >= all.size() || !adsPlatformIsSupported(all.at(option))) return;
    const AdsPlatform p = all.at(option);
    if (!m_selected.removeOne(p)) m_selected << p;
    arrangeRows();
    Q_EMIT changed();
}

void AdsPageController::sortBy(int column)
{
    if (column < 0 || column >= kActionsColumn) return;
    m_sort = tablerules::nextSort(m_sort, column);
    arrangeRows();
    Q_EMIT changed();
}

void AdsPageController::arrangeRows()
{
    m_rows.clear();
    if (!m_ads) return;
    const QList<AdCampaignMetrics>& campaigns = m_ads->campaigns();
    QList<int> order;
    order.reserve(campaigns.size());
    for (int i = 0; i < campaigns.size(); ++i) {
        if (m_selected.isEmpty()) {
            order << i;
            continue;
        }
        for (AdsPlatform p : std::as_const(m_selected))
            if (campaigns.at(i).platform == adsPlatformWireName(p)) {
                order << i;
                break;
            }
    }
    if (m_sort && m_sort->columnIndex >= 0 && m_sort->columnIndex < kActionsColumn) {
        const int column = m_sort->columnIndex;
        const bool descending = m_sort->direction == ElegantSortDirection::Descending;
        QList<QVariant> values(campaigns.size());
        for (int i : std::as_const(order)) values[i] = adsSortValueOf(campaigns.at(i), column);
        // Equal rows keep the view model's order in both directions.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = adsCompareSortValues(values.at(a), values.at(b));
            return descending ? c > 0 : c < 0;
        });
    }
    m_rows.reserve(order.size());
    for (int i : std::as_const(order)) m_rows << m_allRows.at(i);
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
    if (m_snapshot) m_snapshot->start();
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

QString AdsPageController::lockTooltip(const std::optional<QString>& reason, const QString& platform)
{
    if (reason && !reason->isEmpty()) return *reason;
    if (platform == QLatin1String("meta"))
        return QStringLiteral("Meta isn't accepting edits on this ad account right now. Open Business Manager → Account Settings to check.");
    if (platform == QLatin1String("google"))
        return QStringLiteral("Google has this Ads account in a non-editable state. Open Google Ads → Tools → Account Status to check.");
    if (platform == QLatin1String("linkedin"))
        return QStringLiteral("LinkedIn has this ad account in a non-editable state. Open Campaign Manager to check.");
    return QStringLiteral("The ad account is in a non-editable state on ") + platform + QStringLiteral(".");
}

QVariantMap AdsPageController::rejectionTexts(const AdRejection& r)
{
    return {{QStringLiteral("hover"), AdDetailRules::rejectionHoverText(r)},
            {QStringLiteral("title"), AdDetailRules::rejectionTitle()},
            {QStringLiteral("reason"), r.plainEnglish},
            {QStringLiteral("action"), r.suggestedAction.value_or(QString())},
            {QStringLiteral("code"), AdDetailRules::rejectionCodeLine(r)}};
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
    if (m_snapshot) m_snapshot->setItems(m_ads->campaigns());
    m_allRows.clear();
    m_allRows.reserve(m_ads->campaigns().size());
    int source = 0;
    for (const AdCampaignMetrics& c : m_ads->campaigns()) {
        const bool dormant = isDormant(c);
        const QString dash = QStringLiteral("—");
        const QString status = c.status ? statusLabel(*c.status) : QString();
        const QString account = adsAccountLabelOf(c);
        const QString spoken = (c.name.isEmpty() ? QStringLiteral("Untitled campaign") : c.name) + QStringLiteral(", ")
            + (account.isEmpty() ? QStringLiteral("unknown account") : account) + QStringLiteral(", ") + c.platform
            + QStringLiteral(", ") + QString::number(c.metrics.impressions) + QStringLiteral(" impressions");
        m_allRows << QVariantMap{
            {QStringLiteral("source"), source++},
            {QStringLiteral("accessibleName"), spoken},
            {QStringLiteral("name"), c.name.isEmpty() ? QStringLiteral("(untitled)") : c.name},
            {QStringLiteral("account"), account.isEmpty() ? dash : account},
            {QStringLiteral("platform"), campaignPlatformLabel(c.platform)},
            {QStringLiteral("status"), status},
            {QStringLiteral("statusTone"), static_cast<int>(statusTone(c.statusBucket()))},
            {QStringLiteral("locked"), c.accountLocked.value_or(false)},
            {QStringLiteral("lockReason"), lockTooltip(c.accountLockReason, c.platform)},
            {QStringLiteral("rejected"), c.rejection.has_value()},
            {QStringLiteral("rejection"), c.rejection ? rejectionTexts(*c.rejection) : QVariantMap()},
            {QStringLiteral("created"), formatCreated(c.createdAt)},
            {QStringLiteral("impressions"), dormant ? dash : AdsSynthesis::compact(c.metrics.impressions)},
            {QStringLiteral("spend"), dormant ? dash : formatMoney(c.metrics.spend, true, c.metrics.currency)},
            {QStringLiteral("ctr"), dormant ? dash : AdsSynthesis::pct(c.metrics.ctr / 100.0)},
            {QStringLiteral("ctrTone"), static_cast<int>(ctrTone(c.metrics.ctr))},
        };
    }
    arrangeRows();
}
