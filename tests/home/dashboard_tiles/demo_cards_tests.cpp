// The demo workspace's cards, as the local backend streams them, show every piece of a rich
// tile: every leading rule, every trailing kind, each expansion block, one and three suggested
// actions, four analysis bullets, a multi-line chart, a stream with and without a poster, and a
// playbar ready and generating; and every part of them reads without an error.

#include "support/test_main.h"

#include "dashboard/dashboard_demo_modules.h"
#include "models/widget_preview/home_widget_preview.h"
#include "features/dashboard/providers/widget_metadata.h"
#include "utils/json.h"
#include "features/home/tiles/rich_tile_rules.h"
#include "features/home/tiles/tile_media_rules.h"
#include "features/home/tiles/tile_row_rules.h"

#include <nlohmann/json.hpp>

#include <QSet>
#include <QTest>

// Replays the demo dashboard's event stream and collects, as short text keys in one set, which
// tile pieces the cards bring up. Each module update is parsed into a card, run through the
// preview readers, which must all succeed, and then through the same row and media rules that the
// neighbouring tests check one by one. Only after the last event is the set compared with a fixed
// list, so the pieces may be spread over the cards in any way. Extra keys do no harm, but a
// missing one fails the test under its own name.
class DemoCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void coverEveryPiece()
    {
        QSet<QString> seen;
        // Events of another type, or without a data field, are skipped. The 6 is the length of
        // "data: ", and everything after it up to the end of the event goes to the parser, so the
        // JSON has to be the last thing in the event.
        for (const QByteArray& event : demoDashboardEvents()) {
            const qsizetype at = event.indexOf("data: ");
            if (!event.startsWith("event: module-update") || at < 0) continue;
            const Json update = *json::parse(std::string_view(event.constData() + at + 6, size_t(event.size() - at - 6)));
            HomeWidget card;
            card.id = QString::fromStdString(update["module"].get<std::string>());
            card.metadata = buildWidgetMetadata(&update["data"]);
            // QVERIFY2 returns from the test on failure, so the first unreadable part ends the
            // run, with the card's id as the message. The readers are checked before the preview
            // is built from the same card.
            QVERIFY2(HomeWidgetPreview::previewItems(card).ok(), qPrintable(card.id));
            QVERIFY2(HomeWidgetPreview::previewVisual(card).ok(), qPrintable(card.id));
            QVERIFY2(HomeWidgetPreview::suggestedActions(card).ok(), qPrintable(card.id));
            QVERIFY2(HomeWidgetPreview::playbar(card).ok(), qPrintable(card.id));
            QVERIFY2(HomeWidgetPreview::analysis(card).ok(), qPrintable(card.id));
            const RichTilePreview preview = RichTilePreview::of(card);
            for (const HomeWidgetPreviewItem& item : preview.items) {
                // The true stands for an audio state being at hand. Without it a playable row
                // would fall through to a later rule and the audio leading would not be recorded.
                const RowLeading leading = resolveLeading(item, true);
                // Kinds go into the set as enum numbers, so reordering RowLeadingKind, the glyph
                // kinds or RichVisualView changes what the list below asks for.
                seen << QStringLiteral("leading:%1").arg(int(leading.kind));
                if (leading.kind == RowLeadingKind::dot) seen << QStringLiteral("dot:") + leading.tone.wire();
                if (leading.kind == RowLeadingKind::dateChip) seen << QStringLiteral("chip:%1").arg(leading.chipAccent, 0, 16);
                if (leading.kind == RowLeadingKind::sourceIcon) seen << QStringLiteral("icon:") + leading.iconPath;
                if (item.trailing) seen << QStringLiteral("trailing:") + item.trailing->kind.wire();
                const TrailingGlyph glyph = trailingGlyph(item);
                if (glyph.kind != TrailingGlyph::none) seen << QStringLiteral("glyph:%1").arg(int(glyph.kind));
                if (item.expansion) {
                    // A block is identified by the kind it writes back to JSON, so the keys follow
                    // the wire names and not the C++ types.
                    for (const auto& block : item.expansion->blocks)
                        seen << QStringLiteral("block:") + QString::fromStdString(block->toJson()["kind"].get<std::string>());
                }
            }
            seen << QStringLiteral("suggestions:%1").arg(preview.suggestedActions.size());
            if (preview.analysis) seen << QStringLiteral("bullets:%1").arg(preview.analysis->bullets.size());
            if (preview.visual) {
                seen << QStringLiteral("visual:%1").arg(int(richVisualView(*preview.visual)));
                if (richVisualView(*preview.visual) == RichVisualView::stream)
                    seen << (preview.visual->posterUrl ? QStringLiteral("poster") : QStringLiteral("no poster"));
            }
            if (preview.playbar) seen << (preview.playbar->audioReady ? QStringLiteral("ready") : QStringLiteral("generating"));
        }
        // Leading 0 to 4 cover the five leading kinds, glyph 1 and 2 the svg and the named glyph.
        // The chip colours are lower-case ARGB hex, as arg() prints them in base 16: d97548 is
        // what a meeting gets and 8b7bb8 a holiday.
        const QStringList wanted{
            "leading:0", "leading:1", "leading:2", "leading:3", "leading:4", "dot:critical", "dot:warning", "dot:success",
            "dot:neutral", "dot:info", "chip:ffd97548", "chip:ff8b7bb8", "icon:assets/icons/x.svg", "icon:assets/icons/newspaper.svg",
            "icon:assets/icons/youtube.svg", "icon:assets/icons/instagram.svg", "icon:assets/icons/linkedin.svg",
            "trailing:badge", "trailing:time", "trailing:count", "trailing:status", "trailing:delta", "glyph:1", "glyph:2",
            "block:text", "block:meter", "block:rows", "suggestions:1", "suggestions:3", "bullets:4",
            "visual:1", "visual:2", "visual:3", "visual:4", "poster", "no poster", "ready", "generating"};
        for (const QString& piece : wanted) QVERIFY2(seen.contains(piece), qPrintable(piece));
    }
};
MORVANE_TEST(DemoCardsTest)

#include "demo_cards_tests.moc"
