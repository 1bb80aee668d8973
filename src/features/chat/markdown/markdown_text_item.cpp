#include "features/chat/markdown/markdown_text_item.h"

#include "features/chat/markdown/markdown_stream_document.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// One piece of the painted part of a MarkdownTextItem: a band of rows of a fixed height (the
// last one may be shorter). The pieces cover the rows inside the window; a change repaints
// only the pieces it reaches, and scrolling or growth makes the pieces that come into view
// without repainting the others. The software renderer copies a piece's whole pixmap before
// painting into it, so a piece is kept small.
class MarkdownTextTile : public QQuickPaintedItem {
public:
    explicit MarkdownTextTile(MarkdownTextItem* text)
        : QQuickPaintedItem(text), m_text(text)
    {
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void paint(QPainter* painter) override
    {
        // A part asked for alone comes clipped: only the text inside it is drawn again.
        QRectF area(x(), y(), width(), height());
        if (painter->hasClipping()) area = area.intersected(painter->clipBoundingRect().translated(x(), y()));
        painter->translate(-x(), -y());
        m_text->paintArea(painter, area);
    }
    // The whole is asked for as a rectangle too: the parts asked for within a frame are joined.
    void paintAll() { update(QRect(0, 0, int(std::ceil(width())), int(std::ceil(height())))); }
    // Paints again the rows between top and bottom (item coordinates of the text).
    void paintBand(qreal top, qreal bottom) { paintRect(QRectF(0, top, width(), bottom - top)); }
    // Paints again the part of the area that lies in this piece (item coordinates of the text).
    void paintRect(const QRectF& area)
    {
        const QRectF mine = area.translated(-x(), -y()).intersected(QRectF(0, 0, std::ceil(width()), std::ceil(height())));
        if (!mine.isEmpty()) update(mine.toAlignedRect());
    }

private:
    MarkdownTextItem* m_text;
};

namespace {
QColor withAlpha(QColor c, float alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// A frame's box as the layout draws it: its bounding rectangle without the margins.
QRectF frameBox(QAbstractTextDocumentLayout* layout, QTextFrame* frame)
{
    const QTextFrameFormat f = frame->frameFormat();
    const QRectF bounds = layout->frameBoundingRect(frame);
    const QSizeF size(bounds.width() - f.leftMargin() - f.rightMargin(), bounds.height() - f.topMargin() - f.bottomMargin());
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table || table->rows() == 0) return QRectF(bounds.topLeft() + QPointF(f.leftMargin(), f.topMargin()), size);
    // A table's bounding rectangle starts at its first cell's content. The header row starts
    // a cell's padding above the content of its tallest cell, the one not moved down to centre.
    qreal top = std::numeric_limits<qreal>::max();
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(0, c);
        const qreal y = layout->blockBoundingRect(cell.firstCursorPosition().block()).y();
        top = qMin(top, y - cell.format().toTableCellFormat().topPadding());
    }
    const qreal left = bounds.x() - table->cellAt(0, 0).format().toTableCellFormat().leftPadding();
    return QRectF(QPointF(left, top), size);
}

// The frames of the list (the root frame's code blocks and tables, one below the other in
// document order) whose boxes may reach into the clip: found by halving, so that a long text
// with many of them costs no more to paint than a short one.
QList<QTextFrame*> framesNear(QAbstractTextDocumentLayout* layout, const QList<QTextFrame*>& frames, const QRectF& clip)
{
    // A table's box begins its header cells' padding above its bounding rectangle.
    constexpr qreal kSlack = 32;
    const auto first = std::partition_point(frames.cbegin(), frames.cend(), [&](QTextFrame* f) {
        return layout->frameBoundingRect(f).bottom() + kSlack < clip.top();
    });
    auto last = first;
    while (last != frames.cend() && layout->frameBoundingRect(*last).top() - kSlack <= clip.bottom()) ++last;
    return QList<QTextFrame*>(first, last);
}

// The first character whose text or look differs between two versions of a block's text.
qsizetype firstDifference(const QString& textA, const QList<QTextLayout::FormatRange>& af, const QString& textB,
                          const QList<QTextLayout::FormatRange>& bf)
{
    qsizetype same = 0;
    while (same < textA.size() && same < textB.size() && textA.at(same) == textB.at(same)) ++same;
    for (qsizetype i = 0; i < af.size() && i < bf.size(); ++i) {
        const QTextLayout::FormatRange& a = af.at(i);
        const QTextLayout::FormatRange& b = bf.at(i);
        if (a.start != b.start || a.format != b.format) {
            same = qMin<qsizetype>(same, qMin(a.start, b.start));
            break;
        }
        if (a.length != b.length) {
            same = qMin<qsizetype>(same, a.start + qMin(a.length, b.length));
            break;
        }
    }
    if (af.size() != bf.size()) {
        const qsizetype common = qMin(af.size(), bf.size());
        if (common > 0) {
            const QTextLayout::FormatRange& last = af.size() > common ? af.at(common) : bf.at(common);
            same = qMin<qsizetype>(same, last.start);
        } else {
            same = 0;
        }
    }
    return same;
}
} // namespace

