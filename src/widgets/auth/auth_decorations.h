#pragma once

#include <QColor>
#include <QFutureWatcher>
#include <QImage>
#include <QQuickItem>
#include <QQuickPaintedItem>

// A decoration painted in one colour; the subclasses draw their shape over the item's size.
// The picture is painted once for every size, colour, pixel ratio and shown part and kept: the
// start-up backdrop and the sign-in page after it show the same decorations, and the page's
// first frame then paints none of them again. Under a parent that clips (the sign-in backdrop,
// whose discs lean in from beyond the window's corners) only the part the parent shows is
// painted and kept: the rest would cost memory and never be seen.
class AuthTonePainter : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit AuthTonePainter(QQuickItem* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // Draws the shape over the item's size, in item units.
    virtual void paint(QPainter* painter) = 0;
    // The shown part of the shape at a device pixel ratio, from the kept pictures where it was
    // painted before; `shownPart`, where given, is set to where that part lies in item units.
    QImage picture(qreal devicePixelRatio, QRectF* shownPart = nullptr);
    // The device pixels of the whole picture that its clipping parent shows: all of them where
    // no parent clips the item or the item is turned or scaled in it.
    QRect shownPixels(qreal devicePixelRatio) const;
    // How many pictures were painted, not taken from the kept ones (for tests).
    static int paintedCount();
Q_SIGNALS:
    void colorChanged();
protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
private:
    // Follows the parent's size and clip, which decide the shown part.
    void watchParent(QQuickItem* parent);
    // Where some pixels of the whole picture lie in item units.
    QRectF itemRect(const QRect& pixels, qreal devicePixelRatio) const;
    QColor m_color;
    bool m_dirty = true;
    QRect m_shown; // the shown pixels of the picture the node holds
    QList<QMetaObject::Connection> m_parentWatch;
};

// The dot grid behind the sign-in pages, over the item's whole size. Every row of the grid is
// the same, so one row is painted once and shown at each row's place: a picture of the whole
// window would cost its size in memory and its painting in the first frame.
class AuthDotGrid : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit AuthDotGrid(QQuickItem* parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // The row picture at a device pixel ratio: the dots of one row along the given width, and
    // how far below its top edge the dots' centres lie (in item units).
    static QImage row(qreal width, qreal devicePixelRatio, const QColor& color, qreal* centreOffset);

Q_SIGNALS:
    void colorChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QColor m_color;
    bool m_dirty = true;
};

// A panel of fine horizontal lines across its full width, 8 apart from its top edge.
class AuthFineLines : public AuthTonePainter {
    Q_OBJECT
    QML_ELEMENT
public:
    using AuthTonePainter::AuthTonePainter;
    void paint(QPainter* painter) override;
};

// A soft disc filling the item: a radial gradient from the colour at the centre to
// transparent at the edge.
class AuthSoftCircle : public AuthTonePainter {
    Q_OBJECT
    QML_ELEMENT
public:
    using AuthTonePainter::AuthTonePainter;
    void paint(QPainter* painter) override;
};

// A one-colour picture (a brand logo, a service mark): the image's shape filled with `color`.
// Reads PNG and SVG resources; an unreadable source draws nothing.
class TintedImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // False: the picture keeps its own colours (a many-coloured mark drawn the same way, without
    // an Image, whose first load brings in every image format plugin).
    Q_PROPERTY(bool tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
public:
    explicit TintedImage(QQuickItem* parent = nullptr);
    QString source() const { return m_source; }
    void setSource(const QString& source);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool tint() const { return m_tint; }
    void setTint(bool tint);
    bool ready() const { return m_ready; }

    // The image at the given pixel size with every pixel's colour replaced and its alpha kept;
    // with an invalid colour, as it is.
    static QImage tinted(const QString& source, const QSize& pixelSize, const QColor& color);
    // How many pictures all items have read from their sources; a resource's picture already
    // read at the same size and colour is taken from the kept ones (for tests).
    static int readCount();
    // The picture an item of `pixels` at `devicePixelRatio` shows for a resource and colour, read
    // now where it is not kept yet (and kept from then on): for an item that draws marks itself.
    static QImage keptPicture(const QString& source, const QSize& pixels, qreal devicePixelRatio, const QColor& color);
    // Starts reading that picture on the readers' thread where it is neither kept nor being read,
    // and returns at once: an item made later takes the read under way (or its picture) instead
    // of reading it again.
    static void readAhead(const QString& source, const QSize& pixels, qreal devicePixelRatio, const QColor& color);

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();
    void tintChanged();
    void readyChanged();

protected:
    // The picture is shown as it was read, its pixels shared with the kept one: a painted item
    // would hold two more copies of it (its canvas and the texture made of it).
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    // Reads the picture again, on a worker thread: the page around it goes on being made
    // meanwhile. An item made from QML reads it once its properties are all set, not once for
    // each of them.
    void reload();
    // Takes the picture once it is read (and says it is ready).
    void takePicture();
    // Takes the picture read for the current properties, if one is pending, and keeps it for
    // the next item that asks for the same.
    void takeReadPicture();
    QString m_source;
    QColor m_color = Qt::black;
    bool m_tint = true;
    QImage m_shape;
    QFutureWatcher<QImage> m_reading;
    QString m_readingKey; // where the picture being read is kept; empty: not kept
    bool m_pending = false; // m_reading's picture is not taken yet
    bool m_ready = false;
    qint64 m_shownKey = 0; // the picture the node's texture was made of
};
