/*
 * Prepares one ad campaign for its detail page: which state to show, the header chips, the
 * figures, the daily trend and the audiences with their ads, as lists and maps that QML can read.
 * The loaded data stays in AdsViewModel; the controller keeps the campaign it was handed, the
 * built trend and the ids of the expanded audiences, and works out the rest on each read. A change
 * in the view model rebuilds the trend, may request the audiences and then passes on as changed().
 * Audiences are not requested before start() has run.
 */
#include "features/ads/pages/ad_detail_controller.h"

#include "features/ads/pages/ad_detail_rules.h"
#include "features/ads/pages/ads_page_controller.h"
#include "features/ads/pages/ads_synthesis.h"
#include "utils/async.h"
#include "widgets/media/media_asset.h"

#include <algorithm>

// m_platform is initialised from the member m_platformText, because the parameter has been moved
// from by then; this needs m_platformText to be declared first in the class. A platform text that
// is not recognised falls back to meta in m_platform, while campaign() goes on comparing the text
// as given.
AdDetailController::AdDetailController(AdsViewModel& ads, QString platform, QString campaignId, std::optional<AdCampaignMetrics> passed,
                                       QObject* parent)
    : QObject(parent)
    , m_ads(&ads)
    , m_platformText(std::move(platform))
    , m_platform(adsPlatformFromWire(m_platformText).value_or(AdsPlatform::meta))
    , m_campaignId(std::move(campaignId))
    , m_passed(std::move(passed))
{
    // The trend is rebuilt before the signal, so whoever reads it on changed() gets the new one.
    // As this runs on each change, askForAudiences itself checks whether there is anything to
    // request.
    connect(&ads, &AdsViewModel::changed, this, [this] {
        rebuildTrend();
        askForAudiences();
        Q_EMIT changed();
    });
    // The view model may already hold daily data, and no signal would announce that to a new
    // controller.
    rebuildTrend();
}

std::optional<AdCampaignMetrics> AdDetailController::campaign() const
{
    // A campaign handed in wins over the loaded list and is not replaced by later loads.
    if (m_passed) return m_passed;
    // Before the first load there is no list to judge by. Afterwards id and platform text must
    // both match, so an equal id on another platform is not taken.
    if (!m_ads || !m_ads->hasLoaded()) return std::nullopt;
    for (const AdCampaignMetrics& c : m_ads->campaigns())
        if (c.id == m_campaignId && c.platform == m_platformText) return c;
    return std::nullopt;
}

AdDetailController::View AdDetailController::view() const
{
    if (m_passed) return View::Ready;
    if (!m_ads) return View::NotFound;
    // An error counts only while no load is running: during a retry the page goes back to Loading
    // even if the old error is still held. Once loaded, a campaign that is not in the list is
    // NotFound.
    if (!m_ads->hasLoaded()) return m_ads->error() && !m_ads->isLoading() ? View::Error : View::Loading;
    return campaign() ? View::Ready : View::NotFound;
}

QString AdDetailController::title() const
{
    switch (view()) {
    case View::Loading: return QStringLiteral("Loading…");
    case View::Ready: {
        // Ready means that campaign() has a value, either the one handed in or a match, so it is
        // read without a test. The name is copied because the returned optional is a temporary.
        const QString name = campaign()->name;
        return name.isEmpty() ? QStringLiteral("Campaign") : name;
    }
    case View::NotFound:
    case View::Error: break;
    }
    return QStringLiteral("Campaign");
}

QString AdDetailController::error() const { return m_ads ? m_ads->errorText() : QString(); }

void AdDetailController::start()
{
    // Set before the load starts, so a change it reports right away can already request the
    // audiences.
    m_started = true;
    if (m_ads) detach(m_ads->load(false), QStringLiteral("[AdDetail] load"));
    // A campaign handed in makes the page Ready at once, so its audiences need not wait for the
    // load. Otherwise this call does nothing and the changed handler asks later.
    askForAudiences();
}

