#pragma once

// What a dashboard tile shows for its card, its size and the callbacks its host gives: which
// body (the one-line small body or the rich body), how many preview rows, whether the visual,
// which top-right controls, which rows the more menu lists and whether it carries the size
// picker. The tile keeps no state of its own; every host hands it these inputs and rebuilds it
// when one changes.

#include "models/home_widget.h"
#include "models/widget_preview/widget_tile_size.h"

#include <QList>
#include <QVariantMap>

#include <optional>

enum class WidgetTileBody { small, rich };

// The more menu's rows, in the order they are listed.
enum class WidgetTileAction { refresh, reorderDashboard, openWidgetCatalog, dismissTemporary, dismissPersistent };

// Where the settings hook opens the sheet.
enum class WidgetSettingsForm { desktop, phone };

// What of the card the choice of body reads.
struct WidgetTileContent {
    bool hasRows = false;        // preview rows
    bool hasStatGrid = false;    // a stat-grid visual with figures
    bool hasAnalysisMap = false; // "analysis" is a map, even an empty one
    bool hasQueue = false;       // an action queue with something to show

    // A card without metadata, or with parts that cannot be read, has none of them.
    static WidgetTileContent of(const HomeWidget& widget);
    bool any() const { return hasRows || hasStatGrid || hasAnalysisMap || hasQueue; }
};

struct WidgetTileInputs {
    WidgetTileContent content{};
    WidgetTileSize size = WidgetTileSize::small;
    std::optional<int> maxItems{}; // replaces the size's row cap
    bool dismissible = true;       // HomeWidget.isDismissible
    bool refreshing = false;
    // Which callbacks the host gives (and whether the card has a settings hook).
    bool onDismiss = false;
    bool onSetSize = false;
    bool onRefresh = false;
    bool settings = false;
    bool onReorder = false;
    bool onOpenCatalog = false;
    bool dragHandle = false;
};

struct WidgetTileLayout {
    WidgetTileBody body = WidgetTileBody::small;
    int rowCap = 3;
    bool showVisual = false;
    // Taps on the card, its rows and its controls: none while the card refreshes.
    bool interactive = true;
    bool controls = false;       // the top-right controls are drawn at all
    bool settingsButton = false;
    bool moreButton = false;
    QList<WidgetTileAction> menuRows{};
    bool sizePicker = false; // the more menu's header

    static WidgetTileLayout decide(const WidgetTileInputs& inputs);
};

// The layout as a tile's QML reads it: {body, rowCap, showVisual, interactive, controls,
// settingsButton, moreButton, sizePicker, menuRows: [{value, label, icon, destructive}]}, each
// menu row's value a WidgetTileMenu::Row.
QVariantMap tileLayoutView(const WidgetTileLayout& layout);

// The card's glyph in the kit's icon font: its asset's stand-in, else its own glyph, else the
// target.
QString tileGlyph(const HomeWidget& card);

// At least 600 logical pixels wide: the dialog; narrower: the phone sheet.
WidgetSettingsForm settingsFormFor(double windowWidth);
