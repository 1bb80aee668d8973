/*
 * Serves the campaign table to its view one cell at a time. Each row holds only an index into the
 * stored campaigns, so data() goes from the shown row to its source index, then to the campaign,
 * and valueOf composes the value. Rows and campaigns belong together and are replaced together in
 * setRows, within one model reset. Filtering and sorting happen before that, in the caller.
 */
#include "features/ads/pages/ads_campaign_rows_model.h"

#include "features/ads/pages/ads_row_texts.h"
#include "features/ads/pages/ads_synthesis.h"
#include "features/ads/pages/campaign_dialogs.h"

namespace {

QString adsRowAccountOf(const AdCampaignMetrics& c)
{
    // A name that is present wins even if it is empty, so the callers test the result for
    // emptiness before they show it.
    if (c.adAccountName) return *c.adAccountName;
    return c.adAccountId.value_or(QString());
}

} // namespace

int AdsCampaignRowsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> AdsCampaignRowsModel::roleNames() const
{
    return {
        {SourceRole, "source"},
        {AccessibleNameRole, "accessibleName"},
        {NameRole, "name"},
        {AccountRole, "account"},
        {PlatformRole, "platform"},
        {StatusRole, "status"},
        {StatusToneRole, "statusTone"},
        {LockedRole, "locked"},
        {LockReasonRole, "lockReason"},
        {RejectedRole, "rejected"},
        {RejectionRole, "rejection"},
        {CreatedRole, "created"},
        {ImpressionsRole, "impressions"},
        {SpendRole, "spend"},
        {CtrRole, "ctr"},
        {CtrToneRole, "ctrTone"},
    };
}

QVariant AdsCampaignRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const int source = m_rows[static_cast<std::size_t>(index.row())].source;
    // A row's source is -1 until it is set, so the index is checked against the campaigns as well
    // as the row against the table.
    if (source < 0 || source >= m_campaigns.size()) return {};
    return valueOf(m_campaigns.at(source), source, role);
}

QVariant AdsCampaignRowsModel::valueOf(const AdCampaignMetrics& c, int source, int role)
{
    // A campaign without delivery that is neither running nor in review shows dashes for figures.
    const auto figure = [&c](auto format) -> QVariant {
        // The formatter runs only for a campaign that is not dormant; the dash replaces
        // impressions, spend and CTR alike.
        if (AdsRowTexts::isDormant(c)) return QStringLiteral("—");
        return format();
    };
    switch (role) {
    case SourceRole: return source;
    case AccessibleNameRole: {
        const QString account = adsRowAccountOf(c);
        // The spoken name carries the exact impression count, such as 12345, where the cell shows
        // the compact form, and it names what is missing in words instead of a dash.
        return (c.name.isEmpty() ? QStringLiteral("Untitled campaign") : c.name) + QStringLiteral(", ")
            + (account.isEmpty() ? QStringLiteral("unknown account") : account) + QStringLiteral(", ") + c.platform
            + QStringLiteral(", ") + QString::number(c.metrics.impressions) + QStringLiteral(" impressions");
    }
    case NameRole: return c.name.isEmpty() ? QStringLiteral("(untitled)") : c.name;
    case AccountRole: {
        const QString account = adsRowAccountOf(c);
        return account.isEmpty() ? QStringLiteral("—") : account;
    }
    case PlatformRole: return campaignPlatformLabel(c.platform);
    case StatusRole: return c.status ? AdsRowTexts::statusLabel(*c.status) : QString();
    case StatusToneRole: return static_cast<int>(AdsRowTexts::statusTone(c.statusBucket()));
    case LockedRole: return c.accountLocked.value_or(false);
    case LockReasonRole: return AdsRowTexts::lockTooltip(c.accountLockReason, c.platform);
    case RejectedRole: return c.rejection.has_value();
    case RejectionRole: return c.rejection ? AdsRowTexts::rejectionTexts(*c.rejection) : QVariantMap();
    case CreatedRole: return AdsRowTexts::formatCreated(c.createdAt);
    case ImpressionsRole: return figure([&c] { return AdsSynthesis::compact(c.metrics.impressions); });
    case SpendRole: return figure([&c] { return formatMoney(c.metrics.spend, true, c.metrics.currency); });
    // The CTR is held in percent, so it is divided by 100 before formatting: 2.5 goes in as 0.025.
    // The tone below takes the percent value undivided.
    case CtrRole: return figure([&c] { return AdsSynthesis::pct(c.metrics.ctr / 100.0); });
    case CtrToneRole: return static_cast<int>(AdsRowTexts::ctrTone(c.metrics.ctr));
    default: return {};
    }
}

QVariantMap AdsCampaignRowsModel::get(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= count()) return out;
    const QModelIndex at = index(row);
    const QHash<int, QByteArray> names = roleNames();
    // Goes through data(), so a map holds the same values under the same names as the roles the
    // view reads.
    for (auto it = names.cbegin(); it != names.cend(); ++it) out.insert(QString::fromLatin1(it.value()), data(at, it.key()));
    return out;
}

void AdsCampaignRowsModel::setRows(QList<AdCampaignMetrics> campaigns, std::vector<AdsCampaignTableRow> rows)
{
    // The old count is taken before the reset so that the signal below goes out only when the
    // number of rows differs; a new sort order alone does not send it.
    const int before = count();
    beginResetModel();
    // Both members change between the begin and end of the reset. A view reading in between would
    // otherwise meet new indices that point into the old campaigns.
    m_campaigns = std::move(campaigns);
    m_rows = std::move(rows);
    endResetModel();
    if (count() != before) Q_EMIT countChanged();
}
