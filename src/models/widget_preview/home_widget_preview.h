#pragma once

// Typed reads of a dashboard card's preview metadata.
//
// Two levels:
// - widget_preview_read::*: pure readers over a metadata map. A top-level key that is missing,
//   null or of the wrong JSON kind gives the empty value; inside a record the strict rules of
//   widget_preview_records.h hold and a malformed record throws json::TypeError.
// - HomeWidgetPreview::*: what the dashboard asks of a card. Each answers a PreviewRead: the
//   value, or, when a record is malformed, the empty value together with the error, so that no
//   exception crosses into the views. A card's metadata never changes once the card is made,
//   so each key is read once per metadata and the result kept (keyed by the metadata itself,
//   and dropped when the last card holding that metadata goes); a malformed key is logged once.
//   What is kept is shared by every root, so it holds no reading time: a queued action
//   without a time of its own has none here (the previews never show it; the queue card, which
//   does, reads its queue at its root's clock).

#include "models/home_widget.h"
#include "models/widget_action_queue.h"
#include "models/widget_preview/widget_preview_records.h"
#include "models/widget_preview/widget_tile_size.h"

#include <QList>
#include <QString>

#include <optional>

namespace HomeWidgetPreview {

// A queue as far as a summary shows it: how many actions wait and the first of them, read
// without making every action (each costs a time-zone conversion and some twenty texts). It
// counts the entries the full read makes (only a later entry that cannot be read, which makes
// the full read give none, is still counted here); once the full read is kept it answers from that.
struct ActionQueueGlance {
    int count = 0;
    std::optional<ActionItem> first;
};

} // namespace HomeWidgetPreview

namespace widget_preview_read {

QList<HomeWidgetPreviewItem> previewItems(const Json& metadata);
// An integer as is, another number cut towards zero (4.9 -> 4); 0 for anything else.
qint64 previewRemainder(const Json& metadata);
QList<HomeWidgetPreviewItem> trackingHealth(const Json& metadata);
QList<HomeWidgetPreviewItem> pendingMemoryCaptures(const Json& metadata);
std::optional<HomeWidgetPreviewVisual> previewVisual(const Json& metadata);
std::optional<ActionQueue> actionQueue(const Json& metadata);
HomeWidgetPreview::ActionQueueGlance actionQueueGlance(const Json& metadata);
std::optional<HomeWidgetAnalysis> analysis(const Json& metadata);
std::optional<HomeWidgetPlaybar> playbar(const Json& metadata);
QList<SuggestedAction> suggestedActions(const Json& metadata);
// The sizes named by the text entries, in first-seen order without repeats (a name that is no
// size counts as small); {small} when the key holds no list or an empty one.
QList<WidgetTileSize> supportedSizes(const Json& metadata);

} // namespace widget_preview_read

// A read of one preview key: the value, or the key's empty value and the reason it could not
// be read.
template<typename T>
struct PreviewRead {
    T value;
    QString error; // empty when the read succeeded

    bool ok() const { return error.isEmpty(); }
};

namespace HomeWidgetPreview {

PreviewRead<QList<HomeWidgetPreviewItem>> previewItems(const HomeWidget& widget);
qint64 previewRemainder(const HomeWidget& widget);
PreviewRead<QList<HomeWidgetPreviewItem>> trackingHealth(const HomeWidget& widget);
PreviewRead<QList<HomeWidgetPreviewItem>> pendingMemoryCaptures(const HomeWidget& widget);
PreviewRead<std::optional<HomeWidgetPreviewVisual>> previewVisual(const HomeWidget& widget);
PreviewRead<std::optional<ActionQueue>> actionQueue(const HomeWidget& widget);
PreviewRead<std::optional<HomeWidgetAnalysis>> analysis(const HomeWidget& widget);
PreviewRead<std::optional<HomeWidgetPlaybar>> playbar(const HomeWidget& widget);
PreviewRead<QList<SuggestedAction>> suggestedActions(const HomeWidget& widget);
QList<WidgetTileSize> supportedSizes(const HomeWidget& widget);

PreviewRead<ActionQueueGlance> actionQueueGlance(const HomeWidget& widget);

// Whether the card has anything to show: preview rows, else queued actions, else figures of
// its visual (a chart or a stream alone does not count). A part that cannot be read counts as
// empty.
bool hasRenderableContent(const HomeWidget& widget);

// How many metadata maps have reads kept (for tests and the benchmark).
int cachedMetadataCount();

} // namespace HomeWidgetPreview
