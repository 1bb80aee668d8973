#include "widgets/auth/auth_decorations.h"

#include "theme/ui/picture_item.h"
#include "widgets/auth/auth_layout_style.h"
#include "kit/mark_picture.h"

#include <QCache>
#include <QMutex>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <cmath>
#include <memory>
#include <variant>
#include <QUrl>

namespace {
// The kept decoration pictures, by kind, size, colour and pixel ratio; a handful of small
// pictures at most (the sign-in pages show the same few).
QCache<QString, QImage>& tonePictures()
{
    static QCache<QString, QImage> pictures(4096); // KiB
    return pictures;
}
int g_tonePaintCount = 0;
} // namespace

AuthTonePainter::AuthTonePainter(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    watchParent(parent);
    connect(this, &QQuickItem::scaleChanged, this, &QQuickItem::update);
}

void AuthTonePainter::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    m_dirty = true;
    Q_EMIT colorChanged();
    update();
}

void AuthTonePainter::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) m_dirty = true;
    // A move within a clipping parent may show another part.
    if (newGeometry != oldGeometry) update();
}

void AuthTonePainter::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged) {
        watchParent(value.item);
        update();
    } else if (change == ItemRotationHasChanged) {
        update();
    }
}

void AuthTonePainter::watchParent(QQuickItem* parent)
{
    for (const QMetaObject::Connection& c : std::as_const(m_parentWatch)) disconnect(c);
    m_parentWatch.clear();
    if (!parent) return;
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged})
        m_parentWatch << connect(parent, signal, this, &QQuickItem::update);
    m_parentWatch << connect(parent, &QQuickItem::clipChanged, this, &QQuickItem::update);
}

int AuthTonePainter::paintedCount() { return g_tonePaintCount; }

QRect AuthTonePainter::shownPixels(qreal devicePixelRatio) const
{
    const QRect whole(QPoint(0, 0), (size() * devicePixelRatio).toSize());
    const QQuickItem* parent = parentItem();
    if (whole.isEmpty() || !parent || !parent->clip()) return whole;
    // Only a move keeps the parent's edges along whole rows and columns of the picture.
    if (rotation() != 0 || scale() != 1) return whole;
    const QRectF inItem = QRectF(QPointF(-x(), -y()), parent->size()) & boundingRect();
    if (inItem.isEmpty()) return {};
    // Out to whole pixels of the whole picture, so that each shown pixel is the one the whole
    // picture has there.
    const qreal sx = whole.width() / width();
    const qreal sy = whole.height() / height();
    const QRect pixels(QPoint(int(std::floor(inItem.left() * sx)), int(std::floor(inItem.top() * sy))),
                       QPoint(int(std::ceil(inItem.right() * sx)) - 1, int(std::ceil(inItem.bottom() * sy)) - 1));
    return pixels & whole;
}

QRectF AuthTonePainter::itemRect(const QRect& pixels, qreal devicePixelRatio) const
{
    // The whole picture is stretched over the item: its pixels are this wide in item units.
    const QSize whole = (size() * devicePixelRatio).toSize();
    if (whole.isEmpty()) return {};
    const qreal sx = width() / whole.width();
    const qreal sy = height() / whole.height();
    return QRectF(pixels.x() * sx, pixels.y() * sy, pixels.width() * sx, pixels.height() * sy);
}

QImage AuthTonePainter::picture(qreal devicePixelRatio, QRectF* shownPart)
{
    const QSize wholePixels = (size() * devicePixelRatio).toSize();
    const QRect pixels = shownPixels(devicePixelRatio);
    if (shownPart) *shownPart = itemRect(pixels, devicePixelRatio);
    if (pixels.isEmpty()) return {};
    const QString key = QStringLiteral("%1/%2x%3/%4/%5/%6,%7,%8x%9")
                            .arg(QLatin1String(metaObject()->className()))
                            .arg(wholePixels.width())
                            .arg(wholePixels.height())
                            .arg(m_color.rgba(), 8, 16)
                            .arg(devicePixelRatio)
                            .arg(pixels.x())
                            .arg(pixels.y())
                            .arg(pixels.width())
                            .arg(pixels.height());
    if (const QImage* kept = tonePictures().object(key)) return *kept;
    QImage image = transparentPicture(pixels.size(), devicePixelRatio);
    {
        QPainter painter(&image);
        // The painter works in item units over the picture's device pixels.
        painter.translate(-QPointF(pixels.topLeft()) / devicePixelRatio);
        paint(&painter);
    }
    ++g_tonePaintCount;
    tonePictures().insert(key, new QImage(image), int(image.sizeInBytes() / 1024) + 1);
    return image;
}

