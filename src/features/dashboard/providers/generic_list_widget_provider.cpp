/*
 * Serves many list-style modules with one class, driven by a table of module settings. modules()
 * supplies the settings, the constructor stores one entry, and buildCard combines it with the
 * module's current data. The card counts preview items first, then the stats of a grid, and falls
 * back to a fixed word for an analysis. The helpers at the top do the counting for both shows and
 * buildCard, so the two agree on what is there.
 */
#include "features/dashboard/providers/generic_list_widget_provider.h"

#include "utils/json_read.h"

namespace {
namespace ex = json::exact;

// The number of stats of a stat-grid visual; 0 for any other visual or none.
qsizetype genericListGridStats(const Json& data)
{
    const Json* visual = ex::objectIf(data, "previewVisual");
    if (!visual) return 0;
    const std::optional<QString> kind = ex::textIf(*visual, "kind");
    // Another kind of visual leaves here before "stats" is read, so whatever it keeps under that
    // name cannot fail the call.
    if (!kind || *kind != QLatin1String("statGrid")) return 0;
    const Json* stats = ex::optList(*visual, "stats");
    return stats ? qsizetype(stats->size()) : 0;
}

qsizetype genericListItemCount(const Json& data)
{
    const Json* items = ex::optList(data, "previewItems");
    return items ? qsizetype(items->size()) : 0;
}

WidgetPriority genericListCardPriority(int providerPriority)
{
    // In the table below, news_watch (9) and retail_attendance (11) come out as medium and the
    // rest, at 12 or more, as high.
    if (providerPriority >= 12) return WidgetPriority::high;
    if (providerPriority >= 7) return WidgetPriority::medium;
    return WidgetPriority::low;
}

constexpr quint32 kGenericListAccent = 0xFFD97548;
} // namespace

// The base is initialised before the members, so the id and priority are read from module before
// it is moved into m_module.
GenericListWidgetProvider::GenericListWidgetProvider(GenericListModule module)
    : TypedWidgetProvider(module.moduleId, module.priority, QString())
    , m_module(std::move(module))
{
}

// Tests the same three sources as the early return in buildCard. Change both together, or a module
// may be announced and then give no card.
bool GenericListWidgetProvider::shows(const Json& data)
{
    return genericListItemCount(data) > 0 || genericListGridStats(data) > 0 || ex::objectIf(data, "analysis") != nullptr;
}

QCoro::Task<void> GenericListWidgetProvider::onWidgetTapped(QString widgetId)
{
    (void)widgetId;
    // The co_return makes this a coroutine; without it the body would have to return a task object
    // itself.
    co_return;
}

QCoro::Task<void> GenericListWidgetProvider::onWidgetDismissed(QString widgetId)
{
    (void)widgetId;
    co_return;
}

std::optional<HomeWidget> GenericListWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    const qsizetype items = genericListItemCount(*data);
    const qsizetype stats = genericListGridStats(*data);
    // Past this line at least one source is present, which the last subtitle branch relies on.
    if (items == 0 && stats == 0 && !ex::objectIf(*data, "analysis")) return std::nullopt;
    // A missing remainder counts as 0, meaning the preview is the whole list.
    const qint64 remainder = ex::optTruncated(*data, "previewRemainder").value_or(0);

    QString subtitle;
    // The remainder is what the preview leaves out, so the total is the sum: 3 items and a
    // remainder of 4 with the noun "stories" give "Showing 3 of 7 stories". With a remainder of 0
    // or less the text is "3 stories".
    if (items > 0 && remainder > 0) {
        subtitle = QStringLiteral("Showing %1 of %2 %3").arg(items).arg(items + remainder).arg(m_module.noun);
    } else if (items > 0) {
        subtitle = QStringLiteral("%1 %2").arg(items).arg(m_module.noun);
    } else if (stats > 0) {
        // Stats are counted as signals whatever the module's noun, which names its preview items.
        subtitle = QStringLiteral("%1 signals").arg(stats);
    } else {
        // Reached with an analysis alone, as there is nothing to count.
        subtitle = QStringLiteral("Synthesis");
    }

    // Built on every call and not static, because the values come from m_module: a static would
    // give all instances the id and title of whichever was asked first.
    WidgetCardConstants constants;
    constants.id = m_module.moduleId;
    constants.type = WidgetType::info;
    constants.priority = genericListCardPriority(m_module.priority);
    constants.title = m_module.title;
    constants.icon = m_module.icon;
    constants.color = kGenericListAccent;
    constants.isDismissible = true;
    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = subtitle;
    return card;
}

