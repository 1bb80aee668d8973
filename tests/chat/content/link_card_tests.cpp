// What a standalone link becomes, its texts, and where a tap on it goes.

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/url_opener.h"
#include "features/chat/content/link_cards.h"

#include <QSignalSpy>
#include <QTest>

// Three tables drive most of this: spec checks how a URL and label become a card kind with texts,
// fallbackNames checks the name used when there is no label, and taps checks where a tap ends up
// for a given window width. The tap tests replace the URL opener with a recorder, so what would
// have gone to the browser can be compared. In taps the returned outcome, the viewer signal, the
// panel and the recorded URLs must all tell the same story. A last test covers links that must
// open nothing.
class LinkCardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spec_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("label");
        // The card kind travels as an int, and spec() casts its result in the same way, because
        // QTEST needs the value and the column to have the same type.
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");

        // The id ends at the query, so "/tasks/abc?x=1" gives "abc". Title and subtitle are empty
        // for entity cards, whose texts come from the fetched record.
        QTest::newRow("task with a query") << "/tasks/abc?x=1" << "Task" << int(LinkCardSpec::entity) << "abc" << "" << "";
        QTest::newRow("bare prefix is no card") << "/tasks/" << "Task" << int(LinkCardSpec::plain) << "" << "" << "";
        QTest::newRow("team member") << "/team/member/u1#top" << "Ann" << int(LinkCardSpec::entity) << "u1" << "" << "";
        // The "sig" parameter is what adds the note about a temporary link: the next row has the
        // same path without a query and gets a plain "PDF".
        QTest::newRow("signed PDF") << "https://f.example/r/report.pdf?sig=abc" << "Report" << int(LinkCardSpec::file) << ""
                                    << "Report" << QStringLiteral("PDF \u00b7 Temporary link. Open to view or download.");
        QTest::newRow("unsigned PDF") << "https://f.example/r/report.pdf" << "Report" << int(LinkCardSpec::file) << ""
                                      << "Report" << "PDF";
        QTest::newRow("csv") << "https://f.example/data.csv" << "Data" << int(LinkCardSpec::file) << "" << "Data" << "CSV";
        QTest::newRow("md") << "https://f.example/notes.md" << "Notes" << int(LinkCardSpec::file) << "" << "Notes" << "MD";
        // There is no file extension here. The last path segment "pdf" together with the signing
        // parameters makes it a file, and the missing label is replaced by the fallback name.
        QTest::newRow("signed pdf segment, no label") << "https://f.example/export/pdf?exp=1&uid=2" << ""
                                                      << int(LinkCardSpec::file) << "" << "PDF document"
                                                      << QStringLiteral("PDF \u00b7 Temporary link. Open to view or download.");
        QTest::newRow("image without label takes the file name") << "https://f.example/a/pic.png" << ""
                                                                 << int(LinkCardSpec::image) << "" << "pic.png" << "Image";
        QTest::newRow("video") << "https://f.example/clip.mp4" << "Clip" << int(LinkCardSpec::video) << "" << "Clip" << "Video";
        QTest::newRow("external") << "https://example.com/page" << "Page" << int(LinkCardSpec::plain) << "" << "" << "";
    }

    void spec()
    {
        QFETCH(QString, url);
        QFETCH(QString, label);
        const LinkCardSpec s = buildLinkCard(url, label);
        QTEST(int(s.card), "card");
        QTEST(s.entityId, "entityId");
        QTEST(s.title, "title");
        QTEST(s.subtitle, "subtitle");
    }

    void fallbackNames_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        // The segment is compared without regard to case, so "PDF" gets the same name as "pdf".
        QTest::newRow("file pdf segment") << int(LinkCardSpec::file) << "https://f.example/x/PDF" << "PDF document";
        QTest::newRow("file no segment") << int(LinkCardSpec::file) << "https://f.example/" << "File";
        QTest::newRow("image no segment") << int(LinkCardSpec::image) << "https://f.example" << "Image";
        // The trailing slash leaves no empty last segment: the name is taken from "clip.mov"
        // before it.
        QTest::newRow("video segment") << int(LinkCardSpec::video) << "https://f.example/v/clip.mov/" << "clip.mov";
    }

    void fallbackNames()
    {
        QFETCH(int, card);
        QFETCH(QString, url);
        QTEST(linkCardFallbackName(LinkCardSpec::Card(card), url), "name");
    }

    void taps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<bool>("panelOpened");
        QTest::addColumn<QString>("trailing");

        // In the rows below, the chevron goes with taps that stay in the app, in the panel or the
        // viewer, and the other glyph with taps that go to the browser.
        const QString chevron = LinkCardActions::glyph(0xE06F);
        const QString external = LinkCardActions::glyph(0xE0B9);
        QTest::newRow("file wide") << "file" << "https://f.example/a.pdf" << 1200 << "panel" << true << chevron;
        // One below the 840 of the first image row, which is wide enough for the panel. Changing
        // the layout limit means changing both numbers.
        QTest::newRow("file narrow") << "file" << "https://f.example/a.pdf" << 839 << "browser" << false << external;
        // Width alone is not enough: this URL ends in "/pdf" and has no ".pdf" extension, so even
        // at 1200 the file goes to the browser.
        QTest::newRow("file wide, no panel format") << "file" << "https://f.example/export/pdf?sig=1" << 1200 << "browser" << false
                                                    << external;
        QTest::newRow("image wide") << "image" << "https://f.example/a.png" << 840 << "panel" << true << chevron;
        // Only images have an in-app fallback on a narrow window; files and videos go to the
        // browser there.
        QTest::newRow("image narrow") << "image" << "https://f.example/a.png" << 600 << "viewer" << false << chevron;
        QTest::newRow("video wide") << "video" << "https://f.example/a.mp4" << 900 << "panel" << true << chevron;
        QTest::newRow("video narrow") << "video" << "https://f.example/a.mp4" << 500 << "browser" << false << external;
    }

    void taps()
    {
        QFETCH(QString, kind);
        QFETCH(QString, url);
        QFETCH(int, width);
        QFETCH(bool, panelOpened);
        // Declared before the environment, because the opener stored in it keeps a reference to
        // this list and must not outlive it.
        QStringList opened;
        TestEnv env;
        env.openUrlsWith([&opened](const QUrl& u) {
            opened << u.toString();
            return true;
        });
        // The actions object below is given a bare pointer to this panel. Being declared first,
        // the panel is destroyed after it.
        ArtifactPanelController panel(env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()});
        LinkCardActions actions(env.services());
        actions.setPanelObject(&panel);
        QSignalSpy viewer(&actions, &LinkCardActions::viewerRequested);
        QString outcome;
        // Any kind other than "file" or "image" is treated as a video, so a misspelt kind in a row
        // would run the wrong tap without complaint.
        if (kind == QLatin1String("file")) outcome = actions.tapFile(url, QStringLiteral("Doc"), width);
        else if (kind == QLatin1String("image")) outcome = actions.tapImage(url, QStringLiteral("Doc"), width);
        else outcome = actions.tapVideo(url, QStringLiteral("Doc"), width);
        QTEST(outcome, "outcome");
        // Only a tap that needs the image viewer asks the view for it.
        QCOMPARE(viewer.size(), outcome == QLatin1String("viewer") ? 1 : 0);
        QCOMPARE(panel.hasArtifact(), panelOpened);
        // Checked in both directions: a "browser" outcome must have passed on a URL, and any other
        // outcome must have passed on none.
        QCOMPARE(opened.isEmpty(), outcome != QLatin1String("browser"));
        QTEST(actions.trailingIcon(url, QStringLiteral("Doc"), width), "trailing");
    }

    void plainLinksNeverOpenOtherSchemes()
    {
        QStringList opened;
        TestEnv env;
        env.openUrlsWith([&opened](const QUrl& u) {
            opened << u.toString();
            return true;
        });
        LinkCardActions actions(env.services());
        // An empty result means the tap led nowhere. The next link starts with a slash like a
        // record link but matches no record kind, and is dropped in the same way.
        QCOMPARE(actions.tapLink(QStringLiteral("javascript:alert(1)"), QStringLiteral("LinkCardRouter")), QString());
        QCOMPARE(actions.tapLink(QStringLiteral("/nowhere/at/all"), QStringLiteral("LinkCardRouter")), QString());
        QCOMPARE(actions.tapLink(QStringLiteral("https://example.com/x"), QStringLiteral("LinkCardRouter")), QStringLiteral("browser"));
        // The list covers all three taps, so its single entry also proves that the two refused
        // links never reached the opener.
        QCOMPARE(opened, QStringList{QStringLiteral("https://example.com/x")});
    }
};

MORVANE_TEST(LinkCardTests)
#include "link_card_tests.moc"