void AdDetailController::retry()
{
    // A retry during a running load is dropped, so repeated presses do not stack up loads.
    if (m_ads && !m_ads->isLoading()) detach(m_ads->load(true), QStringLiteral("[AdDetail] load"));
}

void AdDetailController::askForAudiences()
{
    // Once the page is up, and again only while there is no result and nothing loading.
    if (!m_started || !m_ads || view() != View::Ready) return;
    // A stored result counts even if it has no audiences or only errors, so it is not requested
    // again on the next change.
    if (m_ads->adSetsFor(m_platform, m_campaignId) || m_ads->isLoadingAdSets(m_platform, m_campaignId)) return;
    detach(m_ads->loadAdSetsFor(m_platform, m_campaignId), QStringLiteral("[AdDetail] audiences"));
}

QVariantList AdDetailController::chips() const
{
    QVariantList out;
    const std::optional<AdCampaignMetrics> c = campaign();
    if (!c) return out;
    // The tone goes in as an int, a plain value that the map can hand to QML.
    auto chip = [](const QString& text, ElegantTone::Value tone, bool muted, bool italic = false) {
        return QVariantMap{{QStringLiteral("text"), text},
                           {QStringLiteral("tone"), static_cast<int>(tone)},
                           {QStringLiteral("muted"), muted},
                           {QStringLiteral("italic"), italic}};
    };
    out << chip(platformLabel(), ElegantTone::Neutral, false);
    // The label comes from the status text itself, the tone from the bucket it falls into. A
    // campaign without a status gets no such chip.
    if (c->status) out << chip(AdsPageController::statusLabel(*c->status), AdsPageController::statusTone(c->statusBucket()), false);
    if (c->objective && !c->objective->isEmpty()) out << chip(friendly(*c->objective), ElegantTone::Neutral, true, true);
    out << chip(QStringLiteral("Campaign · ") + c->id, ElegantTone::Neutral, true);
    return out;
}

QVariantList AdDetailController::stats() const
{
    QVariantList out;
    const std::optional<AdCampaignMetrics> c = campaign();
    if (!c) return out;
    // A reference into the local optional c, which outlives the uses below.
    const AdMetrics& m = c->metrics;
    auto stat = [&out](const char* label, const QString& value) {
        out << QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)}, {QStringLiteral("value"), value}};
    };
    stat("Impressions", AdsSynthesis::compact(m.impressions));
    stat("Clicks", AdsSynthesis::compact(m.clicks));
    stat("CTR", AdDetailRules::formatPct(m.ctr));
    stat("Spend", formatMoney(m.spend, false, m.currency));
    stat("CPC", formatMoney(m.cpc, false, m.currency));
    stat("CPM", formatMoney(m.cpm, false, m.currency));
    // Conversions and reach are tested for presence, not for size: a reported 0 is shown, a
    // missing value leaves the entry out. The six entries above appear for any campaign.
    if (m.conversions) stat("Conversions", AdsSynthesis::compact(*m.conversions));
    if (m.reach) stat("Reach", AdsSynthesis::compact(*m.reach));
    return out;
}

QString AdDetailController::description() const
{
    const std::optional<AdCampaignMetrics> c = campaign();
    return c ? AdDetailRules::describe(*c, platformLabel()) : QString();
}

void AdDetailController::rebuildTrend()
{
    // The view model also signals changes that leave the revision as it was; those keep the built
    // trend. The revision is stored with the trend so the two stay in step.
    if (!m_ads || m_ads->dataRevision() == m_trendRevision) return;
    m_trendRevision = m_ads->dataRevision();
    m_trend = AdDetailRules::dailyTrend(m_ads->daily(), adsPlatformWireName(m_platform));
}

QString AdDetailController::trendEmptyText() const
{
    return m_ads && m_ads->isLoading() ? QStringLiteral("Fetching the trend...") : QStringLiteral("No daily data for this window yet.");
}