const QList<GenericListModule>& GenericListWidgetProvider::modules()
{
    // Filled on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<GenericListModule> table = [] {
        struct Row {
            const char* moduleId;
            const char* title; // UTF-8
            int priority;
            char32_t icon;
            const char* noun;
        };
        // The order is part of the contract: the first six rows are the ones
        // kRegisteredBeforeQueues counts. A row added to or removed from that group must change
        // the constant too.
        static constexpr Row rows[] = {
            // Registered after the customers card.
            {"party_voter_concerns_inbox", "Voter Concerns Inbox", 14, 0xE0F7, "issue categories"},
            {"party_issue_pulse", "Issue Pulse by Constituency", 13, 0xE0D2, "constituencies"},
            {"party_press_coverage", "Important Developments", 12, 0xE0CC, "developments"},
            {"party_leader_spotlight", "Leader Spotlight", 14, 0xE19F, "leaders"},
            {"marketing_signal", "Marketing Signal", 13, 0xE235, "campaigns"},
            {"news_watch", "Stories to watch", 9, 0xE0CC, "stories"},
            // Registered after the vendor health card.
            {"poultry_shed_pulse", "What's happening on the Farm", 16, 0xE1A5, "sheds"},
            {"poultry_production", "Today's Production", 14, 0xE25D, "updates"},
            {"poultry_mortality", "Mortality & Health", 14, 0xE2F1, "updates"},
            {"poultry_pending_actions", "Pending Farm Actions", 13, 0xE1D0, "actions"},
            {"poultry_inventory", "Feed & Raw Materials", 12, 0xE129, "items"},
            {"restaurant_floor_pulse", "What's happening at Brennick Caf\xC3\xA9", 16, 0xE1A5, "cameras"},
            {"restaurant_reservations", "Reservations Ahead", 14, 0xE2C0, "reservations"},
            {"restaurant_staff", "Kitchen & Service Staff", 13, 0xE2AC, "staff"},
            {"restaurant_inventory", "Inventory & Wastage", 12, 0xE37B, "items"},
            {"restaurant_revenue", "Revenue Today", 13, 0xE0AA, "updates"},
            {"retail_floor_pulse", "What's happening at Tavrello Mall", 16, 0xE1A5, "cameras"},
            {"retail_footfall", "Live Footfall Pulse", 15, 0xE3B9, "segments"},
            {"retail_bills", "Today's Bills & Avg Ticket", 14, 0xE0CC, "metrics"},
            {"retail_inventory", "Inventory Health", 12, 0xE3E6, "items"},
            {"retail_attendance", "Staff Attendance", 11, 0xE617, "updates"},
            {"hospital_ward_pulse", "What's happening at Olvarine Hospital", 16, 0xE1A5, "wards"},
            {"hospital_census", "Today's Census", 14, 0xE2C2, "signals"},
            {"hospital_pharmacy_inventory", "Pharmacy Stock", 12, 0xE129, "items"},
            {"salon_floor_pulse", "What's happening at Corvessa", 16, 0xE14E, "locations"},
            {"salon_daily_book", "Today's Book", 14, 0xE2B7, "signals"},
            {"salon_retail_shelf", "Retail Shelf", 12, 0xE15B, "items"},
        };
        QList<GenericListModule> out;
        for (const Row& row : rows) {
            // Titles go through fromUtf8 because one holds the two bytes C3 A9, a single accented
            // letter in UTF-8; fromLatin1 would turn them into two characters. The ids and nouns
            // are plain ASCII.
            out.append({QString::fromLatin1(row.moduleId), QString::fromUtf8(row.title), row.priority, row.icon,
                        QString::fromLatin1(row.noun)});
        }
        return out;
    }();
    return table;
}