MarkdownTextItem::MarkdownTextItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setFlag(QQuickItem::ItemIsFocusScope, false);
    setActiveFocusOnTab(false);
    setCursor(Qt::IBeamCursor);
    // The viewport child paints; this item only lays out and takes the input.
    setFlag(QQuickItem::ItemHasContents, false);
    m_stream = new MarkdownStreamDocument(m_style, nullptr, this);
    connect(m_stream, &MarkdownStreamDocument::rendered, this, [this] {
        const int last = qMax(0, laidOut()->characterCount() - 1);
        m_anchor = qMin(m_anchor, last);
        m_position = qMin(m_position, last);
        if (m_stream->lastRenderHeld() && !m_stream->held().isEmpty()) {
            // Text held for the last line: the document and the layout are as they were.
            repaintHeld();
            ++m_renderCount;
            emit rendered();
            return;
        }
        const qreal heightBefore = implicitHeight();
        // Text appended to a streaming reply changes only the document's end: the rows above
        // the first change look as before and are not painted again.
        const int changedFrom = m_stream->lastChangedFrom();
        if (layOut() || changedFrom <= 0) {
            repaint();
        } else {
            updateViewport();
            const qreal bottom = qMax(heightBefore, implicitHeight());
            if (!repaintGrownLine(changedFrom, bottom)) {
                const qreal top = topOfRepaint(changedFrom);
                for (MarkdownTextTile* tile : std::as_const(m_tiles)) tile->paintBand(top, bottom);
            }
        }
        m_painted = paintedBlockOf(laidOut());
        ++m_renderCount;
        emit rendered();
    });
}

MarkdownTextItem::~MarkdownTextItem() = default;

QTextDocument* MarkdownTextItem::document() const { return m_stream->document(); }

QTextDocument* MarkdownTextItem::laidOut() const { return m_stream->laidOut(); }

void MarkdownTextItem::setText(const QString& text)
{
    m_writtenText = text;
    if (!m_source) showText(text);
}

void MarkdownTextItem::setSource(MarkdownTextSource* source)
{
    if (source == m_source) return;
    disconnect(m_sourceConnection);
    m_source = source;
    if (source) {
        // A source's text grows while a reply streams: it is rendered at the frames of the
        // source's root, so that a frame shows what the transcript announced for it.
        m_stream->setFrames(source->frames());
        m_sourceConnection = connect(source, &MarkdownTextSource::markdownTextChanged, this, [this] {
            if (m_source) showText(m_source->markdownText());
        });
        showText(source->markdownText());
    } else {
        showText(m_writtenText);
    }
    emit sourceChanged();
}

void MarkdownTextItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    if (m_renderDeferred) {
        m_renderDeferred = false;
        m_stream->setText(m_text);
    } else {
        relayout();
    }
}

void MarkdownTextItem::showText(const QString& text)
{
    if (text == m_text) return;
    if (!isComponentComplete()) {
        // Every property the item is made with arrives before it is complete: one render then.
        m_text = text;
        m_renderDeferred = true;
        emit textChanged();
        return;
    }
    const bool grew = !m_text.isEmpty() && text.startsWith(m_text);
    const QString added = grew ? text.mid(m_text.size()) : QString();
    m_text = text;
    m_growing = grew;
    if (grew) {
        m_stream->appendChunk(added);
    } else {
        setSelection(0, 0);
        m_stream->setText(text);
    }
    emit textChanged();
}

