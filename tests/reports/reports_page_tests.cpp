// The reports page: the subjects grouped by region, the strips of a card, the special cards and
// the routes they may open, the compile flow with its toasts and its one request at a time, the
// snapshot of each view, and the subjects view offscreen with a region open in both themes.

#include "reports_rig.h"

#include "reports_view_rig.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/reports/reports_page_controller.h"
#include "features/reports/reports_page_view.h"
#include "theme/app_theme.h"

#include <QHash>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace reports_page_view;

namespace {

// Keeps the order of the JSON array, which matters because a grouping refers to its rows by index.
QList<SubjectReportRow> subjectRows(const char* text)
{
    QList<SubjectReportRow> rows;
    for (const Json& row : J(text)) rows << SubjectReportRow::fromJson(row);
    return rows;
}

// Flattens a grouping to one line so that a test row can state it as plain text: regions as
// state{district=rows}, then the rows without a region. Nothing is sorted here, so the order under
// test shows through. The ungrouped part is written even when empty, which is why some expected
// texts end in "ungrouped=".
QString groupingText(const Grouping& grouping)
{
    QStringList out;
    for (const Region& region : grouping.regions) {
        QStringList districts;
        for (const District& d : region.districts) {
            QStringList rows;
            for (int r : d.rows) rows << QString::number(r);
            districts << d.name + QLatin1Char('=') + rows.join(QLatin1Char(','));
        }
        out << region.state + QLatin1Char('{') + districts.join(QLatin1Char(' ')) + QLatin1Char('}');
    }
    QStringList ungrouped;
    for (int r : grouping.ungrouped) ungrouped << QString::number(r);
    out << QStringLiteral("ungrouped=") + ungrouped.join(QLatin1Char(','));
    return out.join(QLatin1Char(' '));
}

// Writes label, summary and live or dim between bars, then "|>" for a chevron and the report id if
// there is one. An empty summary leaves two bars side by side, as in "Last Week||live|>|w".
QString stripText(const Strip& s)
{
    return s.label + QLatin1Char('|') + s.summary + QLatin1Char('|') + (s.live ? QStringLiteral("live") : QStringLiteral("dim"))
        + (s.chevron ? QStringLiteral("|>") : QString()) + (s.reportId.isEmpty() ? QString() : QStringLiteral("|") + s.reportId);
}

// Four subjects that cover the grouping cases: s1 and s2 share a state, s3 has only a district and
// so falls under "Other", and s4 has no region and becomes a loose card. "Other" sorts before
// "Vellmark", so Vellmark is region 1 in the tests below. The slash in the id "d/1" is there to
// show that routes encode it.
const QByteArray kSubjects = R"({"status":"success","data":{"subjects":[
  {"subjectId":"s1","subjectName":"Corvessa Central","subjectCategory":"PLACE","region":{"state":"Vellmark","district":"Harbour"},
   "yesterday":{"id":"d/1","summary":"Two tasks closed."},"lastWeek":{"id":"w1","summary":"A steady week."},"olderCount":2},
  {"subjectId":"s2","subjectName":"Corvessa Riverside","subjectCategory":"PERSON","region":{"state":"Vellmark","district":"Riverside"},
   "lastWeek":{"id":"w2","summary":""}},
  {"subjectId":"s3","subjectName":"Dana Reyes","region":{"district":"Old Town"}},
  {"subjectId":"s4","subjectName":"The newsletter"}]}})";

} // namespace

