/*
 * Turns a card into the plan its tile is drawn from, in two steps: RichTilePreview::of reads the
 * card once into plain values, then planRichTile combines them with the host's inputs. The rows
 * are settled first, because the playing row, the rows and footer blocks and the data summary all
 * depend on them. Sections come last, built from the blocks, analysis and next block already
 * chosen. Nothing is kept between calls, so the caller holds the open accordion index and passes
 * it to the accordion functions.
 */
#include "features/home/tiles/rich_tile_rules.h"

#include "models/widget_preview/home_widget_preview.h"
#include "theme/tile_palette.h"
#include "features/home/tiles/tile_media_rules.h"

#include <QSet>

// Repeated ids are dropped before counting, so a duplicate neither uses up the cap nor adds to the
// hidden count. With five distinct items, a cap of 3 and a remainder of 4, three rows show and 4 +
// 2 = 6 are hidden. A negative cap counts as 0 and a negative remainder adds nothing.
RichTileRows richTileRows(const QList<HomeWidgetPreviewItem>& items, qint64 remainder, int rowCap)
{
    RichTileRows out;
    QSet<QString> seen;
    qint64 kept = 0;
    const int cap = std::max(0, rowCap);
    for (const HomeWidgetPreviewItem& item : items) {
        if (seen.contains(item.id)) continue;
        seen.insert(item.id);
        // Counting goes on past the cap, since the surplus is needed for the hidden total.
        if (kept++ < cap) out.shown.append(item);
    }
    out.hidden = std::max<qint64>(0, remainder) + std::max<qint64>(0, kept - cap);
    return out;
}

QString richFooterText(qint64 hidden) { return QStringLiteral("and %1 more").arg(hidden); }

RichTileAnalysis richTileAnalysis(const std::optional<HomeWidgetAnalysis>& analysis)
{
    RichTileAnalysis out;
    if (!analysis) return out;
    out.headline = analysis->headline.value_or(QString()).trimmed();
    out.bullets = analysis->bullets.mid(0, 3);
    out.shown = !out.headline.isEmpty() || !analysis->bullets.isEmpty();
    return out;
}

RichTilePreview RichTilePreview::of(const HomeWidget& widget)
{
    RichTilePreview p;
    p.items = HomeWidgetPreview::previewItems(widget).value;
    p.remainder = HomeWidgetPreview::previewRemainder(widget);
    p.visual = HomeWidgetPreview::previewVisual(widget).value;
    // Worked out here so that a visual without a view of its kind adds no data block, and so
    // cannot by itself create a data section.
    p.visualDrawn = p.visual && richVisualView(*p.visual) != RichVisualView::nothing;
    p.playbar = HomeWidgetPreview::playbar(widget).value;
    p.memoryCaptures = HomeWidgetPreview::pendingMemoryCaptures(widget).value.size();
    p.trackingHealth = HomeWidgetPreview::trackingHealth(widget).value.size();
    p.analysis = HomeWidgetPreview::analysis(widget).value;
    p.actionQueue = HomeWidgetPreview::actionQueue(widget).value;
    p.suggestedActions = HomeWidgetPreview::suggestedActions(widget).value;
    return p;
}

