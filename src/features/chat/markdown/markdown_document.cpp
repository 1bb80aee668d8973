#include "features/chat/markdown/markdown_document.h"

#include "features/chat/markdown/markdown_held_text.h"

#include <md4c.h>

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextFrame>
#include <QTextTable>
#include <QVector>

#include <optional>

namespace {

constexpr auto kMdTextFont = "NeueHaasGrotesk";
constexpr auto kMdMonoFont = "monospace";

struct MdCellRun {
    QString text;
    QTextCharFormat format;
};
struct MdCell {
    QVector<MdCellRun> runs;
    int align = 0;
};
struct MdTable {
    QVector<QVector<MdCell>> rows;  // row 0 is the header
    bool inHead = false;
};

// One parser callback with the parts of its detail the builder reads, so that a parse can be
// kept, compared with the next one and replayed from any top-level block.
struct MdEvent {
    enum Kind : quint8 { EnterBlock, LeaveBlock, EnterSpan, LeaveSpan, Text };
    Kind kind = Text;
    int type = 0;
    int a = 0;  // heading level, list start, task flag, cell alignment
    int b = 0;  // task mark
    QString s;  // code language, link target, text
    bool operator==(const MdEvent&) const = default;
};
MdEvent mdEvent(MdEvent::Kind kind, int type, int a = 0, int b = 0, QString s = {}) {
    MdEvent e;
    e.kind = kind;
    e.type = type;
    e.a = a;
    e.b = b;
    e.s = std::move(s);
    return e;
}
using MdBlockEvents = std::vector<MdEvent>;

// The top-level blocks of a parse, each with its events. `firstBytes`, when given, receives for
// each block the smallest offset into the UTF-8 text that any of its text or attributes came
// from (-1 when none did): a hint to the line the block begins on.
std::vector<MdBlockEvents> mdParseBlocks(QStringView markdown, std::vector<qsizetype>* firstBytes = nullptr) {
    struct Rec {
        std::vector<MdBlockEvents> blocks;
        std::vector<qsizetype>* firstBytes = nullptr;
        const char* begin = nullptr;
        const char* end = nullptr;
        int depth = 0;
        void push(MdEvent e) {
            if (blocks.empty() || (e.kind == MdEvent::EnterBlock && depth == 1)) {
                blocks.emplace_back();
                if (firstBytes) firstBytes->push_back(-1);
            }
            blocks.back().push_back(std::move(e));
        }
        // Text and attributes point into the parsed text or into the parser's own buffers.
        void from(const char* p) {
            if (!firstBytes || firstBytes->empty() || !p || p < begin || p >= end) return;
            qsizetype& first = firstBytes->back();
            if (first < 0 || p - begin < first) first = p - begin;
        }
    } rec;
    const QByteArray utf8 = markdown.toUtf8();
    rec.firstBytes = firstBytes;
    rec.begin = utf8.constData();
    rec.end = utf8.constData() + utf8.size();
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_DIALECT_GITHUB | MD_FLAG_NOHTML;
    parser.enter_block = [](MD_BLOCKTYPE t, void* d, void* u) {
        auto* r = static_cast<Rec*>(u);
        if (t == MD_BLOCK_DOC) return 0;
        MdEvent e = mdEvent(MdEvent::EnterBlock, int(t));
        switch (t) {
        case MD_BLOCK_H: e.a = int(static_cast<MD_BLOCK_H_DETAIL*>(d)->level); break;
        case MD_BLOCK_OL: e.a = int(static_cast<MD_BLOCK_OL_DETAIL*>(d)->start); break;
        case MD_BLOCK_LI: {
            auto* li = static_cast<MD_BLOCK_LI_DETAIL*>(d);
            e.a = li->is_task;
            e.b = li->task_mark;
            break;
        }
        case MD_BLOCK_CODE: {
            auto* code = static_cast<MD_BLOCK_CODE_DETAIL*>(d);
            e.s = QString::fromUtf8(code->lang.text, int(code->lang.size));
            ++r->depth;
            r->push(std::move(e));
            r->from(code->info.text);
            r->from(code->lang.text);
            return 0;
        }
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: e.a = int(static_cast<MD_BLOCK_TD_DETAIL*>(d)->align); break;
        default: break;
        }
        ++r->depth;
        r->push(std::move(e));
        return 0;
    };
    parser.leave_block = [](MD_BLOCKTYPE t, void*, void* u) {
        auto* r = static_cast<Rec*>(u);
        if (t == MD_BLOCK_DOC) return 0;
        r->push(mdEvent(MdEvent::LeaveBlock, int(t)));
        --r->depth;
        return 0;
    };
    parser.enter_span = [](MD_SPANTYPE t, void* d, void* u) {
        MdEvent e = mdEvent(MdEvent::EnterSpan, int(t));
        auto* r = static_cast<Rec*>(u);
        const char* href = nullptr;
        if (t == MD_SPAN_A) {
            auto* a = static_cast<MD_SPAN_A_DETAIL*>(d);
            e.s = QString::fromUtf8(a->href.text, int(a->href.size));
            href = a->href.text;
        }
        r->push(std::move(e));
        r->from(href);
        return 0;
    };
    parser.leave_span = [](MD_SPANTYPE t, void*, void* u) {
        static_cast<Rec*>(u)->push(mdEvent(MdEvent::LeaveSpan, int(t)));
        return 0;
    };
    parser.text = [](MD_TEXTTYPE t, const MD_CHAR* s, MD_SIZE n, void* u) {
        auto* r = static_cast<Rec*>(u);
        r->push(mdEvent(MdEvent::Text, int(t), 0, 0, QString::fromUtf8(s, int(n))));
        r->from(s);
        return 0;
    };
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &rec);
    return rec.blocks;
}

