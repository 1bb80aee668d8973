#include "features/chat/markdown/markdown_held_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>

namespace {
// Latin, or a script that takes the script of the text around it (common, inherited).
bool latinOrShared(QChar c)
{
    const QChar::Script script = c.script();
    return script == QChar::Script_Latin || script == QChar::Script_Common || script == QChar::Script_Inherited;
}

// Characters of the common script (spaces, digits, punctuation) take the script of the text
// around them when the line is shaped. With only Latin letters on the line and at least one in
// the piece, every character of the piece takes the Latin script, shaped apart or together.
// Characters that break, join, hide or reorder text, and any other script, are refused, and so
// is a mark that begins a word.
bool heldCharacter(QChar c, bool first)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xad || c.isSurrogate() || u >= 0xfe00) return false;
    if (u >= 0x2000 && u <= 0x206f && !(u >= 0x2010 && u <= 0x2027) && !(u >= 0x2030 && u <= 0x205e)) return false;
    if (c.isSpace() && u != ' ') return false;
    if (c.isMark()) return !first;
    return latinOrShared(c);
}

bool onlyLatinLetters(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return !c.isSurrogate() && latinOrShared(c); });
}

// One line of text in the font, laid out alone as the document lays out a line.
struct ShapedLine {
    QTextLayout layout;
    QTextLine line;
    ShapedLine(const QString& text, const QFont& font, const QTextOption& option)
        : layout(text, font)
    {
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        if (line.isValid()) line.setNumColumns(int(text.size()));
        layout.endLayout();
    }
};
} // namespace

bool MarkdownHeldText::pairShapesApart(QChar a, QChar b)
{
    if (!(m_shapedFont == m_font)) {
        m_pairs.clear();
        m_words.clear();
        m_shapedFont = m_font;
    }
    const quint32 key = quint32(a.unicode()) << 16 | b.unicode();
    if (const auto it = m_pairs.constFind(key); it != m_pairs.constEnd()) return *it;
    const ShapedLine both(QString(a) + b, m_font, m_option);
    const ShapedLine first(QString(a), m_font, m_option);
    const ShapedLine second(QString(b), m_font, m_option);
    bool same = false;
    const QList<QGlyphRun> runs = both.line.glyphRuns();
    const QList<QGlyphRun> runsA = first.line.glyphRuns();
    const QList<QGlyphRun> runsB = second.line.glyphRuns();
    if (runs.size() == 1 && runsA.size() == 1 && runsB.size() == 1) {
        const qreal advanceA = first.line.cursorToX(1);
        QList<QPointF> apart = runsA.first().positions();
        for (const QPointF& p : runsB.first().positions()) apart << p + QPointF(advanceA, 0);
        same = runs.first().glyphIndexes() == runsA.first().glyphIndexes() + runsB.first().glyphIndexes()
            && runs.first().positions() == apart && both.line.cursorToX(2) == advanceA + second.line.cursorToX(1);
    }
    m_pairs.insert(key, same);
    return same;
}

