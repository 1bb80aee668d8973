/*
 * Checks how markdown becomes a QTextDocument, how code is coloured, where links lead, and how a
 * reply renders while it streams. Some tests pin the output of MarkdownDocumentBuilder::build
 * directly; the streaming tests then use that build as the reference, feeding the same text to a
 * MarkdownStreamDocument in chunks and comparing text, structure and formats. Rendering is tied to
 * frames, which a FakeFrameScheduler runs when pumpFrame is called, so a test must pump after
 * appending before it reads the result, unless it checks that a render came at once.
 */
#include "support/fake_frame_scheduler.h"
#include "support/test_main.h"
#include "features/chat/markdown/code_highlighter.h"
#include "features/chat/markdown/markdown_document.h"
#include "features/chat/markdown/markdown_held_text.h"
#include "features/chat/markdown/markdown_links.h"
#include "features/chat/markdown/markdown_stream_document.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace {

// Looks at the root frame's direct children, so a table inside another frame is not found. Returns
// null when there is none, which callers check before use.
QTextTable* firstTable(QTextDocument& doc) {
    for (QTextFrame* f : doc.rootFrame()->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(f)) return t;
    }
    return nullptr;
}

// The block structure a reader sees: each block's text with the kind of container it is in.
QStringList structureOf(QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString kind = QStringLiteral("p");
        // The order of the tests matters: code wins over a table cell, and a cell over a heading.
        // List items and quoted text have no kind of their own and come out as p.
        if (b.blockFormat().hasProperty(MarkdownProp::CodeLanguage)) kind = QStringLiteral("code");
        else if (QTextCursor(b).currentTable()) kind = QStringLiteral("cell");
        else if (b.blockFormat().headingLevel() > 0) kind = QStringLiteral("h%1").arg(b.blockFormat().headingLevel());
        // "## Before" gives "h2|Before", and a plain paragraph gives "p|Intro line.".
        out << kind + QLatin1Char('|') + b.text();
    }
    return out;
}

// Every run of text with the formats a reader sees, and every block's own format.
QStringList formatsOf(QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Margins and indent are listed because two documents can agree in text and structure and
        // still be spaced differently, for instance when a block was built without knowing what
        // follows it.
        out << QStringLiteral("block indent=%1 top=%2 bottom=%3 heading=%4")
                   .arg(bf.indent()).arg(bf.topMargin()).arg(bf.bottomMargin()).arg(bf.headingLevel());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // A fragment is a run of text with one character format, so this also catches runs
            // that are split at different places, not just a wrong weight or link.
            out << QStringLiteral("%1 w=%2 i=%3 a=%4 size=%5").arg(it.fragment().text()).arg(f.fontWeight())
                       .arg(f.fontItalic()).arg(f.anchorHref()).arg(f.fontPointSize());
        }
    }
    return out;
}

// Shared by several tests whose expected values are counted from it: one link, one table with a
// header and four body rows, and one code block that ends in two blank lines. Changing the text
// means checking those tests too.
const char* kReply =
    "# Plan\n\nHere is **the** plan, see [the docs](https://example.com/docs).\n\n"
    "5. first\n6. second\n7. third\n\n"
    "| Name | Qty |\n|:--|--:|\n| apples | 3 |\n| pears | 5 |\n| plums | 7 |\n| figs | 9 |\n\n"
    "```python\ndef f(x):\n    return x + 1  # add\n\n\n```\n\nDone.\n";

}  // namespace

// Each slot makes its own documents and streams, so the slots can run alone or in any order.
class MarkdownTest : public QObject {
    Q_OBJECT
private slots:
    void emptyTextRendersNothing() {
        QTextDocument doc;
        MarkdownDocumentBuilder::build(&doc, QStringLiteral("  \n\t "), {});
        QVERIFY(doc.toPlainText().isEmpty());
        // A QTextDocument is never without a block, so one empty block is what "nothing" looks
        // like.
        QCOMPARE(doc.blockCount(), 1);
    }

    // Numbers are drawn beside the text, not part of it; bullets stay text.
    void orderedListKeepsItsStart() {
        QTextDocument doc;
        MarkdownDocumentBuilder::build(&doc, QStringLiteral("5. a\n6. b\n7. c\n\n- x\n- y\n"), {});
        QCOMPARE(doc.toPlainText().split(QLatin1Char('\n')),
                 QStringList({"a", "b", "c", QStringLiteral("• x"), QStringLiteral("• y")}));
        QStringList markers;
        // The number lives in a block property. stringProperty gives an empty string where the
        // property is missing, which is what the two bullet items show.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) markers << b.blockFormat().stringProperty(MarkdownProp::ListMarker);
        QCOMPARE(markers, QStringList({"5.", "6.", "7.", "", ""}));
        // Item text starts at the marker column; a bullet hangs into it.
        const QTextBlockFormat numbered = doc.begin().blockFormat();
        const QTextBlockFormat bulleted = doc.lastBlock().blockFormat();
        QCOMPARE(numbered.leftMargin(), 30.0);
        QCOMPARE(bulleted.leftMargin(), 30.0);
        // The negative indent pulls the first line, with its bullet, to the left of the 30 margin,
        // while wrapped lines start at the margin.
        QVERIFY(bulleted.textIndent() < 0);
    }

