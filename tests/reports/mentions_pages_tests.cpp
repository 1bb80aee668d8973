// The mentions report pages: what one report body shows of a view model (count and unit, the
// seven pills, the platform chips by count, the summary time, the rich rows sorted by sentiment,
// the simple rows and where a tap goes: an http or https link through the opener, else the
// conversation), the current and the dossier pages' loads, states and PDF, and the dossier
// report offscreen in both themes.

#include "reports_rig.h"
#include "reports_view_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/reports/mentions_report_controllers.h"
#include "theme/app_theme.h"
#include "utils/url_opener.h"
#include "features/reports/mentions_report_content.h"

#include <QTest>

namespace {

// A fixed present for the view models built from current mentions, so their results do not depend
// on the day of the run.
const QDateTime kMentionsNow = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:00Z"), Qt::ISODate);

// Flattens each pill to "label count", with "!" added when it is emphasised: label Urgent, count 3
// and emphasis give "Urgent 3!". One list comparison then checks order, numbers and emphasis
// together.
QStringList pillTexts(const MentionsReportContent& content)
{
    QStringList out;
    for (const QVariant& p : content.pills()) {
        const QVariantMap pill = p.toMap();
        out << pill.value("label").toString() + QLatin1Char(' ') + pill.value("count").toString()
                + (pill.value("emphasised").toBool() ? QStringLiteral("!") : QString());
    }
    return out;
}

// The totals and the rows disagree, so a test can tell which one a text is taken from: 18 mentions
// and 9 positive are stated, while four rows are listed with one positive among them. The rows
// also differ in what they lack: one has no sentiment, two have no type, two have no score, and
// one score is text instead of a number.
const QByteArray kDossier = R"({"status":"success","data":{"status":"COMPLETED","subjectName":"Brennick Café","completedAt":"2026-03-03T18:00:00Z",
  "totalMentions":18,"byPlatform":{"news":3,"twitter":9},"pdfFileName":"b.pdf",
  "aiAnalysis":{"executiveSummary":"Warm coverage, two complaints.","counters":{"byType":{"quoted":2},"bySentiment":{"positive":9,"negative":5},"urgent":3}},
  "enrichedMentions":[
    {"platform":"news","author":"Courier","content":"Neutral words.","url":"https:\/\/example.com/1","mentionCharacter":{"sentiment":"neutral","type":"quoted","relevanceScore":8}},
    {"platform":"reddit","author":"u/a","content":"No mood.","mentionCharacter":{"type":"casual"}},
    {"platform":"twitter","author":"@b","content":"Terrible queue.","url":"https:\/\/example.com/3","mentionCharacter":{"sentiment":"negative","rationale":"Queues keep coming up."}},
    {"platform":"news","author":"Radio","content":"Lovely.","url":"ftp:\/\/example.com/4","mentionCharacter":{"sentiment":"positive","relevanceScore":"6"}}]}})";

// Records the links a tap opens, in place of the browser.
struct OpenerPin {
    QList<QUrl> opened;
    // The callback keeps the pin's address, so a pin must not be moved or copied while in use.
    // Returning true reports the link as opened.
    const UrlOpener urls{[this](const QUrl& url) {
        opened << url;
        return true;
    }};
};

// The pages' root opens its links through the pin.
struct MentionsPageRig : reports_test::Rig {
    OpenerPin opener;
    MentionsPageRig()
    {
        // A link passes through the pin's UrlOpener before it is recorded, so a test of a page
        // also covers which schemes are let through.
        env.openUrlsWith([this](const QUrl& url) { return opener.urls.openExternal(url); });
    }
};

} // namespace

