#pragma once
// Markdown text -> one QTextDocument per message, so a selection runs across paragraphs,
// lists, tables and code like in a native text view.
#include <QColor>
#include <QMarginsF>
#include <QString>
#include <QStringList>

#include <memory>

class MarkdownHeldText;
class QTextDocument;

enum class MarkdownWidgetVariant { standard, conversation, digest, compact, reasoning };

struct MarkdownPalette {
    QColor txtPrimary{0xFF1A1A1Au};
    QColor txtSecondary{0xFF555B64u};
    QColor bdrLight{0xFFE0E0E0u};
    QColor bdrHairline{0x4D000000u};
};

struct MarkdownStyle {
    MarkdownWidgetVariant variant = MarkdownWidgetVariant::conversation;
    QColor textColor;  // invalid: the palette's primary text colour
    MarkdownPalette palette;
};

// One text style of the type scale: size in logical px, weight, letter spacing in px and line
// height as a multiple of the size.
struct MarkdownTextStyle {
    double size = 16;
    int weight = 400;
    double letterSpacing = 0;
    double lineHeight = 1.55;
    bool operator==(const MarkdownTextStyle&) const = default;
};

// Properties the builder leaves on the document's formats for the view and its tests. What the
// text layout cannot draw itself (rounded boxes, the rule, list numbers outside the text) is
// marked on the block or frame it belongs to, and the view draws it from there.
namespace MarkdownProp {
constexpr int CodeBlock = 0x100100;     // frame: the block's code, as parsed
constexpr int CodeLanguage = 0x100101;  // block: the fence's language ("" when none)
constexpr int RowFill = 0x100102;       // table cell: "header", "zebra" or absent
constexpr int TopLevel = 0x100103;      // block: true on the first block of a top-level block
constexpr int ListMarker = 0x100104;    // block: an ordered item's number and ".", drawn in the marker column
constexpr int Rule = 0x100105;          // block: a horizontal rule, drawn across the block
constexpr int Table = 0x100106;         // table: framed with rounded corners by the view
// block: continues the paragraph before it, whose growing text is laid out in pieces (see
// MarkdownIncrementalBuild); the separator before it is no part of the text.
constexpr int Continues = 0x100107;
}

class MarkdownDocumentBuilder {
public:
    // Replaces the document's content with the rendered markdown. Raw HTML stays text.
    static void build(QTextDocument* doc, const QString& markdown, const MarkdownStyle& style);
    // The code of every code block, in document order.
    static QStringList codeBlocks(const QTextDocument* doc);
    // What the copy action puts on the clipboard: the code without trailing white space.
    static QString copyTextOf(const QString& code);
    // The text as a reader sees it: a paragraph laid out in pieces reads as one paragraph.
    static QString plainText(const QTextDocument* doc);
    // No character of the text resolves its direction or its order right to left.
    static bool leftToRight(QStringView text);
    // Where a position of the document lies once its paragraph in pieces is joined.
    static int joinedPosition(const QTextDocument* doc, int position);
    // The type scale of each variant.
    static MarkdownTextStyle paragraphStyle(MarkdownWidgetVariant v);
    static MarkdownTextStyle headingStyle(MarkdownWidgetVariant v, int level);
    // Width of the column list numbers sit in, and the space under each list item.
    static double listMarkerColumn(MarkdownWidgetVariant v);
    static double listItemSpace(MarkdownWidgetVariant v);
    static QMarginsF tableCellPadding(MarkdownWidgetVariant v);
    // The text layout resolves point sizes at Qt's 96 logical dpi: three points are four px.
    static constexpr double kPointsPerPx = 0.75;
    // Space between an ordered item's number and its text.
    static constexpr double kListMarkerGap = 6;
};

// Builds a document that grows. The top-level blocks before the last one are closed: once the
// last block's text is known to parse on its own as it does after them, they are frozen (their
// parse and their layout stay) and each later update parses only the text from the last block
// on. Of what it parses, the document is rebuilt only from the first top-level block whose
// parse changed. A list or table that continues, or a paragraph that becomes a setext heading,
// changes its own (last) block. A text that may define a link reference, which changes blocks
// anywhere, is parsed whole on every update.
//
// A paragraph or heading that grows at the end of the document is laid out in pieces: once its
// text fills more than one line, the lines before its last one become a block of their own
// (marked MarkdownProp::Continues on the next block), so that text added to its end lays out
// and shapes the last line again, not the whole paragraph. The pieces look and lay out exactly
// as the one block would at the document's width and read as one through
// MarkdownDocumentBuilder::plainText; they are joined again when another block follows, when
// the paragraph is built again, and by joinPieces (before a new width, or a selection, which
// would be drawn to the end of each piece).
class MarkdownIncrementalBuild {
public:
    MarkdownIncrementalBuild();
    ~MarkdownIncrementalBuild();
    // Returns the index of the first top-level block that was rebuilt. `grewOnly` says the text
    // is the last one with text appended; otherwise nothing stays frozen.
    // `inPieces`: a growing last paragraph may be laid out in pieces.
    int update(QTextDocument* doc, const QString& markdown, const MarkdownStyle& style, bool grewOnly = false,
               bool inPieces = true);
    // Where in the text the last update began to parse, in UTF-16 units.
    qsizetype lastParsedFrom() const;
    // Forgets what was built: the next update rebuilds everything.
    void reset();
    // Joins the pieces of the growing paragraph into one block again, with the text held for
    // it (before the document is laid out at another width, as each piece begins a line, or
    // shows a selection). Returns how many were joined.
    int joinPieces(QTextDocument* doc);
    bool inPieces() const;
    // Text added to the last line is held out of the document while it fits there (see
    // MarkdownHeldText), when pieces are allowed: what is held, whether the last update only
    // held text, and putting it into the document (returns how many characters went in).
    const MarkdownHeldText& held() const;
    bool lastHeld() const;
    int commitHeld(QTextDocument* doc);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