static_assert(int(MarkdownWidgetVariant::standard) == MarkdownTextItem::Standard
              && int(MarkdownWidgetVariant::conversation) == MarkdownTextItem::Conversation
              && int(MarkdownWidgetVariant::digest) == MarkdownTextItem::Digest
              && int(MarkdownWidgetVariant::compact) == MarkdownTextItem::Compact
              && int(MarkdownWidgetVariant::reasoning) == MarkdownTextItem::Reasoning);

void MarkdownTextItem::setVariant(Variant variant)
{
    if (variant < Standard || variant > Reasoning || MarkdownWidgetVariant(variant) == m_style.variant) return;
    m_style.variant = MarkdownWidgetVariant(variant);
    rebuildStyle();
}

void MarkdownTextItem::setPrimaryColor(const QColor& c)
{
    if (c == m_style.palette.txtPrimary) return;
    m_style.palette.txtPrimary = c;
    rebuildStyle();
}

void MarkdownTextItem::setTextColor(const QColor& c)
{
    if (c == m_textColor) return;
    m_textColor = c;
    rebuildStyle();
}

void MarkdownTextItem::setSecondaryColor(const QColor& c)
{
    if (c == m_style.palette.txtSecondary) return;
    m_style.palette.txtSecondary = c;
    rebuildStyle();
}

void MarkdownTextItem::setBorderColor(const QColor& c)
{
    if (c == m_style.palette.bdrLight) return;
    m_style.palette.bdrLight = c;
    rebuildStyle();
}

void MarkdownTextItem::setHairlineColor(const QColor& c)
{
    if (c == m_style.palette.bdrHairline) return;
    m_style.palette.bdrHairline = c;
    rebuildStyle();
}

void MarkdownTextItem::setSelectionColor(const QColor& c)
{
    if (c == m_selectionColor) return;
    m_selectionColor = c;
    emit styleChanged();
    repaint();
}

QColor MarkdownTextItem::effectiveTextColor() const
{
    return m_style.textColor.isValid() ? m_style.textColor : m_style.palette.txtPrimary;
}

void MarkdownTextItem::rebuildStyle()
{
    // A host that passes the theme's own text colour gives no colour of its own.
    m_style.textColor = m_textColor.isValid() && m_textColor != m_style.palette.txtPrimary ? m_textColor : QColor();
    if (isComponentComplete()) {
        m_stream->setStyle(m_style);
    } else {
        m_stream->setStyleForNextRender(m_style);
        m_renderDeferred = true;
    }
    emit styleChanged();
}

QString MarkdownTextItem::selectedText() const
{
    if (!hasSelection()) return {};
    QTextCursor c(laidOut());
    c.setPosition(m_anchor);
    c.setPosition(m_position, QTextCursor::KeepAnchor);
    return c.selection().toPlainText();
}

QString MarkdownTextItem::plainText() const { return MarkdownDocumentBuilder::plainText(document()); }

QVariantList MarkdownTextItem::codeBlocks() const
{
    QVariantList out;
    QAbstractTextDocumentLayout* layout = laidOut()->documentLayout();
    const QList<QTextFrame*> frames = laidOut()->rootFrame()->childFrames();
    for (QTextFrame* f : frames) {
        const QVariant code = f->frameFormat().property(MarkdownProp::CodeBlock);
        if (!code.isValid()) continue;
        const QRectF r = layout->frameBoundingRect(f);
        const QTextBlock first = f->firstCursorPosition().block();
        out << QVariantMap{{"x", r.x()},
                           {"y", r.y()},
                           {"width", r.width()},
                           {"height", r.height()},
                           {"code", MarkdownDocumentBuilder::copyTextOf(code.toString())},
                           {"language", first.blockFormat().property(MarkdownProp::CodeLanguage).toString()}};
    }
    return out;
}

void MarkdownTextItem::selectAll() { setSelection(0, qMax(0, document()->characterCount() - 1)); }

void MarkdownTextItem::clearSelection() { setSelection(m_position, m_position); }