QVariantList AdDetailController::trendSeries() const
{
    QVariantList values;
    // The index in this list is the chart position, the same one trendLabels uses, so both must
    // walk m_trend in the same order.
    for (const auto& [date, value] : m_trend) values << static_cast<double>(value);
    // Drawn in the chart's line colour: the page gives it the accent.
    return {QVariantMap{{QStringLiteral("values"), values}, {QStringLiteral("fillOpacity"), 0.18}}};
}

double AdDetailController::trendYMax() const
{
    QList<qint64> values;
    for (const auto& [date, value] : m_trend) values << value;
    // The top of the axis, the grid and the label step all come from sparklineScale over the same
    // values, which keeps grid lines and labels in line with the curve.
    return AdDetailRules::sparklineScale(values).yMax;
}

QVariantList AdDetailController::trendGrid() const
{
    QList<qint64> values;
    for (const auto& [date, value] : m_trend) values << value;
    const AdDetailRules::SparklineScale scale = AdDetailRules::sparklineScale(values);
    QVariantList out;
    // An interval of 0 or less would keep the loop below from ever reaching the top.
    if (m_trend.isEmpty() || scale.interval <= 0) return out;
    // The small margin keeps the top line when repeated adding overshoots slightly: three steps of
    // 0.1 sum to a little over 0.3. With yMax 100 and interval 25 the lines are 0, 25, 50, 75 and
    // 100.
    for (double v = 0; v <= scale.yMax + 1e-9; v += scale.interval)
        out << QVariantMap{{QStringLiteral("value"), v}, {QStringLiteral("text"), AdsSynthesis::compact(static_cast<qint64>(v))}};
    return out;
}

QVariantList AdDetailController::trendLabels() const
{
    QList<qint64> values;
    for (const auto& [date, value] : m_trend) values << value;
    // At least 1, or the loop would not advance. A step of 7 over 30 days labels positions 0, 7,
    // 14, 21 and 28.
    const int step = std::max(1, AdDetailRules::sparklineScale(values).labelStep);
    QVariantList out;
    for (int i = 0; i < m_trend.size(); i += step)
        out << QVariantMap{{QStringLiteral("position"), i}, {QStringLiteral("text"), AdDetailRules::sparklineLabel(m_trend[i].first)}};
    return out;
}

AdDetailController::AudienceView AdDetailController::audienceView() const
{
    if (!m_ads) return AudienceView::Loading;
    const std::optional<AdSetsResult> result = m_ads->adSetsFor(m_platform, m_campaignId);
    // No result covers both a request on its way and one not yet made; the two look the same to
    // the page.
    if (!result) return AudienceView::Loading;
    // Errors without audiences still give List, not Empty, so the page does not claim there are
    // none when accounts failed to answer.
    if (result->adSets.isEmpty() && result->errors.isEmpty()) return AudienceView::Empty;
    return AudienceView::List;
}

QString AdDetailController::audiencesEmptyText() const
{
    if (m_platform == AdsPlatform::linkedin)
        return QStringLiteral("LinkedIn doesn't break audiences out as a separate layer — their \"Campaign\" already sits at the audience tier, "
                              "so the targeting numbers live on the campaign row above.");
    return QStringLiteral("No audiences set up under this campaign yet.");
}

QStringList AdDetailController::audiencesErrors() const
{
    const std::optional<AdSetsResult> result = m_ads ? m_ads->adSetsFor(m_platform, m_campaignId) : std::nullopt;
    return result ? result->errors : QStringList();
}

QString AdDetailController::audiencesErrorTitle() const
{
    // Each error entry is counted as one account: three entries give "3 accounts didn't respond".
    const qsizetype n = audiencesErrors().size();
    if (n == 0) return {};
    return n == 1 ? QStringLiteral("One account didn't respond") : QStringLiteral("%1 accounts didn't respond").arg(n);
}

