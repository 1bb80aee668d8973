#pragma once
// Markdown text -> one QTextDocument per message, so a selection runs across paragraphs,
// lists, tables and code like in a native text view.
#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>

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

// Properties the builder leaves on the document's formats for the view and its tests.
namespace MarkdownProp {
constexpr int CodeBlock = 0x100100;     // frame: the block's code, as parsed
constexpr int CodeLanguage = 0x100101;  // block: the fence's language ("" when none)
constexpr int RowFill = 0x100102;       // table cell: "header", "zebra" or absent
constexpr int TopLevel = 0x100103;      // block: true on the first block of a top-level block
}

class MarkdownDocumentBuilder {
public:
    // Replaces the document's content with the rendered markdown. Raw HTML stays text.
    static void build(QTextDocument* doc, const QString& markdown, const MarkdownStyle& style);
    // The code of every code block, in document order.
    static QStringList codeBlocks(const QTextDocument* doc);
    // What the copy action puts on the clipboard: the code without trailing white space.
    static QString copyTextOf(const QString& code);
    // Paragraph point size and weight of a variant (the other styles follow the same table).
    static double paragraphSize(MarkdownWidgetVariant v);
    static double headingSize(MarkdownWidgetVariant v, int level);
    static int headingWeight(MarkdownWidgetVariant v, int level);
};

// Builds a document that grows: each update parses the whole text again (cheap) but rebuilds
// the document only from the first top-level block whose parse changed, so while a reply
// streams only its open block is laid out again. A list or table that continues, or a
// paragraph that becomes a setext heading, changes its own block and is rebuilt from there;
// a change further up (a link definition, say) rebuilds from that block.
class MarkdownIncrementalBuild {
public:
    MarkdownIncrementalBuild();
    ~MarkdownIncrementalBuild();
    // Returns the index of the first top-level block that was rebuilt.
    int update(QTextDocument* doc, const QString& markdown, const MarkdownStyle& style);
    // Forgets what was built: the next update rebuilds everything.
    void reset();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
