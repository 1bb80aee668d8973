#pragma once

// For items that lay out and draw their own texts and small boxes instead of holding Text and
// Rectangle items (rows made by the dozen): a text on one line laid out as a Text item lays it
// out, the list of things such an item draws, and the node that draws that list (straight onto
// the window with the software renderer, as the scene graph draws its texts, else from one
// picture). The base item describes itself to assistive technology as the static text its
// texts were, and only while that is on.

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QPainter;
class QSGNode;

// A text laid out on one line, as a one-line Text item lays it out (design metrics, no wrapping).
struct DrawnLine {
    QString text;
    QFont font;
    QList<QGlyphRun> runs;
    qreal naturalWidth = 0; // a Text item's implicit width
    qreal height = 0; // whole pixels
    // The runs elided to `elidedFor` (when the text is wider).
    QList<QGlyphRun> elided;
    qreal elidedFor = -1;
    // Lays the text out again only when it or the font changed.
    void set(const QString& text, const QFont& font);
    // The runs that fit `available`: the whole text, or the text elided on the right as a
    // one-line Text with ElideRight elides it.
    const QList<QGlyphRun>& runsWithin(qreal available);
};

// One thing such an item draws: a rounded box, a line of text (its runs placed from the rect's
// top left, turned by `rotation` degrees about `origin` when not 0) or a picture.
struct DrawOp {
    enum Kind { Box, Text, Picture };
    Kind kind = Box;
    QRectF rect;
    qreal radius = 0;
    QColor color;
    QList<QGlyphRun> runs;
    QImage picture;
    qreal rotation = 0;
    QPointF origin;
};

// Draws the operations with a painter placed on the item; boxes are moved by `boxShift`.
void drawOps(QPainter* painter, const QList<DrawOp>& ops, QPointF boxShift);

// An item drawn from DrawOps that reads, to assistive technology, as its texts.
class DrawnTextItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit DrawnTextItem(QQuickItem* parent = nullptr);
    ~DrawnTextItem() override;

    // The text the item gives assistive technology: its texts in reading order.
    virtual QString accessibleText() const = 0;
    // The lines it draws now (their texts and fonts), for what a window shows.
    virtual QList<const DrawnLine*> shownLines() const = 0;

protected:
    // Describes the item again (its texts changed), while assistive technology is on.
    void describe();
    // What the item draws changed: it is drawn again for the next frame.
    void repaint();
    // The node for the item's paint node update: draws what `ops` gives over `size` from the
    // item's top left, taking the ops again only after repaint() (or, drawn into a picture, when
    // the item moved to another fraction of a device pixel).
    QSGNode* drawnNode(QSGNode* old, QSizeF size, const std::function<QList<DrawOp>()>& ops);
    // A new device pixel ratio draws the item again.
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    friend class DrawnTextAccessibility;

private:
    bool m_stale = true; // the last drawing no longer shows what the item holds
};
