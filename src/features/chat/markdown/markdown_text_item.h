#pragma once
// The rendered text of one message: its markdown built into one QTextDocument, painted
// read-only, selectable across paragraphs, lists, tables and code with the mouse, Ctrl+C
// and Ctrl+A. While the reply streams, a text that only grew is appended to the document
// (the stream document re-lays out from the open block and repaints at most once a frame).
// Only the part of the text inside the window is painted, so that a long message costs no
// more to repaint than a short one.
#include "features/chat/markdown/markdown_document.h"
#include "features/chat/markdown/markdown_text_source.h"

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QTextBlockFormat>
#include <QTextLayout>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MarkdownStreamDocument;
class MarkdownTextTile;
class QTextBlock;
class QTextDocument;

class MarkdownTextItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Where the text comes from instead, when set (a streaming reply, read in C++): `text`
    // then reads the source's text, and what is written to it waits until the source goes.
    Q_PROPERTY(MarkdownTextSource* source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY styleChanged)
    // The theme's text colour, and the host's: a host colour other than the theme's replaces
    // it in the text and tints inline code white.
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY styleChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY styleChanged)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor WRITE setSecondaryColor NOTIFY styleChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY styleChanged)
    Q_PROPERTY(QColor hairlineColor READ hairlineColor WRITE setHairlineColor NOTIFY styleChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY styleChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QString plainText READ plainText NOTIFY rendered)
    // One entry per code block: {"x", "y", "width", "height", "code", "language"}.
    Q_PROPERTY(QVariantList codeBlocks READ codeBlocks NOTIFY layoutChanged)
    Q_PROPERTY(int renderCount READ renderCount NOTIFY rendered)
public:
    // The type scale and spacing of the text (MarkdownWidgetVariant in the same order).
    enum Variant { Standard, Conversation, Digest, Compact, Reasoning };
    Q_ENUM(Variant)

    explicit MarkdownTextItem(QQuickItem* parent = nullptr);
    ~MarkdownTextItem() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    MarkdownTextSource* source() const { return m_source.data(); }
    void setSource(MarkdownTextSource* source);
    Variant variant() const { return Variant(m_style.variant); }
    void setVariant(Variant variant);
    QColor primaryColor() const { return m_style.palette.txtPrimary; }
    void setPrimaryColor(const QColor& c);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& c);
    QColor secondaryColor() const { return m_style.palette.txtSecondary; }
    void setSecondaryColor(const QColor& c);
    QColor borderColor() const { return m_style.palette.bdrLight; }
    void setBorderColor(const QColor& c);
    QColor hairlineColor() const { return m_style.palette.bdrHairline; }
    void setHairlineColor(const QColor& c);
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionColor(const QColor& c);

    QString selectedText() const;
    bool hasSelection() const { return m_anchor != m_position; }
    QString plainText() const;
    QVariantList codeBlocks() const;
    int renderCount() const { return m_renderCount; }
    // The document with all of the text shown (text held for a streaming reply's last line
    // goes in first).
    QTextDocument* document() const;
    // The height of one painted piece.
    static constexpr qreal kTileHeight = 128;

    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    // Puts the selection on the clipboard; false when nothing is selected.
    Q_INVOKABLE bool copy();
    // The code block's copy action: its code without trailing white space.
    Q_INVOKABLE bool copyCode(int index);
    // The link under a point of the item, "" when none.
    Q_INVOKABLE QString linkAt(qreal x, qreal y) const;

    void paint(QPainter* painter) override;
    // Paints the part of the text inside `clip` (item coordinates).
    void paintArea(QPainter* painter, const QRectF& clip);

signals:
    void textChanged();
    void sourceChanged();
    void styleChanged();
    void selectionChanged();
    void rendered();
    // The text was laid out again (new content or a new width) and a code block's box moved,
    // came or went.
    void layoutChanged();
    void linkActivated(const QString& url);

protected:
    // Renders and lays out once, with every property the item was made with.
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Shows the text: appended to the document when it only grew.
    void showText(const QString& text);
    void rebuildStyle();
    // The document as laid out and painted: without the text held for the last line.
    QTextDocument* laidOut() const;
    void relayout();
    // Lays the text out at the item's width; true when the width was new (every row moved).
    bool layOut();
    void repaint();
    // Where the painted look of the text may differ after a change at the document position:
    // the top of its block, or of the code block or table around it.
    qreal topOfChange(int position) const;
    // The last block as painted: a render that rebuilt it from its start (a streaming reply's
    // open paragraph) left the lines above its first changed one as they were, and only the
    // rows from there down are painted again.
    struct PaintedBlock {
        int position = -1; // -1: none kept
        qreal top = 0;
        QString text;
        QTextBlockFormat format;
        QList<QTextLayout::FormatRange> formats;
        QList<QRectF> lines; // in document coordinates
        QList<int> lineStarts;
        QList<QGlyphRun> lastLineGlyphs; // the glyphs of its last line, in the block's coordinates
    };
    static PaintedBlock paintedBlockOf(const QTextDocument* doc);
    // Paints again what text added to the last painted line changed: that line from its first
    // glyph that differs (the glyphs before it kept their shapes and places), and every row
    // below it down to `bottom`. False, having asked for nothing, when the lines above it or
    // its own start or place changed, or a selection is drawn (over whole lines).
    bool repaintGrownLine(int changedFrom, qreal bottom);
    // Paints again what text held for the last line added: from its newest piece on.
    void repaintHeld();
    // Paints again the line of the block from `left` (document x) on, and every row below it
    // down to `bottom`.
    void repaintLineFrom(const QTextBlock& block, const QTextLine& line, qreal left, qreal bottom);
    // Where painting must begin again after a render that changed the document from the
    // position: below the unchanged lines of the block kept, else the top of the change.
    qreal topOfRepaint(int position) const;
    // Makes the painted pieces over the part of the item inside the window, and drops the
    // others.
    void updateViewport();
    void placeTile(MarkdownTextTile* tile, int index, qreal width, qreal end);
    QColor effectiveTextColor() const;
    void paintDecorations(QPainter* painter, const QRectF& clip) const;
    int positionAt(const QPointF& point) const;
    void setSelection(int anchor, int position);

    MarkdownStyle m_style;
    QColor m_textColor;
    QColor m_selectionColor{0x663D7BFDu};
    QString m_text;          // the text shown
    QString m_writtenText;   // the `text` property as written
    QPointer<MarkdownTextSource> m_source;
    QMetaObject::Connection m_sourceConnection;
    MarkdownStreamDocument* m_stream = nullptr;
    QMap<int, MarkdownTextTile*> m_tiles; // by index, from the top
    QMetaObject::Connection m_frameConnection;
    int m_anchor = 0;
    int m_position = 0;
    QPointF m_pressAt;
    bool m_dragging = false;
    int m_renderCount = 0;
    QVariantList m_announcedCodeBlocks; // codeBlocks() when layoutChanged() last came
    // Text or style given while the item is being made: rendered once it is complete.
    bool m_renderDeferred = false;
    // The text last grew at its end (it streams in).
    bool m_growing = false;
    PaintedBlock m_painted;
};