class MdDocBuilder {
public:
    MdDocBuilder(QTextDocument* doc, const MarkdownStyle& style) : m_doc(doc), m_style(style), m_cursor(doc) {}

    // Where and in which state a top-level block began: enough to cut the document back to
    // it and build again from there.
    struct BlockStart {
        int position = 0;
        bool first = true;
        QTextBlockFormat blockFormat;
        QTextCharFormat charFormat;
    };

    void run(const QString& markdown) {
        std::vector<BlockStart> starts;
        replay(mdParseBlocks(markdown), 0, {}, &starts);
    }

    // Builds blocks[from..] onto the document; from 0 clears it, otherwise the document is cut
    // back to where block `from` began (its start as recorded in `starts`). `starts` receives
    // the start of every block built.
    void replay(const std::vector<MdBlockEvents>& blocks, std::size_t from, const BlockStart& at,
                std::vector<BlockStart>* starts) {
        m_cursor = QTextCursor(m_doc);
        if (from == 0) {
            m_doc->clear();
            m_doc->setDocumentMargin(0);
            m_cursor = QTextCursor(m_doc);
            m_first = true;
        }
        // The document is laid out again once, when the build is over, instead of after each
        // of its edits (each of which would also visit every table and code block before it).
        QTextCursor edit(m_doc);
        edit.beginEditBlock();
        bool keepSeparator = false;
        if (from > 0) {
            // A paragraph or heading built again after another block keeps the separator that
            // ends the block before it, and its emptied block is reused as the document's first
            // is: the block before is then not touched, so it keeps its layout instead of being
            // laid out and shaped again on every frame a reply streams.
            keepSeparator = !at.first && from < blocks.size() && startsPlainBlock(blocks[from])
                && m_doc->characterAt(at.position) == QChar::ParagraphSeparator && isPlainBlock(m_doc->findBlock(at.position + 1));
            m_cursor.setPosition(keepSeparator ? at.position + 1 : at.position);
            m_cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            m_cursor.removeSelectedText();
            m_cursor.movePosition(QTextCursor::End);
            m_first = at.first || keepSeparator;
            if (at.first) {
                m_cursor.setBlockFormat(at.blockFormat);
                m_cursor.setBlockCharFormat(at.charFormat);
            }
        }
        // One start per block, and the state after the last one (where a next block begins).
        for (std::size_t i = from; i <= blocks.size(); ++i) {
            if (starts) {
                m_cursor.movePosition(QTextCursor::End);
                // A block kept its separator: it still begins where it began, so that a later
                // build of another kind there (the paragraph turned out a table) cuts it whole.
                if (i == from && keepSeparator) starts->push_back(at);
                else starts->push_back({m_cursor.position(), m_first, m_cursor.blockFormat(), m_cursor.blockCharFormat()});
            }
            if (i < blocks.size()) {
                for (const MdEvent& e : blocks[i]) dispatch(e);
            }
        }
        edit.endEditBlock();
    }

private:
    static bool startsPlainBlock(const MdBlockEvents& block) {
        if (block.empty() || block.front().kind != MdEvent::EnterBlock) return false;
        const auto type = MD_BLOCKTYPE(block.front().type);
        return type == MD_BLOCK_P || type == MD_BLOCK_H;
    }
    // A block of the root frame in no list: a new block's formats replace all of its own.
    bool isPlainBlock(const QTextBlock& block) const {
        return block.isValid() && !block.textList() && QTextCursor(block).currentFrame() == m_doc->rootFrame();
    }

    void dispatch(const MdEvent& e) {
        switch (e.kind) {
        case MdEvent::EnterBlock: enterBlock(MD_BLOCKTYPE(e.type), e); break;
        case MdEvent::LeaveBlock: leaveBlock(MD_BLOCKTYPE(e.type)); break;
        case MdEvent::EnterSpan: enterSpan(MD_SPANTYPE(e.type), e); break;
        case MdEvent::LeaveSpan: leaveSpan(); break;
        case MdEvent::Text: text(MD_TEXTTYPE(e.type), e.s); break;
        }
    }

    QColor textColor() const { return m_style.textColor.isValid() ? m_style.textColor : m_style.palette.txtPrimary; }

    MarkdownTextStyle paragraphStyle() const { return MarkdownDocumentBuilder::paragraphStyle(m_style.variant); }

