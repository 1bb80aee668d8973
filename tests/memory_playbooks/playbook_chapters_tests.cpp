/*
 * Checks how a playbook's text is split into a lead and titled chapters, and that the model
 * doesn't parse the same text twice. Each parsing row goes through a fresh PlaybookChaptersModel
 * and also through the free hasChapters(), which must agree with it.
 */
#include "support/test_main.h"

#include "features/memory/playbook_chapters.h"

#include <QSignalSpy>
#include <QTest>

using playbook_chapters::parse;

class PlaybookChaptersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lead");     // what the view shows above the chapters (or alone)
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("bodies");
        // The first heading is dropped from the lead when other text follows. The next row keeps
        // it, since the lead would otherwise be empty.
        QTest::newRow("heading removed") << "# Title\n\nKeep it short." << "Keep it short." << QStringList{} << QStringList{};
        QTest::newRow("only a heading") << "# Title\n" << "# Title" << QStringList{} << QStringList{};
        QTest::newRow("first line a chapter") << "## One\nbody 1\n## Two\nbody 2" << "" << QStringList{"One", "Two"}
                                              << QStringList{"body 1", "body 2"};
        QTest::newRow("windows line ends") << "## One\r\nbody 1\r\n## Two\r\nbody 2" << "" << QStringList{"One", "Two"}
                                           << QStringList{"body 1", "body 2"};
        QTest::newRow("old mac line ends") << "## One\rbody 1\r## Two\rbody 2" << "" << QStringList{"One", "Two"}
                                           << QStringList{"body 1", "body 2"};
        // Only two hashes and a blank at the very start of a line open a chapter, so "### Sub"
        // stays in the body.
        QTest::newRow("third level stays") << "## One\n### Sub\ntext" << "" << QStringList{"One"} << QStringList{"### Sub\ntext"};
        // The blank alone makes it a chapter; its title may be empty.
        QTest::newRow("empty title") << "## \nbody" << "" << QStringList{""} << QStringList{"body"};
        QTest::newRow("preamble after the heading") << "# Title\nWhy this matters.\n\n##  Steps \n1. Ask" << "Why this matters."
                                                    << QStringList{"Steps"} << QStringList{"1. Ask"};
        QTest::newRow("indented is no chapter") << "Intro\n  ## x\nmore" << "Intro\n  ## x\nmore" << QStringList{} << QStringList{};
        QTest::newRow("no blank after hashes") << "##x\ntext" << "##x\ntext" << QStringList{} << QStringList{};
        // The heading is looked for before the outer blanks are trimmed. The indented line isn't
        // taken as a heading, and then loses its indent in the lead.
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
        QCOMPARE(playbook_chapters::hasChapters(text), !titles.isEmpty());
    }

    // The text is parsed when it is set, not again for the same text.
    void parsedOnce()
    {
        PlaybookChaptersModel model;
        model.setText(QStringLiteral("## A\nb"));
        // The same text again must not raise the count, and neither must the reads below, which
        // use the stored result.
        model.setText(QStringLiteral("## A\nb"));
        QCOMPARE(model.parses(), 1);
        (void)model.titles();
        (void)model.bodies();
        QCOMPARE(model.parses(), 1);
    }
};

MORVANE_TEST(PlaybookChaptersTest)
#include "playbook_chapters_tests.moc"
