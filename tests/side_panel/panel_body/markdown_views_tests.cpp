#include "panel_fixture.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/window_harness.h"
#include "support/test_main.h"

#include "theme/app_theme.h"
#include "features/side_panel/panel/artifact_panel_frame.h"
#include "features/side_panel/panel/markdown_editor_face.h"
#include "features/chat/markdown/markdown_document.h"
#include "features/chat/markdown/markdown_pieces.h"

#include <QAbstractItemModel>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cmath>

// The markdown document on its sheet: the sheet's geometry in the space it is given, the
// editor's face and its two-way link with the buffer's text, and the chapter rail around both
// views in the panel.
class MarkdownViewsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> m_f;

    // A panel of that size with the document open; its frame's view mode set.
    QQuickWindow* openPanel(KitHarness& kit, int width, int height, const QByteArray& text)
    {
        QQuickWindow* window = kit.load(QByteArrayLiteral("ArtifactPanel { objectName: \"panelUnderTest\"; width: ")
                                            + QByteArray::number(width) + "; height: " + QByteArray::number(height) + " }",
                                        width, height, "import Morvane.SidePanel\n");
        if (!window) return nullptr;
        kit.item(QStringLiteral("panelUnderTest"))->setProperty("panel", QVariant::fromValue<QObject*>(m_f->panel.get()));
        m_f->openInline(QStringLiteral("Doc.md"), text);
        m_f->frames->pumpFrame();
        return window;
    }
    ArtifactPanelFrame* frameOf(KitHarness& kit)
    {
        return kit.item(QStringLiteral("panelUnderTest"))->property("frame").value<ArtifactPanelFrame*>();
    }
    MarkdownBuffer* buffer() { return qobject_cast<MarkdownBuffer*>(m_f->panel->content().artifact()); }
    // A 600 by 600 panel with the document open in the editor: its field, once made.
    QQuickItem* openEditor(KitHarness& kit, const QByteArray& text)
    {
        if (!openPanel(kit, 600, 600, text)) return nullptr;
        frameOf(kit)->setViewMode(ArtifactViewMode::Edit);
        if (!QTest::qWaitFor([&] { return kit.item(QStringLiteral("markdownEditor")) != nullptr; })) return nullptr;
        return kit.item(QStringLiteral("markdownEditor"));
    }

