#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace loader {
// The arc at animation value v (0..1): it starts at v x 288 deg - 90 deg (clockwise from the
// positive x axis, so 0 is the top) and sweeps 108 deg.
struct Arc {
    double startDegrees;
    double sweepDegrees;
};
Arc arcAt(double value);
// The arc a turning spinner draws at value v: arcAt's, its start rounded to a whole degree
// (at most half a degree off, a twentieth of a pixel on a 14-pixel spinner), so that a
// spinner shows at most 360 pictures.
Arc turningArcAt(double value);
// A ring filled to a fraction (limited to 0..1): from the top, clockwise.
Arc filledArc(double fraction);
// Whether a painter with these inputs differs from the last one.
inline bool needsRepaint(double oldValue, const QColor& oldColor, double value, const QColor& color)
{
    return oldValue != value || oldColor != color;
}
} // namespace loader

// The kit spinner's painter: a faint full track (`track`) and a 108 deg arc in `color`.
// Without the track it is the small busy spinner of buttons and panel headers.
class LoaderArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(bool track READ track WRITE setTrack NOTIFY trackChanged)
    // At 0 or more, the arc is the ring filled to this fraction (value is then ignored); below
    // 0 (the default) the turning arc of `value`.
    Q_PROPERTY(qreal fraction READ fraction WRITE setFraction NOTIFY fractionChanged)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)
public:
    explicit LoaderArc(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    qreal value() const { return m_value; }
    void setValue(qreal v);
    QColor color() const { return m_color; }
    void setColor(const QColor& c);
    qreal strokeWidth() const { return m_stroke; }
    void setStrokeWidth(qreal w);
    bool track() const { return m_track; }
    void setTrack(bool t);
    qreal fraction() const { return m_fraction; }
    void setFraction(qreal f);
    int paintCount() const { return m_paints; }

Q_SIGNALS:
    void valueChanged();
    void colorChanged();
    void strokeWidthChanged();
    void trackChanged();
    void fractionChanged();
    void painted();

private:
    qreal m_value = 0;
    QColor m_color = QColor::fromRgba(0xFFD97548);
    qreal m_stroke = 2;
    bool m_track = true;
    qreal m_fraction = -1;
    int m_paints = 0;
    // The track alone, and the turning spinner's pictures by the arc's start (whole degrees)
    // and whether they show the track, with the size, colour and stroke they were drawn in.
    QImage m_trackImage;
    QHash<int, QImage> m_pictures;
    QSize m_pictureSize;
    QColor m_pictureColor;
    qreal m_pictureStroke = -1;
};
