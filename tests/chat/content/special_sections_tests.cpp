// Assistant text cut into markdown runs, boxes and link cards.

#include "support/test_main.h"
#include "features/chat/markdown/special_sections.h"

#include <QTest>

namespace {
// One letter per piece: m markdown, r relevance or source box, w "Why This Matters" box,
// u URL box, c link card; then the piece's text, URL or link.
QStringList describe(const SpecialSections& s)
{
    // Flattening the pieces to strings lets one QCOMPARE check kind, text and order together, and
    // a failure names the piece that differs.
    QStringList out;
    for (const SpecialSectionPiece& p : s.pieces) {
        switch (p.kind) {
        case SpecialSectionPiece::markdown: out << QStringLiteral("m:") + p.text; break;
        case SpecialSectionPiece::relevanceBox: out << QStringLiteral("r:") + p.text; break;
        case SpecialSectionPiece::whyThisMattersBox: out << QStringLiteral("w:") + p.text; break;
        // Shows the piece's URL and not its text, so these rows check the address that was
        // extracted from the line.
        case SpecialSectionPiece::urlBox: out << QStringLiteral("u:") + p.url; break;
        case SpecialSectionPiece::linkCard: out << QStringLiteral("c:") + p.label + QLatin1Char('|') + p.url; break;
        }
    }
    return out;
}
} // namespace

