#include "theme/ui/rounded_box.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

RoundedBox::RoundedBox(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedBox::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal inset = m_borderWidth > 0 ? m_borderWidth / 2 : 0;
    const QRectF r = QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset);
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

    // A gradient with two transparent stops means "no gradient", so a binding can switch
    // between the gradient and the plain colour.
    const bool gradient = m_gradientStart.isValid() && m_gradientEnd.isValid()
        && (m_gradientStart.alpha() > 0 || m_gradientEnd.alpha() > 0);
    if (gradient) {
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
