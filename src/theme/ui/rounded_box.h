#pragma once

#include <QColor>
#include "theme/ui/picture_item.h"

#include <QtQml/qqmlregistration.h>

// A box with a corner radius per corner, an optional diagonal gradient (top-left to
// bottom-right, clamped at its ends) and a hairline-capable border: the surfaces that a plain
// Rectangle cannot draw (the accent gradient, sheets rounded only at the top).
class RoundedBox : public PictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER m_color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor gradientStart MEMBER m_gradientStart WRITE setGradientStart NOTIFY changed)
    Q_PROPERTY(QColor gradientEnd MEMBER m_gradientEnd WRITE setGradientEnd NOTIFY changed)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth MEMBER m_borderWidth WRITE setBorderWidth NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal topLeftRadius MEMBER m_tl WRITE setTopLeftRadius NOTIFY changed)
    Q_PROPERTY(qreal topRightRadius MEMBER m_tr WRITE setTopRightRadius NOTIFY changed)
    Q_PROPERTY(qreal bottomLeftRadius MEMBER m_bl WRITE setBottomLeftRadius NOTIFY changed)
    Q_PROPERTY(qreal bottomRightRadius MEMBER m_br WRITE setBottomRightRadius NOTIFY changed)
public:
    explicit RoundedBox(QQuickItem* parent = nullptr);
    void paint(QPainter* painter, const QSizeF& size) override;
    QMarginsF stretchMargins() const override;
    QByteArray shareKey() const override;

    void setColor(const QColor& v) { set(m_color, v); }
    void setGradientStart(const QColor& v) { set(m_gradientStart, v); }
    void setGradientEnd(const QColor& v) { set(m_gradientEnd, v); }
    void setBorderColor(const QColor& v) { set(m_borderColor, v); }
    void setBorderWidth(qreal v) { set(m_borderWidth, v); }
    void setRadius(qreal v) { set(m_radius, v); }
    void setTopLeftRadius(qreal v) { set(m_tl, v); }
    void setTopRightRadius(qreal v) { set(m_tr, v); }
    void setBottomLeftRadius(qreal v) { set(m_bl, v); }
    void setBottomRightRadius(qreal v) { set(m_br, v); }

Q_SIGNALS:
    void changed();

private:
    template<typename T>
    void set(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        Q_EMIT changed();
        repaint();
    }
    qreal corner(qreal specific) const { return specific >= 0 ? specific : m_radius; }
    bool hasGradient() const;

    QColor m_color = Qt::transparent;
    QColor m_gradientStart;
    QColor m_gradientEnd;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
    qreal m_radius = 0;
    qreal m_tl = -1, m_tr = -1, m_bl = -1, m_br = -1; // -1: use radius
};