namespace {
QString itemsSummary(qsizetype n)
{
    if (n == 0) return {};
    return QStringLiteral("%1 item%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

// Call only with the block planRichTile chose: the queue is dereferenced and the first suggestion
// read unchecked, relying on that choice having proved they exist.
QString nextSummary(const RichTilePreview& preview, RichNextBlock next)
{
    if (next == RichNextBlock::actionQueue) {
        const qsizetype count = preview.actionQueue->items.size();
        if (count > 0) return QStringLiteral("%1 to review").arg(count);
        return preview.actionQueue->synthesisOnEmpty.trimmed();
    }
    if (next == RichNextBlock::suggestions) {
        const QList<SuggestedAction>& actions = preview.suggestedActions;
        if (actions.size() == 1) return actions.first().title;
        return QStringLiteral("%1  ·  +%2 more").arg(actions.first().title).arg(actions.size() - 1);
    }
    return {};
}
} // namespace

RichTilePlan planRichTile(const RichTilePreview& preview, const RichTileInputs& inputs)
{
    RichTilePlan plan;
    plan.rows = richTileRows(preview.items, preview.remainder, inputs.rowCap);
    // Only shown rows are searched, so a playing item hidden beyond the cap leaves activeRow at -1
    // and brings no progress strip.
    if (inputs.hasAudio && inputs.playingId) {
        for (qsizetype i = 0; i < plan.rows.shown.size(); ++i) {
            if (plan.rows.shown.at(i).id == *inputs.playingId) {
                plan.activeRow = int(i);
                break;
            }
        }
    }
    // The order of these appends is the order of the blocks in the plan.
    if (preview.playbar && inputs.hasAudio) plan.dataBlocks.append(RichDataBlock::playbar);
    if (inputs.showVisual && preview.visual && preview.visualDrawn) plan.dataBlocks.append(RichDataBlock::visual);
    if (plan.activeRow >= 0) plan.dataBlocks.append(RichDataBlock::progress);
    if (preview.memoryCaptures > 0) plan.dataBlocks.append(RichDataBlock::memoryReview);
    if (preview.trackingHealth > 0) plan.dataBlocks.append(RichDataBlock::trackingHealth);
    if (!plan.rows.shown.isEmpty()) plan.dataBlocks.append(RichDataBlock::rows);
    // Independent of the rows block: with a cap of 0 and two items, the footer comes alone.
    if (plan.rows.hidden > 0) plan.dataBlocks.append(RichDataBlock::footer);

    plan.analysis = richTileAnalysis(preview.analysis);

    // A queue with something to render wins over suggestions; an empty one lets them through.
    if (preview.actionQueue && preview.actionQueue->hasRenderableContent()) {
        plan.next = RichNextBlock::actionQueue;
        plan.nextKey = QStringLiteral("action-queue-%1-%2").arg(inputs.widgetId).arg(preview.actionQueue->items.size());
    } else if (!preview.suggestedActions.isEmpty()) {
        plan.next = RichNextBlock::suggestions;
        plan.nextKey = QStringLiteral("suggestions-%1-%2").arg(inputs.widgetId).arg(preview.suggestedActions.size());
    }
    plan.flexibleGap = inputs.fillHeight && (plan.analysis.shown || plan.next != RichNextBlock::none);

    if (!plan.dataBlocks.isEmpty()) {
        // Counts shown rows, not hidden ones: three rows and one capture give "4 items". A section
        // holding only a playbar or visual sums to 0 and has no summary.
        plan.sections.append({RichSectionKind::data, QStringLiteral("The data"),
                              itemsSummary(plan.rows.shown.size() + preview.memoryCaptures + preview.trackingHealth),
                              std::nullopt});
    }
    if (plan.analysis.shown) {
        const QString summary = !plan.analysis.headline.isEmpty() ? plan.analysis.headline
                                : plan.analysis.bullets.isEmpty() ? QString()
                                                                  : plan.analysis.bullets.first();
        plan.sections.append({RichSectionKind::analysis, QStringLiteral("What I am seeing"), summary, tile_palette::kAnalysisTint});
    }
    if (plan.next != RichNextBlock::none) {
        plan.sections.append({RichSectionKind::next, QStringLiteral("What I would do next"), nextSummary(preview, plan.next),
                              tile_palette::kSuggestionsTint});
    }
    return plan;
}

// Tapping the first section while it is open leaves it open, so a tap never closes everything.
int accordionAfterTap(int open, int tapped)
{
    if (tapped == open && tapped != 0) return 0;
    return tapped;
}

// With section 2 open and only two left, the result is 0; an earlier -1 also becomes 0 once
// sections exist.
int accordionAfterChange(int open, int sectionCount)
{
    if (sectionCount <= 0) return -1;
    return open >= 0 && open < sectionCount ? open : 0;
}

// Three sections in 600 leave 600 - 168 = 432; in 250 they would leave 82, so the floor of 120
// applies.
double accordionBodyCap(double available, int sectionCount) { return std::max(120.0, available - 56.0 * sectionCount); }
