#pragma once

#include "theme/ui/picture_item.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Paints box shadows (entries of colour, x, y, blur, spread) around a rounded box that sits
// `inset` px inside this item. A blur is drawn as a few widening, fading rounded rectangles,
// which reads as a blur on every renderer (the software one has no shader effects).
class ShadowPainter : public PictureItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal inset READ inset NOTIFY changed)
public:
    explicit ShadowPainter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter, const QSizeF& size) override;
    QMarginsF stretchMargins() const override;
    QByteArray shareKey() const override;

    QVariantList shadows() const { return m_shadows; }
    void setShadows(const QVariantList& shadows);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    // How far the shadows reach beyond the box.
    qreal inset() const { return m_inset; }
    // Paints the shared picture that every shadow painter of these shadows and radius shows at
    // the pixel ratio while it has room for its corners (a card, a button), where none is
    // painted yet: callable from any thread, so that a page's first frame finds it painted.
    static void paintShared(const QVariantList& shadows, qreal radius, qreal devicePixelRatio);

Q_SIGNALS:
    void changed();

private:
    QVariantList m_shadows;
    qreal m_radius = 0;
    qreal m_inset = 0;
    qreal m_offset = 0; // the largest offset of any shadow
};
