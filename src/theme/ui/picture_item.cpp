#include "theme/ui/picture_item.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <array>
#include <atomic>
#include <cmath>
#include <memory>

namespace {
std::atomic_int g_painted = 0;

// The shared pictures by key, size and pixel ratio. Beyond this many, those no item shows any
// longer (held by the cache alone) are dropped. Windows with render threads of their own paint
// at the same time, hence the lock.
constexpr int kSharedPictures = 48;

QHash<QByteArray, QImage>& sharedPictures()
{
    static QHash<QByteArray, QImage> pictures;
    return pictures;
}

QMutex& sharedPicturesLock()
{
    static QMutex lock;
    return lock;
}

void dropUnusedPictures()
{
    auto& pictures = sharedPictures();
    for (auto it = pictures.begin(); it != pictures.end();) {
        if (it->isDetached()) it = pictures.erase(it);
        else ++it;
    }
}

// The parts of one picture: nine image nodes over one texture, which this node owns. The parts
// are made with the node and kept for its life, and a new picture is swapped in under them: the
// software renderer places a node added under a plain node already in the scene as if it sat at
// the window's origin (it knows the place of transform, clip and opacity nodes only), so parts
// made again would be drawn away from the item, over whatever lies there.
class StretchedPictureNode : public QSGNode {
public:
    static constexpr int kParts = 9;
    explicit StretchedPictureNode(QQuickWindow* window)
    {
        for (int i = 0; i < kParts; ++i) {
            QSGImageNode* part = window->createImageNode();
            // Each part is either shown pixel for pixel (the corners, or the whole picture) or
            // stretched over content that does not change along the stretch, so sampling the
            // nearest pixel draws the same picture; a smooth scale would filter every pixel of a
            // card-sized middle for nothing (the software renderer's largest cost in a page of
            // cards).
            part->setFiltering(QSGTexture::Nearest);
            appendChildNode(part);
        }
    }
    // The parts go before the texture they show.
    ~StretchedPictureNode() override
    {
        while (QSGNode* part = firstChild()) delete part;
    }
    QSGImageNode* part(int index) const
    {
        QSGNode* n = firstChild();
        for (int i = 0; i < index; ++i) n = n->nextSibling();
        return static_cast<QSGImageNode*>(n);
    }
    // Shows `next` in every part, then drops the texture shown before, which no part holds any
    // longer.
    void show(std::unique_ptr<QSGTexture> next)
    {
        for (QSGNode* n = firstChild(); n; n = n->nextSibling()) static_cast<QSGImageNode*>(n)->setTexture(next.get());
        texture = std::move(next);
    }

    std::unique_ptr<QSGTexture> texture;
    QSizeF paintedSize;
    bool stretched = false;
};

// Splits `length` item units into the fixed start, the stretched middle and the fixed end.
std::array<qreal, 4> stops(qreal start, qreal end, qreal length) { return {0, start, length - end, length}; }

// The smallest size that holds the margins with one unit of plain middle between them;
// empty without margins.
QSizeF leastSize(const QMarginsF& margins)
{
    if (margins.isNull()) return {};
    return {std::ceil(margins.left()) + std::ceil(margins.right()) + 1,
            std::ceil(margins.top()) + std::ceil(margins.bottom()) + 1};
}

// A picture of `least` stretched over `size`, which has room for it.
bool stretches(const QSizeF& least, const QSizeF& size)
{
    return !least.isEmpty() && least.width() < size.width() && least.height() < size.height();
}
} // namespace

PictureItem::PictureItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

int PictureItem::paintedCount() { return g_painted; }

void PictureItem::repaint()
{
    m_dirty = true;
    update();
}

QImage transparentPicture(QSize pixels, qreal devicePixelRatio)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

QSizeF PictureItem::stretchedSize(const QMarginsF& margins) { return leastSize(margins); }

QImage PictureItem::picture(qreal devicePixelRatio, QSizeF* paintedSize)
{
    const QSizeF least = leastSize(stretchMargins());
    const QSizeF size = stretches(least, this->size()) ? least : this->size();
    if (paintedSize) *paintedSize = size;
    const auto paintShape = [this](QPainter* painter, const QSizeF& box) { paint(painter, box); };
    const QByteArray key = shareKey();
    if (!key.isEmpty()) return sharedPicture(key, size, devicePixelRatio, paintShape);
    return painted(size, devicePixelRatio, paintShape);
}