    QTextCharFormat textFormat(const MarkdownTextStyle& st) const {
        QTextCharFormat f;
        f.setFontFamilies({QString::fromLatin1(kMdTextFont)});
        setTextSize(f, st);
        f.setForeground(textColor());
        return f;
    }
    QTextCharFormat paragraphFormat() const { return textFormat(paragraphStyle()); }

    static void setTextSize(QTextCharFormat& f, const MarkdownTextStyle& st) {
        f.setFontPointSize(st.size * MarkdownDocumentBuilder::kPointsPerPx);
        f.setFontWeight(st.weight);
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(st.letterSpacing);
    }
    // Every line of the block is the style's line height tall, whatever its runs.
    static void setLineHeight(QTextBlockFormat& bf, const MarkdownTextStyle& st) {
        bf.setLineHeight(st.size * st.lineHeight, QTextBlockFormat::FixedHeight);
    }

    QTextCharFormat current() const { return m_spans.isEmpty() ? m_base : m_spans.last(); }

    // Starts a new block (the first block of the document is reused).
    void newBlock(const QTextBlockFormat& bf, const QTextCharFormat& cf) {
        if (m_first) {
            // A block's formats sit on the separator before it: set only when they differ, so
            // that the block before is not laid out again for nothing.
            if (m_cursor.blockFormat() != bf) m_cursor.setBlockFormat(bf);
            if (m_cursor.blockCharFormat() != cf) m_cursor.setBlockCharFormat(cf);
            m_first = false;
        } else {
            m_cursor.insertBlock(bf, cf);
        }
    }

    QTextBlockFormat blockFormat(const MarkdownTextStyle& st) const {
        QTextBlockFormat bf;
        const bool topLevel = m_lists.isEmpty() && m_quoteDepth == 0;
        bf.setTopMargin(topLevel ? 8 : 0);
        bf.setBottomMargin(topLevel ? 8 : (m_lists.isEmpty() ? 0 : MarkdownDocumentBuilder::listItemSpace(m_style.variant)));
        if (topLevel) bf.setProperty(MarkdownProp::TopLevel, true);
        // Each open list adds its marker column; item text and its later paragraphs line up there.
        bf.setLeftMargin(double(m_lists.size()) * MarkdownDocumentBuilder::listMarkerColumn(m_style.variant));
        bf.setIndent(m_quoteDepth);
        setLineHeight(bf, st);
        return bf;
    }
    QTextBlockFormat blockFormat() const { return blockFormat(paragraphStyle()); }

    int enterBlock(MD_BLOCKTYPE type, const MdEvent& detail) {
        if (m_table) return enterTableBlock(type, detail);
        switch (type) {
        case MD_BLOCK_P:
            if (m_inItemFirstPara) {
                m_inItemFirstPara = false;  // the item's own block holds its first paragraph
            } else {
                newBlock(blockFormat(), paragraphFormat());
            }
            m_base = paragraphFormat();
            break;
        case MD_BLOCK_H: {
            const int level = detail.a;
            const MarkdownTextStyle st = MarkdownDocumentBuilder::headingStyle(m_style.variant, level);
            QTextBlockFormat bf = blockFormat(st);
            bf.setHeadingLevel(level);
            const QTextCharFormat cf = textFormat(st);
            newBlock(bf, cf);
            m_base = cf;
            break;
        }
        case MD_BLOCK_UL: m_lists.push_back(0); m_ordered.push_back(false); break;
        case MD_BLOCK_OL: {
            m_lists.push_back(detail.a);
            m_ordered.push_back(true);
            break;
        }
        case MD_BLOCK_LI: {
            QTextBlockFormat bf = blockFormat();
            m_base = paragraphFormat();
            QString lead;
            if (m_ordered.last()) {
                // The number is drawn in the marker column by the view, so a selection of the
                // list copies the items' text only.
                bf.setProperty(MarkdownProp::ListMarker, QString::number(m_lists.last()++) + QLatin1Char('.'));
            } else {
                // A bullet is text, hung into the marker column so bullet and numbered items
                // start their text at the same edge.
                lead = QStringLiteral("• ");
                bf.setTextIndent(-QFontMetricsF(m_base.font()).horizontalAdvance(lead));
            }
            if (detail.a) lead += (detail.b == ' ') ? QStringLiteral("☐ ") : QStringLiteral("☑ ");
            newBlock(bf, m_base);
            if (!lead.isEmpty()) m_cursor.insertText(lead, m_base);
            m_inItemFirstPara = true;
            break;
        }
        case MD_BLOCK_QUOTE: ++m_quoteDepth; break;
        case MD_BLOCK_HR: {
            QTextBlockFormat bf = blockFormat();
            bf.setProperty(MarkdownProp::Rule, true);
            newBlock(bf, paragraphFormat());
            break;
        }
        case MD_BLOCK_CODE: {
            m_codeLang = detail.s;
            const int dash = m_codeLang.lastIndexOf(QLatin1Char('-'));
            if (dash >= 0) m_codeLang = m_codeLang.mid(dash + 1);
            m_code.clear();
            m_inCode = true;
            break;
        }
        case MD_BLOCK_TABLE: m_table = std::make_unique<MdTable>(); break;
        default: break;
        }
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type) {
        if (m_table) {
            if (type == MD_BLOCK_TABLE) flushTable();
            else if (type == MD_BLOCK_THEAD) m_table->inHead = false;
            return 0;
        }
        switch (type) {
        case MD_BLOCK_UL:
        case MD_BLOCK_OL: m_lists.pop_back(); m_ordered.pop_back(); break;
        case MD_BLOCK_LI: m_inItemFirstPara = false; break;
        case MD_BLOCK_QUOTE: --m_quoteDepth; break;
        case MD_BLOCK_CODE: flushCode(); break;
        default: break;
        }
        return 0;
    }