QString AdDetailController::linkedInNote() const
{
    const std::optional<AdSetsResult> result = m_ads ? m_ads->adSetsFor(m_platform, m_campaignId) : std::nullopt;
    // Given only along with a filled list; for an empty one audiencesEmptyText already carries the
    // explanation.
    if (m_platform != AdsPlatform::linkedin || !result || result->adSets.isEmpty()) return {};
    return QStringLiteral("LinkedIn doesn't break audiences out as a separate layer the way Meta and Google do — their \"Campaign\" already "
                          "sits at the audience tier.");
}

QString AdDetailController::friendly(const QString& text)
{
    // Works on a copy: "LINK_CLICKS" becomes "link clicks".
    QString out = text;
    out.replace(QLatin1Char('_'), QLatin1Char(' '));
    return out.toLower();
}

QString AdDetailController::budgetLabel(const AdSet& adSet)
{
    // The currency is known only through the metrics; an audience without them has its budget
    // formatted with no currency.
    const std::optional<QString> currency = adSet.metrics ? adSet.metrics->currency : std::nullopt;
    // The daily budget wins when both are set. A budget of 0 counts as not set, so a daily 0 falls
    // through to the lifetime one, and with neither the label is empty.
    if (adSet.dailyBudget && *adSet.dailyBudget > 0) return formatMoney(*adSet.dailyBudget, true, currency) + QStringLiteral("/day");
    if (adSet.lifetimeBudget && *adSet.lifetimeBudget > 0) return formatMoney(*adSet.lifetimeBudget, true, currency) + QStringLiteral(" total");
    return {};
}

QVariantList AdDetailController::audiences() const
{
    QVariantList out;
    const std::optional<AdSetsResult> result = m_ads ? m_ads->adSetsFor(m_platform, m_campaignId) : std::nullopt;
    if (!result) return out;
    for (const AdSet& set : result->adSets) {
        // Decides the figures in the row: without metrics their texts are empty, and hasMetrics
        // tells the page so. The CTR tone is then worked out from 0.
        const bool metrics = set.metrics.has_value();
        QVariantMap row{
            {QStringLiteral("id"), set.id},
            {QStringLiteral("name"), set.name.isEmpty() ? QStringLiteral("(untitled audience)") : set.name},
            {QStringLiteral("status"), set.status ? AdsPageController::statusLabel(*set.status) : QString()},
            {QStringLiteral("statusTone"), static_cast<int>(AdsPageController::statusTone(set.statusBucket()))},
            {QStringLiteral("rejected"), set.rejection.has_value()},
            {QStringLiteral("rejection"), set.rejection ? AdsPageController::rejectionTexts(*set.rejection) : QVariantMap()},
            {QStringLiteral("impressions"), metrics ? AdsSynthesis::compact(set.metrics->impressions) + QStringLiteral(" impressions") : QString()},
            {QStringLiteral("budget"), budgetLabel(set)},
            {QStringLiteral("goal"), set.optimizationGoal && !set.optimizationGoal->isEmpty() ? friendly(*set.optimizationGoal) : QString()},
            {QStringLiteral("hasMetrics"), metrics},
            {QStringLiteral("spend"), metrics ? formatMoney(set.metrics->spend, true, set.metrics->currency) : QString()},
            {QStringLiteral("ctr"), metrics ? AdDetailRules::formatPct(set.metrics->ctr) : QString()},
            {QStringLiteral("ctrTone"), static_cast<int>(AdsPageController::ctrTone(metrics ? set.metrics->ctr : 0))},
            {QStringLiteral("expanded"), m_expanded.contains(set.id)},
        };
        // Only expanded rows carry the three ads keys, so a collapsed row does not list its ads
        // even when they are loaded.
        if (m_expanded.contains(set.id)) {
            const std::optional<AdsResult> ads = m_ads->adsFor(m_platform, set.id);
            // Stays Loading until a result exists, which includes a request that ended without
            // one.
            AudienceView adsView = AudienceView::Loading;
            QVariantList adRows;
            if (ads) {
                for (const Ad& ad : ads->ads) adRows << adRow(ad);
                // The same rule as audienceView: errors alone still make a List.
                adsView = adRows.isEmpty() && ads->errors.isEmpty() ? AudienceView::Empty : AudienceView::List;
            }
            row.insert(QStringLiteral("adsView"), static_cast<int>(adsView));
            row.insert(QStringLiteral("ads"), adRows);
            row.insert(QStringLiteral("adsErrors"), ads ? ads->errors : QStringList());
        }
        out << row;
    }
    return out;
}