bool MarkdownHeldText::hold(QTextDocument* doc, const QString& added)
{
    if (added.isEmpty()) return false;
    const QTextBlock block = doc->lastBlock();
    const QTextLayout* layout = block.layout();
    const QString blockText = block.text();
    // (A block of more lines is cut into pieces first, when text next goes into it.)
    if (!block.isValid() || !layout || layout->lineCount() != 1 || blockText.isEmpty() || block.textList()
        || QTextCursor(block).currentFrame() != doc->rootFrame())
        return false;
    for (qsizetype i = 0; i < added.size(); ++i) {
        // (A mark after a space or at the seam would sit on a glyph shaped apart from it.)
        if (!heldCharacter(added.at(i), i == 0 || added.at(i - 1) == QLatin1Char(' '))) return false;
    }
    const QChar before = m_text.isEmpty() ? blockText.back() : m_text.back();
    if (before != QLatin1Char(' ') && added.front() != QLatin1Char(' ')) return false;

    if (m_text.isEmpty()) {
        // The line the text is added to, as laid out, and the looks of its last character.
        const QTextLine line = layout->lineAt(layout->lineCount() - 1);
        if (!onlyLatinLetters(blockText)) return false;
        const Qt::Alignment align = (block.blockFormat().hasProperty(QTextFormat::BlockAlignment)
                                         ? block.blockFormat().alignment()
                                         : doc->defaultTextOption().alignment())
            & Qt::AlignHorizontal_Mask;
        if (align != Qt::AlignLeft && align != Qt::AlignLeading) return false;
        QTextCursor end(doc);
        end.movePosition(QTextCursor::End);
        const QTextCharFormat format = end.charFormat();
        const QFont font = format.font();
        if (font.underline() || font.overline() || font.strikeOut() || format.isAnchor()
            || format.background().style() != Qt::NoBrush || format.hasProperty(QTextFormat::TextOutline)
            || format.verticalAlignment() != QTextCharFormat::AlignNormal
            || (format.foreground().style() != Qt::NoBrush && format.foreground().style() != Qt::SolidPattern))
            return false;
        const QList<QGlyphRun> last = line.glyphRuns(int(blockText.size()) - 1, 1);
        if (last.size() != 1) return false;
        m_font = font;
        m_option = doc->defaultTextOption();
        m_option.setWrapMode(QTextOption::NoWrap);
        m_option.setAlignment(Qt::AlignLeft);
        m_option.setTextDirection(Qt::LeftToRight);
        m_rawFont = last.first().rawFont();
        m_foreground = format.foreground();
        m_baseline = layout->position().y() + line.y() + line.ascent();
        m_end = layout->position().x() + line.cursorToX(int(blockText.size()));
        m_limit = layout->position().x() + line.x() + line.width();
        m_row = line.rect().translated(layout->position());
    }
    // Word by word, each with the spaces after it (the spaces that begin the piece apart), as
    // each was shaped before in this font, or is shaped now.
    Piece piece;
    QList<quint32> glyphs;
    QList<QPointF> at;
    qreal x = m_end;
    qreal right = m_right;
    QChar previous = before;
    for (qsizetype i = 0; i < added.size();) {
        qsizetype j = i;
        while (j < added.size() && added.at(j) == QLatin1Char(' ')) ++j;
        if (j == i) {
            while (j < added.size() && added.at(j) != QLatin1Char(' ')) ++j;
            while (j < added.size() && added.at(j) == QLatin1Char(' ')) ++j;
        }
        const QString segment = added.mid(i, j - i);
        const Shaped* shaped = pairShapesApart(previous, segment.front()) ? word(segment) : nullptr;
        if (!shaped) return false;
        glyphs << shaped->glyphs;
        for (const QPointF& p : shaped->positions) at << p + QPointF(x, m_baseline);
        if (shaped->natural > 0) right = x + shaped->natural;
        x += shaped->advance;
        previous = segment.back();
        i = j;
    }
    if (x + em() > m_limit) return false;
    piece.glyphs.setRawFont(m_rawFont);
    piece.glyphs.setGlyphIndexes(glyphs);
    piece.glyphs.setPositions(at);
    piece.box = QRectF(m_end, m_row.top(), x - m_end, m_row.height());
    m_pieces << piece;
    m_text += added;
    m_end = x;
    m_right = right;
    return true;
}

const MarkdownHeldText::Shaped* MarkdownHeldText::word(const QString& text)
{
    if (const auto it = m_words.constFind(text); it != m_words.constEnd()) return &*it;
    // Common characters (digits, punctuation) take the script of the letters around them: a
    // word shaped alone holds a Latin letter, as the line does, so that they take it alike.
    bool latin = false;
    bool blank = true;
    for (const QChar c : text) {
        latin = latin || c.script() == QChar::Script_Latin;
        blank = blank && c == QLatin1Char(' ');
    }
    if (!latin && !blank) return nullptr;
    const ShapedLine line(text, m_font, m_option);
    const QList<QGlyphRun> runs = line.line.glyphRuns();
    if (runs.size() > 1 || (runs.isEmpty() ? !blank : runs.first().rawFont() != m_rawFont)) return nullptr;
    Shaped shaped;
    if (!runs.isEmpty()) {
        shaped.glyphs = runs.first().glyphIndexes();
        shaped.positions = runs.first().positions();
        const qreal baseline = line.line.y() + line.line.ascent();
        for (QPointF& p : shaped.positions) p.ry() -= baseline;
    }
    shaped.advance = line.line.cursorToX(int(text.size()));
    shaped.natural = line.line.naturalTextWidth();
    if (m_words.size() >= kWordsKept) m_words.clear();
    return &*m_words.insert(text, shaped);
}

QString MarkdownHeldText::take()
{
    QString text = std::move(m_text);
    clear();
    return text;
}

void MarkdownHeldText::clear()
{
    m_text.clear();
    m_pieces.clear();
    m_right = 0;
}