    void tableHasHeaderFillAndZebraOnEvenBodyRows() {
        QTextDocument doc;
        MarkdownDocumentBuilder::build(&doc, QString::fromUtf8(kReply), {});
        QTextTable* t = firstTable(doc);
        QVERIFY(t);
        // One header row and the four body rows of kReply; the delimiter line makes no row.
        QCOMPARE(t->rows(), 5);
        QStringList fills;
        for (int r = 0; r < t->rows(); ++r)
            fills << t->cellAt(r, 0).format().stringProperty(MarkdownProp::RowFill);
        // Stripes count body rows from 1: apples (1) is plain, pears (2) striped, plums (3) plain,
        // figs (4) striped. The row index equals the body number because the header is row 0.
        QCOMPARE(fills, QStringList({"header", "", "zebra", "", "zebra"}));
        QCOMPARE(t->cellAt(1, 0).firstCursorPosition().block().text(), QStringLiteral("apples"));
        // The column is right-aligned by "--:" in the delimiter line. The mask drops any vertical
        // flags before the comparison.
        QCOMPARE(t->cellAt(1, 1).firstCursorPosition().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(t->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight(), 600);
        QVERIFY(t->cellAt(1, 0).firstCursorPosition().charFormat().fontWeight() < 600);
        // Inner lines only: the outer edge is the rounded frame the view draws.
        QCOMPARE(t->format().border(), 0.0);
        // Gives the border widths in the order left, top, right, bottom.
        auto edges = [t](int r, int c) {
            const QTextTableCellFormat f = t->cellAt(r, c).format().toTableCellFormat();
            return QList<qreal>{f.leftBorder(), f.topBorder(), f.rightBorder(), f.bottomBorder()};
        };
        // In the cells checked here a dividing line belongs to the cell on its right or below it,
        // so it is drawn once. The corner cell has no neighbour to its left or above and gets no
        // border, while cell (2, 1) has both and gets a left and a top one.
        QCOMPARE(edges(0, 0), QList<qreal>({0, 0, 0, 0}));
        QCOMPARE(edges(0, 1), QList<qreal>({0.5, 0, 0, 0}));
        QCOMPARE(edges(4, 0), QList<qreal>({0, 0.5, 0, 0}));
        QCOMPARE(edges(2, 1), QList<qreal>({0.5, 0.5, 0, 0}));
    }

    void missingCellsStayEmpty() {
        QTextDocument doc;
        MarkdownDocumentBuilder::build(&doc, QStringLiteral("| a | b | c |\n|---|---|---|\n| 1 |\n"), {});
        QTextTable* t = firstTable(doc);
        QVERIFY(t);
        // The header sets the column count. The body row supplies one cell, and the other two must
        // still exist and be empty.
        QCOMPARE(t->columns(), 3);
        QCOMPARE(t->cellAt(1, 2).firstCursorPosition().block().text(), QString());
    }

    void codeBlockCopiesWithoutTrailingNewlines() {
        QTextDocument doc;
        MarkdownDocumentBuilder::build(&doc, QString::fromUtf8(kReply), {});
        const QStringList codes = MarkdownDocumentBuilder::codeBlocks(&doc);
        QCOMPARE(codes.size(), 1);
        // The four spaces of indent inside the code survive; the line ends after "# add" are what
        // the copy loses.
        QCOMPARE(MarkdownDocumentBuilder::copyTextOf(codes.first()), QStringLiteral("def f(x):\n    return x + 1  # add"));
        // The trailing blank lines are not drawn either.
        QVERIFY(!doc.toPlainText().contains(QStringLiteral("# add\n\n")));
    }

    void rawHtmlIsShownAsText() {
        QTextDocument doc;
        MarkdownDocumentBuilder::build(&doc, QStringLiteral("<b>hi</b> <script>x()</script> &amp;"), {});
        // Tags stay as typed, but the entity is still decoded: &amp; becomes a single ampersand.
        QCOMPARE(doc.toPlainText(), QStringLiteral("<b>hi</b> <script>x()</script> &"));
    }

    void linksCarryTheirTarget() {
        QTextDocument doc;
        MarkdownDocumentBuilder::build(&doc, QString::fromUtf8(kReply), {});
        QStringList hrefs;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor()) hrefs << it.fragment().charFormat().anchorHref();
        // Comparing the whole list also shows that no other run in the reply became a link.
        QCOMPARE(hrefs, QStringList({"https://example.com/docs"}));
    }