    void flushCode() {
        m_inCode = false;
        // The code is trimmed and a final empty line dropped; lines keep their indentation.
        QString code = m_code;
        while (code.endsWith(QLatin1Char('\n'))) code.chop(1);
        QStringList lines = code.split(QLatin1Char('\n'));
        for (QString& l : lines) {
            while (!l.isEmpty() && l.back().isSpace()) l.chop(1);
        }
        // The rounded box is drawn by the view; the frame keeps the room of its 1 px border.
        QTextFrameFormat ff;
        ff.setBorder(1);
        ff.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        ff.setPadding(16);
        ff.setTopMargin(8);
        ff.setBottomMargin(8);
        ff.setProperty(MarkdownProp::CodeBlock, m_code);
        if (m_first) m_first = false;
        QTextCursor c = m_cursor;
        c.insertFrame(ff);
        QTextCharFormat cf;
        cf.setFontFamilies({QString::fromLatin1(kMdMonoFont)});
        cf.setFontFixedPitch(true);
        cf.setFontPointSize(13 * MarkdownDocumentBuilder::kPointsPerPx);
        cf.setForeground(textColor());
        QTextBlockFormat bf;
        bf.setNonBreakableLines(true);
        setLineHeight(bf, {13, 400, 0, 1.4});
        bf.setProperty(MarkdownProp::CodeLanguage, m_codeLang);
        for (int i = 0; i < lines.size(); ++i) {
            if (i == 0) {
                c.setBlockFormat(bf);
                c.setBlockCharFormat(cf);
            } else {
                c.insertBlock(bf, cf);
            }
            c.insertText(lines[i], cf);
        }
        m_cursor.movePosition(QTextCursor::End);
        // The block after a frame belongs to the root frame; the next block reuses it.
        m_first = true;
    }

    int enterTableBlock(MD_BLOCKTYPE type, const MdEvent& detail) {
        switch (type) {
        case MD_BLOCK_THEAD: m_table->inHead = true; break;
        case MD_BLOCK_TR: m_table->rows.push_back({}); break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: {
            MdCell cell;
            cell.align = detail.a;
            m_table->rows.last().push_back(cell);
            m_base = paragraphFormat();
            if (type == MD_BLOCK_TH) m_base.setFontWeight(600);
            break;
        }
        default: break;
        }
        return 0;
    }

    void flushTable() {
        std::unique_ptr<MdTable> t = std::move(m_table);
        if (t->rows.isEmpty()) return;
        const int cols = int(t->rows.first().size());
        if (cols == 0) return;
        // Inner lines only, as cell borders; the rounded outer frame is drawn by the view.
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setBorderCollapse(true);
        tf.setCellSpacing(0);
        tf.setCellPadding(0);
        tf.setHeaderRowCount(1);
        tf.setTopMargin(8);
        tf.setBottomMargin(8);
        tf.setProperty(MarkdownProp::Table, true);
        m_first = false;
        QTextTable* table = m_cursor.insertTable(int(t->rows.size()), cols, tf);
        QColor headFill = m_style.palette.txtSecondary;
        headFill.setAlphaF(0.08f);
        QColor zebra = m_style.palette.txtSecondary;
        zebra.setAlphaF(0.04f);
        QColor line = m_style.palette.txtSecondary;
        line.setAlphaF(0.07f);
        const QMarginsF padding = MarkdownDocumentBuilder::tableCellPadding(m_style.variant);
        const MarkdownTextStyle paragraph = paragraphStyle();
        for (int r = 0; r < t->rows.size(); ++r) {
            for (int c = 0; c < cols; ++c) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
                cf.setLeftPadding(padding.left());
                cf.setRightPadding(padding.right());
                cf.setTopPadding(padding.top());
                cf.setBottomPadding(padding.bottom());
                cf.setBorder(0);
                cf.setBorderBrush(line);
                cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                if (c > 0) cf.setLeftBorder(0.5);
                if (r > 0) cf.setTopBorder(0.5);
                if (r == 0) {
                    cf.setBackground(headFill);
                    cf.setProperty(MarkdownProp::RowFill, QStringLiteral("header"));
                } else if ((r - 1) % 2 == 1) {
                    cf.setBackground(zebra);
                    cf.setProperty(MarkdownProp::RowFill, QStringLiteral("zebra"));
                }
                cell.setFormat(cf);
                QTextCursor cc = cell.firstCursorPosition();
                const MdCell* src = c < t->rows[r].size() ? &t->rows[r][c] : nullptr;  // missing cells stay empty
                QTextBlockFormat bf;
                setLineHeight(bf, paragraph);
                const int align = r == 0 ? int(MD_ALIGN_CENTER) : (src ? src->align : 0);
                bf.setAlignment(align == MD_ALIGN_CENTER ? Qt::AlignHCenter
                                : align == MD_ALIGN_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
                cc.setBlockFormat(bf);
                if (src) {
                    for (const MdCellRun& run : src->runs) cc.insertText(run.text, run.format);
                }
            }
        }
        m_cursor.movePosition(QTextCursor::End);
        m_first = true;
    }

