// The labelled lines of a content message: what they take out of the body and what they set.

#include "support/test_main.h"
#include "features/chat/content/content_extraction.h"

#include <QTest>

namespace {
// Keeps an absent value apart from one that is present but empty, which would otherwise compare as
// equal.
QString orNone(const std::optional<QString>& v) { return v ? *v : QStringLiteral("<none>"); }
} // namespace

// Most rows of extracts() pin down which line wins when two set the same value, so the order of
// the lines in a row's text is part of what it tests.
class ContentExtractionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void extracts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QString>("sourceUrl");
        QTest::addColumn<QString>("reason");
        const QString none = QStringLiteral("<none>");

        QTest::newRow("empty") << "" << "" << none << none << none;
        QTest::newRow("plain text, header removed") << "**News Article Added**\n\n  Body line\n\n" << "Body line" << none << none << none;
        // The header has to match in its exact case, unlike the labels, which are found in
        // capitals and small letters alike.
        QTest::newRow("header in another case stays")
            << "**news article added**\nBody" << "**news article added**\nBody" << none << none << none;
        // An author's handle fills the source name only while it is empty, whereas a source line
        // replaces a handle, as the next row shows. The result is the same in either order.
        QTest::newRow("source then author keeps the source")
            << "**Source**: Reuters\n**Tweet from @jane_doe** (2h)\nBody" << "Body" << "Reuters" << none << none;
        QTest::newRow("author then source replaces the handle")
            << "**Tweet from @jane.doe-1**\n**source** Reuters \nBody" << "Body" << "Reuters" << none << none;
        QTest::newRow("author alone gives the handle") << "**Tweet from @jane**\nBody" << "Body" << "@jane" << none << none;
        QTest::newRow("author handle is ASCII word characters only")
            << "**Tweet from @jané**\nBody" << "**Tweet from @jané**\nBody" << none << none << none;
        // Lines after the label are trimmed and joined with one space until an empty line, giving
        // "First. Second Third".
        QTest::newRow("reason continues to the empty line")
            << "**Why This Matters**: First.\nSecond\n  Third  \n\nAfter" << "After" << none << none << "First. Second Third";
        // The long s (U+017F) folds to an s when case is ignored by Unicode rules. The quick look
        // checked in extracts() has to accept this spelling too.
        QTest::newRow("labels in capitals and with a long s")
            << QString::fromUtf8("**SOURCE**: Reuters\n**WHY THI\u017F MATTER\u017F** Big\n\nBody") << "Body" << "Reuters" << none << "Big";
        QTest::newRow("context label is a reason") << "**Context** Why.\n\nBody" << "Body" << none << none << "Why.";
        // The explanation is used only while no reason is set, so "Other" is lost although its
        // line leaves the body.
        QTest::newRow("reason then relevance explanation keeps the reason")
            << "**Why This Matters**: Mine\n**Relevance**: 8/10 - Other\nBody" << "Body" << none << none << "Mine";
        // In this order the explanation comes first and the reason line is added to it, not put in
        // its place.
        QTest::newRow("relevance explanation then reason line")
            << "**Relevance**: 8 / 10 \u2014 Theirs\n**Why This Matters**: Mine\n\nBody" << "Body" << none << none << "Theirs Mine";
        QTest::newRow("relevance without explanation is removed") << "Body\n**Relevance**: 7/10" << "Body" << none << none << none;
        QTest::newRow("relevance with a full stop stays")
            << "Body\n**Relevance**: 7/10." << "Body\n**Relevance**: 7/10." << none << none << none;
        QTest::newRow("relevance with an en dash") << "**Relevance** 9/10 \u2013 Big\nBody" << "Body" << none << none << "Big";
        QTest::newRow("later labelled URL wins")
            << "Body\n**URL**: https://a.example/1\n**URL**: https://a.example/2\nmore\nend"
            << "Body\nmore\nend" << none << "https://a.example/2" << none;
        QTest::newRow("labelled URL after a bare one wins")
            << "Body\nhttps://bare.example\n**url** https://label.example" << "Body" << none << "https://label.example" << none;
        QTest::newRow("labelled URL before a bare one stands")
            << "Body\n**URL**: https://label.example\nhttps://bare.example" << "Body" << none << "https://label.example" << none;
        // A bare URL counts only near the end: the first one here has one line after it and is
        // taken. With two lines after it, as in the next row, it stays in the body. Both URL lines
        // are removed, but the first sets the value.
        QTest::newRow("two bare URLs at the end: the first")
            << "Body\nhttps://one.example\nhttps://two.example" << "Body" << none << "https://one.example" << none;
        QTest::newRow("bare URL followed by two lines stays in the body")
            << "https://early.example\nline\nline" << "https://early.example\nline\nline" << none << none << none;
        QTest::newRow("capital scheme is no bare URL line")
            << "Body\nHTTPS://caps.example" << "Body\nHTTPS://caps.example" << none << none << none;
        // There is no empty line to end the reason here, so without this rule the URL would be
        // joined to "Mine".
        QTest::newRow("URL line ends a reason")
            << "**Why This Matters**: Mine\nhttps://bare.example" << "" << none << "https://bare.example" << "Mine";
        QTest::newRow("no-break space counts as white space")
            << "**Relevance**:\u00a07/10\u00a0-\u00a0Big\nBody" << "Body" << none << none << "Big";
        QTest::newRow("trailing blank body lines dropped") << "  Body  \n  \n\t" << "Body" << none << none << none;
    }

    void extracts()
    {
        QFETCH(QString, text);
        // The URL is left out of the check below because a bare URL line sets it without any
        // label.
        const ExtractedContentData d = extractContentFromText(text);
        // The quick look that lets a text skip the patterns never passes over a labelled one.
        if (d.sourceName || d.relevanceReason) QVERIFY(mayHoldContentLabels(text));
        QTEST(d.content, "content");
        QTEST(orNone(d.sourceName), "sourceName");
        QTEST(orNone(d.sourceUrl), "sourceUrl");
        QTEST(orNone(d.relevanceReason), "reason");
    }

    // The search of a growing text reads its new end alone and still finds a mark that began
    // before it; a text that did not grow from the last one is read whole.
    void markSearchFollowsAGrowingText()
    {
        // One search object serves all the calls below and remembers the last text, so their order
        // matters.
        content_patterns::MarkSearch search{QLatin1StringView("ource**"), QLatin1StringView("://")};
        QVERIFY(!search.foundIn(QStringLiteral("Intro **So")));
        QVERIFY(!search.foundIn(QStringLiteral("Intro **Sourc")));
        // The mark starts at index 9, before the 13 characters already read, so reading from 13 on
        // would see only "E** Reuters" and miss it.
        QVERIFY(search.foundIn(QStringLiteral("Intro **SOURCE** Reuters")));
        QVERIFY(search.foundIn(QStringLiteral("Intro **SOURCE** Reuters and more")));
        // A different text drops the earlier find.
        QVERIFY(!search.foundIn(QStringLiteral("Plain words here")));
        // This text is longer than the last one but does not begin with it. Its mark sits at index
        // 1, so going by length alone and reading just the end would miss it.
        QVERIFY(search.foundIn(QStringLiteral("a://b Plain words here")));
        QVERIFY(!search.foundIn(QStringLiteral("a:/")));
    }

    void firstMeaningfulLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("heading and bold") << "\n  \n## **Big news**\nrest" << "Big news";
        QTest::newRow("label removed") << "**Article : Launch day**" << "Launch day";
        // A label with nothing after it leaves an empty line, which is skipped like a blank one.
        QTest::newRow("label only, next line") << "Video:\nThe talk" << "The talk";
        QTest::newRow("nothing") << "  \n**\n" << "<none>";
    }

    void firstMeaningfulLine()
    {
        QFETCH(QString, text);
        // The leading colons are needed: inside the class the plain name means this slot, which
        // hides the function under test.
        QTEST(orNone(::firstMeaningfulLine(text)), "line");
    }
};

MORVANE_TEST(ContentExtractionTests)
#include "content_extraction_tests.moc"
