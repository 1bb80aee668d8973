/*
 * Turns the open artifact's state into the header's row of items and button states, and keeps the
 * latest result for the view. decideBar works from its argument alone, with publishKindOf and
 * panel_frame::decideSave supplying the publish kind and the save button's state. The result
 * reaches the bindings through setBar, which signals only a real difference.
 */
#include "features/side_panel/panel/panel_header_bar.h"

namespace panel_header {

std::optional<PublishArtifactKind> publishKindOf(std::optional<DocumentFormat> format)
{
    if (!format) return std::nullopt;
    switch (*format) {
    case DocumentFormat::deck: return PublishArtifactKind::deck;
    case DocumentFormat::image: return PublishArtifactKind::image;
    case DocumentFormat::video: return PublishArtifactKind::video;
    case DocumentFormat::markdown: return PublishArtifactKind::markdown;
    default: return std::nullopt;
    }
}

HeaderBar decideBar(const HeaderInputs& in)
{
    HeaderBar bar;
    const bool markdown = in.format == DocumentFormat::markdown;
    const bool copyable = markdown || in.format == DocumentFormat::csv;
    bar.publishKind = publishKindOf(in.format);
    const panel_frame::SaveButton save = panel_frame::decideSave(in.save);
    // Dirty plays no part here, so an unchanged document can have canSave true.
    bar.canSave = in.save.canSaveToSource && in.save.sessionActive && in.save.holdsLease && !in.save.locked;
    bar.saveEnabled = save.enabled;
    bar.saveTooltip = save.tooltip;
    bar.saveBusy = in.editable && in.saving;
    bar.downloadEnabled = !in.saving;

    auto& items = bar.items;
    // Append order is the left-to-right order on screen. An editable, unchanged CSV gives glyph,
    // spacer, copy, versions, save, download, kebabDivider, kebab, closeDivider, close.
    items.append(HeaderItem::glyph);
    if (in.editable && in.dirty) items.append(HeaderItem::dirtyDot);
    if (in.format == DocumentFormat::deck) items.append(HeaderItem::deckActions);
    if (in.format == DocumentFormat::image) items.append(HeaderItem::imageActions);
    items.append(HeaderItem::spacer);
    if (markdown) items.append({HeaderItem::viewToggle, HeaderItem::viewToggleDivider});
    if (copyable) items.append(HeaderItem::copy);
    // An empty format also differs from deck, so versions is listed without a format too.
    if (in.format != DocumentFormat::deck) items.append(HeaderItem::versions);
    if (in.editable) items.append(HeaderItem::save);
    items.append(HeaderItem::download);
    if (in.editable) items.append({HeaderItem::kebabDivider, HeaderItem::kebab});
    if (markdown && in.studioAvailable) items.append(HeaderItem::studio);
    if (markdown) items.append(HeaderItem::convert);
    if (bar.publishKind && in.publishAvailable) items.append(HeaderItem::publish);
    if (copyable || in.editable || bar.publishKind) items.append(HeaderItem::closeDivider);
    items.append(HeaderItem::close);
    return bar;
}

QString iconFor(std::optional<DocumentFormat> format)
{
    return format ? document_format::iconForKind(document_format::kindWord(*format)) : QStringLiteral("fileText");
}

QString itemName(HeaderItem item)
{
    // Indexed by the enum's value (spacer is 4, names[4]), so both lists must keep the same order
    // and length; an item added only to the enum would shift names or read past the end.
    static const char* const names[] = {"glyph",  "dirtyDot",     "deckActions", "imageActions", "spacer",   "viewToggle",
                                        "viewToggleDivider", "copy", "versions", "save", "download", "kebabDivider",
                                        "kebab",  "studio",       "convert",     "publish",      "closeDivider", "close"};
    return QLatin1String(names[int(item)]);
}

} // namespace panel_header

ArtifactPanelHeaderBar::ArtifactPanelHeaderBar(QObject* parent)
    : QObject(parent)
{
}

void ArtifactPanelHeaderBar::setBar(panel_header::HeaderBar bar)
{
    if (bar == m_bar) return;
    // Stored before the signal, because bindings read m_bar again while changed() is being
    // delivered.
    m_bar = std::move(bar);
    Q_EMIT changed();
}