// Checks the page's rules as plain functions, from parsed JSON to grouping, cards and texts, with
// no server, router or window.
class ReportsPageViewRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regionGrouping_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("grouping");
        // Whichever half of a region is missing is called "Other", and a null counts as missing.
        // Row 0 has only a state and gives Vellmark{Other=0}; row 1 has only a district and gives
        // Other{Old Town=1}; row 2 has neither and stays ungrouped.
        QTest::newRow("state only, district only, no region")
            << QByteArray(R"([{"region":{"state":"Vellmark","district":null}},{"region":{"district":"Old Town"}},{}])")
            << "Other{Old Town=1} Vellmark{Other=0} ungrouped=2";
        QTest::newRow("code-unit order") << QByteArray(R"([{"region":{"state":"alpha"}},{"region":{"state":"Zeta"}},{"region":{"district":"d"}}])")
                                         << "Other{d=2} Zeta{Other=1} alpha{Other=0} ungrouped=";
        // District b collects rows 0 and 2 although row 1 lies between them. A region object with
        // nothing in it is treated like no region, so row 3 is ungrouped.
        QTest::newRow("districts sorted, rows in server order")
            << QByteArray(R"([{"region":{"state":"S","district":"b"}},{"region":{"state":"S","district":"a"}},{"region":{"state":"S","district":"b"}},{"region":{}}])")
            << "S{a=1 b=0,2} ungrouped=3";
    }
    void regionGrouping()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, grouping);
        QCOMPARE(groupingText(groupByRegion(subjectRows(rows.constData()))), grouping);
    }

    void cardStrips()
    {
        // An empty anchor name must give an empty subtitle and not a bare "on "; the "Ward" case
        // further down shows the filled form.
        const Card bare = goalCard(GoalReportRow::fromJson(J(R"({"goalId":"g1","goalName":"Readers","anchorSubjectName":""})")));
        QCOMPARE(bare.subtitle, QString());
        QStringList strips;
        for (const Strip& s : bare.strips) strips << stripText(s);
        QCOMPARE(strips, (QStringList{"Yesterday|\u2014|dim", "Last Week|\u2014|dim", "Last Month|\u2014|dim", "Older reports|None yet|dim"}));

        // The weekly report exists but its summary is empty. The strip is still live and can be
        // opened, because the report's presence decides that and not its text. The strip of older
        // reports is live as well, yet it has neither chevron nor id, since it stands for a count
        // and not for one report.
        const Card full = subjectCard(SubjectReportRow::fromJson(
            J(R"({"subjectId":"s","subjectName":"Dana","subjectCategory":"person","lastWeek":{"id":"w","summary":""},"olderCount":2})")));
        QCOMPARE(full.subtitle, QStringLiteral("Person"));
        QCOMPARE(stripText(full.strips.at(1)), QStringLiteral("Last Week||live|>|w"));
        QCOMPARE(stripText(full.strips.at(3)), QStringLiteral("Older reports|2 older reports in the archive|live"));
        QCOMPARE(goalCard(GoalReportRow::fromJson(J(R"({"anchorSubjectName":"Ward"})"))).subtitle, QStringLiteral("on Ward"));
        // SELF has a wording of its own. Other categories appear with a leading capital, whether
        // they arrive as "person" or as "Place".
        QCOMPARE(humanCategory(QStringLiteral("SELF")), QStringLiteral("You"));
        QCOMPARE(humanCategory(QStringLiteral("Place")), QStringLiteral("Place"));
        QCOMPARE(archiveText(1), QStringLiteral("1 older report in the archive"));
        QCOMPARE(subjectCountText(1), QStringLiteral("1 Subject"));
        QCOMPARE(subjectCountText(3), QStringLiteral("3 Subjects"));
    }
};

// Adds to the shared rig the step from a view's kind to its started page. Serve the replies before
// calling open, because the page goes on to its first load from there. A kind that is not in the
// table gives an empty location.
struct ReportsPageRig : reports_test::Rig {
    // The page of the kind's route, as the route made it.
    ReportsPageController* open(const QString& kind)
    {
        static const QHash<QString, QString> locations{{"subjects", "/reports/by-subject"},
                                                       {"goals", "/reports/by-goal"},
                                                       {"mentions", "/reports/mentions"},
                                                       {"socialMedia", "/reports/social"}};
        ReportsPageController* page = feature.open<ReportsPageController>(locations.value(kind));
        page->setScreenEnvironment({});
        page->start();
        return page;
    }
};

