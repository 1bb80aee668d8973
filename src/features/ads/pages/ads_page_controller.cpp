/*
 * Drives the ads page: it follows the view model, keeps the platform filter and the sort, and
 * turns the campaigns into table rows, advice texts and a screen snapshot. A change in the view
 * model reaches rebuild, which renews what depends on the data and ends in arrangeRows; a filter
 * or sort change goes straight to arrangeRows. That method filters and sorts indices and hands
 * them to the rows model with the campaigns they point into. Row numbers taken by openCampaign and
 * actionsFor are therefore places in the view model's list, not positions on screen.
 */
#include "features/ads/pages/ads_page_controller.h"

#include "features/ads/pages/ads_campaign_rows_model.h"
#include "features/ads/pages/ads_row_texts.h"
#include "features/ads/pages/campaign_actions_controller.h"
#include "utils/async.h"
#include "utils/json.h"
#include "features/chat/context/contextual_list_view.h"
#include "utils/path_segment.h"

#include <QQmlEngine>

#include <algorithm>

namespace {

QString adsAccountLabelOf(const AdCampaignMetrics& c)
{
    // Same choice as in the table's account cell, so sorting by account follows the text shown
    // there.
    if (c.adAccountName) return *c.adAccountName;
    return c.adAccountId.value_or(QString());
}

// The text a column sorts by (compared by code units); the numeric columns sort by figures.
QString adsSortTextOf(const AdCampaignMetrics& c, int column)
{
    switch (column) {
    case 0: return c.name.toLower();
    case 1: return adsAccountLabelOf(c).toLower();
    case 2: return c.platform;
    case 3: return c.createdAt.value_or(QString());
    default: return {};
    }
}

double adsSortFigureOf(const AdCampaignMetrics& c, int column)
{
    switch (column) {
    case 4: return double(c.metrics.impressions);
    case 5: return c.metrics.spend;
    case 6: return c.metrics.ctr;
    default: return 0.0;
    }
}

bool adsSortsByText(int column)
{
    // Columns 0 to 3 have text keys and 4 to 6 have figures; a new sortable column must be added
    // here or in the figure keys, or its rows compare as equal.
    return column >= 0 && column <= 3;
}

// Sorts `order` (indices into the keys) by its keys; equal keys keep their order in both
// directions.
template <class Key, class Compare>
void adsSortOrder(std::vector<AdsCampaignTableRow>& order, const std::vector<Key>& keys, bool descending, Compare compare)
{
    // Descending flips the comparison and does not reverse the sorted result. Equal keys give 0,
    // which is false in both directions, so the stable sort leaves them as they were.
    std::stable_sort(order.begin(), order.end(), [&](const AdsCampaignTableRow& a, const AdsCampaignTableRow& b) {
        // Keys are looked up by the campaign's index, not by its current place in the order, which
        // changes while sorting.
        const int c = compare(keys[std::size_t(a.source)], keys[std::size_t(b.source)]);
        return descending ? c > 0 : c < 0;
    });
}

Json adsSnapshotItem(const AdCampaignMetrics& c)
{
    Json out = Json::object();
    json::put(out, "id", c.id);
    json::put(out, "name", c.name);
    json::put(out, "platform", c.platform);
    // Status and account are left out when the campaign has none, while the three figures are
    // written even at zero.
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
    , m_table(new AdsCampaignRowsModel(this))
{
    connect(&ads, &AdsViewModel::changed, this, [this] {
        // The rows are rebuilt before the signal goes out, so whoever reads the page on it gets
        // the new data.
        rebuild();
        Q_EMIT changed();
    });
    // The view model may already hold campaigns when the page is made, and the connection above
    // only reports later changes.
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
    // Hands over the campaigns already there, because rebuild passes them on only at the next data
    // revision. Call this before start(), which starts the snapshot only if it exists by then.
    if (m_ads) m_snapshot->setItems(m_ads->campaigns());
}

std::optional<ScreenSnapshot> AdsPageController::buildSnapshot() const
{
    return m_snapshot ? m_snapshot->buildSnapshot() : std::nullopt;
}

QVariantList AdsPageController::platformOptions() const
{
    QVariantList out;
    // The value is the platform's place in allAdsPlatforms(), counted for unsupported ones too,
    // because togglePlatform looks the option up in that same list.
    int option = 0;
    for (AdsPlatform p : allAdsPlatforms()) {
        const bool supported = adsPlatformIsSupported(p);
        const QString wire = adsPlatformWireName(p);
        // Icons are named after the platform's wire name, except Meta's, which uses the facebook
        // file.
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
    // An unsupported platform is listed as disabled, and a toggle for it is refused here as well,
    // so it cannot enter the filter.
    if (option < 0 || option >= all.size() || !adsPlatformIsSupported(all.at(option))) return;
    const AdsPlatform p = all.at(option);
    // removeOne returns false when the platform was not selected, and only then is it added.
    // Removing the last one leaves an empty selection, which means all platforms.
    if (!m_selected.removeOne(p)) m_selected << p;
    arrangeRows();
    Q_EMIT changed();
}

void AdsPageController::sortBy(int column)
{
    // The actions column and anything after it hold nothing to sort by.
    if (column < 0 || column >= kActionsColumn) return;
    m_sort = tablerules::nextSort(m_sort, column);
    arrangeRows();
    Q_EMIT changed();
}

void AdsPageController::arrangeRows()
{
    // The maps kept by rows() describe the old order, so they are dropped before anything else,
    // including on the early return.
    m_rowMaps.reset();
    if (!m_ads) {
        m_table->setRows({}, {});
        return;
    }
    const QList<AdCampaignMetrics>& campaigns = m_ads->campaigns();
    // An empty list of wanted platforms lets every campaign through. The order begins as the view
    // model's own, which is what the table shows while no sort is set.
    QStringList wanted;
    for (AdsPlatform p : std::as_const(m_selected)) wanted << adsPlatformWireName(p);
    std::vector<AdsCampaignTableRow> order;
    order.reserve(std::size_t(campaigns.size()));
    for (int i = 0; i < campaigns.size(); ++i)
        if (wanted.isEmpty() || wanted.contains(campaigns.at(i).platform)) order.push_back(AdsCampaignTableRow{i});
    if (m_sort && m_sort->columnIndex >= 0 && m_sort->columnIndex < kActionsColumn) {
        const int column = m_sort->columnIndex;
        const bool descending = m_sort->direction == ElegantSortDirection::Descending;
        // One key per shown campaign, indexed by its place in the view model's list.
        if (adsSortsByText(column)) {
            // Keys are worked out once per campaign, so the text is not lowercased again in each
            // comparison. The list has a slot for every campaign, since it is indexed by source:
            // with campaigns 0, 4 and 7 shown out of 8, only slots 0, 4 and 7 are filled, and the
            // others are never compared.
            std::vector<QString> keys(std::size_t(campaigns.size()));
            for (const AdsCampaignTableRow& row : order) keys[std::size_t(row.source)] = adsSortTextOf(campaigns.at(row.source), column);
            adsSortOrder(order, keys, descending, [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseSensitive); });
        } else {
            std::vector<double> keys(std::size_t(campaigns.size()));
            for (const AdsCampaignTableRow& row : order) keys[std::size_t(row.source)] = adsSortFigureOf(campaigns.at(row.source), column);
            adsSortOrder(order, keys, descending, [](double x, double y) { return x < y ? -1 : (y < x ? 1 : 0); });
        }
    }
    // The full list goes along, not the filtered one, because each row's source counts from the
    // start of it.
    m_table->setRows(campaigns, std::move(order));
}

QVariantList AdsPageController::rows() const
{
    // Built on the first read after the rows were arranged and kept until the next arranging, so
    // repeated reads do not compose each cell again.
    if (!m_rowMaps) {
        QVariantList maps;
        maps.reserve(m_table->count());
        for (int row = 0; row < m_table->count(); ++row) maps << m_table->get(row);
        m_rowMaps = std::move(maps);
    }
    return *m_rowMaps;
}

PageView::State AdsPageController::view() const
{
    if (!m_ads) return PageView::State::Loading;
    // A finished load decides first, so an error in a later refresh leaves the table in place.
    // Before that, an error shows only once no load is running, so trying again returns the page
    // to loading.
    if (m_ads->hasLoaded()) return m_ads->campaigns().isEmpty() ? PageView::State::Empty : PageView::State::Ready;
    if (m_ads->error() && !m_ads->isLoading()) return PageView::State::Error;
    return PageView::State::Loading;
}

void AdsPageController::start()
{
    if (m_snapshot) m_snapshot->start();
    // Not forced and not waited for; the result arrives through the view model's changed signal.
    if (m_ads) detach(m_ads->load(false), QStringLiteral("[AdsPage] load"));
}

void AdsPageController::reload()
{
    if (m_ads && !m_ads->isLoading()) m_ads->reload();
}

void AdsPageController::setRangeIndex(int index)
{
    // Only 0 to 2 may be cast to a time range, and a change is refused while a refresh is running.
    if (!m_ads || index < 0 || index > 2 || m_ads->isRefreshing()) return;
    m_ads->setRange(static_cast<AdsTimeRange>(index));
}

void AdsPageController::openCampaign(int row)
{
    // The row is the table's source value: when sorting puts campaign 7 at the top, the caller
    // passes 7, not 0.
    if (!m_ads || m_ads->isRefreshing() || row < 0 || row >= m_ads->campaigns().size() || !m_open) return;
    const AdCampaignMetrics& campaign = m_ads->campaigns().at(row);
    // The id is turned into a path segment so that its characters cannot split the route, and the
    // campaign travels along as it was read.
    m_open(QStringLiteral("/ads/") + campaign.platform + QLatin1Char('/') + pathSegment(campaign.id), QVariant::fromValue(campaign));
}

CampaignActionsController* AdsPageController::actionsFor(int row)
{
    if (!canManage() || !m_ads || row < 0 || row >= m_ads->campaigns().size()) return nullptr;
    // One object is kept per row, so asking twice returns the same one. The pointer turns null if
    // that object is destroyed, and a new one is then made.
    if (const QPointer<CampaignActionsController> kept = m_actions.value(row)) return kept;
    CampaignActionsController* actions = m_makeActions(m_ads->campaigns().at(row), this);
    // A null result is not stored, so the next request asks the factory again.
    if (!actions) return nullptr;
    actions->setParent(this);
    // Kept by this page, not by the view that asked for it.
    QQmlEngine::setObjectOwnership(actions, QQmlEngine::CppOwnership);
    m_actions.insert(row, actions);
    return actions;
}

QString AdsPageController::formatCreated(const std::optional<QString>& createdAt)
{
    // This and the helpers below pass on to AdsRowTexts, which the rows model also uses, so page
    // and table word things alike.
    return AdsRowTexts::formatCreated(createdAt);
}

ElegantTone::Value AdsPageController::ctrTone(double ctrPercent)
{
    return AdsRowTexts::ctrTone(ctrPercent);
}

QString AdsPageController::statusLabel(CampaignStatus status)
{
    return AdsRowTexts::statusLabel(status);
}

ElegantTone::Value AdsPageController::statusTone(CampaignStatusBucket bucket)
{
    return AdsRowTexts::statusTone(bucket);
}

bool AdsPageController::isDormant(const AdCampaignMetrics& campaign)
{
    return AdsRowTexts::isDormant(campaign);
}

QString AdsPageController::lockTooltip(const std::optional<QString>& reason, const QString& platform)
{
    return AdsRowTexts::lockTooltip(reason, platform);
}

QVariantMap AdsPageController::rejectionTexts(const AdRejection& rejection)
{
    return AdsRowTexts::rejectionTexts(rejection);
}

void AdsPageController::rebuild()
{
    // The view model also signals changes that bring no new data. With the revision unchanged the
    // actions, advice and rows stay as they are.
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
    // Comes at the end of each rebuild and applies the current filter and sort to the new
    // campaigns, so both outlast a reload.
    arrangeRows();
}