    int enterSpan(MD_SPANTYPE type, const MdEvent& detail) {
        QTextCharFormat f = current();
        switch (type) {
        case MD_SPAN_EM: f.setFontItalic(true); break;
        case MD_SPAN_STRONG: f.setFontWeight(QFont::Bold); break;
        case MD_SPAN_DEL: f.setFontStrikeOut(true); break;
        case MD_SPAN_U: f.setFontUnderline(true); break;
        case MD_SPAN_CODE: {
            f.setFontFamilies({QString::fromLatin1(kMdMonoFont)});
            f.setFontFixedPitch(true);
            f.setFontPointSize(14 * MarkdownDocumentBuilder::kPointsPerPx);
            f.setFontWeight(500);
            QColor bg = m_style.textColor.isValid() ? QColor(255, 255, 255) : m_style.palette.txtSecondary;
            bg.setAlphaF(m_style.textColor.isValid() ? 0.2f : 0.1f);
            f.setBackground(bg);
            break;
        }
        case MD_SPAN_A: {
            f.setAnchor(true);
            f.setAnchorHref(detail.s);
            f.setForeground(QColor(0xFFD97548u));
            f.setFontUnderline(true);
            setTextSize(f, {16, 500, 0.2, 1.55});  // the body style, so a link keeps its size in smaller text
            break;
        }
        default: break;
        }
        m_spans.push_back(f);
        return 0;
    }

    int leaveSpan() {
        if (!m_spans.isEmpty()) m_spans.pop_back();
        return 0;
    }

    int text(MD_TEXTTYPE type, QString s) {
        if (m_inCode) {
            m_code += s;
            return 0;
        }
        switch (type) {
        case MD_TEXT_NULLCHAR: s = QString(QChar(0xFFFD)); break;
        case MD_TEXT_BR: s = QString(QChar::LineSeparator); break;
        case MD_TEXT_SOFTBR: s = QStringLiteral(" "); break;
        case MD_TEXT_ENTITY: s = decodeEntity(s); break;
        default: break;
        }
        if (m_table) {
            if (!m_table->rows.isEmpty() && !m_table->rows.last().isEmpty())
                m_table->rows.last().last().runs.push_back({s, current()});
            return 0;
        }
        if (m_first) newBlock(blockFormat(), paragraphFormat());
        m_cursor.insertText(s, current());
        return 0;
    }

    static QString decodeEntity(const QString& e) {
        if (e == QLatin1String("&amp;")) return QStringLiteral("&");
        if (e == QLatin1String("&lt;")) return QStringLiteral("<");
        if (e == QLatin1String("&gt;")) return QStringLiteral(">");
        if (e == QLatin1String("&quot;")) return QStringLiteral("\"");
        if (e == QLatin1String("&nbsp;")) return QString(QChar::Nbsp);
        if (e.startsWith(QLatin1String("&#"))) {
            bool ok = false;
            const bool hex = e.size() > 2 && (e[2] == QLatin1Char('x') || e[2] == QLatin1Char('X'));
            const uint cp = e.mid(hex ? 3 : 2, e.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
            if (ok && cp > 0 && cp <= 0x10FFFF) return QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        }
        return e;
    }

    QTextDocument* m_doc;
    MarkdownStyle m_style;
    QTextCursor m_cursor;
    bool m_first = true;
    QTextCharFormat m_base;
    QVector<QTextCharFormat> m_spans;
    QVector<int> m_lists;  // next number per open list
    QVector<bool> m_ordered;
    int m_quoteDepth = 0;
    bool m_inItemFirstPara = false;
    bool m_inCode = false;
    QString m_code;
    QString m_codeLang;
    std::unique_ptr<MdTable> m_table;
};

}  // namespace

void MarkdownDocumentBuilder::build(QTextDocument* doc, const QString& markdown, const MarkdownStyle& style) {
    MdDocBuilder b(doc, style);
    b.run(markdown.trimmed().isEmpty() ? QString() : markdown);
}

struct MarkdownIncrementalBuild::State {
    std::vector<MdBlockEvents> blocks;
    std::vector<MdDocBuilder::BlockStart> starts;
    // Blocks [0, frozen) are closed and built for good; the text from `tailFrom` on (in UTF-16
    // units) is what is parsed on each update.
    std::size_t frozen = 0;
    qsizetype tailFrom = 0;
    qsizetype parsedFrom = 0;
    qsizetype seenSize = 0;    // the length of the text the last update read
    bool definitions = false;  // the text may define link references: every update reads it all
    int pieces = 0;            // blocks the last block's paragraph was cut into past its first
    // Text of the last block that the document does not hold yet (see MarkdownHeldText); the
    // parse and the starts count it in.
    MarkdownHeldText held;
    bool lastHeld = false;     // the last update only held text
};