// Runs the controller against a loopback server, with a fresh rig in each test so that recorded
// requests and toasts start empty. Replies arrive through the event loop, hence the QTRY checks
// after opening, compiling or retrying.
class ReportsPageControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An empty route and an unknown one must leave the router where it was; one comparison after
    // both calls covers the two. The known route is followed exactly as sent, with %2F neither
    // decoded nor encoded a second time.
    void specialRowsOpenOnlyKnownRoutes()
    {
        ReportsPageRig rig;
        rig.serve("GET", QStringLiteral("/reports/special"), 200, R"({"rows":[
            {"id":"a","title":"A","detailRoute":""},{"id":"b","title":"B","detailRoute":"/nowhere"},
            {"id":"c","title":"C","detailRoute":"/mentions/reports/r%2F1"}]})");
        auto page = rig.open(QStringLiteral("mentions"));
        QTRY_COMPARE(page->body(), ReportsPageController::Body::List);
        QCOMPARE(rig.env.server().requests().first().target, QStringLiteral("/reports/special?capability=mentions_dossier"));
        page->openSpecial(0);
        page->openSpecial(1);
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/reports/mentions"));
        page->openSpecial(2);
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/mentions/reports/r%2F1"));
    }

    void emptyViews_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("offersCompile");
        // The two special views share an endpoint and differ in the capability they ask for. Of
        // these two, only the mentions view offers to compile.
        QTest::newRow("social") << "socialMedia" << "/reports/special?capability=sm_audit" << false;
        QTest::newRow("mentions") << "mentions" << "/reports/special?capability=mentions_dossier" << true;
    }
    void emptyViews()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QFETCH(bool, offersCompile);
        ReportsPageRig rig;
        rig.serve("GET", QStringLiteral("/reports/special"), 200, R"({"rows":[]})");
        auto page = rig.open(kind);
        QTRY_COMPARE(page->body(), ReportsPageController::Body::Empty);
        QCOMPARE(rig.env.server().requests().first().target, target);
        QCOMPARE(page->offersCompile(), offersCompile);
    }

    void compileSendsOneRequestAndReloads_data()
    {
        QTest::addColumn<QString>("period");
        QTest::newRow("1d") << "1d";
        QTest::newRow("7d") << "7d";
        QTest::newRow("30d") << "30d";
        QTest::newRow("1y") << "1y";
    }
    void compileSendsOneRequestAndReloads()
    {
        QFETCH(QString, period);
        ReportsPageRig rig;
        rig.serve("GET", QStringLiteral("/reports/special"), 200, R"({"rows":[]})");
        auto page = rig.open(QStringLiteral("mentions"));
        QTRY_COMPARE(page->body(), ReportsPageController::Body::Empty);
        // Held only now, after the first load has been answered. The POST then stays open, which
        // keeps compiling() true while the second compile call is made.
        rig.env.server().setHeld(true);
        rig.serve("POST", QStringLiteral("/dossier/mentions/self"), 200, R"({"status":"success","message":"Compiling now.","data":{"dispatched":true}})");
        page->compile(period);
        QVERIFY(page->compiling());
        // Must be dropped while the first request is open. In the "7d" row both calls carry the
        // same period, so it is the number of requests below that shows the drop.
        page->compile(QStringLiteral("7d"));
        // Holding ends before the kept reply is released; otherwise the reload that follows the
        // POST could be held in its turn.
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_VERIFY(!page->compiling());
        QStringList sent;
        for (const loopback::Request& r : rig.env.server().requests()) sent << r.method + QLatin1Char(' ') + r.path + QLatin1Char(' ') + r.body;
        // The GET entries end in a space because their body is empty. The list is read as soon as
        // compiling() turns false, so the reload has to have reached the server by then.
        QCOMPARE(sent, (QStringList{"GET /reports/special ", "POST /dossier/mentions/self {\"period\":\"" + period + "\"}", "GET /reports/special "}));
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{"success|On it|Compiling now."});
    }

    void compileFailureToast_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        // Both replies go out with HTTP 200, so it is the "error" status in the body that makes
        // the compile fail. The message reaches the toast word for word, even when it begins with
        // "Exception: ".
        QTest::newRow("prefix removed") << QByteArray(R"({"status":"error","message":"Quota reached"})") << "error|I couldn't start your dossier|Quota reached";
        QTest::newRow("inner prefix kept")
            << QByteArray(R"({"status":"error","message":"Exception: twice"})") << "error|I couldn't start your dossier|Exception: twice";
    }
    void compileFailureToast()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        ReportsPageRig rig;
        rig.serve("GET", QStringLiteral("/reports/special"), 200, R"({"rows":[{"id":"a"}]})");
        rig.serve("POST", QStringLiteral("/dossier/mentions/self"), 200, reply);
        auto page = rig.open(QStringLiteral("mentions"));
        QTRY_COMPARE(page->body(), ReportsPageController::Body::List);
        page->compile(QStringLiteral("1d"));
        QTRY_VERIFY(!page->compiling());
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{toast});
        QCOMPARE(rig.env.server().requests().size(), 2); // no reload after a failure
    }

    void failedLoadTriesAgain()
    {
        ReportsPageRig rig;
        // The queued 500 answers the first GET and is then used up, so the retry gets the standing
        // reply registered on the next line.
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/reports"), loopback::Reply::json(500, R"({"message":"down"})"));
        rig.serve("GET", QStringLiteral("/reports"), 200, kSubjects);
        auto page = rig.open(QStringLiteral("subjects"));
        QTRY_COMPARE(page->body(), ReportsPageController::Body::Error);
        page->retry();
        QTRY_COMPARE(page->body(), ReportsPageController::Body::List);
        // Two regions, "Other" and "Vellmark", and one loose card for the newsletter, which has no
        // region.
        QCOMPARE(page->regions().size(), 2);
        QCOMPARE(page->cards().size(), 1);
        // The slash becomes %2F, so the id stays a single segment of the path.
        page->openReport(QStringLiteral("d/1"));
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/reports/d%2F1"));
    }

    void snapshots_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("module");
        // The weekly slot carries nothing but an id, and that is enough for hasLastWeek to be
        // true.
        QTest::newRow("one subject") << "subjects" << QByteArray(R"({"data":{"subjects":[{"subjectId":"s1","subjectName":"Dana","subjectCategory":"PERSON","lastWeek":{"id":"w"},"olderCount":1}]}})")
            << "{\"moduleId\":\"reports.subjects\",\"title\":\"Subjects I'm Tracking\",\"itemCount\":1,\"summary\":\"1 subjects tracked\",\"envelope\":{\"kind\":\"subjects\",\"subjects\":[{\"id\":\"s1\",\"name\":\"Dana\",\"category\":\"PERSON\",\"hasYesterday\":false,\"hasLastWeek\":true,\"hasLastMonth\":false,\"olderCount\":1}]}}";
        // Two values change on the way: the status "RUNNING" is written as "processing", and the
        // time gains its milliseconds.
        QTest::newRow("one dossier") << "mentions" << QByteArray(R"({"rows":[{"id":"r1","title":"Brennick","status":"RUNNING","generatedAt":"2026-03-03T18:00:00Z"}]})")
            << R"({"moduleId":"reports.mentions","title":"Your digital Mentions","itemCount":1,"summary":"1 report","envelope":{"kind":"mentions","reports":[{"id":"r1","title":"Brennick","status":"processing","generatedAt":"2026-03-03T18:00:00.000Z"}]}})";
        QTest::newRow("no audits") << "socialMedia" << QByteArray(R"({"rows":[]})")
            << R"({"moduleId":"reports.socialMedia","title":"Your Social Media","itemCount":0,"summary":"No reports yet.","envelope":{"kind":"socialMedia","reports":[]}})";
        QTest::newRow("no goals") << "goals" << QByteArray(R"({"data":{"goals":[]}})")
            << R"({"moduleId":"reports.goals","title":"Goals we are pursuing","itemCount":0,"summary":"Nothing reported yet.","envelope":{"kind":"goals","goals":[]}})";
    }
    void snapshots()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, reply);
        QFETCH(QString, module);
        // Fixes the time zone before the rig is made, so the times in the expected text do not
        // depend on the machine.
        reports_test::ZonePin utc("UTC");
        ReportsPageRig rig;
        // Both endpoints get the same reply, and the kind decides which one the page asks. This
        // lets one test body serve all four views.
        rig.serve("GET", QStringLiteral("/reports"), 200, reply);
        rig.serve("GET", QStringLiteral("/reports/special"), 200, reply);
        auto page = rig.open(kind);
        // Waits only for the loading to end, since some rows finish with a list and others empty.
        QTRY_VERIFY(page->body() != ReportsPageController::Body::Loading);
        const std::optional<ScreenSnapshot> snapshot = page->buildSnapshot();
        QVERIFY(snapshot);
        // The two-argument arg fills both places in one pass, so a percent sign inside the module
        // text would not be taken for another place marker. The fixed capturedAt relies on the
        // rig's clock standing still.
        QCOMPARE(dumped(snapshot->toJson()), QStringLiteral(R"({"source":"reports.%1","capturedAt":"2026-03-04T09:15:02.123Z","modules":[%2]})").arg(kind, module));
    }
};