bool MarkdownTextItem::copy()
{
    const QString text = selectedText();
    if (text.isEmpty()) return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

bool MarkdownTextItem::copyCode(int index)
{
    const QVariantList blocks = codeBlocks();
    if (index < 0 || index >= blocks.size()) return false;
    QGuiApplication::clipboard()->setText(blocks.at(index).toMap().value("code").toString());
    return true;
}

QString MarkdownTextItem::linkAt(qreal x, qreal y) const
{
    // Held text is plain text, never a link (the mouse over it reads no more of the document).
    for (const MarkdownHeldText::Piece& piece : m_stream->held().pieces()) {
        if (piece.box.contains(x, y)) return {};
    }
    return laidOut()->documentLayout()->anchorAt(QPointF(x, y));
}

void MarkdownTextItem::paint(QPainter* painter) { paintArea(painter, QRectF(0, 0, width(), height())); }

void MarkdownTextItem::repaint()
{
    updateViewport();
    for (MarkdownTextTile* tile : std::as_const(m_tiles)) tile->paintAll();
}

qreal MarkdownTextItem::topOfChange(int position) const
{
    QTextDocument* doc = laidOut();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    const QTextBlock block = doc->findBlock(position);
    qreal top = block.isValid() ? layout->blockBoundingRect(block).top() : implicitHeight();
    // A change inside a code block or a table moves its box: from the box's top edge.
    for (QTextFrame* f = QTextCursor(block).currentFrame(); f && f != doc->rootFrame(); f = f->parentFrame())
        top = qMin(top, layout->frameBoundingRect(f).top());
    return top;
}

MarkdownTextItem::PaintedBlock MarkdownTextItem::paintedBlockOf(const QTextDocument* doc)
{
    PaintedBlock kept;
    const QTextBlock block = doc->lastBlock();
    const QTextLayout* layout = block.layout();
    // Only a plain block of the root frame: a code block's or table's box moves with its text.
    if (!block.isValid() || !layout || QTextCursor(block).currentFrame() != doc->rootFrame()) return kept;
    kept.position = block.position();
    kept.top = doc->documentLayout()->blockBoundingRect(block).top();
    kept.text = block.text();
    kept.format = block.blockFormat();
    kept.formats = block.textFormats();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        kept.lines << line.rect().translated(layout->position()); // document coordinates
        kept.lineStarts << line.textStart();
    }
    if (layout->lineCount() > 0) kept.lastLineGlyphs = layout->lineAt(layout->lineCount() - 1).glyphRuns();
    return kept;
}

bool MarkdownTextItem::repaintGrownLine(int changedFrom, qreal bottom)
{
    // Where a selection ends, its highlight is drawn to the line's end; and a change that
    // began above the last painted block may have moved anything.
    if (hasSelection() || m_painted.position < 0 || m_painted.lines.isEmpty() || changedFrom < m_painted.position) return false;
    QTextDocument* doc = laidOut();
    QAbstractTextDocumentLayout* docLayout = doc->documentLayout();
    const int start = m_painted.lineStarts.last();
    // The block the line is in now: the same one, though the lines after it may have become a
    // block of their own (a paragraph laid out in pieces).
    const QTextBlock block = doc->findBlock(m_painted.position + start);
    const QTextLayout* layout = block.layout();
    if (block.position() != m_painted.position || !layout || QTextCursor(block).currentFrame() != doc->rootFrame()
        || docLayout->blockBoundingRect(block).top() != m_painted.top)
        return false;
    const QTextLine line = layout->lineForTextPosition(start);
    if (!line.isValid() || line.textStart() != start || line.rect().translated(layout->position()) != m_painted.lines.last())
        return false;
    // The text and its looks before the line are as painted, so are the lines above it.
    const QString text = block.text();
    const qsizetype same = firstDifference(text, block.textFormats(), m_painted.text, m_painted.formats);
    if (same < start || !MarkdownDocumentBuilder::leftToRight(text)) return false;

    // From the first character that differs, or the first glyph before it that took another
    // shape or place (a kerning pair or a contextual form with the text added after it), in
    // the old glyphs or the new; and as far left again as half the font's size, for what a
    // glyph draws left of its place.
    qreal left = line.cursorToX(int(qMin<qsizetype>(same, line.textStart() + line.textLength())));
    const QList<QGlyphRun> glyphs = line.glyphRuns();
    const QList<QGlyphRun>& before = m_painted.lastLineGlyphs;
    qsizetype run = 0;
    while (run < glyphs.size() && run < before.size() && glyphs.at(run) == before.at(run)) ++run;
    const auto leftOf = [&](const QList<QGlyphRun>& runs, qsizetype firstRun, qsizetype firstGlyph) {
        for (qsizetype r = firstRun; r < runs.size(); ++r) {
            const QList<QPointF> at = runs.at(r).positions();
            for (qsizetype g = r == firstRun ? firstGlyph : 0; g < at.size(); ++g) left = qMin(left, at.at(g).x());
        }
    };
    qsizetype glyph = 0;
    if (run < glyphs.size() && run < before.size() && glyphs.at(run).rawFont() == before.at(run).rawFont()) {
        const QList<quint32> a = glyphs.at(run).glyphIndexes();
        const QList<quint32> b = before.at(run).glyphIndexes();
        const QList<QPointF> pa = glyphs.at(run).positions();
        const QList<QPointF> pb = before.at(run).positions();
        while (glyph < a.size() && glyph < b.size() && a.at(glyph) == b.at(glyph) && pa.at(glyph) == pb.at(glyph)) ++glyph;
    }
    leftOf(glyphs, run, glyph);
    leftOf(before, run, glyph);
    qreal em = 0;
    for (const QGlyphRun& r : glyphs) em = qMax(em, r.rawFont().pixelSize());
    left = layout->position().x() + left - em / 2 - 1;

    repaintLineFrom(block, line, left, bottom);
    return true;
}