// These tests need neither server nor page: each hands a view model to a content object and reads
// back what it would show.
class MentionsReportContentTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dossierBody()
    {
        // The audit of the date needs a fixed zone: 18:00 UTC is still 3 March here, but already 4
        // March in a zone six or more hours ahead.
        reports_test::ZonePin utc("UTC");
        OpenerPin opener;
        FakeClock clock;
        MentionsReportContent content(opener.urls, clock);
        // Only the inner data object goes in; the outer status belongs to the reply and is not
        // part of the report.
        content.setViewModel(MentionsReportViewModel::fromDossierReport(J(kDossier.constData())["data"]));
        QCOMPARE(content.countText() + QLatin1Char(' ') + content.countUnit(), QStringLiteral("18 mentions"));
        QCOMPARE(content.dateLabel(), QStringLiteral("2026-03-03"));
        // A type or sentiment pill is shown even when its count is missing: byType names only
        // quoted, so Casual, Featured and Development read 0.
        QCOMPARE(pillTexts(content), (QStringList{"Casual 0", "Quoted 2", "Featured 0", "Development 0", "Positive 9", "Negative 5", "Urgent 3!"}));
        // Ordered by count, highest first, not as in the JSON, where news with 3 comes before
        // twitter with 9.
        QCOMPARE(content.platformChips(), (QStringList{"Twitter \u00b7 9", "News \u00b7 3"}));
        QCOMPARE(content.rowsKind(), MentionsReportContent::RowsKind::Rich);
        // The heading counts the listed rows, 4, and not the stated total of 18.
        QCOMPARE(content.richHeading(), QStringLiteral("All mentions (4)"));
        QStringList order;
        for (const QVariant& row : content.rows()) order << row.toMap().value("author").toString() + QLatin1Char('|') + row.toMap().value("meta").toString();
        // Negative comes first, then positive, neutral and last the row without a sentiment. The
        // second part joins type, platform and score, leaving out what is missing: @b has neither
        // type nor score and shows only Twitter, while Radio's score, given as the text "6", still
        // reads 6/10.
        QCOMPARE(order, (QStringList{"@b|Twitter", "Radio|News \u00b7 6/10", "Courier|Quoted \u00b7 News \u00b7 8/10", "u/a|Casual \u00b7 Reddit"}));
        // Index 1 counts after sorting: it is Radio, the fixture's last row.
        QVERIFY(!content.rows().at(1).toMap().value("tappable").toBool()); // ftp is not opened
    }

    void urgentZeroIsPlain()
    {
        OpenerPin opener;
        FakeClock clock;
        MentionsReportContent content(opener.urls, clock);
        content.setViewModel(MentionsReportViewModel::fromDossierReport(J(R"({"aiAnalysis":{"counters":{"byType":{"quoted":2},"urgent":0}}})")));
        // Urgent is the last pill and loses its emphasis at zero, which would otherwise show here
        // as a closing "!".
        QCOMPARE(pillTexts(content).last(), QStringLiteral("Urgent 0"));
        QCOMPARE(content.rowsKind(), MentionsReportContent::RowsKind::Empty);
    }

    void liveBody_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("counters");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<int>("rowsKind");
        // Twelve small mentions with ids m0 to m11; the comma goes before each one but the first.
        // No total is given, so the expected count of 12 has to come from the length of the list.
        QByteArray twelve = R"({"mentions":[)";
        for (int i = 0; i < 12; ++i) twelve += QByteArray(i ? "," : "") + "{\"id\":\"m" + QByteArray::number(i) + "\",\"title\":\"T\"}";
        twelve += "]}";
        QTest::newRow("twelve without synthesis") << twelve << "12 mentions" << false << "Summary is being prepared." << int(MentionsReportContent::RowsKind::Simple);
        // A total without a list: the count takes the singular unit, and the hint still appears
        // although there are no rows. With a total of 0, in the next row, the hint is gone, so it
        // does not depend on the rows.
        QTest::newRow("one") << QByteArray(R"({"totalMentions":1})") << "1 mention" << false << "Summary is being prepared." << int(MentionsReportContent::RowsKind::Empty);
        QTest::newRow("none") << QByteArray(R"({"totalMentions":0,"mentions":[]})") << "0 mentions" << false << "" << int(MentionsReportContent::RowsKind::Empty);
    }
    void liveBody()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, count);
        QFETCH(bool, counters);
        QFETCH(QString, pending);
        QFETCH(int, rowsKind);
        OpenerPin opener;
        FakeClock clock;
        MentionsReportContent content(opener.urls, clock);
        content.setViewModel(MentionsReportViewModel::fromCurrentMentions(J(data.constData()), kMentionsNow));
        QCOMPARE(content.countText() + QLatin1Char(' ') + content.countUnit(), count);
        // False in all three cases, since none of these bodies carries any counters.
        QCOMPARE(content.showsCounters(), counters);
        QCOMPARE(content.pendingHint(), pending);
        QCOMPARE(int(content.rowsKind()), rowsKind);
    }

    void summaryTime()
    {
        reports_test::ZonePin zone("America/New_York");
        // In early March New York is five hours behind UTC, so 20:07 becomes 15:07, shown as 3:07
        // PM.
        QCOMPARE(MentionsReportContent::updatedLineOf(QDateTime::fromString(QStringLiteral("2026-03-04T20:07:00Z"), Qt::ISODate)),
                 QStringLiteral("Summary updated 3:07 PM"));
        // Without a time the whole line is empty, not a label with nothing after it.
        QCOMPARE(MentionsReportContent::updatedLineOf(std::nullopt), QString());
    }

    void simpleRowTaps_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("route");
        // The slash inside the id is encoded as %2F; left as it is, it would split the id into two
        // path segments.
        QTest::newRow("id, no link") << QByteArray(R"({"id":"c/1"})") << "" << "/conversation/c%2F1";
        QTest::newRow("ftp link and id") << QByteArray(R"({"id":"c1","sourceUrl":"ftp:\/\/x.org/a"})") << "" << "/conversation/c1";
        QTest::newRow("app scheme link and id") << QByteArray(R"({"id":"c1","sourceUrl":"morvane:\/\/auth/callback"})") << "" << "/conversation/c1";
        // A web link wins over the id: the row has both, and no route is requested.
        QTest::newRow("https link") << QByteArray(R"({"id":"c1","sourceUrl":"https:\/\/example.com/a"})") << "https://example.com/a" << "";
        // With neither link nor id a tap does nothing: no link is opened and no route is asked
        // for.
        QTest::newRow("neither") << QByteArray(R"({"title":"T"})") << "" << "";
    }
    void simpleRowTaps()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, opened);
        QFETCH(QString, route);
        OpenerPin opener;
        FakeClock clock;
        MentionsReportContent content(opener.urls, clock);
        // The joined text is a temporary that lives until the end of this statement, so the
        // pointer is valid while J reads it.
        content.setViewModel(MentionsReportViewModel::fromCurrentMentions(J(("{\"mentions\":[" + row + "]}").constData()), kMentionsNow));
        QStringList routes;
        // Connected before the tap, or the signal would be missed. Both objects live in this
        // thread, so the slot runs inside tap() and the checks below need no waiting.
        connect(&content, &MentionsReportContent::routeRequested, this, [&routes](const QString& r) { routes << r; });
        content.tap(0);
        QCOMPARE(opener.opened.isEmpty() ? QString() : opener.opened.first().toString(), opened);
        QCOMPARE(routes.isEmpty() ? QString() : routes.first(), route);
        // None of the rows has a time, and the row says so in words instead of leaving it blank.
        QCOMPARE(content.rows().first().toMap().value("time").toString(), QStringLiteral("Never"));
    }
};

