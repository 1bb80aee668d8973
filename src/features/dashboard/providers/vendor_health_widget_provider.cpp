/*
 * Turns the module's data into a card in three steps: find the stat grid, read three counts from
 * it by label, then word and colour the card by those counts. Both public methods find the grid
 * through the same helper, so hasCardFor() and buildCard() agree on when there is a card. No state
 * is kept between calls apart from the fixed parts of the card.
 */
#include "features/dashboard/providers/vendor_health_widget_provider.h"

#include "utils/json_read.h"

namespace {

const Json* vendorStatGrid(const Json& data)
{
    const Json* visual = json::exact::objectIf(data, "previewVisual");
    if (!visual || json::exact::textIf(*visual, "kind") != QStringLiteral("statGrid")) return nullptr;
    return visual;
}

// The zeros matter: a label missing from the grid counts as 0, so a grid without stats reads "No
// connected accounts yet".
struct VendorHealthCounts {
    qint64 healthy = 0;
    qint64 attention = 0;
    qint64 broken = 0;
};

// A stat's value as a whole number: its text form parsed, 0 when that is no whole number
// ("3.0", "", a fraction, a boolean).
qint64 vendorStatValue(const Json& stat)
{
    const Json* value = json::exact::at(stat, "value");
    if (!value) return 0;
    bool ok = false;
    // A number beyond the qint64 range fails to parse too and gives 0. A minus sign is accepted,
    // so "-2" comes back as -2.
    const qint64 n = json::toText(*value).toLongLong(&ok);
    return ok ? n : 0;
}

// Labels match in any letter case, others are skipped, and when a label comes twice the later stat
// wins.
VendorHealthCounts readVendorHealth(const Json& grid)
{
    VendorHealthCounts counts;
    const Json* stats = json::exact::optList(grid, "stats");
    if (!stats) return counts;
    for (const Json& stat : *stats) {
        if (!stat.is_object()) continue;
        const QString label = json::exact::text(stat, "label").toLower();
        if (label == QLatin1String("healthy")) counts.healthy = vendorStatValue(stat);
        else if (label == QLatin1String("attention")) counts.attention = vendorStatValue(stat);
        else if (label == QLatin1String("broken")) counts.broken = vendorStatValue(stat);
    }
    return counts;
}

// The healthy count is worded only when both others are 0. With 2 broken and 3 needing attention
// the text is "2 broken · 3 need attention", whatever the healthy count.
QString vendorHealthSubtitle(const VendorHealthCounts& c)
{
    if (c.broken == 0 && c.attention == 0) {
        if (c.healthy == 0) return QStringLiteral("No connected accounts yet");
        if (c.healthy == 1) return QStringLiteral("1 account healthy");
        return QString::number(c.healthy) + QStringLiteral(" accounts healthy");
    }
    if (c.broken > 0 && c.attention > 0)
        return QString::number(c.broken) + QStringLiteral(" broken · ") + QString::number(c.attention)
               + QStringLiteral(" need attention");
    if (c.broken < 1) {
        if (c.attention == 1) return QStringLiteral("1 account needs attention");
        return QString::number(c.attention) + QStringLiteral(" accounts need attention");
    }
    if (c.broken == 1) return QStringLiteral("1 account broken");
    return QString::number(c.broken) + QStringLiteral(" accounts broken");
}

} // namespace

VendorHealthWidgetProvider::VendorHealthWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("vendor_health"), 7, QStringLiteral("VendorHealthWidgetProvider"))
{
}

bool VendorHealthWidgetProvider::hasCardFor(const Json& data) const { return vendorStatGrid(data) != nullptr; }

std::optional<HomeWidget> VendorHealthWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    const Json* grid = vendorStatGrid(*data);
    if (!grid) return std::nullopt;
    // Built on the first call and reused after that, so nothing that depends on the data may go in
    // here.
    static const WidgetCardConstants constants{
        .id = QStringLiteral("vendor_health"),
        .type = WidgetType::info,
        .priority = WidgetPriority::medium,
        .title = QStringLiteral("Vendor Health"),
        .icon = 58239,
        .iconAsset = QStringLiteral("assets/icons/social-media.svg"),
        .actionLabel = QStringLiteral("Manage"),
        .actionRoute = QStringLiteral("/settings/accounts"),
    };
    const VendorHealthCounts counts = readVendorHealth(*grid);
    HomeWidget card = makeWidgetCard(constants, data, memo);
    // The parts that vary are set after the constants are applied. Broken outranks attention in
    // the colour: 1 broken and 5 needing attention gives 0xFFE53E3E.
    card.subtitle = vendorHealthSubtitle(counts);
    // The error colour, then the light theme's warning and success colours.
    card.color = counts.broken >= 1 ? 0xFFE53E3E : counts.attention >= 1 ? 0xFFCA5D00 : 0xFF0F7B0F;
    return card;
}
