#pragma once

#include <QImage>
#include <QMarginsF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

// A transparent picture of `pixels` for painting at the device pixel ratio, in the format the
// raster pixmaps use for pictures with alpha: making a texture of it then shares its pixels
// instead of converting them.
QImage transparentPicture(QSize pixels, qreal devicePixelRatio);

// An item drawn once into a picture and shown as an image until it is asked to repaint (a
// property changed) or its size or pixel ratio changes. Unlike QQuickPaintedItem it holds one
// copy of the picture, and the software renderer does not copy it again on every repaint.
//
// A subclass whose shape only stretches between fixed corners (a rounded box, its shadow)
// names those corners in `stretchMargins`: the picture is then painted at the smallest size
// that holds them and shown stretched in nine parts, so a window-sized box costs a picture
// the size of its corners.
class PictureItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit PictureItem(QQuickItem* parent = nullptr);

    // Draws the shape over a box of `size` item units, from (0, 0).
    virtual void paint(QPainter* painter, const QSizeF& size) = 0;
    // The parts at each edge that hold everything that is not a plain stretch; empty (the
    // default) paints the whole item.
    virtual QMarginsF stretchMargins() const { return {}; }
    // What the picture depends on, for a subclass whose picture depends on nothing else (not on
    // the item itself): items with equal keys share the picture painted at one size and pixel
    // ratio, so a page of equal shadows paints one. Empty (the default) shares nothing.
    virtual QByteArray shareKey() const { return {}; }

    // The picture stale: painted again for the next frame.
    void repaint();
    // The picture as it is shown at a pixel ratio, and the item size it was painted for (the
    // whole item, or the smallest size that holds the stretch margins).
    QImage picture(qreal devicePixelRatio, QSizeF* paintedSize = nullptr);
    // How many pictures all items painted (for tests).
    static int paintedCount();
    // The size a picture with these stretch margins is painted at for any item with room for
    // them (the smallest that holds them); empty without margins.
    static QSizeF stretchedSize(const QMarginsF& margins);
    // The shared picture of `shareKey` at `size` item units and the pixel ratio, painted by
    // `paint` (over a box of that size, anti-aliased) where no item painted it yet: the picture
    // every item with that key and painted size shows. Callable from any thread, so that a
    // picture the first frame of a page needs can be painted before the page is made.
    static QImage sharedPicture(const QByteArray& shareKey, const QSizeF& size, qreal devicePixelRatio,
                                const std::function<void(QPainter*, const QSizeF&)>& paint);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // A new picture of `size` at the pixel ratio, painted by `paint`.
    static QImage painted(const QSizeF& size, qreal devicePixelRatio, const std::function<void(QPainter*, const QSizeF&)>& paint);
    bool m_dirty = true;
};