private Q_SLOTS:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    void cleanup() { m_f.reset(); }

    // An empty document opens in the editor with the hint, on a sheet as tall as the space less
    // 48; the sheet is at most 800 wide and centred, or fills the space less its insets.
    void sheetGeometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("sheetX");
        QTest::addColumn<double>("sheetWidth");
        QTest::newRow("wide panel: 800, centred") << 1200 << 200.0 << 800.0;
        QTest::newRow("narrow panel: the space less 24 a side") << 500 << 24.0 << 452.0;
    }
    void sheetGeometry()
    {
        QFETCH(int, width);
        QFETCH(double, sheetX);
        QFETCH(double, sheetWidth);
        KitHarness kit(m_f->env->services());
        QVERIFY2(openPanel(kit, width, 700, ""), qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("markdownEditor")));
        QQuickItem* sheet = kit.item(QStringLiteral("documentSheet"));
        QQuickItem* body = kit.item(QStringLiteral("panelBody"));
        QTRY_COMPARE(sheet->width(), sheetWidth);
        QCOMPARE(sheet->mapToItem(body, QPointF(0, 0)).x(), sheetX);
        QCOMPARE(sheet->height(), body->height() - 48);
        QQuickItem* field = kit.item(QStringLiteral("markdownEditor"));
        QQuickItem* hint = kit.item(QStringLiteral("markdownEditorHint"));
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->property("text").toString(), QStringLiteral("Start typing Markdown…"));
        QVERIFY(field->property("text").toString().isEmpty());
        QVERIFY(!field->hasActiveFocus());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // A long page's paper is drawn in stretches, and where they meet the paper, its hairline
    // edge and its shadow run on unbroken: the rows at the join match a row well above it, in
    // the paper's margins and the shadow beside them; the paper there is the sheet's colour and
    // its edge is drawn.
    void sheetPaperJoins()
    {
        KitHarness kit(m_f->env->services());
        QByteArray text;
        for (int i = 0; i < 200; ++i) text += "Line " + QByteArray::number(i) + " of the plan.\n";
        QQuickItem* field = openEditor(kit, text);
        QVERIFY(field);
        QQuickWindow* window = field->window();
        QVERIFY(settleWindow(window));
        QQuickItem* sheet = kit.item(QStringLiteral("documentSheet"));
        const qreal join = sheet->property("bodyHeight").toReal();
        QVERIFY2(join > 300 && join < sheet->height() - 300, qPrintable(QStringLiteral("%1 %2").arg(join).arg(sheet->height())));
        QQuickItem* flick = field->parentItem();
        while (flick && !flick->inherits("QQuickFlickable")) flick = flick->parentItem();
        QVERIFY(flick);
        flick->setProperty("contentY", flick->property("contentY").toReal() + sheet->mapToScene(QPointF(0, join)).y()
                                           - window->height() / 2.0);
        QVERIFY(settleWindow(window));
        const QImage shot = window->grabWindow();
        const QPointF at = sheet->mapToScene(QPointF(0, join));
        const int y = qRound(at.y());
        QVERIFY(y > 250 && y < shot.height() - 10);
        const int left = qRound(at.x());
        const int right = qRound(at.x() + sheet->width());
        const auto row = [&](int rowY) {
            QList<QRgb> out;
            for (int x = std::max(0, left - 40); x < left + 50; ++x) out.append(shot.pixel(x, rowY));
            for (int x = right - 50; x < std::min(shot.width(), right + 40); ++x) out.append(shot.pixel(x, rowY));
            return out;
        };
        const QList<QRgb> above = row(y - 200);
        for (int rowY : {y - 2, y - 1, y, y + 1, y + 2}) QCOMPARE(row(rowY), above);
        const QColor paper = AppTheme::of(m_f->env->services()).documentCanvas();
        QCOMPARE(QColor(shot.pixel(left + 28, y)), paper);
        QVERIFY(QColor(shot.pixel(left, y)) != paper);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The hint is drawn by the view, not the field (whose own placeholder ignores the line
    // height): the editor's face and size at a line height of 1.7 in the tertiary colour, its
    // first line where typed text's first line is; never part of the text, gone while there is
    // text and back once it is all deleted.
    void editorHint()
    {
        KitHarness kit(m_f->env->services());
        QQuickWindow* window = openPanel(kit, 600, 600, "");
        QVERIFY2(window, qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("markdownEditor")));
        QQuickItem* field = kit.item(QStringLiteral("markdownEditor"));
        QQuickItem* hint = kit.item(QStringLiteral("markdownEditorHint"));
        QVERIFY(hint && hint->isVisible());
        const QFont font = hint->property("font").value<QFont>();
        QCOMPARE(font.family(), MarkdownEditorFace::family());
        QCOMPARE(font.pixelSize(), 16);
        QCOMPARE(hint->property("lineHeight").toDouble(), 1.7);
        QCOMPARE(hint->property("lineHeightMode").toInt(), 0); // Text.ProportionalHeight
        QCOMPARE(hint->property("color").value<QColor>(), AppTheme::of(m_f->env->services()).txtTertiary());
        QVERIFY(field->property("placeholderText").toString().isEmpty());
        QVERIFY(!hint->property("selectedText").isValid());

        // The first glyph's ink: the hint's "S", then a typed "S" in the same place.
        const QRectF glyph = field->mapRectToScene(QRectF(0, 0, 8, 40));
        const auto inkTop = [&](const QImage& image) {
            const QColor canvas = image.pixelColor(int(glyph.left()) + 20, int(glyph.bottom()) + 60);
            for (int y = int(glyph.top()); y < int(glyph.bottom()); ++y) {
                for (int x = int(glyph.left()); x < int(glyph.right()); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (qAbs(c.red() - canvas.red()) + qAbs(c.green() - canvas.green()) + qAbs(c.blue() - canvas.blue()) > 60)
                        return y;
                }
            }
            return -1;
        };
        const int hintTop = inkTop(saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), QStringLiteral("markdown_editor_hint.png")));
        QVERIFY(hintTop >= 0);
        buffer()->textController()->setText(QStringLiteral("S"));
        QTRY_VERIFY(!hint->isVisible());
        const int typedTop = inkTop(settledGrab(window));
        QVERIFY(typedTop >= 0);
        QVERIFY2(qAbs(hintTop - typedTop) <= 1, qPrintable(QStringLiteral("hint %1, text %2").arg(hintTop).arg(typedTop)));
        QCOMPARE(buffer()->rawMarkdown(), QStringLiteral("S"));

        buffer()->textController()->setText(QString());
        QTRY_VERIFY(hint->isVisible());
        QVERIFY(buffer()->rawMarkdown().isEmpty());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The monospace stack as resolved here, 16 px, a line height of 1.7 on the text's blocks;
    // typing changes the buffer, the preview shows the unsaved text, and the editor made again
    // starts from it.
    void editorFaceAndText()
    {
        KitHarness kit(m_f->env->services());
        QQuickWindow* window = openPanel(kit, 600, 600, "");
        QVERIFY2(window, qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("markdownEditor")));
        QQuickItem* field = kit.item(QStringLiteral("markdownEditor"));
        const QFont font = field->property("font").value<QFont>();
        QCOMPARE(font.family(), MarkdownEditorFace::family());
        if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Mono")) && !QFontDatabase::hasFamily(QStringLiteral("Menlo"))
            && !QFontDatabase::hasFamily(QStringLiteral("Consolas")))
            QCOMPARE(MarkdownEditorFace::family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(font.pixelSize(), 16);
        auto* document = field->property("textDocument").value<QQuickTextDocument*>();
        QCOMPARE(MarkdownEditorFace::lineHeightOf(document->textDocument()), 1.7);

        QVERIFY(settleWindow(window));
        // One editor, made once.
        QCOMPARE(kit.items(QStringLiteral("markdownEditor")).size(), 1);
        QCOMPARE(kit.item(QStringLiteral("markdownEditor")), field);
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(field));
        QTRY_VERIFY(field->hasActiveFocus());
        for (char key : QByteArrayLiteral("# Hi")) QTest::keyClick(window, key);
        QCOMPARE(buffer()->rawMarkdown(), QStringLiteral("# Hi"));
        QVERIFY(buffer()->isDirty());
        QCOMPARE(MarkdownEditorFace::lineHeightOf(document->textDocument()), 1.7);

        frameOf(kit)->setViewMode(ArtifactViewMode::Preview);
        QTRY_VERIFY(kit.item(QStringLiteral("markdownPreview")));
        QCOMPARE(kit.item(QStringLiteral("markdownPreview"))->property("markdown").toString(), QStringLiteral("# Hi"));

        frameOf(kit)->setViewMode(ArtifactViewMode::Edit);
        QTRY_VERIFY(kit.item(QStringLiteral("markdownEditor")));
        field = kit.item(QStringLiteral("markdownEditor"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("# Hi"));
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The field holds short lines joined into longer text blocks, which it gives back as the
    // lines they were: the buffer's text reads the same, a caret moves and types by the same
    // offsets, and Enter starts a line of its own.
    void editorJoinsShortLinesIntoBlocks()
    {
        const QString joined = MarkdownEditorFace::fieldText(QStringLiteral("a\nb\n\nc"));
        QCOMPARE(joined, QStringLiteral("a\u2028b\u2028\u2028c"));
        const QString longLine(MarkdownEditorFace::kBlockLength, QLatin1Char('x'));
        QCOMPARE(MarkdownEditorFace::fieldText(longLine + QStringLiteral("\nnext\nline")), longLine + QStringLiteral("\nnext\u2028line"));

        KitHarness kit(m_f->env->services());
        QQuickItem* field = openEditor(kit, "# Title\n\nOne\nTwo\n");
        QVERIFY2(field, qPrintable(kit.errors()));
        QQuickWindow* window = field->window();
        QCOMPARE(field->property("text").toString(), QStringLiteral("# Title\n\nOne\nTwo\n"));
        QCOMPARE(field->property("textDocument").value<QQuickTextDocument*>()->textDocument()->blockCount(), 1);
        QVERIFY(settleWindow(window));
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(field));
        QTRY_VERIFY(field->hasActiveFocus());
        field->setProperty("cursorPosition", 12);
        QTest::keyClick(window, '!');
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClick(window, 'x');
        QCOMPARE(buffer()->rawMarkdown(), QStringLiteral("# Title\n\nOne!\nx\nTwo\n"));
        QCOMPARE(buffer()->textController()->selectionEnd(), 15);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // Each edit of the field reaches the buffer as it is made, exactly, wherever it falls in
    // the field's joined blocks: the buffer read right after the last key (a save or a close)
    // holds it, and the caret follows.
    void editsReachTheBufferAtOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        const QString longLine(MarkdownEditorFace::kBlockLength, QLatin1Char('x'));
        // Keys: a letter types it, "<" is Backspace, ">" Delete, "|" Enter, "^" Home,
        // "$" End, "L" Shift+Left; "Z" and "Y" are the field's undo and redo.
        QTest::newRow("typed at the start") << QStringLiteral("one\ntwo") << 0 << QStringLiteral("ab") << QStringLiteral("abone\ntwo") << 2;
        QTest::newRow("typed on a joined line") << QStringLiteral("one\ntwo\nthree") << 6 << QStringLiteral("X") << QStringLiteral("one\ntwXo\nthree") << 7;
        QTest::newRow("backspace joins two joined lines") << QStringLiteral("one\ntwo") << 4 << QStringLiteral("<") << QStringLiteral("onetwo") << 3;
        QTest::newRow("delete at the end of a line") << QStringLiteral("one\ntwo") << 3 << QStringLiteral(">") << QStringLiteral("onetwo") << 3;
        QTest::newRow("enter then typing") << QStringLiteral("one\ntwo") << 2 << QStringLiteral("|k") << QStringLiteral("on\nke\ntwo") << 4;
        QTest::newRow("backspace over a block boundary") << longLine + QStringLiteral("\nnext") << longLine.size() + 1 << QStringLiteral("<")
                                                          << longLine + QStringLiteral("next") << int(longLine.size());
        QTest::newRow("a selection over a line break typed over") << QStringLiteral("one\ntwo") << 5 << QStringLiteral("LLLq") << QStringLiteral("onqwo") << 3;
        QTest::newRow("home and end on a joined line") << QStringLiteral("one\ntwo\nthree") << 5 << QStringLiteral("^[$]") << QStringLiteral("one\n[two]\nthree") << 9;
        QTest::newRow("undone") << QStringLiteral("one") << 3 << QStringLiteral("aZ") << QStringLiteral("one") << 3;
        QTest::newRow("undone then redone") << QStringLiteral("one") << 0 << QStringLiteral("aZY") << QStringLiteral("aone") << 1;
    }
    void editsReachTheBufferAtOnce()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        KitHarness kit(m_f->env->services());
        QQuickItem* field = openEditor(kit, text.toUtf8());
        QVERIFY2(field, qPrintable(kit.errors()));
        QQuickWindow* window = field->window();
        QVERIFY(settleWindow(window));
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(field));
        QTRY_VERIFY(field->hasActiveFocus());
        field->setProperty("cursorPosition", caret);
        for (QChar key : keys) {
            switch (key.unicode()) {
            case '<': QTest::keyClick(window, Qt::Key_Backspace); break;
            case '>': QTest::keyClick(window, Qt::Key_Delete); break;
            case '|': QTest::keyClick(window, Qt::Key_Return); break;
            case '^': QTest::keyClick(window, Qt::Key_Home); break;
            case '$': QTest::keyClick(window, Qt::Key_End); break;
            case 'L': QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier); break;
            case 'Z': QVERIFY(QMetaObject::invokeMethod(field, "undo")); break;
            case 'Y': QVERIFY(QMetaObject::invokeMethod(field, "redo")); break;
            default: QTest::keyClick(window, key.toLatin1());
            }
        }
        QCOMPARE(QString::fromUtf8(buffer()->serialize()), expected);
        QCOMPARE(buffer()->textController()->selectionEnd(), expectedCaret);
        QCOMPARE(buffer()->isDirty(), expected != text);
        QCOMPARE(field->property("text").toString(), expected);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // Text put in by the field's own calls (a paste, a removal) goes over as it is: lines and a
    // no-break space kept. A text set in the buffer elsewhere comes into the field once.
    void insertedTextAndOutsideChanges()
    {
        KitHarness kit(m_f->env->services());
        QQuickItem* field = openEditor(kit, "one\ntwo");
        QVERIFY2(field, qPrintable(kit.errors()));
        const QString pasted = QStringLiteral("a\u00a0b\n\nc\n");
        QVERIFY(QMetaObject::invokeMethod(field, "insert", Q_ARG(int, 4), Q_ARG(QString, pasted)));
        QCOMPARE(buffer()->rawMarkdown(), QStringLiteral("one\n") + pasted + QStringLiteral("two"));
        QVERIFY(QMetaObject::invokeMethod(field, "remove", Q_ARG(int, 0), Q_ARG(int, 4)));
        QCOMPARE(buffer()->rawMarkdown(), pasted + QStringLiteral("two"));

        buffer()->textController()->setText(QStringLiteral("# New\n\nText"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("# New\n\nText"));
        QCOMPARE(buffer()->rawMarkdown(), QStringLiteral("# New\n\nText"));
        auto* document = field->property("textDocument").value<QQuickTextDocument*>();
        QCOMPARE(MarkdownEditorFace::lineHeightOf(document->textDocument()), 1.7);
        // And laid out with it: the third line's top is two such lines below the first's.
        QRectF first;
        QRectF third;
        QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
        QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, third), Q_ARG(int, 7));
        const qreal twoLines = 2 * 1.7 * QFontMetricsF(field->property("font").value<QFont>()).height();
        QVERIFY2(std::abs(third.top() - first.top() - twoLines) < 2,
                 qPrintable(QStringLiteral("%1 apart, not %2").arg(third.top() - first.top()).arg(twoLines)));
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // Back and forth between the views ends with one editor, the only view left, and a revert
    // of the buffer reaches it.
    void revertReachesTheRemadeEditor()
    {
        KitHarness kit(m_f->env->services());
        QQuickWindow* window = openPanel(kit, 600, 600, "# Clean");
        QVERIFY2(window, qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("markdownPreview")));
        for (int round = 0; round < 3; ++round) {
            frameOf(kit)->setViewMode(ArtifactViewMode::Edit);
            frameOf(kit)->setViewMode(ArtifactViewMode::Preview);
            frameOf(kit)->setViewMode(ArtifactViewMode::Edit);
            QVERIFY(settle());
            frameOf(kit)->setViewMode(ArtifactViewMode::Preview);
        }
        frameOf(kit)->setViewMode(ArtifactViewMode::Edit);
        QTRY_COMPARE(kit.items(QStringLiteral("markdownPreview")).size(), 0);
        QTRY_COMPARE(kit.items(QStringLiteral("markdownEditor")).size(), 1);
        QQuickItem* field = kit.item(QStringLiteral("markdownEditor"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("# Clean"));
        QVERIFY(settleWindow(window));
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_End);
        QTest::keyClick(window, '!');
        QCOMPARE(buffer()->rawMarkdown(), QStringLiteral("# Clean!"));
        QVERIFY(buffer()->isDirty());

        buffer()->revertToClean();
        QCOMPARE(field->property("text").toString(), QStringLiteral("# Clean"));
        QVERIFY(!buffer()->isDirty());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The rail sits around the editor in the panel: picking a chapter puts the editor's caret
    // at its heading.
    void railAroundTheEditor()
    {
        KitHarness kit(m_f->env->services());
        const QByteArray text = "\n## One\n\nFirst.\n\n## Two\n\nSecond.\n";
        QVERIFY2(openPanel(kit, 1100, 600, text), qPrintable(kit.errors()));
        frameOf(kit)->setViewMode(ArtifactViewMode::Edit);
        QTRY_VERIFY(kit.item(QStringLiteral("markdownEditor")));
        QVERIFY(kit.item(QStringLiteral("panelChapterRail")));
        QTRY_VERIFY(kit.item(QStringLiteral("chapterSidebar"))->isVisible());
        QQuickItem* second = kit.item(QStringLiteral("chapterRow1"));
        QVERIFY(second);
        QQuickWindow* window = second->window();
        QVERIFY(settleWindow(window));
        QTest::mouseClick(window, Qt::LeftButton, {}, KitHarness::centre(second));
        const int heading = int(QString::fromUtf8(text).indexOf(QLatin1String("## Two")));
        QTRY_COMPARE(kit.item(QStringLiteral("markdownEditor"))->property("cursorPosition").toInt(), heading);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // A long text is cut only between top-level blocks that parse alone as they do together:
    // the pieces give the text back and render the same text, and stacked with the space the
    // view sets between them every block sits where one document puts it, also next to code
    // blocks, tables and lists. A fenced code block (with blank lines and text at the left edge
    // inside), a loose list, an item's indented paragraph and a text that defines link
    // references are never cut.
    void piecesRenderAsTheWhole_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<int>("pieces");
        QTest::newRow("paragraphs and headings") << QStringLiteral("# Title\n\nOne **bold** line.\n\n## Part\n\nTwo\nlines.\n\n---\n\nEnd.") << 5;
        QTest::newRow("fenced code with blank lines") << QStringLiteral("Before.\n\n```js\nlet a = 1\n\nlet b = 2\n\n```\n\nAfter.") << 3;
        QTest::newRow("tilde fence, a backtick one inside") << QStringLiteral("~~~\ncode\n\n```\n\nstill code\n~~~\n\nText.") << 2;
        QTest::newRow("fence never closed") << QStringLiteral("Text.\n\n```\ncode\n\nmore") << 2;
        QTest::newRow("loose list") << QStringLiteral("- one\n\n- two\n\n- three\n\nAfter.") << 2;
        QTest::newRow("ordered list") << QStringLiteral("1. one\n\n2. two\n\n10) ten\n\nAfter.") << 2;
        QTest::newRow("item with an indented paragraph") << QStringLiteral("- item\n\n  more of it\n\n    code in it\n\nAfter.") << 2;
        QTest::newRow("quote and table") << QStringLiteral("> quoted\n> on\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\nText.") << 3;
        QTest::newRow("indented code") << QStringLiteral("Text.\n\n    code\n\n    more code\n\nText.") << 2;
        QTest::newRow("list, code, table, heading") << QStringLiteral("- a\n- b\n\n```\nx\n```\n\n| a |\n|---|\n| 1 |\n\n# H\n\n```\ny\n```") << 5;
        QTest::newRow("link reference anywhere") << QStringLiteral("See [it][x].\n\nMore.\n\n[x]: https://example.com") << 1;
        QTest::newRow("empty") << QString() << 1;
    }
    void piecesRenderAsTheWhole()
    {
        QFETCH(QString, markdown);
        QFETCH(int, pieces);
        const QStringList split = markdown_pieces::split(markdown, 1);
        QCOMPARE(split.size(), pieces);
        QCOMPARE(split.join(QString()), markdown);
        const MarkdownStyle style{MarkdownWidgetVariant::digest, {}, {}};
        const auto render = [&](const QString& text) {
            auto doc = std::make_unique<QTextDocument>();
            MarkdownDocumentBuilder::build(doc.get(), text, style);
            doc->setTextWidth(480);
            return doc;
        };
        // The text blocks with their tops, the document placed at the offset.
        using Tops = QList<QPair<QString, double>>;
        const auto topsOf = [](const QTextDocument* doc, double offset, Tops& out) {
            for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
                if (block.text().trimmed().isEmpty()) continue;
                out.append({block.text(), offset + doc->documentLayout()->blockBoundingRect(block).top()});
            }
        };
        const auto whole = render(markdown);
        Tops expected;
        topsOf(whole.get(), 0, expected);
        Tops stacked;
        double y = 0;
        for (qsizetype i = 0; i < split.size(); ++i) {
            if (i > 0) y += markdown_pieces::gapBetween(split[i - 1], split[i]);
            const auto doc = render(split[i]);
            topsOf(doc.get(), y, stacked);
            y += doc->isEmpty() ? 0 : doc->size().height();
        }
        QCOMPARE(stacked.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(stacked[i].first, expected[i].first);
            QVERIFY2(std::abs(stacked[i].second - expected[i].second) <= 1.0,
                     qPrintable(QStringLiteral("\"%1\" at %2 stacked, %3 in one document")
                                    .arg(expected[i].first).arg(stacked[i].second).arg(expected[i].second)));
        }
        QVERIFY2(std::abs(y - (whole->isEmpty() ? 0 : whole->size().height())) <= 1.0,
                 qPrintable(QStringLiteral("%1 stacked, %2 whole").arg(y).arg(whole->size().height())));
    }

    // The pieces model gives each piece the space above it, and a piece that gets another one
    // before it is told of its new space.
    void piecesModelGaps()
    {
        MarkdownPiecesModel model;
        const QString filler = QString(MarkdownPiecesModel::kTargetSize, QLatin1Char('w')) + QStringLiteral("\n\n");
        const QString code = QStringLiteral("```\n") + filler + QStringLiteral("```\n\n");
        const QString para = QStringLiteral("Paragraph text.\n\n");
        model.setMarkdown(filler + para + filler + para);
        QCOMPARE(model.rowCount(), 3);
        const auto gap = [&](int row) { return model.data(model.index(row), MarkdownPiecesModel::GapBeforeRole).toDouble(); };
        QCOMPARE(gap(0), 0.0);
        const double afterParagraph = gap(2);
        QCOMPARE(afterParagraph, markdown_pieces::gapBetween(para + filler, para));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The middle piece now ends in a code block; the last piece is kept.
        model.setMarkdown(filler + para + code + para);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 2);
        QCOMPARE(gap(2), markdown_pieces::gapBetween(para + code, para));
        QVERIFY(gap(2) != afterParagraph);
    }

    // A long document in the read view makes only the pieces in sight, on the sheet the editor
    // has; scrolled to its end it shows the last piece.
    void longDocumentReadsInPieces()
    {
        KitHarness kit(m_f->env->services());
        QByteArray text;
        for (int i = 0; i < 1500; ++i) text += "# Section " + QByteArray::number(i) + "\n\nA paragraph of the section, long enough to wrap once or twice at this width.\n\n";
        QVERIFY2(openPanel(kit, 900, 700, text), qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("markdownPreview")));
        auto* preview = kit.item(QStringLiteral("markdownPreview"));
        QCOMPARE(preview->property("markdown").toString(), QString::fromUtf8(text));
        const auto* model = preview->property("model").value<QAbstractItemModel*>();
        QVERIFY(model && model->rowCount() > 20);
        QTRY_VERIFY(!kit.items(QStringLiteral("markdownText")).isEmpty());
        QVERIFY(kit.items(QStringLiteral("markdownText")).size() < model->rowCount() / 2);
        QQuickItem* sheet = kit.item(QStringLiteral("documentSheet"));
        QCOMPARE(sheet->width(), 800.0);
        QCOMPARE(sheet->mapToItem(preview, QPointF(0, 0)).x(), 50.0);
        QVERIFY(QMetaObject::invokeMethod(preview, "positionViewAtEnd"));
        QTRY_VERIFY([&] {
            for (QQuickItem* item : kit.items(QStringLiteral("markdownText"))) {
                if (item->property("plainText").toString().endsWith(QLatin1String("Section 1499\nA paragraph of the section, long enough to wrap once or twice at this width."))) return true;
            }
            return false;
        }());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The scroll that keeps 20 px around the caret.
    void caretScroll_data()
    {
        QTest::addColumn<double>("contentY");
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("caretTop");
        QTest::addColumn<double>("expected");
        // A 400 high view; carets 20 high.
        QTest::newRow("inside: stays") << 100.0 << 2000.0 << 300.0 << 100.0;
        QTest::newRow("below: scrolls down to 20 under it") << 0.0 << 2000.0 << 500.0 << 140.0;
        QTest::newRow("above: 20 over it") << 300.0 << 2000.0 << 250.0 << 230.0;
        QTest::newRow("at the top: never above 0") << 10.0 << 2000.0 << 5.0 << 0.0;
        QTest::newRow("at the end: never past the content") << 0.0 << 450.0 << 430.0 << 50.0;
    }
    void caretScroll()
    {
        QFETCH(double, contentY);
        QFETCH(double, contentHeight);
        QFETCH(double, caretTop);
        QFETCH(double, expected);
        QCOMPARE(MarkdownEditorFace::scrollForCaret(contentY, 400, contentHeight, caretTop, caretTop + 20), expected);
    }
};

MORVANE_TEST(MarkdownViewsTest)
#include "markdown_views_tests.moc"