MarkdownIncrementalBuild::MarkdownIncrementalBuild() : m_state(std::make_unique<State>()) {}
MarkdownIncrementalBuild::~MarkdownIncrementalBuild() = default;

qsizetype MarkdownIncrementalBuild::lastParsedFrom() const { return m_state->parsedFrom; }

void MarkdownIncrementalBuild::reset() {
    *m_state = State{};
}

namespace {
// What a paragraph's or heading's events gained when only their last run of plain text grew
// (as the open block of a streaming reply does), or nothing: the block's document text then
// only needs that much added at its end.
std::optional<QString> mdGrownTail(const MdBlockEvents& before, const MdBlockEvents& now) {
    if (before.size() != now.size() || now.size() < 3) return std::nullopt;
    const MdEvent& open = now.front();
    if (open.kind != MdEvent::EnterBlock || (MD_BLOCKTYPE(open.type) != MD_BLOCK_P && MD_BLOCKTYPE(open.type) != MD_BLOCK_H))
        return std::nullopt;
    const std::size_t last = now.size() - 2;  // the run just before the block ends
    const MdEvent& run = now[last];
    const MdEvent& was = before[last];
    if (run.kind != MdEvent::Text || was.kind != MdEvent::Text || run.type != MD_TEXT_NORMAL || was.type != MD_TEXT_NORMAL
        || run.s.size() <= was.s.size() || !run.s.startsWith(was.s))
        return std::nullopt;
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (k != last && !(now[k] == before[k])) return std::nullopt;
    }
    return run.s.mid(was.s.size());
}

bool mdContinues(const QTextBlock& b) { return b.isValid() && b.blockFormat().boolProperty(MarkdownProp::Continues); }

// No character of the text resolves its direction or its order right to left: a piece of such
// a paragraph would resolve them on its own, and could look other than the whole.
bool mdLeftToRight(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
        case QChar::DirPDF:
        case QChar::DirPDI: return false;
        default: break;
        }
    }
    return true;
}

// Cuts the document's last block, a growing paragraph or heading of the root frame, before its
// last line once it has more than one: the lines before it are final (lines break greedily, so
// text added at the end moves no break before the last line), and text added later lays out
// and shapes only the last piece. The cut is made only after white space, where a line breaks
// between words, so no word is shaped in two halves; the pieces keep the paragraph's formats,
// its top margin and first-line indent on the first piece and its bottom margin on the last.
bool mdSplitLastLine(QTextDocument* doc) {
    const QTextBlock last = doc->lastBlock();
    const QTextLayout* layout = last.layout();
    if (!layout || layout->lineCount() < 2 || last.textList() || QTextCursor(last).currentFrame() != doc->rootFrame()) return false;
    const int at = layout->lineAt(layout->lineCount() - 1).textStart();
    const QString text = last.text();
    if (at <= 0 || at >= text.size() || !text.at(at - 1).isSpace() || text.at(at).isSpace() || !mdLeftToRight(text))
        return false;
    QTextBlockFormat head = last.blockFormat();
    QTextBlockFormat tail = head;
    tail.setTopMargin(0);
    tail.setTextIndent(0);
    tail.clearProperty(MarkdownProp::TopLevel);
    tail.setProperty(MarkdownProp::Continues, true);
    head.setBottomMargin(0);
    QTextCursor c(doc);
    c.beginEditBlock();
    c.setPosition(last.position() + at);
    c.insertBlock(tail, last.charFormat());
    c.setPosition(last.position());
    c.setBlockFormat(head);
    c.endEditBlock();
    return true;
}

// Joins the pieces at the document's end into the block they were cut from; returns how many
// pieces were joined to it.
int mdJoinPieces(QTextDocument* doc) {
    QTextBlock first = doc->lastBlock();
    while (mdContinues(first)) first = first.previous();
    if (!first.isValid() || first == doc->lastBlock()) return 0;
    QTextBlockFormat whole = first.blockFormat();
    whole.setBottomMargin(doc->lastBlock().blockFormat().bottomMargin());
    QTextCursor c(doc);
    c.beginEditBlock();
    int joined = 0;
    for (QTextBlock b = doc->lastBlock(); b != first;) {
        const QTextBlock before = b.previous();
        c.setPosition(b.position() - 1);
        c.deleteChar();
        ++joined;
        b = before;
    }
    c.setPosition(first.position());
    c.setBlockFormat(whole);
    c.endEditBlock();
    return joined;
}

// The start of the line the byte offset is on, in UTF-16 units of the text.
qsizetype mdLineStartOf(QStringView text, qsizetype utf8Offset) {
    qsizetype bytes = 0;
    qsizetype i = 0;
    for (; i < text.size() && bytes < utf8Offset; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) bytes += 1;
        else if (c < 0x800) bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else bytes += 3;
    }
    while (i > 0 && text[i - 1] != QLatin1Char('\n')) --i;
    return i;
}
}  // namespace

