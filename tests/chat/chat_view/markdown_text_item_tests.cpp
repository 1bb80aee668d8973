#include "support/kit_harness.h"
#include "support/test_main.h"
#include "features/chat/content/reply_text.h"
#include "features/chat/markdown/markdown_text_item.h"

#include <QClipboard>
#include <QQmlContext>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// The message text as the user handles it: select with the mouse across blocks, copy, copy a
// code block, tap a link.
class MarkdownTextItemTest : public QObject {
    Q_OBJECT
    MarkdownTextItem* load(KitHarness& kit, const QString& markdown)
    {
        kit.engine().rootContext()->setContextProperty(QStringLiteral("testMarkdown"), markdown);
        if (!kit.load("MarkdownMessageText { objectName: \"text\"; x: 10; y: 10; width: 600; markdown: testMarkdown }", 700, 700))
            return nullptr;
        return qobject_cast<MarkdownTextItem*>(kit.item(QStringLiteral("markdownText")));
    }

    // A mouse drag from the top left corner of the text to its bottom right corner.
    static void dragOver(KitHarness& kit, MarkdownTextItem* text)
    {
        const QPoint start = text->mapToScene(QPointF(1, 2)).toPoint();
        const QPoint end = text->mapToScene(QPointF(text->width() - 2, text->height() - 2)).toPoint();
        QTest::mousePress(kit.window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(kit.window(), (start + end) / 2);
        QTest::mouseMove(kit.window(), end);
        QTest::mouseRelease(kit.window(), Qt::LeftButton, {}, end);
    }

private slots:
    void dragSelectsAcrossBlocksAndCopies()
    {
        OwnRootKit kit;
        MarkdownTextItem* text = load(kit, QStringLiteral("First paragraph.\n\n- item one\n- item two\n\n"
                                                          "| A | B |\n|---|---|\n| 1 | 2 |\n\n```\ncode line\n```\n\nLast words."));
        QVERIFY2(text, qPrintable(kit.errors()));
        QVERIFY(text->height() > 100);
        dragOver(kit, text);
        const QString selected = text->selectedText();
        for (const char* part : {"First paragraph.", "item two", "1", "code line", "Last words"})
            QVERIFY2(selected.contains(QLatin1String(part)), part);

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(kit.window(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    }

    // An ordered list's numbers are drawn beside its items but are no part of the text: a
    // selection from the first number to the end copies the items alone.
    void orderedListNumbersStayOutOfTheSelection()
    {
        OwnRootKit kit;
        MarkdownTextItem* text = load(kit, QStringLiteral("5. a\n6. b"));
        QVERIFY2(text, qPrintable(kit.errors()));
        QTRY_VERIFY(text->height() > 0);

        // The numbers are drawn: the marker column of each line has ink, the space right of
        // the item text has none.
        const QImage shot = kit.window()->grabWindow();
        auto inkIn = [&](const QRectF& r) {
            const QRect px = text->mapRectToScene(r).toAlignedRect();
            const QRgb paper = shot.pixel(px.right() + 300, px.center().y());
            int ink = 0;
            for (int y = px.top(); y <= px.bottom(); ++y)
                for (int x = px.left(); x <= px.right(); ++x) ink += qGray(shot.pixel(x, y)) < qGray(paper) - 60;
            return ink;
        };
        const qreal line = text->height() / 2;
        QVERIFY(inkIn(QRectF(0, 0, 24, line)) > 0);
        QVERIFY(inkIn(QRectF(0, line, 24, line)) > 0);
        QCOMPARE(inkIn(QRectF(60, 0, 200, text->height())), 0);

        dragOver(kit, text);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(kit.window(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\nb"));
    }

    void codeBlockCopyDropsTrailingNewlines()
    {
        OwnRootKit kit;
        MarkdownTextItem* text = load(kit, QStringLiteral("Run:\n\n```python\nprint('hi')\n\n\n```\n"));
        QVERIFY2(text, qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("codeCopyArea")));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, KitHarness::centre(kit.item(QStringLiteral("codeCopyArea"))));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("print('hi')"));
        QTRY_COMPARE(kit.item(QStringLiteral("codeCopyButton"))->property("text").toString(), QStringLiteral("Copied"));
        // The copy glyph gives way to the tick.
        QTRY_COMPARE(kit.item(QStringLiteral("codeCopiedIcon"))->opacity(), 1.0);
        QCOMPARE(kit.item(QStringLiteral("codeCopyIcon"))->opacity(), 0.0);
    }

    // The copy button follows its code block's box: a box that moves is announced, text that
    // grows after it is not (a streaming reply is laid out again on every frame).
    void codeBlocksAreAnnouncedWhenTheyMove()
    {
        OwnRootKit kit;
        MarkdownTextItem* text = load(kit, QStringLiteral("Run:\n\n```\na\n```\n\nThen"));
        QVERIFY2(text, qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("codeCopyButton")));
        QSignalSpy announced(text, &MarkdownTextItem::layoutChanged);
        const int renders = text->renderCount();
        text->setText(text->text() + QStringLiteral(" more words"));
        QTRY_COMPARE(text->renderCount(), renders + 1);
        QCOMPARE(announced.count(), 0);
        const qreal buttonY = kit.item(QStringLiteral("codeCopyButton"))->y();
        text->setText(QStringLiteral("Intro.\n\n") + text->text());
        QCOMPARE(announced.count(), 1);
        QTRY_VERIFY(kit.item(QStringLiteral("codeCopyButton"))->y() > buttonY);
    }

    void tapOnLinkActivatesIt()
    {
        OwnRootKit kit;
        MarkdownTextItem* text = load(kit, QStringLiteral("[Docs](https://example.com/docs) and plain text"));
        QVERIFY2(text, qPrintable(kit.errors()));
        QSignalSpy links(text, &MarkdownTextItem::linkActivated);
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, text->mapToScene(QPointF(8, 8)).toPoint());
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.at(0).at(0).toString(), QStringLiteral("https://example.com/docs"));
        // A tap on plain text is no link.
        QTest::mouseClick(kit.window(), Qt::LeftButton, {}, text->mapToScene(QPointF(text->implicitWidth() - 4, 8)).toPoint());
        QCOMPARE(links.size(), 1);
    }

    // A text that only grew is appended and rendered once for the frame, however many
    // pieces arrived; the selection survives the growth.
    void growingTextRendersOncePerFrame()
    {
        OwnRootKit kit;
        MarkdownTextItem* text = load(kit, QStringLiteral("Hello"));
        QVERIFY2(text, qPrintable(kit.errors()));
        text->selectAll();
        const int before = text->renderCount();
        for (const char* piece : {" wor", "ld", ", and", " more"})
            text->setText(text->text() + QLatin1String(piece));
        QCOMPARE(text->renderCount(), before);
        QTRY_COMPARE(text->renderCount(), before + 1);
        QCOMPARE(text->plainText(), QStringLiteral("Hello world, and more"));
        QCOMPARE(text->selectedText(), QStringLiteral("Hello"));
    }

    // A reply that streams in is painted again only below where it changed: once it has all
    // arrived it looks exactly as the same text shown at once, paragraphs, list numbers and the
    // box of a code block that grew line by line included. Words added to the last line are
    // drawn apart from the document until the line is full, whether they bring their spaces
    // before or after them, with kerning pairs, digits, accents, a link and lines that wrap.
    void streamedTextPaintsAsTheWholeText_data()
    {
        QTest::addColumn<QStringList>("pieces");
        const QStringList blocks{QStringLiteral("The plan starts"), QStringLiteral(" with three posts a week."),
                                 QStringLiteral("\n\nThen we reply"), QStringLiteral(" to every comment.\n\n1. Monday"),
                                 QStringLiteral("\n2. Wednesday\n3. Fri"), QStringLiteral("day\n\n```\nfirst line"),
                                 QStringLiteral("\nsecond line\nthird"), QStringLiteral(" line\n```\n\nThat is all"),
                                 QStringLiteral(" for this week."),
                                 // A paragraph over several lines, painted again only from
                                 // its changed line: a word that grows past the edge, and a
                                 // mark closed lines later that turns earlier words bold.
                                 QStringLiteral("\n\nPost three short reels a week and reply to every comment within a day, then"),
                                 QStringLiteral(" look at which posts brought new followers **and"), QStringLiteral(" keep doing what worked"),
                                 QStringLiteral(" for the next month while the numbers still climb steadily"),
                                 QStringLiteral("without"), QStringLiteral("pause**, and drop the rest"),
                                 QStringLiteral(" of the plan that brought nothing in, then write down"), QStringLiteral(" what you"),
                                 QStringLiteral(" learned so that the next month starts from"), QStringLiteral(" there."),
                                 // Text added after glyphs that it gives another shape or place:
                                 // a kerning pair, a contextual arrow, a colon between digits, a
                                 // combining accent.
                                 QStringLiteral("\n\nGo from A"), QStringLiteral("V"), QStringLiteral(" at 1"), QStringLiteral(":"),
                                 QStringLiteral("2 then -"), QStringLiteral(">"), QStringLiteral(" the caf"), QStringLiteral("e"),
                                 QStringLiteral("\u0301 and"), QStringLiteral(" on."),
                                 // A table after a paragraph, and a paragraph that grows after it.
                                 QStringLiteral("\n\n| a | b |\n|---|---|\n| 1 | 2 |"), QStringLiteral("\n\nAfter"),
                                 QStringLiteral(" the table, the last words.")};
        QTest::newRow("blocks and shapes") << blocks;
        const auto tokens = [](const char* text, int times) {
            QStringList out;
            for (int i = 0; i < times; ++i) out << QString::fromUtf8(text).split(QLatin1Char('|'));
            return out;
        };
        QTest::newRow("spaces after") << tokens("Post |three |short |reels |a week, |reply |to every |comment |within |a day. ", 4);
        QTest::newRow("spaces before") << tokens("Post| three| short| reels| a week,| reply| to every| comment| within| a day.", 4);
        QTest::newRow("kerning, digits, accents")
            << tokens("AVA| Tay| at| 10:30,| na\u00efve| cafe\xcc\x81| WAVE| To.| Yo| \u00c5ngstr\u00f6m", 3);
        QTest::newRow("after a link") << tokens("See [the docs](https://example.com/docs)| and| then| a| few| more| words.", 1);
    }
    void streamedTextPaintsAsTheWholeText()
    {
        QFETCH(QStringList, pieces);
        OwnRootKit streamed;
        MarkdownTextItem* text = load(streamed, pieces.first());
        QVERIFY2(text, qPrintable(streamed.errors()));
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            const int renders = text->renderCount();
            text->setText(text->text() + pieces.at(i));
            QTRY_COMPARE(text->renderCount(), renders + 1);
            // Each render reaches the window before the next piece comes.
            QVERIFY(!streamed.window()->grabWindow().isNull());
        }
        const QRect area = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).toAlignedRect();
        const QImage grown = streamed.window()->grabWindow().copy(area);

        KitHarness whole(streamed.services());
        MarkdownTextItem* once = load(whole, pieces.join(QString()));
        QVERIFY2(once, qPrintable(whole.errors()));
        QCOMPARE(once->plainText(), text->plainText());
        QCOMPARE(once->height(), text->height());
        const QImage shown = whole.window()->grabWindow().copy(area);
        QCOMPARE(grown.size(), shown.size());
        if (grown != shown) {
            grown.save(QStringLiteral("streamed_text_grown.png"));
            shown.save(QStringLiteral("streamed_text_whole.png"));
        }
        QVERIFY(grown == shown);
    }

    // A long paragraph that streams in word by word is laid out again only from its last line
    // (the document's last block never holds more than the line being written and the one it
    // wraps to), and it reads, copies and looks exactly as the whole paragraph shown at once:
    // with no selection and with one across its lines, still open, closed by the next block,
    // and narrowed while it streamed.
    void streamedParagraphReadsAndLooksAsTheWhole_data()
    {
        QTest::addColumn<QString>("after");  // what comes after the paragraph
        QTest::addColumn<int>("narrowAt");   // the word after which the text gets narrower (-1: never)
        QTest::newRow("still open") << QString() << -1;
        QTest::newRow("closed by a paragraph") << QStringLiteral("\n\nThe next one.") << -1;
        QTest::newRow("narrowed while it streams") << QString() << 40;
        QTest::newRow("a heading") << QStringLiteral("HEADING") << -1;
    }
    void streamedParagraphReadsAndLooksAsTheWhole()
    {
        QFETCH(QString, after);
        QFETCH(int, narrowAt);
        const bool heading = after == QLatin1String("HEADING");
        if (heading) after.clear();
        const QStringList words = QStringLiteral(
            "Post three short reels a week and reply to every comment within a day, then look at which posts "
            "brought new followers and keep doing what worked for the next month while the numbers still climb, "
            "drop the rest of the plan that brought nothing in, write down what you learned, and start the next "
            "month from there with a clear head and a short list of what to try next.")
                                      .split(QLatin1Char(' '));
        const QString start = heading ? QStringLiteral("## ") : QString();
        const qreal narrow = 430;

        OwnRootKit streamed;
        MarkdownTextItem* text = load(streamed, start + words.first());
        QVERIFY2(text, qPrintable(streamed.errors()));
        for (qsizetype i = 1; i < words.size(); ++i) {
            const int renders = text->renderCount();
            text->setText(text->text() + QLatin1Char(' ') + words.at(i));
            QTRY_COMPARE(text->renderCount(), renders + 1);
            const QTextBlock last = text->document()->lastBlock();
            QVERIFY2(last.layout() && last.layout()->lineCount() <= 2, qPrintable(QString::number(i)));
            if (i == narrowAt) streamed.item(QStringLiteral("text"))->setWidth(narrow);
        }
        if (!after.isEmpty()) {
            const int renders = text->renderCount();
            text->setText(text->text() + after);
            QTRY_COMPARE(text->renderCount(), renders + 1);
        }

        KitHarness whole(streamed.services());
        MarkdownTextItem* once = load(whole, text->text());
        QVERIFY2(once, qPrintable(whole.errors()));
        if (narrowAt >= 0) whole.item(QStringLiteral("text"))->setWidth(narrow);
        QTRY_COMPARE(once->width(), text->width());
        QCOMPARE(text->plainText(), once->plainText());
        QCOMPARE(text->height(), once->height());
        QVERIFY(text->height() > 100);

        // From the middle of the first line to the middle of the last but one.
        const auto selectAcross = [](KitHarness& kit, MarkdownTextItem* item) {
            const QPoint from = item->mapToScene(QPointF(item->width() / 2, 8)).toPoint();
            const QPoint to = item->mapToScene(QPointF(item->width() / 3, item->height() - 30)).toPoint();
            QTest::mousePress(kit.window(), Qt::LeftButton, {}, from);
            QTest::mouseMove(kit.window(), (from + to) / 2);
            QTest::mouseMove(kit.window(), to);
            QTest::mouseRelease(kit.window(), Qt::LeftButton, {}, to);
        };
        const QRect area = text->mapRectToScene(QRectF(0, 0, text->width(), text->height())).toAlignedRect();
        const auto compareShots = [&](const char* state) {
            const QImage grown = streamed.window()->grabWindow().copy(area);
            const QImage shown = whole.window()->grabWindow().copy(area);
            if (grown != shown) {
                grown.save(QStringLiteral("streamed_paragraph_grown.png"));
                shown.save(QStringLiteral("streamed_paragraph_whole.png"));
            }
            QVERIFY2(grown == shown, state);
        };
        compareShots("no selection");
        selectAcross(streamed, text);
        selectAcross(whole, once);
        QVERIFY(text->hasSelection());
        QCOMPARE(text->selectedText(), once->selectedText());
        QVERIFY(!text->selectedText().contains(QLatin1Char('\n')));
        compareShots("a selection across the lines");
        text->selectAll();
        once->selectAll();
        QCOMPARE(text->selectedText(), once->selectedText());
        compareShots("all selected");
    }

    // A source's text is shown in place of the written one, followed as it grows, and the
    // written text comes back when the source goes.
    void sourceTextStandsInForTheWrittenOne()
    {
        OwnRootKit kit;
        MarkdownTextItem* text = load(kit, QStringLiteral("written"));
        QVERIFY2(text, qPrintable(kit.errors()));
        ReplyText source;
        source.setContent(QStringLiteral("from the source"));
        text->setSource(&source);
        QCOMPARE(text->text(), QStringLiteral("from the source"));
        text->setText(QStringLiteral("written later"));
        QCOMPARE(text->text(), QStringLiteral("from the source"));
        source.setContent(QStringLiteral("from the source, grown"));
        QCOMPARE(text->text(), QStringLiteral("from the source, grown"));
        QTRY_COMPARE(text->plainText(), QStringLiteral("from the source, grown"));
        text->setSource(nullptr);
        QCOMPARE(text->text(), QStringLiteral("written later"));
    }

    // A text far taller than the window paints only the rows inside it, and its last rows
    // show when they are brought into the window, with what the view draws for them (the
    // numbers of an ordered list after many tables and code blocks).
    void longTextPaintsOnlyWhatTheWindowShows()
    {
        OwnRootKit kit;
        QString markdown;
        for (int i = 0; i < 300; ++i) {
            markdown += QStringLiteral("Paragraph %1 of the long reply.\n\n").arg(i);
            if (i % 10 == 0) markdown += QStringLiteral("| a | b |\n|---|---|\n| %1 | 2 |\n\n```\ncode %1\n```\n\n").arg(i);
        }
        markdown += QStringLiteral("7. the last item");
        MarkdownTextItem* text = load(kit, markdown);
        QVERIFY2(text, qPrintable(kit.errors()));
        QTRY_VERIFY(text->height() > 5 * kit.window()->height());
        // The painted pieces: together no taller than the window and a piece each side.
        const auto paintedRows = [text] {
            QRectF rows;
            for (QQuickItem* piece : text->childItems()) rows |= QRectF(piece->position(), piece->size());
            return rows;
        };
        const qreal most = kit.window()->height() + 4 * MarkdownTextItem::kTileHeight;
        QTRY_VERIFY(paintedRows().height() > 0);
        QVERIFY(paintedRows().height() <= most);
        QCOMPARE(paintedRows().y(), 0.0);
        // Scrolled to its end, the painted rows follow.
        text->parentItem()->setY(kit.window()->height() - text->height());
        QTRY_VERIFY(paintedRows().bottom() >= text->height() - 1);
        QVERIFY(paintedRows().height() <= most);
        const QImage shot = kit.window()->grabWindow();
        auto inkIn = [&](const QRectF& r) {
            const QRect px = text->mapRectToScene(r).toRect().intersected(shot.rect());
            for (int y = px.top(); y <= px.bottom(); ++y)
                for (int x = px.left(); x <= px.right(); ++x)
                    if (qGray(shot.pixel(x, y)) < 128) return true;
            return false;
        };
        QVERIFY(inkIn(QRectF(30, text->height() - 30, 300, 30)));
        // The item's number, in the marker column left of its text.
        QVERIFY(inkIn(QRectF(0, text->height() - 30, 24, 30)));
    }
};

MORVANE_TEST(MarkdownTextItemTest)
#include "markdown_text_item_tests.moc"
