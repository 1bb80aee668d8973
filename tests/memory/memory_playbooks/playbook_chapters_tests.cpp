/*
 * Checks that playbook text splits into a lead and second-level chapters, and that the chapters
 * view builds markdown for open chapters only. The parsing cases push raw text into a
 * PlaybookChaptersModel and compare what it derives. The view test loads QML in a window through
 * KitHarness and finds items by name, so renaming "accordionHeader" or "markdownText" in the QML
 * breaks it. Items come and go after a tap rather than during it, so those checks poll.
 */
#include "support/kit_harness.h"
#include "support/kit_harness.h"
#include "support/test_main.h"

#include "features/memory/playbook_chapters.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A chapter's body as the view made it: the laid-out markdown under its loader, or null.
QQuickItem* chapterBodyText(const KitHarness& harness, int index)
{
    QQuickItem* body = harness.item(QStringLiteral("playbookChapterBody_%1").arg(index));
    return body ? findVisualItem(body, QStringLiteral("markdownText")) : nullptr;
}

// A body can exist before it has a size or is on screen, so all four conditions must hold. Callers
// poll this until layout has caught up.
bool chapterShowsBody(const KitHarness& harness, int index, const QString& text)
{
    QQuickItem* doc = chapterBodyText(harness, index);
    return doc && doc->height() > 0 && doc->property("plainText").toString().contains(text) && shownOnScreen(doc);
}
} // namespace

using playbook_chapters::parse;

// Qt Test runs the private slots and feeds each row of parsing_data() to parsing(). Q_OBJECT in a
// .cpp file is why the moc output is included at the end.
class PlaybookChaptersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lead");     // what the view shows above the chapters (or alone)
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("bodies");
        QTest::newRow("heading removed") << "# Title\n\nKeep it short." << "Keep it short." << QStringList{} << QStringList{};
        // With nothing below it the heading is kept, otherwise the view would have no text to
        // show.
        QTest::newRow("only a heading") << "# Title\n" << "# Title" << QStringList{} << QStringList{};
        // No text stands before the first chapter, so the lead is empty. Each body loses the line
        // break before the next heading.
        QTest::newRow("first line a chapter") << "## One\nbody 1\n## Two\nbody 2" << "" << QStringList{"One", "Two"}
                                              << QStringList{"body 1", "body 2"};
        QTest::newRow("windows line ends") << "## One\r\nbody 1\r\n## Two\r\nbody 2" << "" << QStringList{"One", "Two"}
                                           << QStringList{"body 1", "body 2"};
        QTest::newRow("old mac line ends") << "## One\rbody 1\r## Two\rbody 2" << "" << QStringList{"One", "Two"}
                                           << QStringList{"body 1", "body 2"};
        // Three hashes do not start a chapter, so "### Sub" remains in the body of "One".
        QTest::newRow("third level stays") << "## One\n### Sub\ntext" << "" << QStringList{"One"} << QStringList{"### Sub\ntext"};
        // An untitled chapter still counts as one: titles holds a single empty string, which is
        // not an empty list.
        QTest::newRow("empty title") << "## \nbody" << "" << QStringList{""} << QStringList{"body"};
        QTest::newRow("preamble after the heading") << "# Title\nWhy this matters.\n\n##  Steps \n1. Ask" << "Why this matters."
                                                    << QStringList{"Steps"} << QStringList{"1. Ask"};
        QTest::newRow("indented is no chapter") << "Intro\n  ## x\nmore" << "Intro\n  ## x\nmore" << QStringList{} << QStringList{};
        QTest::newRow("no blank after hashes") << "##x\ntext" << "##x\ntext" << QStringList{} << QStringList{};
        // The heading test sees the indent before it is trimmed. Trimming first would remove the
        // title and leave just "text".
        QTest::newRow("indented first heading stays") << "  # Title\ntext" << "# Title\ntext" << QStringList{} << QStringList{};
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(QString, lead);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, bodies);
        PlaybookChaptersModel model;
        model.setText(text);
        QCOMPARE(model.leadText(), lead);
        QCOMPARE(model.titles(), titles);
        QCOMPARE(model.bodies(), bodies);
        QCOMPARE(model.hasChapters(), !titles.isEmpty());
        // The free function must agree with the model for the same text.
        QCOMPARE(playbook_chapters::hasChapters(text), !titles.isEmpty());
    }

    // The text is parsed when it is set, not again for the same text.
    void parsedOnce()
    {
        PlaybookChaptersModel model;
        model.setText(QStringLiteral("## A\nb"));
        model.setText(QStringLiteral("## A\nb"));
        QCOMPARE(model.parses(), 1);
        (void)model.titles();
        (void)model.bodies();
        QCOMPARE(model.parses(), 1);
    }

    // Only an open chapter builds its markdown, and it shows whole; a header tap opens and
    // closes a chapter, making its body and letting it go.
    void viewLaysOutOnlyOpenChapters()
    {
        OwnRootKit harness;
        // The doubled backslashes leave \n for the QML string to turn into line breaks.
        QQuickWindow* window = harness.load("PlaybookChaptersView { width: 600\n"
                                            "  text: \"# Title\\nWhy.\\n## One\\nFirst body.\\n## Two\\nSecond body.\\n## Three\\nThird.\" }",
                                            700, 900, "import Morvane.Memory\n");
        QVERIFY2(window, qPrintable(harness.errors()));
        QTRY_VERIFY(chapterShowsBody(harness, 0, QStringLiteral("First body.")));
        QQuickItem* open = chapterBodyText(harness, 0);
        // Half a pixel allows for rounding; any shorter and the text would be cut off.
        QVERIFY(open->height() >= open->implicitHeight() - 0.5);
        // The accordion's body reaches below the whole text.
        QQuickItem* clip = findVisualItem(harness.item(QStringLiteral("playbookChapter_0")), QStringLiteral("accordionBody"));
        QTRY_VERIFY(clip->height() > open->height());
        // A null result means the closed chapter has no markdown item at all, not a hidden one.
        QVERIFY(!chapterBodyText(harness, 1));
        QVERIFY(!chapterBodyText(harness, 2));
        // The preamble and the open chapter: the only two markdown blocks made.
        QCOMPARE(harness.items(QStringLiteral("markdownText")).size(), 2);

        QQuickItem* second = findVisualItem(harness.item(QStringLiteral("playbookChapter_1")), QStringLiteral("accordionHeader"));
        QVERIFY(tapItem(window, second));
        QTRY_VERIFY(chapterShowsBody(harness, 1, QStringLiteral("Second body.")));
        QQuickItem* first = findVisualItem(harness.item(QStringLiteral("playbookChapter_0")), QStringLiteral("accordionHeader"));
        // The first chapter must still be open here, since this tap has to close it. Opening one
        // chapter therefore leaves the others as they were.
        QVERIFY(tapItem(window, first));
        QTRY_VERIFY(!chapterBodyText(harness, 0));
        QVERIFY(chapterShowsBody(harness, 1, QStringLiteral("Second body.")));
        QVERIFY(harness.errors().isEmpty());
    }
};

MORVANE_TEST(PlaybookChaptersTest)
#include "playbook_chapters_tests.moc"