void MarkdownTextItem::repaintHeld()
{
    const MarkdownHeldText& held = m_stream->held();
    QTextDocument* doc = laidOut();
    setImplicitWidth(qMax(doc->idealWidth(), held.right()));
    const QTextBlock block = doc->lastBlock();
    const QTextLayout* layout = block.layout();
    repaintLineFrom(block, layout->lineAt(layout->lineCount() - 1), held.pieces().last().box.left() - held.em() / 2 - 1,
                    implicitHeight());
}

void MarkdownTextItem::repaintLineFrom(const QTextBlock& block, const QTextLine& line, qreal left, qreal bottom)
{
    QTextDocument* doc = laidOut();
    QAbstractTextDocumentLayout* docLayout = doc->documentLayout();
    const QTextLayout* layout = block.layout();
    // The line's row: from the first whole pixel row below the line above it, which is then
    // not drawn again (where the rows lie closer than that, from within its last row, where
    // its glyphs are drawn again), to the top of the line or block below, or to the end when
    // none follows.
    const QRectF row = line.rect().translated(layout->position());
    qreal top = docLayout->blockBoundingRect(block).top();
    std::optional<qreal> aboveBottom;
    if (line.lineNumber() > 0) {
        aboveBottom = layout->lineAt(line.lineNumber() - 1).rect().translated(layout->position()).bottom();
    } else if (const QTextBlock previous = block.previous(); previous.isValid() && previous.layout()
               && previous.layout()->lineCount() > 0 && QTextCursor(previous).currentFrame() == doc->rootFrame()) {
        // (A block in a code block or table is laid out where its frame puts it.)
        const QTextLayout* above = previous.layout();
        aboveBottom = above->lineAt(above->lineCount() - 1).rect().translated(above->position()).bottom();
    }
    if (aboveBottom) top = std::floor(*aboveBottom) + 1 <= row.top() ? std::floor(*aboveBottom) + 1 : *aboveBottom - 1;
    qreal below = bottom;
    if (line.lineNumber() + 1 < layout->lineCount()) {
        below = layout->lineAt(line.lineNumber() + 1).rect().translated(layout->position()).top();
    } else if (block.next().isValid()) {
        below = topOfChange(block.next().position());
    }
    const QRectF changed(QPointF(qMax<qreal>(0, left), qMin(top, row.top())), QPointF(width(), qMin(bottom, below + 1)));
    for (MarkdownTextTile* tile : std::as_const(m_tiles)) {
        if (changed.width() > 0) tile->paintRect(changed);
        if (below < bottom) tile->paintBand(below, bottom);
    }
}

