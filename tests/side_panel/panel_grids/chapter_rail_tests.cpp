/*
 * Checks how a chapter list is drawn from a manuscript's "## " headings and how it stays in step
 * with the caret, the text and the panel's width. Most tests build a TestEnv, a buffer and a
 * ChapterRailModel on the environment's clock, connect the buffer with setArtifact, then act on
 * the model or on the buffer's text controller and read the model back. Time moves only when a
 * test advances the clock, and settle() follows before the result is read. A second group compares
 * FixedPitchWrap, which counts wrapped lines by arithmetic, with a real QTextLayout in the same
 * font, because the editor's scroll position is built from such line counts.
 */
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/side_panel/grids/chapter_rail_model.h"
#include "features/side_panel/grids/fixed_pitch_wrap.h"
#include "features/side_panel/grids/manuscript_toc.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/buffers/markdown_text_controller.h"

#include <QFontInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>

#include <memory>

using namespace std::chrono_literals;

namespace {

// The unique_ptr takes over the raw pointer from fromBytes. Tests hand the model only get(), so
// they declare the buffer before the model and it is destroyed after it.
std::unique_ptr<MarkdownBuffer> bufferOf(const QString& text) { return std::unique_ptr<MarkdownBuffer>(MarkdownBuffer::fromBytes(text.toUtf8())); }

QStringList titles(const QList<ManuscriptChapterHeading>& chapters)
{
    QStringList names;
    for (const ManuscriptChapterHeading& chapter : chapters) names << chapter.title;
    return names;
}

// The editor's face as the scroll estimate resolves it.
QFont resolvedEditorFont()
{
    QFont font = ChapterRailModel::editorFont();
    font.setFamily(ChapterRailModel::editorFamily());
    return font;
}

// The reference the quick count and the scroll estimate are held to: how many lines Qt itself
// makes of one paragraph at this width. The result is at least 1, because a blank paragraph still
// takes up a line in the editor.
qint64 laidOutLines(const QFont& font, const QString& paragraph, double width)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    // Breaks between words where it can and inside a word only when the word alone is wider than
    // the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qint64 lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how many characters this line takes, so it must be set before the next
        // createLine() picks up where this one ends.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max<qint64>(lines, 1);
}

// The headings start at offsets 11, 27 and 43, and the whole text is 63 long; the caret and scroll
// tests below rest on these positions.
const QString kBook = QStringLiteral("Intro line\n## One\ntext one\n## Two\ntext two\n## Three\ntext three\n");

} // namespace

