/*
 * Draws one line of text with a paler band that travels across it. An endless animation moves the
 * phase and requests a repaint for each value, and paint places a gradient by that phase. The
 * animation runs only while the item is visible in a window, and a change of text or font also
 * renews the implicit size.
 */
#include "features/chat/reasoning/shimmer_text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

ShimmerText::ShimmerText(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_sweep(new QVariantAnimation(this))
{
    // The phase is the centre of the band: at a width of 200 it travels from x = 50 to x = 250.
    m_sweep->setStartValue(-0.5);
    m_sweep->setEndValue(1.5);
    m_sweep->setDuration(kSweepMs);
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_phase = value.toReal();
        Q_EMIT phaseChanged();
        update();
    });
    updateImplicitSize();
}

void ShimmerText::itemChange(ItemChange change, const ItemChangeData& value)
{
    // The sweep runs while the line is shown and stops with it; new text keeps it running.
    if (change == ItemVisibleHasChanged || change == ItemSceneChange) {
        if (isVisible() && window()) {
            if (m_sweep->state() != QAbstractAnimation::Running) m_sweep->start();
        } else {
            m_sweep->stop();
        }
    }
    QQuickPaintedItem::itemChange(change, value);
}

void ShimmerText::setText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    updateImplicitSize();
    update();
    Q_EMIT textChanged();
}

void ShimmerText::setFont(const QFont& font)
{
    if (font == m_font) return;
    m_font = font;
    updateImplicitSize();
    update();
    Q_EMIT fontChanged();
}

void ShimmerText::setColor(const QColor& color)
{
    if (color == m_color) return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

// Measures the full text, not the elided one, so a layout can offer enough room to show it whole.
void ShimmerText::updateImplicitSize()
{
    const QFontMetricsF metrics(m_font);
    setImplicitWidth(metrics.horizontalAdvance(m_text));
    setImplicitHeight(metrics.height());
}

void ShimmerText::paint(QPainter* painter)
{
    const qreal w = width();
    if (w <= 0 || m_text.isEmpty()) return;
    const QFontMetricsF metrics(m_font);
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, w);
    // Position p in -1 .. 1 across the box lies at x = (p + 1) / 2 * w.
    const auto xAt = [w](qreal p) { return (p + 1.0) / 2.0 * w; };
    // The gradient is as wide as the box. Beyond its ends the outer stops continue, and these are
    // the plain text colour, so only the band looks paler.
    QLinearGradient gradient(xAt(m_phase - 1.0), 0, xAt(m_phase + 1.0), 0);
    QColor highlight = m_color;
    highlight.setAlphaF(m_color.alphaF() * 0.4);
    gradient.setColorAt(0, m_color);
    gradient.setColorAt(0.5, highlight);
    gradient.setColorAt(1, m_color);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(gradient), 1));
    painter->drawText(QRectF(0, 0, w, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
}