    // The type scale of every variant: each paragraph's and heading's size, weight, letter
    // spacing and line height, and the table cells' padding.
    void variantStyles_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("styles");  // paragraph, H1 .. H6 as size/weight/spacing/line height
        QTest::addColumn<QMarginsF>("cellPadding");
        // Standard and conversation share these headings and differ in the paragraph style alone.
        const QStringList standardHeadings{"22/700/0.1/1.4", "20/700/0.15/1.4", "18/600/0.2/1.4",
                                           "17/600/0.2/1.3", "16/600/0.2/1.3",  "15/500/0.2/1.3"};
        const QMarginsF twelve(12, 12, 12, 12);
        QTest::newRow("standard") << int(MarkdownWidgetVariant::standard) << QStringList{"16/400/0.2/1.6"} + standardHeadings << twelve;
        QTest::newRow("conversation") << int(MarkdownWidgetVariant::conversation) << QStringList{"14/400/0.2/1.5"} + standardHeadings
                                      << twelve;
        QTest::newRow("digest") << int(MarkdownWidgetVariant::digest)
                                << QStringList{"16/400/0.15/1.65", "26/700/-0.3/1.25", "20/600/0/1.3", "18/600/0.2/1.35",
                                               "17/600/0.2/1.3",   "16/600/0.2/1.3",   "15/500/0.2/1.3"}
                                << QMarginsF(16, 12, 16, 12);
        QTest::newRow("compact") << int(MarkdownWidgetVariant::compact)
                                 << QStringList{"15/400/0.2/1.6", "20/700/0.1/1.4", "18/700/0.15/1.4", "16/600/0.2/1.4",
                                                "15/600/0.2/1.3", "14/600/0.2/1.3", "13/500/0.2/1.3"}
                                 << twelve;
        QTest::newRow("reasoning") << int(MarkdownWidgetVariant::reasoning)
                                   << QStringList{"12.5/400/0/1.45", "13.5/600/-0.1/1.3", "13/600/-0.1/1.3", "12.5/600/-0.1/1.3",
                                                  "12/600/0/1.3",    "11.5/600/0/1.3",    "11/500/0/1.3"}
                                   << twelve;
    }
    void variantStyles() {
        QFETCH(int, variant);
        QFETCH(QStringList, styles);
        QFETCH(QMarginsF, cellPadding);
        QTextDocument doc;
        MarkdownStyle style;
        style.variant = MarkdownWidgetVariant(variant);
        // The order of the blocks matches the styles column: the paragraph, then H1 to H6. The
        // table comes last so that its cells don't get in among them.
        MarkdownDocumentBuilder::build(
            &doc, QStringLiteral("Body `code`\n\n# 1\n\n## 2\n\n### 3\n\n#### 4\n\n##### 5\n\n###### 6\n\n| h |\n|---|\n| c |\n"), style);
        // Reads the first fragment of the block, which for the paragraph is "Body " and not the
        // inline code after it.
        auto styleOf = [](const QTextBlock& b) {
            const QTextCharFormat f = b.begin().fragment().charFormat();
            // Sizes are stored in points and the table is written in pixels, so the size is
            // converted back. The line height is then given as a multiple of it: 21 over 14 px
            // reads as 1.5.
            const double px = f.fontPointSize() / MarkdownDocumentBuilder::kPointsPerPx;
            const QTextBlockFormat bf = b.blockFormat();
            // A wrong height or spacing type is returned as text, so it turns up in the list
            // comparison in place of the style it belongs to. Without these two checks a number in
            // another unit could pass for pixels.
            if (bf.lineHeightType() != QTextBlockFormat::FixedHeight) return QStringLiteral("line height not fixed");
            if (f.fontLetterSpacingType() != QFont::AbsoluteSpacing) return QStringLiteral("letter spacing not in px");
            // Six significant digits absorb the rounding of the trip from pixels to points and
            // back, so 15.9999999 prints as 16.
            auto n = [](double v) { return QString::number(v, 'g', 6); };
            return QStringLiteral("%1/%2/%3/%4").arg(n(px)).arg(f.fontWeight()).arg(n(f.fontLetterSpacing()), n(bf.lineHeight() / px));
        };
        QStringList got;
        QTextBlock b = doc.begin();
        // Stops after the paragraph and six headings; the blocks after them are the table's cells.
        for (int i = 0; i < 7 && b.isValid(); ++i, b = b.next()) got << styleOf(b);
        QCOMPARE(got, styles);
        QTextTable* t = firstTable(doc);
        QVERIFY(t);
        for (int r = 0; r < 2; ++r) {
            const QTextTableCellFormat cf = t->cellAt(r, 0).format().toTableCellFormat();
            QCOMPARE(QMarginsF(cf.leftPadding(), cf.topPadding(), cf.rightPadding(), cf.bottomPadding()), cellPadding);
            // Cells take the paragraph's line height; the header only its weight.
            QCOMPARE(t->cellAt(r, 0).firstCursorPosition().blockFormat().lineHeight(), doc.begin().blockFormat().lineHeight());
        }
    }

    void inlineCodeTintFollowsTextColour() {
        QTextDocument doc;
        MarkdownStyle style;
        // A mid grey text colour, for which the tint has to be white at one fifth opacity.
        style.textColor = QColor(0xFF888888u);
        MarkdownDocumentBuilder::build(&doc, QStringLiteral("a `b`"), style);
        QTextBlock b = doc.begin();
        auto it = b.begin();
        // The first fragment is the plain "a "; the next one is the code.
        ++it;
        const QColor bg = it.fragment().charFormat().background().color();
        QCOMPARE(bg.rgb(), QColor(Qt::white).rgb());
        // QColor keeps alpha as an integer, so the value read back may be slightly off 0.2.
        QVERIFY(qAbs(bg.alphaF() - 0.2) < 0.01);
    }

    void highlighterColoursCodeOnly() {
        QTextDocument doc;
        CodeHighlighter hl(&doc);
        MarkdownDocumentBuilder::build(&doc, QStringLiteral("def is prose\n\n```python\ndef f(): return \"s\" # c\n```\n"), {});
        // Makes a full pass over the finished document, so the colours don't depend on what the
        // highlighter saw while the text was being inserted.
        hl.rehighlight();
        // The highlighter puts its colours in the block layout's extra formats, not in the
        // document's character formats, so they have to be read there. Ranges are half open, and a
        // position that no range covers gives an invalid colour.
        auto colourAt = [](const QTextBlock& b, int pos) {
            for (const QTextLayout::FormatRange& r : b.layout()->formats())
                if (pos >= r.start && pos < r.start + r.length) return r.format.foreground().color();
            return QColor();
        };
        // The paragraph starts with the same "def" as the code, so a highlighter that ignored the
        // block's kind would colour it.
        QCOMPARE(colourAt(doc.begin(), 0), QColor());
        QTextBlock code = doc.begin().next();
        while (code.isValid() && !code.blockFormat().hasProperty(MarkdownProp::CodeLanguage)) code = code.next();
        QVERIFY(code.isValid());
        // In the code line, position 0 is the "d" of def and position 4 is the function name f,
        // after the space at 3.
        QCOMPARE(colourAt(code, 0), CodeHighlighter::colorOf(CodeHighlighter::Token::keyword));
        QCOMPARE(colourAt(code, 4), CodeHighlighter::colorOf(CodeHighlighter::Token::title));
        QCOMPARE(colourAt(code, int(code.text().indexOf('"'))), CodeHighlighter::colorOf(CodeHighlighter::Token::string));
        QCOMPARE(colourAt(code, int(code.text().indexOf('#'))), CodeHighlighter::colorOf(CodeHighlighter::Token::comment));
    }

    void linkRouting_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        // The kinds are kept as int because the column is declared as int; QFETCH needs exactly
        // the declared type.
        const int app = MarkdownLinkAction::appRoute, panel = MarkdownLinkAction::artifactPanel,
                  web = MarkdownLinkAction::browser, none = MarkdownLinkAction::ignore;
        QTest::newRow("record route, wide") << "/tasks/42" << 1200 << app << "/tasks/42";
        // A record route opens in the app at any width, here 500, and its target is the path
        // without the query, so "send this" goes no further.
        QTest::newRow("record route, narrow, query stripped") << "/tasks/42?query=send%20this" << 500 << app << "/tasks/42";
        QTest::newRow("unknown app path") << "/settings/danger" << 1200 << none << "";
        // It begins with a slash like an app path, but two slashes name a host, so it must not be
        // taken for a route.
        QTest::newRow("protocol-relative") << "//evil.example/x" << 1200 << none << "";
        // This row and the next one pin the limit: at 840 a document opens in the panel, at 839 in
        // the browser.
        QTest::newRow("pdf, wide") << "https://files.example/a/report.pdf" << 840 << panel << "https://files.example/a/report.pdf";
        QTest::newRow("pdf, narrow") << "https://files.example/a/report.pdf" << 839 << web << "https://files.example/a/report.pdf";
        // The path has no file extension; the format parameter alone marks this as a document.
        QTest::newRow("format query") << "https://files.example/dl?format=xlsx" << 1000 << panel << "https://files.example/dl?format=xlsx";
        QTest::newRow("page") << "https://example.com/docs" << 1200 << web << "https://example.com/docs";
        QTest::newRow("javascript") << "javascript:alert(1)" << 1200 << none << "";
        QTest::newRow("file") << "file:///etc/passwd" << 1200 << none << "";
        QTest::newRow("empty") << "" << 1200 << none << "";
    }
    void linkRouting() {
        QFETCH(QString, url);
        QFETCH(int, width);
        QFETCH(int, kind);
        QFETCH(QString, target);
        MarkdownLinkContext ctx;
        ctx.windowWidth = width;
        ctx.isRecordRoute = [](const QString& p) { return p.startsWith(QLatin1String("/tasks/")); };
        const MarkdownLinkAction a = markdownLinkAction(url, ctx);
        QCOMPARE(int(a.kind), kind);
        QCOMPARE(a.target, target);
    }

    void panelTitles_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::newRow("file") << "https://x.example/a/b/report.docx" << "report.docx";
        // The last path segment is normally the title. Here it is the bare word PDF, which is no
        // file name, so a readable label takes its place.
        QTest::newRow("signed pdf") << "https://x.example/files/123/PDF" << "PDF document";
        QTest::newRow("no path") << "https://x.example/" << "";
    }
    void panelTitles() {
        QFETCH(QString, url);
        QFETCH(QString, title);
        QCOMPARE(markdownFilenameFromUrl(url), title);
    }

    // What is read while a reply streams ends as what is read after it, whatever the chunking:
    // cut in every size of chunk, and in two at every point, inside each kind of block, with
    // closed blocks before it and a block after it.
    void streamedEqualsWhole_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("whole reply") << QString::fromUtf8(kReply);
        // The closed blocks in front make the construct under test start in the middle of a
        // document, and the text behind it makes the stream close it.
        const QString before = QStringLiteral("Intro line.\n\n## Before\n\n");
        const QString after = QStringLiteral("\n\nAfter it.\n");
        QTest::newRow("list") << before + "- one\n- two\n  - nested\n\n  later para\n3. three\n- [x] done" + after;
        QTest::newRow("table") << before + "| Name | Qty |\n|:--|--:|\n| apples | 3 |\n| pears | *5* |" + after;
        QTest::newRow("code fence") << before + "```js\nconst a = 1;\n\nf(a)\n```\n~~~\nplain\n~~~" + after;
        QTest::newRow("quote") << before + "> quoted **bold**\n> - item\n>\n> more" + after;
        // The dashes under "Setext" turn a paragraph that may already have been rendered into a
        // heading, so the stream has to go back over it.
        QTest::newRow("heading") << before + "# Title\n\nSetext\n------\n\n### Third ###" + after;
        QTest::newRow("link") << before + "See [the docs](https://example.com/a_b) and <https://e.com>." + after;
        QTest::newRow("emphasis") << before + "*it* **bold** ***both*** ~~gone~~ `code`" + after;
        // The emoji takes two UTF-16 units, so some cuts fall between its halves and a chunk ends
        // in half a character.
        QTest::newRow("multi-byte") << before + QStringLiteral("Grüße — 😀 ✓ 日本") + after;
    }
    void streamedEqualsWhole() {
        QFETCH(QString, reply);
        QTextDocument whole;
        MarkdownDocumentBuilder::build(&whole, reply, {});
        const QString wantText = whole.toPlainText();
        const QStringList wantStructure = structureOf(whole);
        const QStringList wantFormats = formatsOf(whole);
        // One scheduler serves all the streams, each of which is gone before the next one is made.
        auto frames = std::make_shared<FakeFrameScheduler>();
        auto check = [&](MarkdownStreamDocument& stream, const QString& how) {
            // A single frame must be enough to bring in whatever is still waiting, however many
            // chunks that is.
            frames->pumpFrame();
            QVERIFY2(!stream.hasPending(), qPrintable(how));
            QCOMPARE(stream.document()->toPlainText(), wantText);
            QCOMPARE(structureOf(*stream.document()), wantStructure);
            QCOMPARE(formatsOf(*stream.document()), wantFormats);
        };
        // Runs from one unit per chunk up to the whole reply in one chunk. Each added character
        // adds a pass here and in the loop below, so long rows slow the test quickly.
        for (int size = 1; size <= reply.size(); ++size) {
            MarkdownStreamDocument stream({}, frames);
            for (int at = 0; at < reply.size(); at += size) {
                stream.appendChunk(reply.mid(at, size));
                // Pumps after chunks 0, 3, 6 and so on, so a render takes in up to three chunks at
                // a time and some chunks are left for the frame in check.
                if ((at / size) % 3 == 0) frames->pumpFrame();  // frames interleave with chunks
            }
            check(stream, QStringLiteral("chunks of %1").arg(size));
        }
        // Starts at 1 and stops before the end so that neither part is empty. The frame between
        // the two parts renders the unfinished text, which the second part must then correct.
        for (int cut = 1; cut < reply.size(); ++cut) {
            MarkdownStreamDocument stream({}, frames);
            stream.appendChunk(reply.left(cut));
            frames->pumpFrame();
            stream.appendChunk(reply.mid(cut));
            check(stream, QStringLiteral("cut at %1").arg(cut));
        }
    }

    // The incremental build ends where a whole build does, for the structures that reach back
    // over earlier blocks.
    void incrementalEqualsWhole_data() {
        QTest::addColumn<QString>("reply");
        // The blank line after an item does not end the list, so an item that looked finished
        // still belongs to the block that grows.
        QTest::newRow("loose list continues") << QStringLiteral("3. one\n\n4. two\n\n5. three\n\nafter");
        QTest::newRow("setext heading") << QStringLiteral("intro\n\nTitle\n=====\n\nbody");
        // The definition arrives last and changes the first block: "[docs][d]" is plain text until
        // then and a link afterwards.
        QTest::newRow("link definition at the end") << QStringLiteral("see [docs][d]\n\nmore\n\n[d]: https://e.com/d");
        QTest::newRow("two code blocks in a row") << QStringLiteral("```\na\n```\n```js\nb()\n```\ntail *x*");
        QTest::newRow("table then text") << QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |\n\n**bold** end");
        QTest::newRow("quote and nested list") << QStringLiteral("> quoted\n> more\n\n- a\n  - b\n- c\n\nend");
        // The blank line lies inside one code block, so the second indented line has to join the
        // first.
        QTest::newRow("indented code over a blank line") << QStringLiteral("text\n\n    code 1\n\n    code 2\n\nend");
    }
    void incrementalEqualsWhole() {
        QFETCH(QString, reply);
        QTextDocument whole;
        MarkdownDocumentBuilder::build(&whole, reply, {});
        auto frames = std::make_shared<FakeFrameScheduler>();
        // Unlike streamedEqualsWhole, this pumps after every chunk. At size 1 each prefix of the
        // reply gets its own render, so every step has to build on the result of the one before.
        for (int size = 1; size <= reply.size(); ++size) {
            MarkdownStreamDocument stream({}, frames);
            for (int at = 0; at < reply.size(); at += size) {
                stream.appendChunk(reply.mid(at, size));
                frames->pumpFrame();
            }
            QCOMPARE(stream.document()->toPlainText(), whole.toPlainText());
            QCOMPARE(structureOf(*stream.document()), structureOf(whole));
            QCOMPARE(formatsOf(*stream.document()), formatsOf(whole));
        }
    }

    // A paragraph streamed word by word into a document with a width is laid out in pieces
    // while it grows; once a block follows it, or the width changes, it is one block again,
    // exactly as built whole, and meanwhile it reads as the whole paragraph.
    void paragraphInPiecesEndsAsTheWhole_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("newWidth");  // the width changes instead of a block following
        QTest::newRow("paragraph, then a paragraph") << QString() << QStringLiteral("\n\nNext one.") << false;
        QTest::newRow("heading, then a list") << QStringLiteral("## ") << QStringLiteral("\n\n- a\n- b") << false;
        QTest::newRow("after a table, then code") << QStringLiteral("| a |\n|---|\n| 1 |\n\n") << QStringLiteral("\n\n```\nx\n```") << false;
        QTest::newRow("a new width") << QString() << QString() << true;
    }
    void paragraphInPiecesEndsAsTheWhole() {
        QFETCH(QString, start);
        QFETCH(QString, after);
        QFETCH(bool, newWidth);
        const QStringList words = QStringLiteral("Post three short reels a week and reply to every comment within a day, then look at which "
                                                 "posts brought new followers and keep doing what worked for the next month.")
                                      .split(QLatin1Char(' '));
        auto frames = std::make_shared<FakeFrameScheduler>();
        MarkdownStreamDocument stream({}, frames);
        // Pieces need a known width. At 220 the sentence wraps over several lines, which gives the
        // stream something to split.
        stream.setTextWidth(220);
        stream.setText(start + words.first());
        // Remembers whether the paragraph was ever in pieces. If it never was, the comparisons
        // below would pass without testing anything, so the test fails instead.
        bool cut = false;
        for (qsizetype i = 1; i < words.size(); ++i) {
            stream.appendChunk(QLatin1Char(' ') + words.at(i));
            frames->pumpFrame();
            cut = cut || stream.inPieces();
            QTextDocument now;
            // Builds the text received so far as the reference for this step. The comparison goes
            // through the builder's plainText because toPlainText would put a line break at every
            // block boundary, the seams between pieces included.
            MarkdownDocumentBuilder::build(&now, stream.source(), {});
            QCOMPARE(MarkdownDocumentBuilder::plainText(stream.document()), now.toPlainText());
        }
        QVERIFY(cut);
        // In the "new width" row the chunk that follows is empty, so the change of width alone has
        // to bring the paragraph back into one block.
        if (newWidth) stream.setTextWidth(300);
        stream.appendChunk(after);
        frames->pumpFrame();
        QVERIFY(!stream.inPieces());
        QTextDocument whole;
        // The reference needs the width the stream ended with, or the sizes compared at the end
        // would differ by their wrapping.
        whole.setTextWidth(newWidth ? 300 : 220);
        MarkdownDocumentBuilder::build(&whole, stream.source(), {});
        QCOMPARE(stream.document()->toPlainText(), whole.toPlainText());
        QCOMPARE(structureOf(*stream.document()), structureOf(whole));
        QCOMPARE(formatsOf(*stream.document()), formatsOf(whole));
        QCOMPARE(stream.document()->size(), whole.size());
    }

    // Words added to a streaming paragraph's last line are held out of the document while the
    // line has room for them, each word shaped apart: with the glyphs, in the places, that the
    // document gives the whole line. Text whose shape or place shaping apart could change (a
    // seam inside a word, a mark, another script) goes into the document instead.
    void heldWordsHaveTheGlyphsOfTheWholeLine_data() {
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("holdsTheLast");  // the last token is held: 1, 0, or -1 as the font decides
        // The bar separates the chunks and is not part of the text, so a space beside it shows
        // which chunk carries the space.
        const auto tokens = [](const char* text) { return QString::fromUtf8(text).split(QLatin1Char('|')); };
        QTest::newRow("words with the space after") << tokens("Post |three |short |reels |a week, |reply ") << 600.0 << 1;
        QTest::newRow("words with the space before") << tokens("Post| three| short| reels| a| week.") << 600.0 << 1;
        // The seams fall between letters and spaces that a font may kern. Whether the last word is
        // held is left open, but the glyph comparison still applies.
        QTest::newRow("kerning pairs") << tokens("AVA| Tay| WAVE| To| LTA| \"Yo,\"| P.| VA") << 600.0 << -1;
        // "ee" continues the word "thr", and letters shaped apart might not match the whole word,
        // so the chunk goes into the document.
        QTest::newRow("a seam inside a word") << tokens("Post thr|ee") << 600.0 << 0;
        QTest::newRow("digits and punctuation") << tokens("Call| 555-0199| at| 10:30,| (maybe)| 3.5%| or| later.") << 600.0 << 1;
        // The last chunk is what counts: " Ångström" starts at a space and is held, although the
        // chunk before the accents, "Caf", was continued inside the word.
        QTest::newRow("accents and marks") << tokens("Caf|\u00e9| na\u00efve| cafe\xcc\x81| \u00fcber| \u00c5ngstr\u00f6m") << 600.0 << 1;
        QTest::newRow("after a mark that ends the line") << tokens("Caf|e\xcc\x81| and| more") << 600.0 << 1;
        QTest::newRow("a mark after a space") << tokens("Caf| \xcc\x81x") << 600.0 << 0;
        // The last chunk is plain Latin, yet it is not held, because the line it joins already has
        // Cyrillic and Greek in it.
        QTest::newRow("other scripts") << tokens("Hello| \u043c\u0438\u0440| and| \u03ba\u03cc\u03c3\u03bc\u03bf\u03c2| end.") << 600.0 << 0;
        QTest::newRow("Hebrew") << tokens("Hello| \u05e9\u05dc\u05d5\u05dd| and| end.") << 600.0 << 0;
        QTest::newRow("Han and a symbol") << tokens("Text| \u6f22\u5b57| and| \u2600| done.") << 600.0 << 0;
        // At 160 the text wraps, so this covers words that move on to a new line, and the last
        // word must be held there too.
        QTest::newRow("past the line's end") << tokens("Post| three| short| reels| a| week| and| reply| to| every| comment| within| a| day.")
                                             << 160.0 << 1;
    }
    void heldWordsHaveTheGlyphsOfTheWholeLine() {
        QFETCH(QStringList, tokens);
        QFETCH(qreal, width);
        QFETCH(int, holdsTheLast);
        auto frames = std::make_shared<FakeFrameScheduler>();
        MarkdownStreamDocument stream({}, frames);
        stream.setTextWidth(width);
        stream.setText(tokens.first());
        // Each chunk gets its own frame, so after the loop lastRenderHeld speaks for the last
        // chunk alone.
        for (qsizetype i = 1; i < tokens.size(); ++i) {
            stream.appendChunk(tokens.at(i));
            frames->pumpFrame();
        }
        if (holdsTheLast >= 0) QCOMPARE(stream.lastRenderHeld(), holdsTheLast == 1);
        // The flag and the held text must agree, whichever way the font decided.
        QCOMPARE(stream.held().isEmpty(), !stream.lastRenderHeld());
        // The glyphs of the last line as drawn, in document coordinates: the line's own, then
        // the held words'.
        const auto lastLine = [](QTextDocument* doc) {
            QList<QPair<quint32, QPointF>> out;
            // Glyph positions are relative to their block's layout, so its position is added to
            // make them comparable with those of the held pieces.
            const QTextLayout* layout = doc->lastBlock().layout();
            for (const QGlyphRun& run : layout->lineAt(layout->lineCount() - 1).glyphRuns()) {
                for (qsizetype g = 0; g < run.glyphIndexes().size(); ++g)
                    out << qMakePair(run.glyphIndexes().at(g), run.positions().at(g) + layout->position());
            }
            return out;
        };
        // This has to be read before the first call to document(), which is expected to put the
        // held words into the document and leave held() empty. laidOut() gives the document as it
        // is drawn, with those words still outside it.
        QList<QPair<quint32, QPointF>> drawn = lastLine(stream.laidOut());
        for (const MarkdownHeldText::Piece& piece : stream.held().pieces()) {
            for (qsizetype g = 0; g < piece.glyphs.glyphIndexes().size(); ++g)
                drawn << qMakePair(piece.glyphs.glyphIndexes().at(g), piece.glyphs.positions().at(g));
        }
        // As the document lays the whole line out, and as a document built whole does.
        QCOMPARE(lastLine(stream.document()), drawn);
        QVERIFY(stream.held().isEmpty());
        QTextDocument whole;
        // Called for its side effect: a QTextDocument makes its layout on demand, and here it
        // exists before the text is built.
        whole.documentLayout();
        whole.setTextWidth(width);
        MarkdownDocumentBuilder::build(&whole, stream.source(), {});
        // Taking the text through plainText keeps seams between pieces from counting as line
        // breaks, as the stream may still be in pieces here.
        QCOMPARE(MarkdownDocumentBuilder::plainText(stream.document()), whole.toPlainText());
        QCOMPARE(stream.document()->size(), whole.size());
        QCOMPARE(lastLine(stream.document()), lastLine(&whole));
    }

    void appendedTextRebuildsOnlyTheOpenBlock() {
        auto frames = std::make_shared<FakeFrameScheduler>();
        MarkdownStreamDocument stream({}, frames);
        stream.setText(QStringLiteral("# Title\n\nFirst paragraph.\n\n- a\n- b\n\nThe open"));
        QCOMPARE(stream.lastRebuiltFrom(), 0);
        stream.appendChunk(QStringLiteral(" paragraph grows"));
        frames->pumpFrame();
        // Counts top-level blocks from 0: heading, first paragraph, the list as one block, then
        // the open paragraph at 3.
        QCOMPARE(stream.lastRebuiltFrom(), 3);
        // The closed blocks are no longer read: only the open paragraph is parsed.
        QCOMPARE(stream.lastParsedFrom(), stream.source().indexOf(QStringLiteral("The open")));
        // Nor are they touched: the document changed from the open paragraph on, so the list
        // before it keeps its layout.
        const QTextBlock open = stream.document()->findBlock(stream.document()->find(QStringLiteral("The open")).selectionStart());
        // This is a character position in the rendered document, while lastRebuiltFrom is a block
        // index and lastParsedFrom an offset in the markdown source. The three numbers can't be
        // compared with each other.
        QCOMPARE(stream.lastChangedFrom(), open.position());
        // A new item of the list before it changes the list: the rebuild starts there.
        stream.setText(QStringLiteral("# Title\n\n- a\n- b"));
        // The heading is block 0 and the list block 1. The list was the last block, so it is still
        // open and the new item rebuilds all of it.
        stream.appendChunk(QStringLiteral("\n- c"));
        frames->pumpFrame();
        QCOMPARE(stream.lastRebuiltFrom(), 1);
    }

    void chunksWithinAFrameRenderOnce() {
        auto frames = std::make_shared<FakeFrameScheduler>();
        MarkdownStreamDocument stream({}, frames);
        int renders = 0;
        // Counts the renders through the signal; the counter is what tells one render with three
        // chunks from three renders.
        connect(&stream, &MarkdownStreamDocument::rendered, this, [&] { ++renders; });
        // The bold marker opens in one chunk and closes in a later one, so the text is right only
        // if the chunks are joined before parsing.
        stream.appendChunk(QStringLiteral("Hel"));
        stream.appendChunk(QStringLiteral("lo **wor"));
        stream.appendChunk(QStringLiteral("ld**"));
        QCOMPARE(renders, 0);
        frames->pumpFrame();
        QCOMPARE(renders, 1);
        QCOMPARE(stream.document()->toPlainText(), QStringLiteral("Hello world"));

        // Growth announced by the end-of-frame work renders at once for the next frame; more
        // of it before that frame waits for it, so a frame still shows one render.
        frames->addPostFrameCallback([&] {
            // The first chunk renders inside the callback, taking the count to 2 before
            // appendChunk returns.
            stream.appendChunk(QStringLiteral(" and"));
            QCOMPARE(renders, 2);
            // The render for the coming frame is already used up, so this chunk waits: the count
            // stays at 2 through the end of this frame and reaches 3 in the next.
            stream.appendChunk(QStringLiteral(" more"));
        });
        frames->pumpFrame();
        QCOMPARE(renders, 2);
        QCOMPARE(stream.document()->toPlainText(), QStringLiteral("Hello world and"));
        frames->pumpFrame();
        QCOMPARE(renders, 3);
        QCOMPARE(stream.document()->toPlainText(), QStringLiteral("Hello world and more"));
        // A frame with nothing new to show must not render.
        frames->pumpFrame();
        QCOMPARE(renders, 3);

        // Growth announced at a frame tick (where the transcript announces a streaming reply's)
        // renders at once, for the frame that tick leads to, even with a render waiting for the
        // frame: waiting would cost that render a frame of its own.
        stream.appendChunk(QStringLiteral(" yet"));
        // " yet" is already waiting when the tick comes. The append inside the callback renders
        // both chunks together, so the count goes from 3 to 4 and not to 5.
        frames->addFrameTickCallback([&] {
            stream.appendChunk(QStringLiteral(" again"));
            QCOMPARE(renders, 4);
            QCOMPARE(stream.document()->toPlainText(), QStringLiteral("Hello world and more yet again"));
        });
        frames->pumpFrame();
        // The render at the tick took the waiting chunk with it, so the rest of the frame has
        // nothing left to do.
        QCOMPARE(renders, 4);
    }
};

// The class is defined in a .cpp file, so its generated .moc has to be included here, after the
// definition it refers to.
MORVANE_TEST(MarkdownTest)
#include "markdown_tests.moc"