QImage PictureItem::sharedPicture(const QByteArray& shareKey, const QSizeF& size, qreal devicePixelRatio,
                                  const std::function<void(QPainter*, const QSizeF&)>& paint)
{
    const QByteArray key = shareKey + '|' + QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height())
        + '@' + QByteArray::number(devicePixelRatio);
    {
        const QMutexLocker locked(&sharedPicturesLock());
        const auto found = sharedPictures().constFind(key);
        if (found != sharedPictures().constEnd()) return *found;
    }
    const QImage image = painted(size, devicePixelRatio, paint);
    if (image.isNull()) return image;
    const QMutexLocker locked(&sharedPicturesLock());
    // Painted meanwhile on another thread: every item shows the one kept.
    const auto found = sharedPictures().constFind(key);
    if (found != sharedPictures().constEnd()) return *found;
    if (sharedPictures().size() >= kSharedPictures) dropUnusedPictures();
    if (sharedPictures().size() < kSharedPictures) sharedPictures().insert(key, image);
    return image;
}

QImage PictureItem::painted(const QSizeF& size, qreal devicePixelRatio,
                            const std::function<void(QPainter*, const QSizeF&)>& paint)
{
    const QSize pixels(int(std::ceil(size.width() * devicePixelRatio)), int(std::ceil(size.height() * devicePixelRatio)));
    if (pixels.isEmpty()) return {};
    QImage image = transparentPicture(pixels, devicePixelRatio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(&painter, size);
    painter.end();
    ++g_painted;
    return image;
}

QSGNode* PictureItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<StretchedPictureNode*>(old);
    if (!window() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) m_dirty = true;
    if (m_dirty) {
        QSizeF paintedSize;
        const QImage image = picture(window()->effectiveDevicePixelRatio(), &paintedSize);
        std::unique_ptr<QSGTexture> texture(image.isNull() ? nullptr : window()->createTextureFromImage(image));
        if (!texture) {
            // Nothing to show: no node, and the next update tries again.
            delete node;
            return nullptr;
        }
        m_dirty = false;
        if (!node) node = new StretchedPictureNode(window());
        node->show(std::move(texture));
        node->paintedSize = paintedSize;
        node->stretched = paintedSize != size();
    }
    const QSizeF pixels = node->texture->textureSize();
    if (!node->stretched) {
        // The whole picture in the first part; the others show nothing.
        node->part(0)->setSourceRect(QRectF(QPointF(0, 0), pixels));
        node->part(0)->setRect(boundingRect());
        for (int i = 1; i < StretchedPictureNode::kParts; ++i) node->part(i)->setRect(QRectF());
        return node;
    }
    // Corners as painted, edges stretched along their length, the middle both ways.
    const QMarginsF m = stretchMargins();
    const qreal scaleX = pixels.width() / node->paintedSize.width();
    const qreal scaleY = pixels.height() / node->paintedSize.height();
    const auto sourceX = stops(std::ceil(m.left()), std::ceil(m.right()), node->paintedSize.width());
    const auto sourceY = stops(std::ceil(m.top()), std::ceil(m.bottom()), node->paintedSize.height());
    const auto targetX = stops(std::ceil(m.left()), std::ceil(m.right()), width());
    const auto targetY = stops(std::ceil(m.top()), std::ceil(m.bottom()), height());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            QSGImageNode* part = node->part(row * 3 + column);
            part->setSourceRect(QRectF(QPointF(sourceX[column] * scaleX, sourceY[row] * scaleY),
                                       QPointF(sourceX[column + 1] * scaleX, sourceY[row + 1] * scaleY)));
            part->setRect(QRectF(QPointF(targetX[column], targetY[row]), QPointF(targetX[column + 1], targetY[row + 1])));
        }
    }
    return node;
}

void PictureItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size()) return;
    // A stretched picture only moves its parts while the item keeps room for its corners.
    const QSizeF least = leastSize(stretchMargins());
    if (!stretches(least, newGeometry.size()) || !stretches(least, oldGeometry.size())) m_dirty = true;
    update();
}

void PictureItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemDevicePixelRatioHasChanged) m_dirty = true;
    QQuickItem::itemChange(change, value);
}