QSGNode* AuthTonePainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (!window() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    const qreal dpr = window()->effectiveDevicePixelRatio();
    const QRect shown = shownPixels(dpr);
    if (shown.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_dirty = true;
    }
    if (m_dirty || shown != m_shown) {
        m_dirty = false;
        m_shown = shown;
        const QImage image = picture(dpr);
        if (image.isNull()) {
            delete node;
            return nullptr;
        }
        node->setTexture(window()->createTextureFromImage(image));
    }
    node->setRect(itemRect(shown, dpr));
    return node;
}

AuthDotGrid::AuthDotGrid(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void AuthDotGrid::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    m_dirty = true;
    Q_EMIT colorChanged();
    update();
}

void AuthDotGrid::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_dirty = true;
        update();
    }
}

QImage AuthDotGrid::row(qreal width, qreal devicePixelRatio, const QColor& color, qreal* centreOffset)
{
    const qreal r = AuthLayoutStyle::kDotRadius;
    // The row's top edge sits on a whole device pixel above each centre, so that every dot
    // lands on the pixels it would have in a picture of the whole grid.
    const qreal above = std::ceil((r + 1) * devicePixelRatio) / devicePixelRatio;
    if (centreOffset) *centreOffset = above;
    const QSize pixels(int(std::ceil(width * devicePixelRatio)), int(std::ceil(2 * above * devicePixelRatio)));
    if (pixels.isEmpty()) return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const QList<QPointF> firstRow = AuthLayoutStyle::dotCenters(QSizeF(width, AuthLayoutStyle::kDotOffset + 1));
    for (const QPointF& c : firstRow) painter.drawEllipse(QPointF(c.x(), above), r, r);
    return image;
}

namespace {
// The grid's nodes: one picture node per row, all over the one row texture this node owns.
class AuthDotGridNode : public QSGNode {
public:
    ~AuthDotGridNode() override
    {
        // The rows go before the texture they show.
        while (QSGNode* child = firstChild()) delete child;
    }
    std::unique_ptr<QSGTexture> texture;
};
} // namespace

QSGNode* AuthDotGrid::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<AuthDotGridNode*>(old);
    if (!window() || width() <= 0 || height() <= 0 || m_color.alpha() == 0) {
        delete node;
        return nullptr;
    }
    if (node && !m_dirty) return node;
    m_dirty = false;
    // Rows made again go under a node of their own: the software renderer places a node added
    // under a plain node already in the scene as if it sat at the window's origin.
    delete node;
    node = new AuthDotGridNode;

    qreal above = 0;
    const qreal dpr = window()->effectiveDevicePixelRatio();
    const QImage picture = row(width(), dpr, m_color, &above);
    if (picture.isNull()) return node;
    node->texture.reset(window()->createTextureFromImage(picture));
    const QSizeF rowSize(picture.width() / dpr, picture.height() / dpr);
    QList<qreal> rows;
    for (const QPointF& c : AuthLayoutStyle::dotCenters(size())) {
        if (rows.isEmpty() || !qFuzzyCompare(rows.constLast(), c.y())) rows << c.y();
    }
    for (qreal y : rows) {
        QSGImageNode* line = window()->createImageNode();
        line->setTexture(node->texture.get());
        line->setOwnsTexture(false);
        line->setFiltering(QSGTexture::Linear);
        line->setRect(QRectF(QPointF(0, y - above), rowSize));
        line->setFlag(QSGNode::OwnedByParent);
        node->appendChildNode(line);
    }
    return node;
}

void AuthFineLines::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(color(), AuthLayoutStyle::kHatchWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    for (qreal y : AuthLayoutStyle::hatchOffsets(height())) painter->drawLine(QPointF(0, y), QPointF(width(), y));
}

