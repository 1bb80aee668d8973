#pragma once

// The composition of a rich tile's body, as a pure plan from the card's preview and the tile's
// inputs: which rows show (first of each id, up to the cap) and how many are hidden, which data
// blocks come and in what order, whether the analysis and which next block (the action queue or
// the suggested actions, with the key that resets its state when its count changes), the flat
// layout's flexible gap, and the sectioned layout's sections with their summaries. The accordion
// rules (which section opens on a tap, after a change, how tall the open body may be) sit here
// too.

#include "models/home_widget.h"
#include "models/widget_action_queue.h"
#include "models/widget_preview/widget_preview_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct RichTileRows {
    QList<HomeWidgetPreviewItem> shown;
    qint64 hidden = 0; // the remainder plus the kept items beyond the cap
};
RichTileRows richTileRows(const QList<HomeWidgetPreviewItem>& items, qint64 remainder, int rowCap);

// "and 6 more"
QString richFooterText(qint64 hidden);

enum class RichDataBlock { playbar, visual, progress, memoryReview, trackingHealth, rows, footer };
enum class RichNextBlock { none, actionQueue, suggestions };
enum class RichSectionKind { data, analysis, next };

struct RichTileAnalysis {
    QString headline;    // trimmed
    QStringList bullets; // the first three
    bool shown = false;  // a headline or a bullet
};
RichTileAnalysis richTileAnalysis(const std::optional<HomeWidgetAnalysis>& analysis);

struct RichTileSection {
    RichSectionKind kind = RichSectionKind::data;
    QString title;
    QString summary; // empty: none
    std::optional<quint32> tint;
};

// What the body reads of the card, each already read leniently (a malformed key is empty).
struct RichTilePreview {
    QList<HomeWidgetPreviewItem> items;
    qint64 remainder = 0;
    std::optional<HomeWidgetPreviewVisual> visual;
    bool visualDrawn = false; // the visual has a view of its kind (richVisualView)
    std::optional<HomeWidgetPlaybar> playbar;
    qsizetype memoryCaptures = 0;
    qsizetype trackingHealth = 0;
    std::optional<HomeWidgetAnalysis> analysis;
    std::optional<ActionQueue> actionQueue;
    QList<SuggestedAction> suggestedActions;

    static RichTilePreview of(const HomeWidget& widget);
};

struct RichTileInputs {
    QString widgetId;
    int rowCap = 3;
    bool showVisual = true;
    bool hasAudio = false;             // the host gives an audio state
    std::optional<QString> playingId;  // the audio state's
    bool fillHeight = false;
};

struct RichTilePlan {
    RichTileRows rows;
    QList<RichDataBlock> dataBlocks;
    int activeRow = -1; // the shown row the audio plays, for the progress strip
    RichTileAnalysis analysis;
    RichNextBlock next = RichNextBlock::none;
    QString nextKey; // "action-queue-<id>-<count>" or "suggestions-<id>-<count>"
    bool flexibleGap = false; // flat layout with fillHeight: pushes the analysis and next block down
    QList<RichTileSection> sections; // the sectioned layout's, in order
};
RichTilePlan planRichTile(const RichTilePreview& preview, const RichTileInputs& inputs);

// The accordion: a tap on the open section other than the first opens the first; any other tap
// opens the tapped one. After the sections change, an open index that no longer exists opens the
// first (-1 for none).
int accordionAfterTap(int open, int tapped);
int accordionAfterChange(int open, int sectionCount);
// The open body's height: the available height less 56 per section, never below 120.
double accordionBodyCap(double available, int sectionCount);
