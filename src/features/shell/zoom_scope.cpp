/*
 * Sizes the children to the scope's own size divided by the zoom factor, then scales them up by
 * that factor. A changed factor, a changed size and an added child each lead to relayout().
 */
#include "features/shell/zoom_scope.h"

#include "app/zoom_provider.h"

#include <algorithm>

ZoomScope::ZoomScope(QQuickItem* parent)
    : QQuickItem(parent)
{
    setClip(true);
}

void ZoomScope::setZoomFactor(double zoom)
{
    // Clamped before the comparison, so a repeated value beyond a bound emits nothing.
    zoom = std::clamp(zoom, ZoomProvider::kMinimum, ZoomProvider::kMaximum);
    if (zoom == m_zoom) return;
    m_zoom = zoom;
    Q_EMIT zoomFactorChanged();
    relayout();
}

double ZoomScope::logicalWidth() const
{
    return m_zoom == 1.0 ? width() : width() / m_zoom;
}

double ZoomScope::logicalHeight() const
{
    return m_zoom == 1.0 ? height() : height() / m_zoom;
}

void ZoomScope::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) relayout();
}

void ZoomScope::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange) relayout();
}

// With a factor of 1.25, a scope of 1000 by 500 gives its children 800 by 400, which the scale
// brings back to 1000 by 500.
void ZoomScope::relayout()
{
    const double w = logicalWidth();
    const double h = logicalHeight();
    for (QQuickItem* child : childItems()) {
        child->setPosition(QPointF(0, 0));
        child->setSize(QSizeF(w, h));
        // Scaling about the default centre would move the child off the scope's corner.
        child->setTransformOrigin(QQuickItem::TopLeft);
        child->setScale(m_zoom);
    }
    Q_EMIT logicalSizeChanged();
}