qreal MarkdownTextItem::topOfRepaint(int position) const
{
    QTextDocument* doc = laidOut();
    const QTextBlock block = doc->findBlock(position);
    qreal top = topOfChange(position);
    // A piece of a paragraph: the line above it, the last of the piece before, is painted
    // again too, for what reaches below its row (as within one block, below).
    if (block.position() == position && block.blockFormat().boolProperty(MarkdownProp::Continues)) {
        const QTextLayout* above = block.previous().layout();
        if (above && above->lineCount() > 0)
            top = qMin(top, above->position().y() + above->lineAt(above->lineCount() - 1).y());
    }
    if (m_painted.position < 0 || block != doc->lastBlock() || block.position() != position || position != m_painted.position)
        return top;
    const PaintedBlock now = paintedBlockOf(doc);
    if (now.position != m_painted.position || now.top != m_painted.top || now.format != m_painted.format) return top;
    // The first character whose text or look differs.
    const qsizetype same = firstDifference(now.text, now.formats, m_painted.text, m_painted.formats);
    // The lines that end before it and kept their place and their breaks look as before; the
    // one above the first changed line is painted again too, for what reaches below its row.
    qsizetype kept = 0;
    while (kept + 1 < now.lines.size() && kept + 1 < m_painted.lines.size() && now.lines.at(kept) == m_painted.lines.at(kept)
           && now.lineStarts.at(kept) == m_painted.lineStarts.at(kept) && now.lineStarts.at(kept + 1) == m_painted.lineStarts.at(kept + 1)
           && now.lineStarts.at(kept + 1) <= same)
        ++kept;
    if (kept < 2) return top; // line 0 is the block's top
    return qMax(top, now.lines.at(kept - 1).top());
}

void MarkdownTextItem::updateViewport()
{
    // A text that grows at its end (a streaming reply) keeps the piece it ends in whole, so the
    // piece is not made again on every line; a finished text ends where it ends.
    const qreal end = m_growing ? (std::floor(height() / kTileHeight) + 1) * kTileHeight : std::ceil(height());
    qreal top = 0;
    qreal bottom = end;
    if (QQuickWindow* w = window()) {
        const QRectF inWindow = mapRectFromScene(QRectF(0, 0, w->width(), w->height()));
        top = qMax<qreal>(0, inWindow.top());
        bottom = qMin(end, inWindow.bottom());
    }
    // The pieces the rows inside the window fall in; a piece just out of sight stays (one
    // each side), so a view scrolled back and forth over a boundary does not make it again.
    const int first = int(std::floor(top / kTileHeight));
    const int last = bottom > top ? int(std::ceil(bottom / kTileHeight)) - 1 : first - 1;
    const int pieces = end > 0 ? int(std::ceil(end / kTileHeight)) : 0;
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (it.key() < first - 1 || it.key() > last + 1 || it.key() >= pieces) {
            delete it.value();
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
    const qreal w = width();
    for (auto it = m_tiles.begin(); it != m_tiles.end(); ++it) placeTile(it.value(), it.key(), w, end);
    for (int k = first; k <= last; ++k) {
        if (m_tiles.contains(k)) continue;
        auto* tile = new MarkdownTextTile(this);
        m_tiles.insert(k, tile);
        placeTile(tile, k, w, end);
        tile->paintAll();
    }
}

void MarkdownTextItem::placeTile(MarkdownTextTile* tile, int index, qreal width, qreal end)
{
    // Whole pixels, so the text is not resampled.
    const qreal top = index * kTileHeight;
    const QSizeF size(width, qMax<qreal>(0, std::ceil(qMin(end, top + kTileHeight)) - top));
    if (tile->y() == top && tile->size() == size) return;
    tile->setPosition(QPointF(0, top));
    tile->setSize(size);
    tile->paintAll();
}

void MarkdownTextItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change != ItemSceneChange) return;
    disconnect(m_frameConnection);
    // The item moves in the window without changing its own geometry (the list scrolls): the
    // painted area follows before each frame is synchronised.
    if (value.window) m_frameConnection = connect(value.window, &QQuickWindow::afterAnimating, this, &MarkdownTextItem::updateViewport);
    updateViewport();
}

