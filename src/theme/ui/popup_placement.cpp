/*
 * Computes where menus open, keeping their left and top edges on screen. placeMenu works from an
 * anchor: it settles the horizontal alignment first, then the side, below or above, from an
 * estimated height. placeContextMenu starts at a point and pulls the menu back inside the window.
 * PopupPlacement packs the placeMenu result into a map for QML.
 */
#include "theme/ui/popup_placement.h"

#include "theme/ui/kit_enums.h"

#include <algorithm>

namespace popup {

namespace {
double leftFor(int align, const QRectF& anchor, double w)
{
    switch (align) {
    case PopupAlign::End: return anchor.right() - w;
    case PopupAlign::Center: return anchor.center().x() - w / 2;
    default: return anchor.left();
    }
}
} // namespace

Placement placeMenu(const QRectF& anchor, const QSizeF& available, double menuWidth, int rows, int align)
{
    Placement out;
    const double w = menuWidth;
    const double W = available.width();
    auto fits = [&](double left) { return left >= kEdge && left + w <= W - kEdge; };

    const double requested = leftFor(align, anchor, w);
    // End and Center both fall back to Start. With an anchor from 700 to 780 in a width of 800, a
    // 200 wide menu at Start would end at 900, so End puts its left at 580, if kEdge is at most
    // 20.
    const int other = align == PopupAlign::Start ? PopupAlign::End : PopupAlign::Start;
    if (fits(requested)) {
        out.left = requested;
        out.align = align;
    } else if (fits(leftFor(other, anchor, w))) {
        out.left = leftFor(other, anchor, w);
        out.align = other;
    } else {
        // A window narrower than the menu leaves no range: keep the left edge on screen.
        out.left = std::max(kEdge, std::min(requested, W - kEdge - w));
        out.align = align;
    }

    const double H = available.height();
    out.estimatedHeight = std::min(rows * kRowEstimate + 16, 0.7 * H);
    const double below = H - anchor.bottom();
    const double aboveRoom = anchor.top();
    // A menu that does not fit below moves above only if there is more room there; a tie stays
    // below.
    if (below >= out.estimatedHeight + kEdge || below >= aboveRoom) {
        out.top = anchor.bottom() + kGap;
    } else {
        out.above = true;
        out.top = anchor.top() - out.estimatedHeight - kGap;
    }
    out.top = std::max(out.top, kEdge);
    return out;
}

QPointF placeContextMenu(const QPointF& position, const QSizeF& window, int rows, double width, double rowHeight)
{
    double left = position.x();
    if (left + width > window.width() - kEdge) left = window.width() - width - kEdge;
    // Tested after the far edge, so the near edge wins in a window too small for the menu.
    if (left < kEdge) left = kEdge;
    const double height = rows * rowHeight + 12;
    double top = position.y();
    if (top + height > window.height() - kEdge) top = window.height() - height - kEdge;
    if (top < kEdge) top = kEdge;
    return {left, top};
}

} // namespace popup

QVariantMap PopupPlacement::placeMenu(const QRectF& anchor, const QSizeF& available, qreal menuWidth, int rows,
                                      int align)
{
    const popup::Placement p = popup::placeMenu(anchor, available, menuWidth, rows, align);
    // maxHeight ignores the row count: a height of 600 gives 420 even for a short menu.
    return {{QStringLiteral("left"), p.left},
            {QStringLiteral("top"), p.top},
            {QStringLiteral("above"), p.above},
            {QStringLiteral("align"), p.align},
            {QStringLiteral("estimatedHeight"), p.estimatedHeight},
            {QStringLiteral("maxHeight"), 0.7 * available.height()}};
}