QVariantMap AdDetailController::adRow(const Ad& ad)
{
    const bool metrics = ad.metrics.has_value();
    QStringList facts;
    if (metrics) facts << AdsSynthesis::compact(ad.metrics->impressions) + QStringLiteral(" impressions");
    // Clicks are named only above 0, whereas impressions are shown even at 0.
    if (metrics && ad.metrics->clicks > 0) facts << AdsSynthesis::compact(ad.metrics->clicks) + QStringLiteral(" clicks");
    QVariantList media;
    // The ad's own assets come first; the preview address is used only when there are none, as a
    // single item whose type stays at the MediaAsset default. With neither, media is an empty
    // list.
    if (ad.assets && !ad.assets->isEmpty()) {
        for (const AdAsset& asset : *ad.assets) {
            MediaAsset m;
            m.type = asset.isVideo() ? MediaAssetType::Video : MediaAssetType::Image;
            m.url = asset.url;
            m.thumbnailUrl = asset.thumbnailUrl.value_or(QString());
            m.aspectRatio = asset.aspectRatio;
            media << m.toVariant();
        }
    } else if (!ad.creativePreviewUrl.value_or(QString()).isEmpty()) {
        MediaAsset m;
        m.url = *ad.creativePreviewUrl;
        media << m.toVariant();
    }
    return {{QStringLiteral("name"), ad.name.isEmpty() ? QStringLiteral("(untitled ad)") : ad.name},
            {QStringLiteral("status"), ad.status ? AdsPageController::statusLabel(*ad.status) : QString()},
            {QStringLiteral("statusTone"), static_cast<int>(AdsPageController::statusTone(ad.statusBucket()))},
            {QStringLiteral("rejected"), ad.rejection.has_value()},
            {QStringLiteral("rejection"), ad.rejection ? AdsPageController::rejectionTexts(*ad.rejection) : QVariantMap()},
            {QStringLiteral("facts"), facts},
            {QStringLiteral("creativeType"), ad.creativeType.value_or(QString()).toLower()},
            {QStringLiteral("hasMetrics"), metrics},
            {QStringLiteral("spend"), metrics ? formatMoney(ad.metrics->spend, true, ad.metrics->currency) : QString()},
            {QStringLiteral("ctr"), metrics ? AdDetailRules::formatPct(ad.metrics->ctr) : QString()},
            {QStringLiteral("ctrTone"), static_cast<int>(AdsPageController::ctrTone(metrics ? ad.metrics->ctr : 0))},
            {QStringLiteral("media"), media}};
}

void AdDetailController::toggleAudience(const QString& adSetId)
{
    // remove() tells whether the id was there, so one call both closes an open audience and
    // detects a closed one. Closing leaves loaded ads with the view model, and opening again
    // requests them only if no result is held and no request is running.
    if (!m_expanded.remove(adSetId)) {
        // Inserted before the request, so a change reported during it already finds the row
        // expanded.
        m_expanded.insert(adSetId);
        // A failure is the view model's to hold; the row keeps its skeleton or shows its result.
        if (m_ads && !m_ads->adsFor(m_platform, adSetId) && !m_ads->isLoadingAds(m_platform, adSetId))
            detach(m_ads->loadAdsFor(m_platform, adSetId, m_campaignId), QStringLiteral("[AdDetail] ads"));
    }
    // Expansion is the controller's own state, which the view model does not announce, so it is
    // signalled here for opening and closing alike.
    Q_EMIT changed();
}
