/*
 * Turns a card and its host's inputs into what the tile draws. WidgetTileContent::of reads from
 * the card what can earn the rich body, decide weighs that with the size and the available
 * callbacks, and tileLayoutView flattens the result into a map for QML. The glyph and the settings
 * form are worked out apart from that path. Nothing is kept between calls, so equal inputs give an
 * equal layout.
 */
#include "features/home/tiles/widget_tile_presentation.h"

#include "features/home/tiles/widget_tile_menu.h"

#include "models/widget_preview/home_widget_preview.h"
#include "utils/json.h"
#include "widgets/shell/shell_nav_rules.h"

#include <QObject>
#include <QVariantList>

WidgetTileContent WidgetTileContent::of(const HomeWidget& widget)
{
    WidgetTileContent content;
    content.hasRows = !HomeWidgetPreview::previewItems(widget).value.isEmpty();
    const auto visual = HomeWidgetPreview::previewVisual(widget).value;
    content.hasStatGrid = visual && visual->kind == WidgetVisualKind::statGrid && !visual->stats.isEmpty();
    if (widget.metadata && widget.metadata->is_object()) {
        // Only an object counts: a list or a string under this key leaves the flag false, while an
        // empty object sets it and so can earn a medium or large tile the rich body.
        const Json* analysis = json::findExact(*widget.metadata, "analysis");
        content.hasAnalysisMap = analysis && analysis->is_object();
    }
    const auto queue = HomeWidgetPreview::actionQueue(widget).value;
    content.hasQueue = queue && queue->hasRenderableContent();
    return content;
}

// Works in order: the size sets body, cap and visual, then the callbacks fill the menu, and the
// buttons are derived from the filled menu. For example, a small tile with preview rows but no
// queue keeps the small body, while the same card at medium gets the rich one.
WidgetTileLayout WidgetTileLayout::decide(const WidgetTileInputs& inputs)
{
    WidgetTileLayout layout;
    // A small tile earns the rich body only through its queue, and then draws no visual; a
    // visual other than a stat grid never earns it by itself.
    switch (inputs.size) {
    case WidgetTileSize::small:
        layout.body = inputs.content.hasQueue ? WidgetTileBody::rich : WidgetTileBody::small;
        layout.rowCap = 3;
        layout.showVisual = false;
        break;
    case WidgetTileSize::medium:
        layout.body = inputs.content.any() ? WidgetTileBody::rich : WidgetTileBody::small;
        layout.rowCap = 3;
        layout.showVisual = true;
        break;
    case WidgetTileSize::large:
        layout.body = inputs.content.any() ? WidgetTileBody::rich : WidgetTileBody::small;
        layout.rowCap = 7;
        layout.showVisual = true;
        break;
    }
    // Tests whether a cap was given, not its value, so a given 0 counts too. It works both ways: 5
    // lowers a large tile's 7 and raises a small tile's 3.
    if (inputs.maxItems) layout.rowCap = *inputs.maxItems;
    layout.interactive = !inputs.refreshing;

    // Dismissing reaches the controls only for a card that may be dismissed.
    const bool dismiss = inputs.onDismiss && inputs.dismissible;
    // The order of these appends is the order in which the menu lists its rows.
    if (inputs.onRefresh) layout.menuRows << WidgetTileAction::refresh;
    if (inputs.onReorder) layout.menuRows << WidgetTileAction::reorderDashboard;
    if (inputs.onOpenCatalog) layout.menuRows << WidgetTileAction::openWidgetCatalog;
    if (dismiss) layout.menuRows << WidgetTileAction::dismissTemporary << WidgetTileAction::dismissPersistent;
    layout.sizePicker = inputs.onSetSize;
    // Must follow the appends above, since it looks at the finished list. With only onSetSize
    // given the button still shows, for a menu that holds just the size picker.
    layout.moreButton = inputs.onSetSize || !layout.menuRows.isEmpty();
    layout.settingsButton = inputs.settings;
    layout.controls = layout.moreButton || layout.settingsButton || inputs.dragHandle;
    return layout;
}

WidgetSettingsForm settingsFormFor(double windowWidth)
{
    return windowWidth >= 600 ? WidgetSettingsForm::desktop : WidgetSettingsForm::phone;
}

namespace {

// The enum goes in as a plain int, which QML can compare with WidgetTileMenu's values. Labels are
// translated on each call, so a map built earlier keeps the language it was built in.
QVariantMap tileMenuRow(WidgetTileAction action)
{
    switch (action) {
    case WidgetTileAction::refresh:
        return {{"value", int(WidgetTileMenu::Refresh)}, {"label", QObject::tr("Refresh widget")}, {"icon", QStringLiteral("refresh")}};
    case WidgetTileAction::reorderDashboard:
        return {{"value", int(WidgetTileMenu::Reorder)}, {"label", QObject::tr("Reorder dashboard")}, {"icon", QStringLiteral("grip")}};
    case WidgetTileAction::openWidgetCatalog:
        return {{"value", int(WidgetTileMenu::Catalog)}, {"label", QObject::tr("Edit widgets")}, {"icon", QStringLiteral("layoutGrid")}};
    case WidgetTileAction::dismissTemporary:
        return {{"value", int(WidgetTileMenu::Dismiss)}, {"label", QObject::tr("Dismiss for now")}, {"icon", QStringLiteral("eyeOff")}};
    case WidgetTileAction::dismissPersistent:
        // Only this row carries the "destructive" key; in the others QML finds it undefined, which
        // reads as false.
        return {{"value", int(WidgetTileMenu::Remove)},
                {"label", QObject::tr("Remove from dashboard")},
                {"icon", QStringLiteral("trash")},
                {"destructive", true}};
    }
    return {};
}

} // namespace

QVariantMap tileLayoutView(const WidgetTileLayout& layout)
{
    QVariantList menu;
    for (WidgetTileAction action : layout.menuRows) menu << tileMenuRow(action);
    return {{"body", int(layout.body)},
            {"rowCap", layout.rowCap},
            {"showVisual", layout.showVisual},
            {"interactive", layout.interactive},
            {"controls", layout.controls},
            {"settingsButton", layout.settingsButton},
            {"moreButton", layout.moreButton},
            {"sizePicker", layout.sizePicker},
            {"menuRows", menu}};
}

QString tileGlyph(const HomeWidget& card)
{
    if (card.iconAsset && !card.iconAsset->isEmpty()) return ShellNav::glyphFor(*card.iconAsset);
    // A zero code point means the card has no glyph of its own. Reading it as UCS-4 keeps a glyph
    // above U+FFFF whole, as a surrogate pair in the string.
    if (card.icon) return QString::fromUcs4(&card.icon, 1);
    return ShellNav::glyphFor(QStringLiteral("target"));
}