// Shows the real QML page offscreen and works it through object names. The rig comes fresh from
// init, while each test makes its own harness and page, because the replies and the theme differ.
class ReportsPageViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<ReportsPageRig> m_rig;
    std::unique_ptr<KitHarness> m_harness;
    std::unique_ptr<QQuickItem> m_page;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    bool shows(const QString& name) const { return reports_test::shownItem(*m_harness, name); }
    // A failed QVERIFY leaves only this helper: the test is marked as failed, but its next lines
    // still run.
    static void click(QQuickItem* target) { QVERIFY(reports_test::clickSettled(target)); }

private Q_SLOTS:
    void init() { m_rig = std::make_unique<ReportsPageRig>(); }
    // Tears down in reverse order of making: the page is shown in the harness, and the harness was
    // built on the rig's services. The members are declared in the matching order, so plain
    // destruction would follow the same sequence.
    void cleanup()
    {
        m_page.reset();
        m_harness.reset();
        m_rig.reset();
    }

    void subjectsWithARegionOpen_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "reports_light.png";
        QTest::newRow("dark") << true << "reports_dark.png";
    }
    void subjectsWithARegionOpen()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        m_rig->serve("GET", QStringLiteral("/reports"), 200, kSubjects);
        m_harness = std::make_unique<KitHarness>(m_rig->env.services());
        // The mode is set before the page is shown, so its first frame is already painted in the
        // theme under test.
        AppTheme::of(m_rig->env.services()).setDark(dark);
        m_page = reports_test::showPage(*m_harness, "ReportsPage.qml",
                                        m_rig->feature.open<ReportsPageController>(QStringLiteral("/reports/by-subject")), 700, 1300);
        QVERIFY2(m_page, qPrintable(m_harness->errors()));
        QTRY_VERIFY(shows(QStringLiteral("reportsRegion1")));
        QVERIFY(shows(QStringLiteral("reportsCard0")));
        // Index 1 because "Other" takes index 0. The count of 2 is for the whole state, although
        // its subjects lie in two districts.
        QQuickItem* vellmark = item(QStringLiteral("reportsRegion1"));
        QQuickItem* state = reports_test::descendantNamed(vellmark, QStringLiteral("reportsRegionState"));
        QQuickItem* count = reports_test::descendantNamed(vellmark, QStringLiteral("reportsRegionCount"));
        QVERIFY(state && count);
        QCOMPARE(state->property("text").toString(), QStringLiteral("Vellmark"));
        QCOMPARE(count->property("text").toString(), QStringLiteral("2 Subjects"));
        QVERIFY(!reports_test::descendantNamed(vellmark, QStringLiteral("strip0"))); // collapsed
        click(reports_test::descendantNamed(vellmark, QStringLiteral("reportsRegionHeader")));
        // The toggle republishes the regions, so the section is made anew: look it up again.
        const auto openStrip = [this] { return reports_test::descendantNamed(item(QStringLiteral("reportsRegion1")), QStringLiteral("strip0")); };
        QTRY_VERIFY(openStrip());
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
        // Harbour sorts before Riverside, so the first strip found in this region is yesterday's
        // report of s1, whose id is "d/1".
        click(openStrip());
        QTRY_COMPARE(m_rig->router->currentLocation(), QStringLiteral("/reports/d%2F1"));
    }

    // A region's toggle republishes the regions and the page remakes its sections, districts
    // and strips; the shell's width animation may resize the page before the next frame. No
    // remade row is laid out by a layout (Qt 6.4's layouts read the rows of their last pass until
    // the next one), and after the pass every row spans its column.
    void rowsRemadeBetweenFramesUnderAResize()
    {
        m_rig->serve("GET", QStringLiteral("/reports"), 200, kSubjects);
        m_harness = std::make_unique<KitHarness>(m_rig->env.services());
        auto* controller = m_rig->feature.open<ReportsPageController>(QStringLiteral("/reports/by-subject"));
        m_page = reports_test::showPage(*m_harness, "ReportsPage.qml", controller, 700, 1300);
        QVERIFY2(m_page, qPrintable(m_harness->errors()));
        QTRY_VERIFY(shows(QStringLiteral("reportsRegion1")));
        // Lets the first layout pass finish, so the toggles below start from a page that has been
        // laid out once.
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        // Collects the region, card and strip items afresh on each call, since a toggle replaces
        // them and kept pointers would go stale. The walk is a std::function because it has to
        // call itself.
        const auto rows = [this] {
            static const QRegularExpression row(QStringLiteral("^(reportsRegion\\d+|reportsCard\\d+|strip\\d+)$"));
            QList<QQuickItem*> out;
            const std::function<void(QQuickItem*)> walk = [&out, &walk](QQuickItem* under) {
                for (QQuickItem* child : under->childItems()) {
                    if (row.match(child->objectName()).hasMatch()) out << child;
                    walk(child);
                }
            };
            walk(m_page.get());
            return out;
        };
        // Goes through regions 0, 1, 0, 1, so each is toggled twice and ends as it began. No frame
        // is awaited inside the loop, which lets the remade rows and the width changes pile up
        // before a single pass.
        for (int toggle = 0; toggle < 4; ++toggle) {
            controller->toggleRegion(toggle % 2);
            // Carries out the pending deleteLater calls at once. Without it the replaced items
            // could still be in the tree and would be collected along with the new ones.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Checks the direct parent of each row. The class is compared by name, which needs no
            // private Qt Quick Layouts header.
            for (QQuickItem* row : rows())
                QVERIFY2(!row->parentItem()->inherits("QQuickLayout"), qPrintable(row->objectName() + QStringLiteral(" is laid out by a layout")));
            // Imitates the shell's animation in steps of 8, 32 in all over the four toggles.
            m_page->setWidth(m_page->width() - 8);
        }
        // The first layout pass after all four toggles and resizes; the widths can be judged only
        // once it is done.
        QVERIFY(QQuickTest::qWaitForPolish(m_harness->window()));
        QVERIFY(shows(QStringLiteral("reportsRegion1")));
        QVERIFY(shows(QStringLiteral("reportsCard0")));
        // With both regions back in their first, closed state, "strip0" is found in the loose
        // card. Widths are compared with the parent's and not with a number, so the check holds
        // for whatever width the page ended at.
        for (const QString& name : {QStringLiteral("reportsRegion0"), QStringLiteral("reportsRegion1"), QStringLiteral("reportsCard0"), QStringLiteral("strip0")}) {
            QQuickItem* row = item(name);
            QVERIFY2(row && row->width() > 0, qPrintable(name));
            QCOMPARE(row->width(), row->parentItem()->width());
        }
    }
};

MORVANE_TEST(ReportsPageViewRulesTests)
MORVANE_TEST(ReportsPageControllerTests)
MORVANE_TEST(ReportsPageViewTests)
#include "reports_page_tests.moc"
