#pragma once

// One line of text with a dimmer band sweeping across it from left to right every 1.6 s, for
// the live summary of a streaming turn. Painted with a gradient pen, so it needs no shader
// and runs under the software renderer too.

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

class ShimmerText : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The band's centre: -0.5 .. 1.5 through one sweep (-1 is the left edge, 1 the right).
    Q_PROPERTY(qreal phase READ phase NOTIFY phaseChanged)
public:
    static constexpr int kSweepMs = 1600;

    explicit ShimmerText(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal phase() const { return m_phase; }

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void phaseChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void updateImplicitSize();

    QString m_text;
    QFont m_font;
    QColor m_color;
    qreal m_phase = -0.5;
    QVariantAnimation* m_sweep;
};
