/*
 * Sums up the invoices module in one subtitle, taking the first that applies: an overdue amount,
 * decisions waiting, or invoices due. The overdue text is searched for in the stat grid, while the
 * two counts come from the queuecard helpers. When none of them has anything to say, the data's
 * own closing text or a fixed sentence is used, so any data gives a card.
 */
#include "features/dashboard/providers/invoices_widget_provider.h"

#include "features/dashboard/providers/queue_card_reading.h"
#include "features/dashboard/providers/summary_card_text.h"
#include "utils/json_read.h"

namespace {

// The overdue amount of the stat grid: the first stat labelled "Overdue · …" gives its value
// and " overdue", or its label when the value is no text or empty. Entries of another shape
// are passed over, never failing.
std::optional<QString> invoicesOverdueLabel(const Json& data)
{
    namespace je = json::exact;
    const Json* visual = je::objectIf(data, "previewVisual");
    // An empty optional compares unequal to the text, so a visual without a "kind" is turned away
    // here as well.
    if (!visual || je::textIf(*visual, "kind") != QStringLiteral("statGrid")) return std::nullopt;
    const Json* stats = je::listIf(*visual, "stats");
    if (!stats) return std::nullopt;
    for (const Json& stat : *stats) {
        if (!stat.is_object()) continue;
        const std::optional<QString> label = je::textIf(stat, "label");
        // The label must start with "overdue" in any letter case and also hold a middle dot
        // (U+00B7); plain "Overdue" is passed over and the search goes on.
        if (!label || !label->toLower().startsWith(QStringLiteral("overdue")) || !label->contains(QChar(0x00B7)))
            continue;
        const std::optional<QString> value = je::textIf(stat, "value");
        // The value is shown as the server formatted it: "1,200" gives "1,200 overdue".
        if (value && !value->isEmpty()) return *value + QStringLiteral(" overdue");
        return *label;
    }
    return std::nullopt;
}

} // namespace

InvoicesWidgetProvider::InvoicesWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("invoices"), 34, QStringLiteral("InvoicesWidgetProvider"))
{
}

std::optional<HomeWidget> InvoicesWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    if (!data) return std::nullopt;
    static const WidgetCardConstants constants{
        .id = QStringLiteral("invoices"),
        .type = WidgetType::info,
        .priority = WidgetPriority::high,
        .title = QStringLiteral("Invoices"),
        .icon = 58323,
        .iconAsset = std::nullopt,
        .color = 0xFFD97548,
        .actionLabel = std::nullopt,
        .actionRoute = std::nullopt,
    };
    const qsizetype due = queuecard::previewItemCount(*data);
    const qsizetype decisions = queuecard::actionItemCount(*data);
    const std::optional<QString> overdue = invoicesOverdueLabel(*data);
    QString subtitle;
    // Overdue comes first, so an overdue stat hides 4 waiting decisions, and decisions in turn
    // hide the due count.
    if (overdue && !overdue->isEmpty()) {
        subtitle = *overdue;
    } else if (decisions > 0) {
        subtitle = summary_card::counted(decisions, QStringLiteral("invoice"), QStringLiteral("invoices"))
                   + QStringLiteral(" waiting for your decision");
    } else if (due < 1) {
        const Json* queue = queuecard::actionQueue(*data);
        // Trimming makes a text of nothing but spaces count as empty, so the fixed sentence is
        // used instead of a blank subtitle.
        const QString synthesis = queue ? json::exact::text(*queue, "synthesisOnEmpty").trimmed() : QString();
        subtitle = synthesis.isEmpty() ? QStringLiteral("Nothing waiting on your decision here right now.") : synthesis;
    } else {
        // The count is that of the preview items; the seven days are wording and no due date is
        // checked here.
        subtitle = QString::number(due) + QStringLiteral(" due in the next 7 days");
    }
    HomeWidget card = makeWidgetCard(constants, data, memo);
    card.subtitle = subtitle;
    return card;
}
