#pragma once
// Text added to the end of a streaming paragraph's last line, held out of the document while
// the line has room for it. Any text added to a block has the document shape the whole block
// again; a held piece is shaped on its own as it comes and drawn after the line's glyphs, so an
// update shapes the words it adds, not the whole line. The document takes the held text (and
// lays it out as always) once a piece would come near the line's end, when the paragraph is
// built again or another block follows it, and before anything reads the document.
//
// A piece is held only where shaping it apart gives the glyphs the whole line would have: it
// begins or follows a space, and that pair shapes the same together as apart in the line's font;
// it is left-to-right Latin (with common and combining characters) in the line's own font, with
// no decoration, background or outline; the line is laid out left-aligned; and the piece ends
// an em or more before the line's end, so that the line would not break before it.
#include <QBrush>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QTextOption>

class QTextDocument;

class MarkdownHeldText {
public:
    // One piece as it is drawn: its glyphs placed in document coordinates, and the row it
    // stands in from its first glyph's place to its last one's advance.
    struct Piece {
        QGlyphRun glyphs;
        QRectF box;
    };

    // Holds `added`, text appended to the end of the document's last block, when it can be drawn
    // apart as the document would draw it; false, holding nothing more, otherwise.
    bool hold(QTextDocument* doc, const QString& added);
    // The held text, now forgotten (the document's text lacks it).
    QString take();
    void clear();
    bool isEmpty() const { return m_text.isEmpty(); }
    const QString& text() const { return m_text; }
    const QList<Piece>& pieces() const { return m_pieces; }
    // The text's own colour; NoBrush: the text colour the view paints with.
    const QBrush& foreground() const { return m_foreground; }
    // Where the held text's last glyph ends, without the white space after it (document x).
    qreal right() const { return m_right; }
    // The size of the line's font in pixels: how far a glyph may reach out of its place.
    qreal em() const { return m_rawFont.pixelSize(); }

private:
    // A word's glyphs, placed from its start on the baseline, and its advance and width.
    struct Shaped {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal advance = 0;
        qreal natural = 0;
    };
    // The two characters shape the same side by side as each alone, in the held font (which
    // this is asked first, so it also forgets what was shaped in another font).
    bool pairShapesApart(QChar a, QChar b);
    // The word shaped alone in the held font (kept for the next time it comes: a reply uses
    // the same words again and again); null when another font draws part of it, or it holds
    // common characters only (whose script the line around them decides).
    const Shaped* word(const QString& text);
    // At most this many words are kept (each streamed message keeps its own, a few hundred
    // bytes a word): the words a reply uses most come back within that many.
    static constexpr qsizetype kWordsKept = 512;

    QString m_text;
    QList<Piece> m_pieces;
    QFont m_font;
    QTextOption m_option;  // the document's, for one left-to-right line that does not wrap
    QRawFont m_rawFont;
    QBrush m_foreground;
    qreal m_end = 0;       // where the next piece begins (document x)
    qreal m_baseline = 0;  // the line's baseline (document y)
    qreal m_limit = 0;     // the line's end (document x)
    qreal m_right = 0;
    QRectF m_row;          // the line's row (document coordinates)
    QHash<quint32, bool> m_pairs;  // pairShapesApart by the two characters, in m_shapedFont
    QHash<QString, Shaped> m_words;  // word() by its text, in m_shapedFont
    QFont m_shapedFont;
};