int MarkdownIncrementalBuild::update(QTextDocument* doc, const QString& markdown, const MarkdownStyle& style, bool grewOnly,
                                     bool inPieces) {
    State& st = *m_state;
    // A link reference definition anywhere changes blocks before and after it, so a text that
    // may hold one is read whole; so is a text that did more than grow.
    if (!grewOnly || markdown.size() < st.seenSize) {
        st.frozen = 0;
        st.tailFrom = 0;
        st.definitions = false;
        st.seenSize = 0;
    }
    if (!st.definitions && QStringView(markdown).mid(qMax<qsizetype>(0, st.seenSize - 1)).contains(QLatin1String("]:"))) {
        st.definitions = true;
        st.frozen = 0;
        st.tailFrom = 0;
    }
    st.seenSize = markdown.size();
    st.parsedFrom = st.tailFrom;
    const QStringView tail = QStringView(markdown).mid(st.tailFrom);
    const bool blank = st.tailFrom == 0 && tail.trimmed().isEmpty();
    std::vector<qsizetype> firstBytes;
    std::vector<MdBlockEvents> blocks = mdParseBlocks(blank ? QStringView() : tail, &firstBytes);
    // The first block whose parse changed: everything before it stays as built.
    std::size_t from = st.frozen;
    std::size_t i = 0;
    while (i < blocks.size() && from < st.blocks.size() && blocks[i] == st.blocks[from]) {
        ++i;
        ++from;
    }
    const bool same = i == blocks.size() && from == st.blocks.size() && !st.starts.empty();
    // Only the last block changed, and only by text added to its end: the text is added there,
    // and the rest of the block stays as it was.
    const std::optional<QString> grown = !same && i + 1 == blocks.size() && from + 1 == st.blocks.size()
                                                 && st.starts.size() == st.blocks.size() + 1
                                             ? mdGrownTail(st.blocks[from], blocks[i])
                                             : std::nullopt;
    st.lastHeld = false;
    if (grown) {
        // Text that still fits the last line is held out of the document (a selection, which
        // reads the document, holds none). Other text goes in with what was held before it.
        st.lastHeld = inPieces && st.held.hold(doc, *grown);
        if (!st.lastHeld) {
            // In an edit block, the cursor does not work out where it stands on its line after
            // each step; the document is laid out once, when the block ends.
            QTextCursor end(doc);
            end.beginEditBlock();
            end.setPosition(doc->characterCount() - 1);
            end.insertText(st.held.take() + *grown);
            end.endEditBlock();
            if (inPieces && mdSplitLastLine(doc)) ++st.pieces;
            st.starts.back().position = doc->characterCount() - 1;
        }
        st.blocks[from] = std::move(blocks[i]);
    } else if (!same) {
        // The paragraph in pieces is closed (a block follows it) or built again (the build cuts
        // it away): it is one block again, with the text held for it. Joined in the same edit
        // as the blocks that follow are built, it is laid out and shaped once, not again when
        // the next block begins.
        QTextCursor edit(doc);
        const bool join = (st.pieces > 0 || !st.held.isEmpty()) && from == st.blocks.size();
        if (join) {
            edit.beginEditBlock();
            joinPieces(doc);
        }
        st.held.clear();  // the last block is built again
        st.pieces = 0;
        st.blocks.resize(from);
        for (std::size_t k = i; k < blocks.size(); ++k) st.blocks.push_back(std::move(blocks[k]));
        MdDocBuilder builder(doc, style);
        const MdDocBuilder::BlockStart at = from > 0 ? st.starts[from] : MdDocBuilder::BlockStart{};
        st.starts.resize(from);
        builder.replay(st.blocks, from, at, &st.starts);
        if (join) edit.endEditBlock();
    }
    // Every block but the last is closed: freeze them once the text of the last is known to
    // parse on its own as it does after them, so that the next update reads only that text.
    const std::size_t count = st.blocks.size();
    if (!st.definitions && count >= st.frozen + 2 && firstBytes.back() >= 0) {
        const qsizetype lastFrom = st.tailFrom + mdLineStartOf(tail, firstBytes.back());
        const std::vector<MdBlockEvents> alone = mdParseBlocks(QStringView(markdown).mid(lastFrom));
        if (lastFrom > st.tailFrom && alone.size() == 1 && alone.front() == st.blocks.back()) {
            st.frozen = count - 1;
            st.tailFrom = lastFrom;
        }
    }
    return int(same ? count : from);
}

int MarkdownIncrementalBuild::commitHeld(QTextDocument* doc) {
    State& st = *m_state;
    st.lastHeld = false;
    if (st.held.isEmpty()) return 0;
    const QString held = st.held.take();
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    end.insertText(held);
    if (!st.starts.empty()) st.starts.back().position += int(held.size());
    return int(held.size());
}

const MarkdownHeldText& MarkdownIncrementalBuild::held() const { return m_state->held; }