void MarkdownTextItem::paintArea(QPainter* painter, const QRectF& clip)
{
    QTextDocument* doc = laidOut();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    painter->setRenderHint(QPainter::Antialiasing, true);

    // Code blocks sit on rounded boxes under their text; tables are framed with rounded
    // corners that clip their cell fills.
    QList<QRectF> tables;
    for (QTextFrame* f : framesNear(layout, doc->rootFrame()->childFrames(), clip)) {
        const QRectF box = frameBox(layout, f);
        if (!box.intersects(clip)) continue;
        if (f->frameFormat().hasProperty(MarkdownProp::CodeBlock)) {
            painter->setPen(QPen(withAlpha(m_style.palette.txtSecondary, 0.15f), 1));
            painter->setBrush(withAlpha(m_style.palette.txtSecondary, 0.08f));
            painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        } else if (f->frameFormat().hasProperty(MarkdownProp::Table)) {
            tables << box;
        }
    }
    painter->save();
    if (!tables.isEmpty()) {
        QPainterPath shown;
        shown.addRect(clip);
        for (const QRectF& box : tables) {
            QPainterPath corners;
            corners.addRect(box);
            QPainterPath rounded;
            rounded.addRoundedRect(box, 8, 8);
            shown = shown.subtracted(corners.subtracted(rounded));
        }
        painter->setClipPath(shown, Qt::IntersectClip);
    }

    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, effectiveTextColor());
    if (hasSelection()) {
        QAbstractTextDocumentLayout::Selection sel;
        sel.cursor = QTextCursor(laidOut());
        sel.cursor.setPosition(m_anchor);
        sel.cursor.setPosition(m_position, QTextCursor::KeepAnchor);
        sel.format.setBackground(m_selectionColor);
        ctx.selections << sel;
    }
    ctx.clip = clip;
    layout->draw(painter, ctx);
    // Text held for the last line, after it in the line's font and colour.
    const MarkdownHeldText& held = m_stream->held();
    if (!held.isEmpty()) {
        painter->setPen(held.foreground().style() != Qt::NoBrush ? QPen(held.foreground(), 0) : QPen(effectiveTextColor(), 0));
        const qreal em = held.em();
        for (const MarkdownHeldText::Piece& piece : held.pieces()) {
            if (piece.box.adjusted(-em, -em, em, em).intersects(clip)) painter->drawGlyphRun(QPointF(0, 0), piece.glyphs);
        }
    }
    painter->restore();

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_style.palette.bdrHairline, 0.5));
    for (const QRectF& box : tables) painter->drawRoundedRect(box.adjusted(0.25, 0.25, -0.25, -0.25), 8, 8);
    paintDecorations(painter, clip);
}

// What the text layout leaves to the view, read from the blocks it belongs to: the rules and
// the numbers of ordered list items.
void MarkdownTextItem::paintDecorations(QPainter* painter, const QRectF& clip) const
{
    QTextDocument* doc = laidOut();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // From the block before the one at the clip's top edge to the first one below the clip:
    // the blocks run down the text in order (a table's cells by rows), so none after it shows.
    const int top = layout->hitTest(QPointF(0, clip.top()), Qt::FuzzyHit);
    QTextBlock b = top > 0 ? doc->findBlock(top) : doc->begin();
    if (b.previous().isValid()) b = b.previous();
    for (; b.isValid(); b = b.next()) {
        if (layout->blockBoundingRect(b).top() > clip.bottom()) break;
        const QTextBlockFormat bf = b.blockFormat();
        const bool rule = bf.hasProperty(MarkdownProp::Rule);
        if (!rule && !bf.hasProperty(MarkdownProp::ListMarker)) continue;
        const QTextLayout* text = b.layout();
        if (!text || text->lineCount() == 0 || !layout->blockBoundingRect(b).intersects(clip)) continue;
        const QTextLine line = text->lineAt(0);
        const QPointF at = text->position() + line.position();
        if (rule) {
            const qreal y = at.y() + line.height() / 2;
            painter->setPen(QPen(m_style.palette.bdrLight, 0.5));
            painter->drawLine(QPointF(at.x(), y), QPointF(at.x() + line.width(), y));
            continue;
        }
        // The number in the item's own style, ending the marker gap before its text, on the
        // first line's baseline.
        const QTextCharFormat cf = b.charFormat();
        QTextLayout marker(bf.stringProperty(MarkdownProp::ListMarker), cf.font());
        marker.beginLayout();
        QTextLine markerLine = marker.createLine();
        if (markerLine.isValid()) markerLine.setNumColumns(marker.text().size());  // one line, never wrapped
        marker.endLayout();
        if (!markerLine.isValid()) continue;
        const qreal right = at.x() - MarkdownDocumentBuilder::kListMarkerGap;
        const qreal baseline = at.y() + line.ascent();
        painter->setPen(cf.foreground().style() != Qt::NoBrush ? cf.foreground().color() : effectiveTextColor());
        marker.draw(painter, QPointF(right - markerLine.naturalTextWidth(), baseline - markerLine.ascent()));
    }
}

void MarkdownTextItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) relayout();
    else updateViewport();
}

void MarkdownTextItem::relayout()
{
    layOut();
    repaint();
}

bool MarkdownTextItem::layOut()
{
    // Laid out once complete, at the width it was made with.
    if (!isComponentComplete()) return false;
    QTextDocument* doc = laidOut();
    const bool newWidth = width() > 0 && doc->textWidth() != width();
    if (newWidth) m_stream->setTextWidth(width());
    setImplicitWidth(doc->idealWidth());
    setImplicitHeight(doc->isEmpty() ? 0 : doc->size().height());
    // Only when a code block's box moved, came or went: a streaming reply lays out its end on
    // every frame, and each notice has the view read every box again for its copy buttons.
    QVariantList blocks = codeBlocks();
    if (blocks != m_announcedCodeBlocks) {
        m_announcedCodeBlocks = std::move(blocks);
        emit layoutChanged();
    }
    return newWidth;
}

int MarkdownTextItem::positionAt(const QPointF& point) const
{
    const int pos = document()->documentLayout()->hitTest(point, Qt::FuzzyHit);
    return pos < 0 ? 0 : pos;
}

void MarkdownTextItem::setSelection(int anchor, int position)
{
    // A selection is drawn over the paragraph as one block: one laid out in pieces would draw
    // it to the end of each piece. The paragraph is joined first, and laid out in pieces again
    // once nothing is selected.
    const bool selecting = anchor != position;
    if (selecting && m_stream->inPieces()) {
        QTextDocument* doc = laidOut();
        anchor = MarkdownDocumentBuilder::joinedPosition(doc, anchor);
        position = MarkdownDocumentBuilder::joinedPosition(doc, position);
        m_stream->setPiecesAllowed(false);
        m_painted = paintedBlockOf(doc);
    }
    m_stream->setPiecesAllowed(!selecting);
    if (anchor == m_anchor && position == m_position) return;
    const bool had = hasSelection();
    m_anchor = anchor;
    m_position = position;
    if (had || hasSelection()) {
        emit selectionChanged();
        repaint();
    }
}

void MarkdownTextItem::mousePressEvent(QMouseEvent* event)
{
    forceActiveFocus(Qt::MouseFocusReason);
    m_pressAt = event->position();
    m_dragging = false;
    const int pos = positionAt(event->position());
    if (event->modifiers() & Qt::ShiftModifier) setSelection(m_anchor, pos);
    else setSelection(pos, pos);
    event->accept();
}

void MarkdownTextItem::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->position() - m_pressAt).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance())
        m_dragging = true;
    if (m_dragging) setSelection(m_anchor, positionAt(event->position()));
    event->accept();
}

void MarkdownTextItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging && !hasSelection()) {
        const QString href = linkAt(event->position().x(), event->position().y());
        if (!href.isEmpty()) emit linkActivated(href);
    }
    m_dragging = false;
    event->accept();
}

void MarkdownTextItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextCursor c(laidOut());
    c.setPosition(positionAt(event->position()));
    c.select(QTextCursor::WordUnderCursor);
    setSelection(c.anchor(), c.position());
    event->accept();
}

void MarkdownTextItem::hoverMoveEvent(QHoverEvent* event)
{
    const bool onLink = !linkAt(event->position().x(), event->position().y()).isEmpty();
    setCursor(onLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void MarkdownTextItem::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        event->accept();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
    } else {
        event->ignore();
    }
}

void MarkdownTextItem::focusOutEvent(QFocusEvent* event)
{
    // A selection stays until the user starts another one, like a native text view, unless
    // focus moved because the user clicked elsewhere in this window.
    QQuickPaintedItem::focusOutEvent(event);
    if (event->reason() == Qt::MouseFocusReason) clearSelection();
}
