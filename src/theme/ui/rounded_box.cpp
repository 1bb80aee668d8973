#include "theme/ui/rounded_box.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

RoundedBox::RoundedBox(QQuickItem* parent)
    : PictureItem(parent)
{
    setAntialiasing(true);
}

bool RoundedBox::hasGradient() const
{
    // A gradient with two transparent stops means "no gradient", so a binding can switch
    // between the gradient and the plain colour.
    return m_gradientStart.isValid() && m_gradientEnd.isValid() && (m_gradientStart.alpha() > 0 || m_gradientEnd.alpha() > 0);
}

QMarginsF RoundedBox::stretchMargins() const
{
    // A gradient changes along the whole box; a plain box only at its corners and border. The
    // same margin on every side: a picture smaller than twice the largest corner would round
    // its corners less (they are limited to half the box).
    if (hasGradient()) return {};
    const qreal m = std::max({corner(m_tl), corner(m_tr), corner(m_bl), corner(m_br), qreal(0)})
        + std::max<qreal>(0, m_borderWidth) + 1;
    return {m, m, m, m};
}

QByteArray RoundedBox::shareKey() const
{
    // Everything paint() reads: a page of equal cards paints one picture.
    QByteArray key = "box:";
    for (const QColor& c : {m_color, m_gradientStart, m_gradientEnd, m_borderColor})
        key += (c.isValid() ? QByteArray::number(quint64(c.rgba64()), 16) : QByteArray("-")) + ',';
    for (qreal v : {m_borderWidth, m_radius, m_tl, m_tr, m_bl, m_br}) key += QByteArray::number(v) + ',';
    return key;
}

void RoundedBox::paint(QPainter* painter, const QSizeF& size)
{
    const qreal inset = m_borderWidth > 0 ? m_borderWidth / 2 : 0;
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(inset, inset, -inset, -inset);
    if (r.width() <= 0 || r.height() <= 0) return;
    const qreal limit = std::min(r.width(), r.height()) / 2;
    const qreal tl = std::min(corner(m_tl), limit), tr = std::min(corner(m_tr), limit);
    const qreal bl = std::min(corner(m_bl), limit), br = std::min(corner(m_br), limit);

    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();

    if (hasGradient()) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, m_gradientStart);
        g.setColorAt(1, m_gradientEnd);
        g.setSpread(QGradient::PadSpread);
        painter->fillPath(path, g);
    } else if (m_color.alpha() > 0) {
        painter->fillPath(path, m_color);
    }
    if (m_borderWidth > 0 && m_borderColor.alpha() > 0) {
        QPen pen(m_borderColor);
        pen.setWidthF(m_borderWidth);
        painter->strokePath(path, pen);
    }
}