// Most cases are rows of text with the pieces expected from it. Together they fix the line rules:
// what makes a line special, where a box ends, and when a link or a fence keeps its lines as
// ordinary text.
class SpecialSectionsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<bool>("special");

        // Each line in a markdown run ends with a newline, even the last one, which had none in
        // the input: "Outro" becomes "Outro\n". The relevance box holds its line without one.
        QTest::newRow("relevance score out of ten")
            << "Intro\n**Relevance**: 8/10\nOutro" << QStringList{"m:Intro\n", "r:**Relevance**: 8/10", "m:Outro\n"} << true;
        QTest::newRow("relevance score label in any case") << "**relevance score**: 7" << QStringList{"r:**relevance score**: 7"} << true;
        // The bold span has to close right after the label. Here the score sits inside it, so the
        // line is ordinary text.
        QTest::newRow("label and score in one bold span stay text")
            << "**Relevance: 8/10**" << QStringList{"m:**Relevance: 8/10**\n"} << false;
        QTest::newRow("plural sources stay text") << "**Sources**: many" << QStringList{"m:**Sources**: many\n"} << false;
        QTest::newRow("source box") << "**Source** Reuters" << QStringList{"r:**Source** Reuters"} << true;
        QTest::newRow("source label in capitals") << "**SOURCE** Reuters" << QStringList{"r:**SOURCE** Reuters"} << true;
        // U+017F is a letter that matches "s" when case is ignored under Unicode rules. The quick
        // look tested in pieces() has to accept it too, so a plain ASCII comparison there would
        // break this row.
        QTest::newRow("source label with a long s")
            << QString::fromUtf8("**\u017Fource** Reuters") << QStringList{QString::fromUtf8("r:**\u017Fource** Reuters")} << true;
        // The box runs to the blank line and keeps its own closing newline. The blank line itself
        // opens the next markdown run, hence "\nafter\n".
        QTest::newRow("why this matters paragraph")
            << "**Why This Matters**: one\ntwo\nthree\n\nafter"
            << QStringList{"w:**Why This Matters**: one\ntwo\nthree\n", "m:\nafter\n"} << true;
        // No blank line is needed here: a relevance line ends the paragraph box and becomes a box
        // of its own.
        QTest::newRow("relevance line ends the paragraph")
            << "**Why This Matters**\n**Relevance**: 9/10\nmore"
            << QStringList{"w:**Why This Matters**\n", "r:**Relevance**: 9/10", "m:more\n"} << true;
        QTest::newRow("URL line") << "https://example.com/a" << QStringList{"u:https://example.com/a"} << true;
        // The full stop after the address is kept as part of the URL.
        QTest::newRow("labelled URL line with full stop")
            << "**URL**: https://example.com/a." << QStringList{"u:https://example.com/a."} << true;
        QTest::newRow("words before a URL stay text") << "See https://example.com" << QStringList{"m:See https://example.com\n"} << false;
        // A link alone on its line becomes a URL box when it leads to a web page, and its label is
        // dropped. Record and file links become cards and keep theirs.
        QTest::newRow("web page link alone is a URL box")
            << "[Docs](https://example.com/docs)" << QStringList{"u:https://example.com/docs"} << true;
        // The blank line before the link stays with "Intro" and the one after it goes to "Outro",
        // so joining the pieces loses no spacing.
        QTest::newRow("record link between blank lines is a card")
            << "Intro\n\n[The task](/tasks/abc)\n\nOutro"
            << QStringList{"m:Intro\n\n", "c:The task|/tasks/abc", "m:\nOutro\n"} << true;
        // A card needs a blank line or the edge of the text on both sides. The input ends in a
        // newline, which leaves one empty last line, and that line adds the second "\n" in the
        // expected text.
        QTest::newRow("record link under a paragraph line stays inline")
            << "Intro\n[The task](/tasks/abc)\n" << QStringList{"m:Intro\n[The task](/tasks/abc)\n\n"} << false;
        QTest::newRow("record link above a paragraph line stays inline")
            << "[The task](/tasks/abc)\nOutro" << QStringList{"m:[The task](/tasks/abc)\nOutro\n"} << false;
        QTest::newRow("file link is a card") << "[Plan](https://files.example/plan.pdf)"
                                             << QStringList{"c:Plan|https://files.example/plan.pdf"} << true;
        QTest::newRow("fenced lines untouched")
            << "```\n**Relevance**: 8/10\nhttps://example.com\n[t](/tasks/a)\n```"
            << QStringList{"m:```\n**Relevance**: 8/10\nhttps://example.com\n[t](/tasks/a)\n```\n"} << false;
        // The invisible character does not stop the fence from opening, so the first source line
        // stays text. The second set of backticks closes the fence, and the source line after it
        // is a box again.
        QTest::newRow("zero-width space before a fence")
            << "\u200b```\n**Source** X\n```\n**Source** Y"
            << QStringList{"m:\u200b```\n**Source** X\n```\n", "r:**Source** Y"} << true;
        // Either marker closes a fence, whichever one opened it. If only tildes could close this
        // one, the last source line would still be inside it and stay text.
        QTest::newRow("tilde fence closed by backticks")
            << "~~~\n**Source** X\n```\n**Source** Y" << QStringList{"m:~~~\n**Source** X\n```\n", "r:**Source** Y"} << true;
    }

    void pieces()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        // The text is cut afresh for every row, and the flag is compared apart from the pieces
        // because callers can read it without walking them.
        const SpecialSections s = processSpecialSections(text);
        QCOMPARE(describe(s), pieces);
        QTEST(s.hasSpecialSections, "special");
        // The quick look that lets a text skip the patterns never passes over a special one.
        if (s.hasSpecialSections) QVERIFY(mayHoldSpecialSections(text));
    }

    void nothingSpecialIsOnePiece()
    {
        // The link here stands in the middle of a sentence, so it is no candidate for a box or a
        // card.
        const SpecialSections s = processSpecialSections(QStringLiteral("# Title\n\nJust **text** and [a link](https://x.example) inline."));
        QVERIFY(!s.hasSpecialSections);
    }

    void artifactLinkStaysInline()
    {
        const QString url = QStringLiteral("https://files.example/plan.pdf");
        // The second argument lists URLs that must not become cards. The same link without it is
        // the "file link is a card" row above, so the list alone makes the difference.
        const SpecialSections s = processSpecialSections(QStringLiteral("[Plan](%1)").arg(url), {url});
        QCOMPARE(describe(s), QStringList{QStringLiteral("m:[Plan](%1)\n").arg(url)});
        QVERIFY(!s.hasSpecialSections);
    }

    void displayUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        // The fixed part has 20 characters and 30 are added, which gives exactly 50, the longest
        // address shown whole.
        const QString fifty = QStringLiteral("https://example.com/") + QString(30, QLatin1Char('a'));
        QTest::newRow("50 whole") << fifty << fifty;
        const QString long51 = QStringLiteral("https://example.com/abcdefghijklmnopqrstuvwxyz01234");
        // From 51 characters on, the middle is cut: the first 27, three dots and the last 20 make
        // 50 again.
        QTest::newRow("51 cut") << long51 << QStringLiteral("https://example.com/abcdefg...lmnopqrstuvwxyz01234");
    }

    void displayUrl()
    {
        QFETCH(QString, url);
        QTEST(specialSectionsDisplayUrl(url), "shown");
    }

    void extractUrl()
    {
        // The address is taken from inside the markdown link, without the closing bracket. When
        // there is no address at all, the text itself comes back with its outer blanks trimmed, as
        // the next check shows.
        QCOMPARE(specialSectionsExtractUrl(QStringLiteral("**URL**: [x](https://a.example/p)")), QStringLiteral("https://a.example/p"));
        QCOMPARE(specialSectionsExtractUrl(QStringLiteral("  no address ")), QStringLiteral("no address"));
    }
};

MORVANE_TEST(SpecialSectionsTests)
#include "special_sections_tests.moc"