bool MarkdownIncrementalBuild::lastHeld() const { return m_state->lastHeld; }

int MarkdownIncrementalBuild::joinPieces(QTextDocument* doc) {
    State& st = *m_state;
    QTextCursor edit(doc);
    edit.beginEditBlock();
    commitHeld(doc);
    const int joined = mdJoinPieces(doc);
    edit.endEditBlock();
    st.pieces = 0;
    if (joined > 0 && !st.starts.empty()) st.starts.back().position -= joined;
    return joined;
}

bool MarkdownIncrementalBuild::inPieces() const { return m_state->pieces > 0; }

QString MarkdownDocumentBuilder::plainText(const QTextDocument* doc) {
    QString text = doc->toPlainText();
    // The text holds one character per position; each piece's separator is left out (the
    // pieces are the document's last blocks).
    for (QTextBlock b = doc->lastBlock(); mdContinues(b); b = b.previous()) text.remove(b.position() - 1, 1);
    return text;
}

bool MarkdownDocumentBuilder::leftToRight(QStringView text) { return mdLeftToRight(text); }

int MarkdownDocumentBuilder::joinedPosition(const QTextDocument* doc, int position) {
    int joined = position;
    for (QTextBlock b = doc->lastBlock(); mdContinues(b); b = b.previous()) {
        if (b.position() <= position) --joined;
    }
    return joined;
}

QStringList MarkdownDocumentBuilder::codeBlocks(const QTextDocument* doc) {
    QStringList out;
    const QList<QTextFrame*> frames = doc->rootFrame()->childFrames();
    for (QTextFrame* f : frames) {
        const QVariant v = f->frameFormat().property(MarkdownProp::CodeBlock);
        if (v.isValid()) out << v.toString();
    }
    return out;
}

QString MarkdownDocumentBuilder::copyTextOf(const QString& code) {
    QString s = code;
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

MarkdownTextStyle MarkdownDocumentBuilder::paragraphStyle(MarkdownWidgetVariant v) {
    switch (v) {
    case MarkdownWidgetVariant::standard: return {16, 400, 0.2, 1.6};
    case MarkdownWidgetVariant::conversation: return {14, 400, 0.2, 1.5};
    case MarkdownWidgetVariant::digest: return {16, 400, 0.15, 1.65};
    case MarkdownWidgetVariant::compact: return {15, 400, 0.2, 1.6};
    case MarkdownWidgetVariant::reasoning: return {12.5, 400, 0, 1.45};
    }
    return {14, 400, 0.2, 1.5};
}

MarkdownTextStyle MarkdownDocumentBuilder::headingStyle(MarkdownWidgetVariant v, int level) {
    // Letter spacing comes from the base style each heading is drawn from: title 22 (0.1),
    // title 20 (0.15), title 18 and body (0.2), small-strong (-0.1), small (0).
    static const MarkdownTextStyle standard[] = {{22, 700, 0.1, 1.4},  {20, 700, 0.15, 1.4}, {18, 600, 0.2, 1.4},
                                                 {17, 600, 0.2, 1.3},  {16, 600, 0.2, 1.3},  {15, 500, 0.2, 1.3}};
    static const MarkdownTextStyle digest[] = {{26, 700, -0.3, 1.25}, {20, 600, 0, 1.3},   {18, 600, 0.2, 1.35},
                                               standard[3],           standard[4],         standard[5]};
    static const MarkdownTextStyle compact[] = {{20, 700, 0.1, 1.4}, {18, 700, 0.15, 1.4}, {16, 600, 0.2, 1.4},
                                                {15, 600, 0.2, 1.3}, {14, 600, 0.2, 1.3},  {13, 500, 0.2, 1.3}};
    static const MarkdownTextStyle reasoning[] = {{13.5, 600, -0.1, 1.3}, {13, 600, -0.1, 1.3}, {12.5, 600, -0.1, 1.3},
                                                  {12, 600, 0, 1.3},      {11.5, 600, 0, 1.3},  {11, 500, 0, 1.3}};
    const int i = qBound(1, level, 6) - 1;
    switch (v) {
    case MarkdownWidgetVariant::digest: return digest[i];
    case MarkdownWidgetVariant::compact: return compact[i];
    case MarkdownWidgetVariant::reasoning: return reasoning[i];
    default: return standard[i];
    }
}

double MarkdownDocumentBuilder::listMarkerColumn(MarkdownWidgetVariant v) {
    return (v == MarkdownWidgetVariant::compact || v == MarkdownWidgetVariant::reasoning) ? 26 : 30;
}

double MarkdownDocumentBuilder::listItemSpace(MarkdownWidgetVariant v) {
    return (v == MarkdownWidgetVariant::compact || v == MarkdownWidgetVariant::reasoning) ? 8 : 12;
}

QMarginsF MarkdownDocumentBuilder::tableCellPadding(MarkdownWidgetVariant v) {
    return v == MarkdownWidgetVariant::digest ? QMarginsF(16, 12, 16, 12) : QMarginsF(12, 12, 12, 12);
}