void AuthSoftCircle::paint(QPainter* painter)
{
    const QRectF box = boundingRect();
    QRadialGradient gradient(box.center(), box.width() / 2);
    QColor clear = color();
    clear.setAlpha(0);
    gradient.setColorAt(0, color());
    gradient.setColorAt(1, clear);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(box);
}

namespace {
int g_tintedReads = 0;

// The marks are read one after another on one thread of their own: a page shows a handful,
// each in well under a millisecond, and a thread per mark would only add to the memory. The
// thread ends soon after the page's marks are read rather than after Qt's half a minute.
struct TintReaders : QThreadPool {
    TintReaders()
    {
        setMaxThreadCount(1);
        setExpiryTimeout(1000);
    }
};
Q_GLOBAL_STATIC(TintReaders, tintReaders)

// The tinted pictures of resources, by source, pixel size and colour, and the reads of them under
// way: a dashboard makes the same few marks on many rows at once, and a resource never changes
// under the app. A file on disk may, so it is read each time. Painting may run on the render
// thread, hence the lock.
struct TintedPictures {
    QMutex lock;
    QCache<QString, QImage> pictures{2048}; // KiB
    QHash<QString, QFuture<QImage>> reading;
};
Q_GLOBAL_STATIC(TintedPictures, tintedPictures)

QString tintedPictureKey(const QString& source, const QSize& pixels, qreal dpr, const QColor& color)
{
    if (!source.startsWith(QLatin1String("qrc:")) && !source.startsWith(QLatin1Char(':'))) return {};
    return QStringLiteral("%1|%2x%3|%4|%5")
        .arg(source)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(dpr)
        .arg(color.isValid() ? QString::number(color.rgba(), 16) : QStringLiteral("-"));
}

// The kept picture of `key`, or the read of it under way, or (neither) nothing.
std::variant<std::monostate, QImage, QFuture<QImage>> keptTintedPicture(const QString& key)
{
    if (key.isEmpty()) return {};
    QMutexLocker locker(&tintedPictures()->lock);
    if (const QImage* kept = tintedPictures()->pictures.object(key)) return *kept;
    if (auto it = tintedPictures()->reading.constFind(key); it != tintedPictures()->reading.constEnd()) return *it;
    return {};
}

void startedTintedRead(const QString& key, const QFuture<QImage>& reading)
{
    if (key.isEmpty()) return;
    QMutexLocker locker(&tintedPictures()->lock);
    tintedPictures()->reading.insert(key, reading);
}

void keepTintedPicture(const QString& key, const QImage& picture)
{
    if (key.isEmpty()) return;
    QMutexLocker locker(&tintedPictures()->lock);
    tintedPictures()->reading.remove(key);
    if (!picture.isNull()) tintedPictures()->pictures.insert(key, new QImage(picture), int(picture.sizeInBytes() / 1024) + 1);
}

// Reads a picture on the readers' thread; the read is known under `key` until it is kept.
QFuture<QImage> startTintedRead(const QString& key, const QString& source, const QSize& pixels, qreal dpr,
                                const QColor& color)
{
    ++g_tintedReads;
    QFuture<QImage> reading = QtConcurrent::run(static_cast<QThreadPool*>(tintReaders()), [source, pixels, dpr, color] {
        QImage picture = TintedImage::tinted(source, pixels, color);
        picture.setDevicePixelRatio(dpr);
        return picture;
    });
    startedTintedRead(key, reading);
    return reading;
}
} // namespace

TintedImage::TintedImage(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAntialiasing(true);
    connect(&m_reading, &QFutureWatcherBase::finished, this, &TintedImage::takePicture);
}

int TintedImage::readCount() { return g_tintedReads; }

void TintedImage::componentComplete()
{
    QQuickItem::componentComplete();
    reload();
}

void TintedImage::setSource(const QString& source)
{
    if (source == m_source) return;
    m_source = source;
    Q_EMIT sourceChanged();
    reload();
}

void TintedImage::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    Q_EMIT colorChanged();
    reload();
}

void TintedImage::setTint(bool tint)
{
    if (tint == m_tint) return;
    m_tint = tint;
    Q_EMIT tintChanged();
    reload();
}

void TintedImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) reload();
}

