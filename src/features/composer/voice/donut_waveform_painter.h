#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The donut of stars behind the speech page's monogram, drawn at animation value `value`
// (0 to 1) in `color`, whose opacity each ring replaces with its own.
class DonutWaveformPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The brand's monogram as a resource URL, empty when the build ships none.
    Q_PROPERTY(QString monogramSource READ monogramSource CONSTANT)
public:
    explicit DonutWaveformPainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    qreal value() const { return m_value; }
    void setValue(qreal value);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    static QString monogramSource();

Q_SIGNALS:
    void valueChanged();
    void colorChanged();

private:
    qreal m_value = 0;
    QColor m_color = QColor::fromRgba(0xFF6A3D94);
};
