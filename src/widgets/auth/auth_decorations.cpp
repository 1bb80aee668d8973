#include "widgets/auth/auth_decorations.h"

#include "widgets/auth/auth_layout_style.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QUrl>

AuthTonePainter::AuthTonePainter(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void AuthTonePainter::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void AuthDotGrid::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color());
    const qreal r = AuthLayoutStyle::kDotRadius;
    for (const QPointF& c : AuthLayoutStyle::dotCenters(size())) painter->drawEllipse(c, r, r);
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

TintedImage::TintedImage(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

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

void TintedImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) reload();
}

QImage TintedImage::tinted(const QString& source, const QSize& pixelSize, const QColor& color)
{
    if (source.isEmpty() || pixelSize.isEmpty()) return {};
    // "qrc:/x" and ":/x" name the same resource; a file URL is read from disk.
    QString path = source;
    if (path.startsWith(QLatin1String("qrc:"))) path = path.mid(3);
    else if (path.startsWith(QLatin1String("file:"))) path = QUrl(path).toLocalFile();
    QImageReader reader(path);
    reader.setScaledSize(pixelSize);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != pixelSize) image = image.scaled(pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    return image;
}

void TintedImage::reload()
{
    const bool wasReady = ready();
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    m_shape = tinted(m_source, (size() * dpr).toSize(), m_color);
    m_shape.setDevicePixelRatio(dpr);
    if (wasReady != ready()) Q_EMIT readyChanged();
    update();
}

void TintedImage::paint(QPainter* painter)
{
    if (m_shape.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_shape);
}