// Qt Test runs each private slot as a test and, where a slot with the same name plus _data exists,
// once for each row that slot adds.
class ChapterRailTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseFindsLevelTwoHeadings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("offsets");
        // Three near misses stand between the two hits: three number signs, no blank after the
        // signs, and a blank before them. The lines before "## Four" take 7 + 8 + 6 + 10 = 31
        // units.
        QTest::newRow("five lines: only One and Four") << QStringLiteral("## One\n### Sub\n##Two\n ## Three\n## Four")
                                                       << QStringList{"One", "Four"} << QList<int>{0, 31};
        // A heading whose title is empty once blanks are trimmed makes no chapter.
        QTest::newRow("two number signs and blanks") << QStringLiteral("##   \n## \t\n##") << QStringList{} << QList<int>{};
        // Both characters of CR LF count towards the offset, though neither belongs to the title:
        // 10 for the first line and 6 for "body" give 16.
        QTest::newRow("CR LF ends the title") << QStringLiteral("## Alpha\r\nbody\r\n## Beta\r\n") << QStringList{"Alpha", "Beta"}
                                              << QList<int>{0, 16};
        QTest::newRow("lone CR, U+2028 and U+2029 end lines") << QStringLiteral("x\r## A\u2028## B\u2029## C")
                                                              << QStringList{"A", "B", "C"} << QList<int>{2, 7, 12};
        // The offset is that of the number signs, not of the title, which begins at 6 here.
        QTest::newRow("blanks around the title") << QStringLiteral("##    Wide title   \n") << QStringList{"Wide title"} << QList<int>{0};
        // Offsets count UTF-16 units: the emoji before the heading takes two.
        QTest::newRow("offsets in UTF-16 units") << QStringLiteral("\U0001F600\n## After") << QStringList{"After"} << QList<int>{3};
        QTest::newRow("empty text") << QString() << QStringList{} << QList<int>{};
    }
    void parseFindsLevelTwoHeadings()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, offsets);
        const QList<ManuscriptChapterHeading> chapters = ManuscriptToc::parse(text);
        // The fetched variable hides the helper of the same name, hence the leading "::".
        QCOMPARE(::titles(chapters), titles);
        QList<int> found;
        for (const ManuscriptChapterHeading& chapter : chapters) found << chapter.offset;
        QCOMPARE(found, offsets);
    }

    // The editor marks the last chapter at or before the caret, at once.
    void caretMarksItsChapter_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("marked");
        const int one = int(kBook.indexOf(QStringLiteral("## One")));
        const int two = int(kBook.indexOf(QStringLiteral("## Two")));
        // Offset 3 lies in the intro line, before the heading at 11, so no chapter is marked and
        // the index is -1.
        QTest::newRow("before the first heading") << 3 << -1;
        QTest::newRow("at the first heading's start") << one << 0;
        // 27 + 8 = 35 falls in "text two", past the second heading and short of the third at 43.
        QTest::newRow("inside the second chapter") << two + 8 << 1;
        QTest::newRow("at the end") << int(kBook.size()) << 2;
    }
    void caretMarksItsChapter()
    {
        QFETCH(int, caret);
        QFETCH(int, marked);
        TestEnv env;
        auto buffer = bufferOf(kBook);
        ChapterRailModel rail(env.clock());
        rail.setEditable(true);
        rail.setArtifact(buffer.get());
        // Start somewhere else, so every row moves the caret.
        buffer->textController()->setSelection(1, 1);
        buffer->textController()->setSelection(caret, caret);
        // Read without advancing the clock: the mark must follow the caret synchronously, unlike
        // the chapter list, which waits.
        QCOMPARE(rail.activeIndexValue(), marked);
    }

    // The list follows the text 300 ms after its last change (a caret move is none); a mark past
    // the new end moves to the new last chapter.
    void reparsesAfterTheDebounce()
    {
        TestEnv env;
        auto buffer = bufferOf(kBook);
        ChapterRailModel rail(env.clock());
        rail.setArtifact(buffer.get());
        QCOMPARE(rail.chapterCount(), 3);
        // The second argument is the furthest the view can scroll. With 0 there is nowhere to
        // scroll, yet the chapter is marked.
        rail.navigate(2, 0);
        QCOMPARE(rail.activeIndexValue(), 2);

        const int two = int(kBook.indexOf(QStringLiteral("## Two")));
        // Cuts everything from offset 27 on, which leaves only "## One"; the old list of three
        // must stay until the wait is over.
        buffer->textController()->replace(two, int(kBook.size()), QString());
        env.clock().advance(299ms);
        QVERIFY(settle());
        QCOMPARE(rail.chapterCount(), 3);
        // Another keystroke starts the wait afresh.
        buffer->textController()->replace(0, 0, QStringLiteral("x"));
        // 598 ms have now passed since the first edit, but only 299 since the second, so a wait
        // that did not restart would already have fired.
        env.clock().advance(299ms);
        QVERIFY(settle());
        QCOMPARE(rail.chapterCount(), 3);
        // A caret move is no change of the text: the wait goes on.
        buffer->textController()->setSelection(1, 1);
        // Completes 300 ms since the last text change. Had the caret move restarted the wait, the
        // count would still be 3.
        env.clock().advance(1ms);
        QVERIFY(settle());
        QCOMPARE(rail.chapterCount(), 1);
        // The mark stood at 2, which no longer exists, so it falls back to 0, the only chapter
        // left.
        QCOMPARE(rail.activeIndexValue(), 0);

        buffer->textController()->setText(QStringLiteral("no chapters"));
        env.clock().advance(300ms);
        QVERIFY(settle());
        QCOMPARE(rail.chapterCount(), 0);
        QCOMPARE(rail.activeIndexValue(), -1);
    }

    // Another buffer: the mark goes and its chapters are read at once; the old one is left.
    void anotherBufferIsReadAtOnce()
    {
        TestEnv env;
        auto first = bufferOf(kBook);
        auto second = bufferOf(QStringLiteral("## Only\n"));
        ChapterRailModel rail(env.clock());
        rail.setArtifact(first.get());
        rail.navigate(1, 0);
        rail.setArtifact(second.get());
        QCOMPARE(titles(rail.chapters()), QStringList{"Only"});
        QCOMPARE(rail.activeIndexValue(), -1);
        // If the model still read the first buffer, emptying it would bring the count to 0 once
        // the wait has passed.
        first->textController()->setText(QString());
        env.clock().advance(300ms);
        QVERIFY(settle());
        QCOMPARE(rail.chapterCount(), 1);
    }

    // The list needs both a width of at least 720 and at least one chapter. When it shows, it
    // takes 208 from the document (720 - 512); otherwise the document keeps the full width, so at
    // 720 it is narrower than at 719.
    void listNeedsSevenHundredTwenty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<double>("documentWidth");
        QTest::newRow("719") << kBook << 719.0 << false << 719.0;
        QTest::newRow("720") << kBook << 720.0 << true << 512.0;
        QTest::newRow("wide, no chapters") << QStringLiteral("plain") << 1200.0 << false << 1200.0;
    }
    void listNeedsSevenHundredTwenty()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(bool, shows);
        QFETCH(double, documentWidth);
        TestEnv env;
        auto buffer = bufferOf(text);
        ChapterRailModel rail(env.clock());
        rail.setArtifact(buffer.get());
        rail.setAvailableWidth(width);
        QCOMPARE(rail.showsChapterList(), shows);
        QCOMPARE(rail.documentWidth(), documentWidth);
    }

    // The read view scrolls by the chapter's share of the text; an empty text or an index
    // outside the chapters does nothing.
    void readViewScrollsByFraction()
    {
        TestEnv env;
        auto buffer = bufferOf(kBook);
        ChapterRailModel rail(env.clock());
        rail.setArtifact(buffer.get());
        QSignalSpy scrolls(&rail, &ChapterRailModel::scrollRequested);
        rail.navigate(1, 1000);
        QCOMPARE(scrolls.size(), 1);
        // For "## Two" this is 1000 × 27 / 63, about 428.6.
        QCOMPARE(scrolls.first().first().toDouble(), 1000.0 * rail.chapters()[1].offset / kBook.size());
        // Index 3 is one past the last chapter and -1 is the value for no mark; neither may add a
        // signal to the one already counted.
        rail.navigate(3, 1000);
        rail.navigate(-1, 1000);
        QCOMPARE(scrolls.size(), 1);

        auto empty = bufferOf(QString());
        ChapterRailModel emptyRail(env.clock());
        emptyRail.setArtifact(empty.get());
        QSignalSpy none(&emptyRail, &ChapterRailModel::scrollRequested);
        emptyRail.navigate(0, 1000);
        QCOMPARE(none.size(), 0);
        QCOMPARE(emptyRail.activeIndexValue(), -1);
    }

    // The editor puts the caret at the heading's start and scrolls to the laid-out height of the
    // text before it, in the resolved monospace face, plus the sheet's top insets.
    void editorGoesToTheHeading()
    {
        TestEnv env;
        auto buffer = bufferOf(kBook);
        ChapterRailModel rail(env.clock());
        rail.setEditable(true);
        rail.setArtifact(buffer.get());
        rail.setAvailableWidth(1000);
        QSignalSpy scrolls(&rail, &ChapterRailModel::scrollRequested);
        // The limit is far above the expected position, so the estimate comes through unclamped.
        rail.navigate(2, 100000);
        const int three = int(kBook.indexOf(QStringLiteral("## Three")));
        QCOMPARE(buffer->textController()->selectionStart(), three);
        QCOMPARE(buffer->textController()->selectionEnd(), three);
        QCOMPARE(rail.activeIndexValue(), 2);
        // Five short lines and the empty start of the heading's own: 6 lines of 16 × 1.7.
        QCOMPARE(scrolls.size(), 1);
        // That is 163.2 for the lines and 72 for the insets, 235.2 in all.
        QCOMPARE(scrolls.first().first().toDouble(), 6 * 16 * 1.7 + 72);
        // Clamped to what the view can scroll.
        rail.navigate(2, 50);
        QCOMPARE(scrolls.last().first().toDouble(), 50.0);
    }

    // Counting a paragraph's lines from its characters' advances gives what a full layout in
    // the same face gives: exact fits, words too long for a line, runs of spaces, breaks after
    // punctuation, typographic quotes and dashes, at widths down to a few characters; then a
    // seeded sweep of made-up paragraphs. What it cannot tell it leaves to the layout.
    void fixedPitchCountMatchesTheLayout_data()
    {
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<double>("width");
        const QFont font = resolvedEditorFont();
        // Widths are given as multiples of one character's advance, so the rows keep their meaning
        // whichever monospace face the machine resolves.
        const double column = QFontMetricsF(font).horizontalAdvance(QLatin1Char('x'));
        // Eleven characters in eleven columns: the last one ends right on the edge and must not
        // wrap.
        QTest::newRow("fits exactly") << QStringLiteral("abcde fghij") << column * 11;
        QTest::newRow("one short") << QStringLiteral("abcde fghij") << column * 10.5;
        // The word and its five spaces need 10 columns of 7. The spaces run past the edge instead
        // of opening the next line, which starts with "fghij".
        QTest::newRow("spaces hang at the break") << QStringLiteral("abcde     fghij") << column * 7;
        // The middle word has 20 letters for 8 columns, so it has to be split inside.
        QTest::newRow("word longer than the line") << QStringLiteral("ab supercalifragilistic cd") << column * 8;
        QTest::newRow("leading spaces count") << QStringLiteral("   abcdef ghi") << column * 9;
        QTest::newRow("breaks after a hyphen and a slash") << QStringLiteral("well-known and/or self-evident") << column * 9;
        QTest::newRow("typographic punctuation") << QStringLiteral("“It’s late” — she said… «non» café") << column * 12;
        QTest::newRow("three columns") << QStringLiteral("a bb ccc dddd") << column * 3;
        // The visible text fills the 7 columns exactly, and the spaces after it must not add a
        // line.
        QTest::newRow("trailing spaces") << QStringLiteral("abc def   ") << column * 7;
        // The fixed seed gives the same paragraphs on every run, so a failing row can be found
        // again by its number.
        QRandomGenerator random(2718);
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?-()[]{}\"'/&*#%@+=<>_|~^$—–’“”éàüß…");
        for (int i = 0; i < 400; ++i) {
            QString paragraph;
            const int words = random.bounded(1, 50);
            for (int w = 0; w < words; ++w) {
                // The upper bound is exclusive: words have 1 to 11 characters, but about one in
                // ten may have up to 89, enough to outgrow a narrow line.
                const int length = random.bounded(1, random.bounded(10) == 0 ? 90 : 12);
                for (int k = 0; k < length; ++k) paragraph += letters[random.bounded(int(letters.size()))];
                paragraph += QString(random.bounded(12) == 0 ? random.bounded(2, 6) : 1, QLatin1Char(' '));
            }
            // About one row in ten is only 2 to 5 columns wide; the others run from 120 to 719.75
            // in quarter steps, so the edge often falls within a character.
            QTest::addRow("made-up %d", i) << paragraph << (random.bounded(10) == 0 ? column * random.bounded(2, 6) : 120.0 + random.bounded(600) + 0.25 * random.bounded(4));
        }
    }
    void fixedPitchCountMatchesTheLayout()
    {
        QFETCH(QString, paragraph);
        QFETCH(double, width);
        const QFont font = resolvedEditorFont();
        FixedPitchWrap wrap(font, width);
        const std::optional<qint64> counted = wrap.lineCount(paragraph);
        // No count is a permitted answer, so such a row is skipped instead of failed. That plain
        // text does get a count is checked in the next test.
        if (!counted) QSKIP("left to the layout");
        QCOMPARE(*counted, laidOutLines(font, paragraph, width));
    }

    // The count holds only if every character takes one equal column and breaks follow simple
    // rules; text outside that must return no value, so that the caller lays it out.
    void fixedPitchLeavesTheRestToTheLayout()
    {
        FixedPitchWrap wrap(resolvedEditorFont(), 300);
        QVERIFY(wrap.lineCount(u"plain text").has_value());
        // A tab's width depends on where in the line it stands.
        QVERIFY(!wrap.lineCount(u"a\tb").has_value());
        // The combining accent is a character of its own but takes no column.
        QVERIFY(!wrap.lineCount(u"e\u0301 accent").has_value());
        QVERIFY(!wrap.lineCount(u"\u05e9\u05dc\u05d5\u05dd").has_value());
        // It looks like a space, yet the line may not break there.
        QVERIFY(!wrap.lineCount(u"non\u00a0breaking").has_value());
        QVERIFY(!wrap.lineCount(QString(200, QLatin1Char(' '))).has_value());
        QFont proportional(QStringLiteral("DejaVu Sans"));
        proportional.setPixelSize(16);
        // Where this family is not installed, Qt substitutes another; the check runs only if the
        // resolved face really is proportional.
        if (!QFontInfo(proportional).fixedPitch()) QVERIFY(!FixedPitchWrap(proportional, 300).lineCount(u"text").has_value());
    }

    // Near the end of a long manuscript the estimate is the laid-out height of every paragraph
    // before the heading, however each was counted.
    void editorEstimateOfALongText()
    {
        TestEnv env;
        QString text;
        for (int i = 0; i < 40; ++i) {
            text += QStringLiteral("## Chapter %1\n\n").arg(i);
            text += QStringLiteral("Plain words of a paragraph that wraps onto a few lines of the editor, %1 times.\n\n").arg(i);
            // The tab and the combining accent each make the quick count give up, so the total
            // mixes both ways of counting.
            text += QStringLiteral("A tab\tand an accent e\u0301 send this one to the layout.\n\n");
        }
        auto buffer = bufferOf(text);
        ChapterRailModel rail(env.clock());
        rail.setEditable(true);
        rail.setArtifact(buffer.get());
        rail.setAvailableWidth(700);
        const int offset = int(text.lastIndexOf(QStringLiteral("## Chapter")));
        const double width = *rail.documentInteriorWidth();
        const QFont font = resolvedEditorFont();
        qint64 lines = 0;
        // split() keeps empty pieces, so the blank lines and the empty start of the heading's own
        // line each add one line, as in the shorter test above.
        for (const QString& paragraph : text.left(offset).split(QLatin1Char('\n'))) lines += laidOutLines(font, paragraph, width);
        // A missing estimate turns into -1, which cannot equal the expected value, as that is at
        // least 72.
        QCOMPARE(rail.estimateEditorScrollY(offset).value_or(-1), double(lines) * 16 * 1.7 + 72);
    }

    // A row's -1 stands for no value. At 400 the text loses 160 in all; the full sheet of 800
    // loses 112, which leaves 48 outside the sheet. A width of 150 is less than those 160, so no
    // interior remains.
    void interiorWidthFollowsTheSheet_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("interior");
        QTest::newRow("narrow") << 400.0 << 240.0;
        QTest::newRow("the sheet stops at 800") << 1200.0 << 688.0;
        QTest::newRow("no room") << 150.0 << -1.0;
        QTest::newRow("nothing laid out") << 0.0 << -1.0;
    }
    void interiorWidthFollowsTheSheet()
    {
        QFETCH(double, width);
        QFETCH(double, interior);
        TestEnv env;
        // Without a heading the chapter list never shows, so the whole width goes to the document
        // even at 1200.
        auto buffer = bufferOf(QStringLiteral("text"));
        ChapterRailModel rail(env.clock());
        rail.setArtifact(buffer.get());
        rail.setAvailableWidth(width);
        QCOMPARE(rail.documentInteriorWidth().value_or(-1), interior);
    }
};
MORVANE_TEST(ChapterRailTest)

#include "chapter_rail_tests.moc"
