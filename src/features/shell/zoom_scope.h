#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Draws its child at the zoom factor z while giving it a canvas of W/z by H/z, so the child lays
// itself out for a smaller (or larger) window and still fills the scope's own pixels. Children
// that pick a layout by width read logicalWidth, not the window's width.
class ZoomScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double zoomFactor READ zoomFactor WRITE setZoomFactor NOTIFY zoomFactorChanged)
    Q_PROPERTY(double logicalWidth READ logicalWidth NOTIFY logicalSizeChanged)
    Q_PROPERTY(double logicalHeight READ logicalHeight NOTIFY logicalSizeChanged)
public:
    explicit ZoomScope(QQuickItem* parent = nullptr);

    double zoomFactor() const { return m_zoom; }
    // Kept within the zoom provider's bounds, so the division never meets zero.
    void setZoomFactor(double zoom);
    double logicalWidth() const;
    double logicalHeight() const;

Q_SIGNALS:
    void zoomFactorChanged();
    void logicalSizeChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void relayout();

    double m_zoom = 1.0;
};