// Runs the controllers against the rig's server without showing a page, so states, texts and
// routes are read straight from the controller.
class MentionsPagesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void currentPageLoadsAndFails()
    {
        MentionsPageRig rig;
        // The queued reply answers the first request; the one served below answers the reload.
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/dossier/mentions/current"),
                                 loopback::Reply::json(200, R"({"success":false,"message":"Later"})"));
        rig.serve("GET", QStringLiteral("/dossier/mentions/current"), 200, R"({"success":true,"data":{"mentions":[{"id":"m1"}]}})");
        MentionsCurrentController& page = *rig.feature.open<MentionsCurrentController>(QStringLiteral("/mentions/current"));
        page.start();
        // The reply has HTTP status 200, so the error comes from success being false in its body,
        // and its message becomes the text shown.
        QTRY_COMPARE(page.body(), MentionsCurrentController::Body::Error);
        QCOMPARE(page.errorText(), QStringLiteral("Later"));
        page.reload();
        QTRY_COMPARE(page.body(), MentionsCurrentController::Body::Report);
        QCOMPARE(page.report()->countText(), QStringLiteral("1"));
        page.report()->tap(0);
        // The mention has an id and no link, so the tap travels from the report through the page
        // to the router.
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/conversation/m1"));
    }

    void dossierPageStates_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("download");
        QTest::addColumn<QString>("text");
        // The status arrives in lower case and is shown in capitals.
        QTest::newRow("processing") << QByteArray(R"({"status":"success","data":{"status":"processing","subjectName":"Dana"}})")
                                    << int(MentionsDossierReportController::Body::Pending) << "Mentions of Dana" << false << "Dossier PROCESSING";
        QTest::newRow("empty file name") << QByteArray(R"({"status":"success","data":{"status":"COMPLETED","pdfFileName":""}})")
                                         << int(MentionsDossierReportController::Body::Report) << "Mentions Dossier" << true << "";
        // Three fallbacks at once: data without a status still reads as a report, a subject that
        // is a number gives the plain title, and a null file name offers no download.
        QTest::newRow("null file name") << QByteArray(R"({"status":"success","data":{"subjectName":7,"pdfFileName":null}})")
                                        << int(MentionsDossierReportController::Body::Report) << "Mentions Dossier" << false << "";
        // A refusal without a message gets a general text.
        QTest::newRow("rejected") << QByteArray(R"({"status":"error"})") << int(MentionsDossierReportController::Body::Error)
                                  << "Mentions Dossier" << false << "Exception: Unknown error";
    }
    void dossierPageStates()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, body);
        QFETCH(QString, title);
        QFETCH(bool, download);
        QFETCH(QString, text);
        MentionsPageRig rig;
        rig.serve("GET", QStringLiteral("/dossier/mentions/reports/d1"), 200, reply);
        MentionsDossierReportController& page = *rig.feature.open<MentionsDossierReportController>(QStringLiteral("/mentions/reports/d1"));
        page.start();
        // Waits only for loading to end and compares afterwards, so a wrong state fails at once
        // with both values instead of running into the timeout.
        QTRY_VERIFY(page.body() != MentionsDossierReportController::Body::Loading);
        QCOMPARE(int(page.body()), body);
        QCOMPARE(page.title(), title);
        QCOMPARE(page.showsDownload(), download);
        // The text column applies to the pending and error states alone; rows that expect a report
        // have nothing to compare.
        if (body == int(MentionsDossierReportController::Body::Pending)) QCOMPARE(page.pendingText(), text);
        if (body == int(MentionsDossierReportController::Body::Error)) QCOMPARE(page.errorText(), text);
    }

    // Two loads overlap and the older one answers last. The page must keep the newer result, or a
    // slow first answer would put old data back after a refresh.
    void laterLoadWins()
    {
        MentionsPageRig rig;
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/dossier/mentions/reports/d1"),
                                 loopback::Reply::json(200, R"({"status":"success","data":{"subjectName":"Old"}})"));
        rig.serve("GET", QStringLiteral("/dossier/mentions/reports/d1"), 200, R"({"status":"success","data":{"subjectName":"New"}})");
        MentionsDossierReportController& page = *rig.feature.open<MentionsDossierReportController>(QStringLiteral("/mentions/reports/d1"));
        rig.env.server().setHeld(true);
        page.start();
        // The first request must be at the server before the refresh starts; otherwise the refresh
        // could take the queued "Old" reply and the two answers would change places.
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        // This lets later requests through, while the one already held waits for releaseHeld().
        rig.env.server().setHeld(false);
        page.refresh();
        QTRY_COMPARE(page.title(), QStringLiteral("Mentions of New"));
        rig.env.server().releaseHeld(); // the first answer comes last
        // The title is already "Mentions of New", so checking at once would pass before the old
        // answer had been handled.
        QVERIFY(settle());
        QCOMPARE(page.title(), QStringLiteral("Mentions of New"));
        QCOMPARE(page.body(), MentionsDossierReportController::Body::Report);
    }

    void pdf_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("toast");
        QTest::newRow("signed https") << 200 << QByteArray(R"({"status":"success","data":{"signedUrl":"https:\/\/files.example/b.pdf?sig=1"}})")
                                      << "https://files.example/b.pdf?sig=1" << "";
        // An address that is not a web link is neither opened nor reported by a toast.
        QTest::newRow("a file address") << 200 << QByteArray(R"({"status":"success","data":{"signedUrl":"file:\/\/\/x.pdf"}})") << "" << "";
        // A successful reply without an address gets a different message from a failed request, so
        // the user can tell "not yet" from "went wrong".
        QTest::newRow("none yet") << 200 << QByteArray(R"({"status":"success","data":{}})") << "" << "error|PDF not available yet|";
        QTest::newRow("request fails") << 500 << QByteArray(R"({"message":"down"})") << "" << "error|Could not open PDF|";
    }
    void pdf()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, opened);
        QFETCH(QString, toast);
        MentionsPageRig rig;
        rig.serve("GET", QStringLiteral("/dossier/mentions/reports/d1"), 200, R"({"status":"success","data":{"pdfFileName":"b.pdf"}})");
        rig.serve("GET", QStringLiteral("/dossier/mentions/reports/d1/pdf"), status, reply);
        MentionsDossierReportController& page = *rig.feature.open<MentionsDossierReportController>(QStringLiteral("/mentions/reports/d1"));
        page.start();
        QTRY_COMPARE(page.body(), MentionsDossierReportController::Body::Report);
        page.downloadPdf();
        // One request for the report and one for the PDF. Only after the second has arrived can
        // the outcome of downloadPdf() be judged.
        QTRY_COMPARE(rig.env.server().requests().size(), 2);
        if (toast.isEmpty()) {
            QTRY_COMPARE(rig.opener.opened.size(), opened.isEmpty() ? 0 : 1);
            // For the row that opens nothing, the wait above is met immediately with 0 links.
            // Settling gives an unwanted link or toast time to show up before the checks.
            QVERIFY(settle());
            QCOMPARE(rig.opener.opened.isEmpty() ? QString() : rig.opener.opened.first().toString(), opened);
            QVERIFY(toastLines(rig.feature.core().toasts()).isEmpty());
        } else {
            // Looks for a toast that begins with the expected text; what follows the second bar is
            // not compared.
            const auto shown = [&toast, &rig] {
                for (const QString& line : toastLines(rig.feature.core().toasts()))
                    if (line.startsWith(toast)) return true;
                return false;
            };
            // The toast comes some time after the reply, so this is tried repeatedly, and a
            // failure prints the toasts that were there.
            QTRY_VERIFY2(shown(), qPrintable(toastLines(rig.feature.core().toasts()).join(QLatin1Char('\n'))));
            QVERIFY(rig.opener.opened.isEmpty());
        }
    }
};

class MentionsReportViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dossierInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "mentions_report_light.png";
        QTest::newRow("dark") << true << "mentions_report_dark.png";
    }
    void dossierInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        MentionsPageRig rig;
        rig.serve("GET", QStringLiteral("/dossier/mentions/reports/r1"), 200, kDossier);
        // The harness uses the rig's services and the page lives in the harness. Locals are
        // destroyed in reverse order, so the page goes first, then the harness, then the rig;
        // declaring them in another order would leave one using something already gone.
        KitHarness harness(rig.env.services());
        // The theme is set before the page is made, so the page is built in the mode that the
        // picture is checked for.
        AppTheme::of(rig.env.services()).setDark(dark);
        const std::unique_ptr<QQuickItem> page = reports_test::showPage(
            harness, "MentionsDossierReportPage.qml",
            rig.feature.open<MentionsDossierReportController>(QStringLiteral("/mentions/reports/r1")), 700, 1100);
        QVERIFY2(page, qPrintable(harness.errors()));
        QTRY_VERIFY(reports_test::shownItem(harness, QStringLiteral("mentionsHeader")));
        // The last of the four rows, so the whole list has been built. It only has to exist and
        // need not be visible in the window.
        QTRY_VERIFY(harness.item(QStringLiteral("mentionRow3")));
        QCOMPARE(harness.item(QStringLiteral("scaffoldTitle"))->property("text").toString(), QStringLiteral("Mentions of Brennick Café"));
        QCOMPARE(harness.item(QStringLiteral("mentionsPlatform0"))->property("text").toString(), QStringLiteral("Twitter \u00b7 9"));
        QVERIFY(reports_test::shownItem(harness, QStringLiteral("dossierDownload")));
        const QImage image = saveGalleryShot(harness.window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message names the colour of one pixel near the top left corner, which
        // helps to see which surface was painted.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
        // The first row on screen is the negative one, third in the fixture, which is why the link
        // checked below ends in 3. The tap comes after the picture, so it cannot change what was
        // saved.
        QVERIFY(reports_test::clickSettled(harness.item(QStringLiteral("mentionRow0"))));
        QTRY_COMPARE(rig.opener.opened.size(), 1);
        QCOMPARE(rig.opener.opened.first(), QUrl(QStringLiteral("https://example.com/3")));
    }
};

MORVANE_TEST(MentionsReportContentTests)
MORVANE_TEST(MentionsPagesTests)
MORVANE_TEST(MentionsReportViewTests)
#include "mentions_pages_tests.moc"
