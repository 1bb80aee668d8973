/*
 * Paints a ring-shaped loader as either a turning arc or a ring filled to a fraction, with an
 * optional faint track beneath. The loader functions turn a value into angles, and paint() picks
 * between them by the sign of m_fraction. Where the painter maps one to one onto device pixels,
 * paint() reuses stored images, otherwise it draws directly. The setters store a changed input,
 * emit its signal and call update(), leaving stale pictures for the next paint to drop.
 */
#include "theme/ui/circular_loader.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace loader {
Arc arcAt(double value) { return {value * 360.0 * 0.8 - 90.0, 108.0}; }
Arc turningArcAt(double value)
{
    // fmod keeps the sign of its input, so a negative turn gets 360 added: value -0.25 gives -72,
    // then 288, and a start of 198. Starts thus stay from -90 up to but not including 270.
    const double turned = std::fmod(std::round(value * 360.0 * 0.8), 360.0);
    return {(turned < 0 ? turned + 360.0 : turned) - 90.0, 108.0};
}
Arc filledArc(double fraction) { return {-90.0, std::clamp(fraction, 0.0, 1.0) * 360.0}; }
} // namespace loader

LoaderArc::LoaderArc(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void LoaderArc::paint(QPainter* painter)
{
    ++m_paints;
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    // A pen straddles its path, so the square is one stroke narrower than the item: width 14 and
    // stroke 2 give side 12, inset by 1.
    const qreal side = w - m_stroke;
    if (side <= 0) return;
    const QRectF square((w - side) / 2, (height() - side) / 2, side, side);
    const bool turning = m_fraction < 0;
    const loader::Arc arc = turning ? loader::turningArcAt(m_value) : loader::filledArc(m_fraction);
    QColor track = m_color;
    track.setAlpha(77); // 30 %
    QPen pen;
    pen.setWidthF(m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    pen.setColor(track);
    // Captures the pen by reference and recolours it, so the track has to be drawn before this
    // runs.
    const auto drawArc = [&](QPainter* p) {
        pen.setColor(m_color);
        p->setPen(pen);
        // QPainter counts angles counter-clockwise in 1/16 degrees.
        p->drawArc(square, qRound(-arc.startDegrees * 16), qRound(-arc.sweepDegrees * 16));
    };
    // The track and a turning spinner's pictures are the same over and over: each is drawn
    // once and then copied, where the copy gives the very pixels drawing it would (pixel for
    // pixel, on the item's transparent fill).
    const QTransform& t = painter->deviceTransform();
    const bool pixelForPixel = t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy())
        && fillColor().alpha() == 0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver
        && painter->opacity() == 1.0;
    if (!pixelForPixel) {
        if (m_track) {
            painter->setPen(pen);
            painter->drawEllipse(square);
        }
        drawArc(painter);
        Q_EMIT painted();
        return;
    }
    const QSize size(int(std::ceil(w)), int(std::ceil(height())));
    // The picture key holds none of these three, so a change in one empties the cache.
    if (m_pictureSize != size || m_pictureColor != m_color || m_pictureStroke != m_stroke) {
        m_pictures.clear();
        m_trackImage = QImage();
        m_pictureSize = size;
        m_pictureColor = m_color;
        m_pictureStroke = m_stroke;
    }
    const auto blank = [&size] {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    };
    if (m_track && m_trackImage.isNull()) {
        m_trackImage = blank();
        QPainter ring(&m_trackImage);
        ring.setRenderHint(QPainter::Antialiasing);
        ring.setPen(pen);
        ring.drawEllipse(square);
    }
    // A fraction is not limited to whole degrees, so its arc is drawn afresh and just the track is
    // copied.
    if (!turning) {
        if (m_track) painter->drawImage(QPointF(0, 0), m_trackImage);
        drawArc(painter);
        Q_EMIT painted();
        return;
    }
    // The pictures of one spinner come with its track or without it.
    const int key = int(arc.startDegrees) * 2 + (m_track ? 1 : 0);
    // Doubling the start leaves the lowest bit for the track: 198 gives 397 with it, 396 without.
    QImage& picture = m_pictures[key];
    if (picture.isNull()) {
        picture = m_track ? m_trackImage.copy() : blank();
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        drawArc(&p);
    }
    painter->drawImage(QPointF(0, 0), picture);
    Q_EMIT painted();
}

void LoaderArc::setValue(qreal v)
{
    if (!loader::needsRepaint(m_value, m_color, v, m_color)) return;
    m_value = v;
    Q_EMIT valueChanged();
    update();
}

void LoaderArc::setFraction(qreal f)
{
    // qFuzzyCompare is relative and unreliable near 0; adding 2 moves -1 and 0..1 to 1 and 2..3.
    if (qFuzzyCompare(f + 2, m_fraction + 2)) return;
    m_fraction = f;
    Q_EMIT fractionChanged();
    update();
}

void LoaderArc::setColor(const QColor& c)
{
    if (!loader::needsRepaint(m_value, m_color, m_value, c)) return;
    m_color = c;
    Q_EMIT colorChanged();
    update();
}

void LoaderArc::setStrokeWidth(qreal w)
{
    if (qFuzzyCompare(w, m_stroke)) return;
    m_stroke = w;
    Q_EMIT strokeWidthChanged();
    update();
}

void LoaderArc::setTrack(bool t)
{
    if (t == m_track) return;
    m_track = t;
    Q_EMIT trackChanged();
    update();
}