QImage TintedImage::tinted(const QString& source, const QSize& pixelSize, const QColor& color)
{
    if (source.isEmpty() || pixelSize.isEmpty()) return {};
    // "qrc:/x" and ":/x" name the same resource; a file URL is read from disk.
    QString path = source;
    if (path.startsWith(QLatin1String("qrc:"))) path = path.mid(3);
    else if (path.startsWith(QLatin1String("file:"))) path = QUrl(path).toLocalFile();
    // The build's own picture of a sign-in mark at this size, where it made one: reading the SVG
    // would bring QtSvg and its image plugin into a start that needs nothing else of them.
    const bool svgResource = path.startsWith(QLatin1String(":/")) && path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    QImage image = svgResource ? mark_picture::keptRaster(path, pixelSize) : QImage();
    if (image.isNull()) image = mark_picture::read(path, pixelSize);
    if (image.isNull()) return {};
    if (!color.isValid()) return image;
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    return image;
}

QImage TintedImage::keptPicture(const QString& source, const QSize& pixels, qreal devicePixelRatio, const QColor& color)
{
    if (source.isEmpty() || pixels.isEmpty()) return {};
    const QString key = tintedPictureKey(source, pixels, devicePixelRatio, color);
    auto kept = keptTintedPicture(key);
    if (const QImage* picture = std::get_if<QImage>(&kept)) return *picture;
    QImage picture;
    if (const QFuture<QImage>* reading = std::get_if<QFuture<QImage>>(&kept)) {
        picture = reading->result();
    } else {
        ++g_tintedReads;
        picture = tinted(source, pixels, color);
        picture.setDevicePixelRatio(devicePixelRatio);
    }
    keepTintedPicture(key, picture);
    return picture;
}

void TintedImage::readAhead(const QString& source, const QSize& pixels, qreal devicePixelRatio, const QColor& color)
{
    if (source.isEmpty() || pixels.isEmpty()) return;
    const QString key = tintedPictureKey(source, pixels, devicePixelRatio, color);
    if (key.isEmpty() || !std::holds_alternative<std::monostate>(keptTintedPicture(key))) return;
    startTintedRead(key, source, pixels, devicePixelRatio, color);
}

void TintedImage::reload()
{
    if (!isComponentComplete()) return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size() * dpr).toSize();
    if (m_source.isEmpty() || pixels.isEmpty()) {
        m_reading.setFuture(QFuture<QImage>());
        m_pending = false;
        m_shape = QImage();
        takePicture();
        return;
    }
    const QColor color = m_tint ? m_color : QColor();
    m_readingKey = tintedPictureKey(m_source, pixels, dpr, color);
    auto kept = keptTintedPicture(m_readingKey);
    if (const QImage* picture = std::get_if<QImage>(&kept)) {
        // A picture still being read for older properties is dropped with its watcher's signals.
        m_reading.setFuture(QFuture<QImage>());
        m_pending = false;
        m_shape = *picture;
        takePicture();
        return;
    }
    if (const QFuture<QImage>* reading = std::get_if<QFuture<QImage>>(&kept)) {
        m_reading.setFuture(*reading);
    } else {
        m_reading.setFuture(startTintedRead(m_readingKey, m_source, pixels, dpr, color));
    }
    m_pending = true;
    update();
}

void TintedImage::takeReadPicture()
{
    if (!m_pending) return;
    m_shape = m_reading.result();
    m_pending = false;
    keepTintedPicture(m_readingKey, m_shape);
}

void TintedImage::takePicture()
{
    takeReadPicture();
    const bool ready = !m_shape.isNull();
    if (ready != m_ready) {
        m_ready = ready;
        Q_EMIT readyChanged();
    }
    update();
}

QSGNode* TintedImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    // A frame drawn while the picture is read waits for it rather than going without.
    takeReadPicture();
    if (!window() || m_shape.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        m_shownKey = 0;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_shownKey = 0;
    }
    if (m_shownKey != m_shape.cacheKey()) {
        m_shownKey = m_shape.cacheKey();
        node->setTexture(window()->createTextureFromImage(m_shape));
    }
    node->setSourceRect(QRectF(QPointF(0, 0), m_shape.size()));
    node->setRect(boundingRect());
    return node;
}
