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

// The item's node for its paint node update: draws what `ops` gives over `size` from the item's
// top left. `dirty` says the last drawing is stale; it is cleared once the ops are taken.
QSGNode* drawnOpsNode(QQuickItem* item, QSGNode* old, QSizeF size, bool& dirty, const std::function<QList<DrawOp>()>& ops);

// An item drawn from DrawOps that reads, to assistive technology, as its texts.
class DrawnTextItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit DrawnTextItem(QQuickItem* parent = nullptr);
    ~DrawnTextItem() override;

    // The text the item gives assistive technology: its texts in reading order.
    virtual QString accessibleText() const = 0;

protected:
    // Describes the item again (its texts changed), while assistive technology is on.
    void describe();
    friend class DrawnTextAccessibility;
};
