#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One wave of an ink ripple: a disc of `color` centred at (centerX, centerY) with `waveRadius`,
// drawn only inside this item's rounded outline (`cornerRadius`), so the ripple follows the
// corners of the surface it sits on (a plain clip would be square).
class RippleWave : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal centerX MEMBER m_cx WRITE setCenterX NOTIFY changed)
    Q_PROPERTY(qreal centerY MEMBER m_cy WRITE setCenterY NOTIFY changed)
    Q_PROPERTY(qreal waveRadius MEMBER m_r WRITE setWaveRadius NOTIFY changed)
    Q_PROPERTY(qreal cornerRadius MEMBER m_corner WRITE setCornerRadius NOTIFY changed)
public:
    explicit RippleWave(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    void setColor(const QColor& v) { set(m_color, v); }
    void setCenterX(qreal v) { set(m_cx, v); }
    void setCenterY(qreal v) { set(m_cy, v); }
    void setWaveRadius(qreal v) { set(m_r, v); }
    void setCornerRadius(qreal v) { set(m_corner, v); }

Q_SIGNALS:
    void changed();

private:
    template <typename T>
    void set(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        if (showContents()) update();
        Q_EMIT changed();
    }

    // Has contents from the first wave on; whether it has them.
    bool showContents();
    QColor m_color;
    qreal m_cx = 0;
    qreal m_cy = 0;
    qreal m_r = 0;
    qreal m_corner = 0;
};
