/*
 * Paints rings of stars whose positions and outlines come from the donut geometry helpers; the
 * code here settles colour, halo and drawing order. An accepted change of value or colour emits
 * its signal and schedules a repaint. paint() then derives the whole picture again from the item's
 * size, m_value and m_color, and keeps nothing between frames.
 */
#include "features/composer/voice/donut_waveform_painter.h"

#include "config/env_config.h"
#include "features/composer/voice/donut_geometry.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

DonutWaveformPainter::DonutWaveformPainter(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void DonutWaveformPainter::setValue(qreal value)
{
    // The comparison is relative, so against exactly 0 nothing but 0 matches, and the first tiny
    // step away from 0 still repaints.
    if (qFuzzyCompare(m_value, value)) return;
    m_value = value;
    Q_EMIT valueChanged();
    update();
}

void DonutWaveformPainter::setColor(const QColor& color)
{
    if (m_color == color) return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

QString DonutWaveformPainter::monogramSource()
{
    const QString resource = QStringLiteral(":/") + BrandConfig::asset(QStringLiteral("monogram.svg"));
    return QFile::exists(resource) ? QStringLiteral("qrc") + resource : QString();
}

void DonutWaveformPainter::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const donut::Bounds bounds = donut::bounds(size());
    for (int i = 0; i < donut::kRings; ++i) {
        const donut::Ring ring = donut::ring(i, bounds);
        QColor starColour = m_color;
        starColour.setAlphaF(static_cast<float>(ring.opacity));
        QColor glowColour = m_color;
        glowColour.setAlphaF(static_cast<float>(ring.opacity * 0.3));
        // Keeps the hue and drops the alpha to 0, so the outer stop fades the same colour out.
        QColor clear = glowColour;
        clear.setAlphaF(0.0f);
        for (int j = 0; j < donut::kStarsPerRing; ++j) {
            const QPointF centre = donut::starCentre(bounds, ring, i, j, m_value);
            if (ring.glows) {
                // A radial fall-off stands in for the blur (sigma 2) of the halo.
                const double radius = 1.2 * ring.starSize + 4.0;
                QRadialGradient gradient(centre, radius);
                gradient.setColorAt(0.0, glowColour);
                // With starSize 10 the radius is 16 and this stop sits at 12 / 16 = 0.75: flat
                // colour up to there, then a fade over the last 4 units.
                gradient.setColorAt(1.2 * ring.starSize / radius, glowColour);
                gradient.setColorAt(1.0, clear);
                painter->setBrush(gradient);
                painter->drawEllipse(centre, radius, radius);
            }
            QPainterPath star;
            star.addPolygon(QPolygonF(donut::starOutline(centre, ring.starSize)));
            star.closeSubpath();
            painter->fillPath(star, starColour);
        }
    }
}
