#include "panel_fixture.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/window_harness.h"
#include "support/test_main.h"

#include "theme/ui/artifact_panel/artifact_panel_frame.h"
#include "theme/ui/artifact_panel/markdown_editor_face.h"

#include <QFontDatabase>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTest>
#include <QTextDocument>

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
                                        width, height);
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
        KitHarness kit;
        QVERIFY2(openPanel(kit, width, 700, ""), qPrintable(kit.errors()));
        QTRY_VERIFY(kit.item(QStringLiteral("markdownEditor")));
        QQuickItem* sheet = kit.item(QStringLiteral("documentSheet"));
        QQuickItem* body = kit.item(QStringLiteral("panelBody"));
        QTRY_COMPARE(sheet->width(), sheetWidth);
        QCOMPARE(sheet->mapToItem(body, QPointF(0, 0)).x(), sheetX);
        QCOMPARE(sheet->height(), body->height() - 48);
        QQuickItem* field = kit.item(QStringLiteral("markdownEditor"));
        QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Start typing Markdown…"));
        QVERIFY(field->property("text").toString().isEmpty());
        QVERIFY(!field->hasActiveFocus());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The monospace stack as resolved here, 16 px, a line height of 1.7 on the text's blocks;
    // typing changes the buffer, the preview shows the unsaved text, and the editor made again
    // starts from it.
    void editorFaceAndText()
    {
        KitHarness kit;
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

    // Back and forth between the views ends with one editor, the only view left, and a revert
    // of the buffer reaches it.
    void revertReachesTheRemadeEditor()
    {
        KitHarness kit;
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
        KitHarness kit;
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
