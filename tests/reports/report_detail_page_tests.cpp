// The report page: what it shows of a report, decided in C++ (sections and their conditions,
// headings, tones, accents, the metric, days, counters and time-ago texts, routes), the load with
// its retry and the snapshot, and the page offscreen: a full report read section by section, a
// tap on a row, the error card, and both themes.

#include "reports_rig.h"

#include "reports_view_rig.h"
#include "support/test_main.h"

#include "features/reports/report_detail_controller.h"
#include "features/reports/report_detail_view.h"
#include "utils/path_segment.h"
#include "theme/app_theme.h"
#include "theme/ui/kit_enums.h"

#include <QTest>

using namespace report_detail_view;

namespace {

// The fixed "now" of the rule tests, in UTC. Expected texts are counted from it: the full report
// is generated at 07:15 and reads "2 hours ago" at 09:15, and a horizon of 4 September 2025 is 181
// days behind. Moving it means recounting those rows.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:00Z"), Qt::ISODate);

// Takes the bare report record, not a reply wrapped in "data". The same instant serves the parse
// and the decision, so a record without a time counts as generated at kNow instead of at the
// machine's clock.
Layout layoutOf(const char* text) { return decide(ReportDetail::fromJson(J(text), kNow), kNow); }

// Reads one goal by itself, so the metric line and the days label can be checked without a report
// around them.
GoalProgressItem goalOf(const char* text) { return GoalProgressItem::fromJson(J(text)); }

// The full report of the page test and the screenshots: every section.
const QByteArray kFullReport = R"({"status":"success","data":{"id":"r1","title":"Corvessa Central, week of 23 February","kind":"subject",
  "period":"weekly","periodLabel":"Last week","anchorSubjectName":"  ","generatedAt":"2026-03-04T07:15:00Z","report":{
    "whatImSeeing":{"headline":" The spring launch carried the week. ","bullets":["Replies went out within two hours.","A rival announced a loyalty app."]},
    "whereYouStand":{"goals":[
      {"goalId":"g/1","name":"Reach 5,000 readers","metricName":"Readers","metricUnit":"readers","targetValue":5000,"status":"on_pace","statusLabel":"On pace","daysToHorizon":118},
      {"goalId":"g2","name":"Open the second shop","metricName":"Lease signed","targetDescription":"By April","status":"off_pace","statusLabel":"Behind","daysToHorizon":-2}]},
    "whatMoved":{"notes":[{"id":"n 1","title":"Q3 planning","snippet":"Hire two engineers before September."}],
      "mentions":[{"conversationId":"","title":"Daily Courier: the vote","snippet":"The council votes next week.","sentiment":" Mixed "},
                  {"conversationId":"c1","title":"A regular praised the roast","snippet":"","sentiment":"positive"}],
      "pendingActionsResolved":1,"tasksCompleted":3},
    "whoElseMoved":{"framing":"who-else-moved","touchedSubjects":[
      {"subjectName":"Halden Roasters","relationship":"rival","briefHeadline":"Launched a loyalty app.","briefBullets":["On every receipt"]},
      {"subjectName":"Pell & Daughters","relationship":"UNKNOWN","untracked":true}]},
    "whatIdDoNextWeek":{"actions":[{"title":"Answer the loyalty app","rationale":"Regulars are asking.","tone":"critical"},
      {"title":"Share the launch numbers","rationale":"","tone":"success"},{"title":"Tidy the list","tone":"Odd"}]}}}})";

} // namespace

// Checks the decisions as plain functions on parsed JSON, with no server, router or QML, so a
// failure here points at a rule and not at loading or layout.
class ReportDetailViewRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows sit near the borders between units, and the counts round down: 125 s is 2 minutes,
    // 61 minutes is 1 hour, 29 days is 4 weeks (29 / 7 = 4.1). Months begin at 30 days, and 400
    // days make one year.
    void timeAgoTexts_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "just now";
        QTest::newRow("61 min") << qint64(61 * 60) << "1 hour ago";
        QTest::newRow("2 min") << qint64(125) << "2 minutes ago";
        QTest::newRow("1 day") << qint64(86400) << "1 day ago";
        QTest::newRow("29 days") << qint64(29 * 86400) << "4 weeks ago";
        QTest::newRow("30 days") << qint64(30 * 86400) << "1 month ago";
        QTest::newRow("400 days") << qint64(400 * 86400) << "1 year ago";
        // A negative age puts the instant an hour after kNow, as a server clock running ahead
        // would. It must read "just now", not a negative count.
        QTest::newRow("future") << qint64(-3600) << "just now";
    }
    void timeAgoTexts()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        QCOMPARE(timeAgo(kNow.addSecs(-secondsAgo), kNow), text);
    }

    // Each row gives one goal with both texts of its second line: the metric with its target, and
    // the days to the horizon.
    void goalLines_data()
    {
        QTest::addColumn<QByteArray>("goal");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("days");
        // The unit arrives with spaces around it and is trimmed before it joins the number. A
        // whole target prints without decimals, and zero days reads "today".
        QTest::newRow("target with unit, today") << QByteArray(R"({"metricName":"Followers","targetValue":5000,"metricUnit":" followers ","daysToHorizon":0})")
                                                 << "Followers  \u00b7  Target: 5000 followers" << "today";
        // A target that is not whole prints with two decimals, so 12.5 becomes "12.50". Without a
        // unit nothing follows the number.
        QTest::newRow("fraction, overdue") << QByteArray(R"({"metricName":"Score","targetValue":12.5,"daysToHorizon":-2})")
                                           << "Score  \u00b7  Target: 12.50" << "overdue 2d";
        // A description of spaces counts as absent, so the separator and "Target:" go too. Without
        // daysToHorizon the days come from horizonEnd: 36 hours ahead is one full day.
        QTest::newRow("blank description, horizon 36 h ahead")
            << QByteArray(R"({"metricName":"Lease","targetDescription":"   ","horizonEnd":"2026-03-05T21:15:00Z"})") << "Lease" << "1d to go";
        // Half a day behind rounds toward zero, to 0 days, and so reads "today". Rounding down
        // would give -1 and call the goal overdue too early.
        QTest::newRow("description, horizon 12 h behind")
            << QByteArray(R"({"metricName":"Lease","targetDescription":" By April ","horizonEnd":"2026-03-03T21:15:00Z"})")
            << "Lease  \u00b7  Target: By April" << "today";
        // Rounding toward zero again: 36 hours behind is -1.5 days, shown as one day overdue and
        // not two.
        QTest::newRow("horizon 36 h behind") << QByteArray(R"({"metricName":"M","horizonEnd":"2026-03-02T21:15:00Z"})") << "M" << "overdue 1d";
        // With neither days nor a date the label is empty, which the page can tell from "today".
        QTest::newRow("neither") << QByteArray(R"({"metricName":"M"})") << "M" << "";
    }
    void goalLines()
    {
        QFETCH(QByteArray, goal);
        QFETCH(QString, metric);
        QFETCH(QString, days);
        const GoalProgressItem item = goalOf(goal.constData());
        QCOMPARE(metricLine(item), metric);
        QCOMPARE(daysLabel(item, kNow), days);
    }

    // Covers the lookups from server text to tone or label, with their fallbacks. The fallbacks
    // differ by lookup: a goal status such as "paused" becomes Neutral, while a sentiment that
    // matches nothing becomes Info.
    void tonesAndChips()
    {
        QCOMPARE(goalStatusTone(QStringLiteral("ON_PACE")), int(ElegantTone::Success));
        QCOMPARE(goalStatusTone(QStringLiteral("off_pace")), int(ElegantTone::Warning));
        QCOMPARE(goalStatusTone(QStringLiteral("active")), int(ElegantTone::Info));
        QCOMPARE(goalStatusTone(QStringLiteral("paused")), int(ElegantTone::Neutral));
        // The spaces and the capital are there on purpose: the text is trimmed and matched without
        // regard to case before its tone is chosen.
        QCOMPARE(sentimentTone(QStringLiteral(" Mixed ")), int(ElegantTone::Warning));
        QCOMPARE(sentimentTone(QStringLiteral("hostile")), int(ElegantTone::Critical));
        QCOMPARE(sentimentTone(QStringLiteral("whatever")), int(ElegantTone::Info));
        QCOMPARE(relationshipLabel(QStringLiteral("rival")), QStringLiteral("Rival"));
        QCOMPARE(relationshipTone(QStringLiteral("rival")), int(ElegantTone::Warning));
        QCOMPARE(relationshipLabel(QStringLiteral("Dependency")), QStringLiteral("Dependency"));
        // An unknown relationship has an empty label, so the row can do without a chip instead of
        // showing the word "UNKNOWN".
        QCOMPARE(relationshipLabel(QStringLiteral("UNKNOWN")), QString());
        QCOMPARE(actionChipLabel(NextWeekActionTone::success), QStringLiteral("Lean in"));
        QCOMPARE(actionChipTone(NextWeekActionTone::success), int(ElegantTone::Success));
        QCOMPARE(actionChipLabel(NextWeekActionTone::unknown), QStringLiteral("Note"));
        QCOMPARE(actionChipTone(NextWeekActionTone::unknown), int(ElegantTone::Neutral));
    }

    // The line joins the counters that are above zero, each with its own singular or plural, and
    // puts the separator in only when both are there.
    void countersLines_data()
    {
        QTest::addColumn<QByteArray>("moved");
        QTest::addColumn<QString>("line");
        QTest::newRow("both") << QByteArray(R"({"pendingActionsResolved":1,"tasksCompleted":3})")
                              << "1 pending action resolved  \u00b7  3 tasks completed";
        QTest::newRow("one task") << QByteArray(R"({"tasksCompleted":1})") << "1 task completed";
        // A counter sent as text is still read, so "2" counts as two. The -1 is dropped here,
        // although WhatMoved::isEmpty() does not treat a negative counter as empty.
        QTest::newRow("two actions") << QByteArray(R"({"pendingActionsResolved":"2","tasksCompleted":-1})") << "2 pending actions resolved";
        QTest::newRow("none") << QByteArray(R"({"pendingActionsResolved":0})") << "";
    }
    void countersLines()
    {
        QFETCH(QByteArray, moved);
        QFETCH(QString, line);
        QCOMPARE(countersLine(WhatMoved::fromJson(J(moved.constData()))), line);
    }

    void sectionsShown_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QString>("shown"); // s w m o n, and E for the all-empty card, X for the missing body
        // The next-steps section shows as soon as its object is present, even with no actions in
        // it. The other sections need some content, as the all-empty row below shows.
        QTest::newRow("only next, no actions") << QByteArray(R"({"report":{"whatIdDoNextWeek":{"actions":[]}}})") << "n";
        // A body that is present but holds no sections gives the all-empty card, not the
        // missing-body one.
        QTest::newRow("all absent") << QByteArray(R"({"report":{}})") << "E";
        // Four sections are present and none has anything to show: a source alone is not content,
        // and a zero or null counter adds nothing. The next-steps key is left out, since its
        // presence would show that section.
        QTest::newRow("all empty") << QByteArray(R"({"report":{"whatImSeeing":{"headline":"","bullets":[],"source":"subject-brief-weekly"},
            "whereYouStand":{"goals":[]},"whatMoved":{"pendingActionsResolved":0,"tasksCompleted":null},"whoElseMoved":{"touchedSubjects":[]}}})")
                                   << "E";
        QTest::newRow("headline only") << QByteArray(R"({"report":{"whatImSeeing":{"headline":"H"}}})") << "s";
        QTest::newRow("bullets only") << QByteArray(R"({"report":{"whatImSeeing":{"bullets":["b"]}}})") << "s";
        QTest::newRow("one task") << QByteArray(R"({"report":{"whatMoved":{"tasksCompleted":1}}})") << "m";
        // One empty object in each list is enough: the conditions count the items and do not look
        // into them.
        QTest::newRow("goals and touched") << QByteArray(R"({"report":{"whereYouStand":{"goals":[{}]},"whoElseMoved":{"touchedSubjects":[{}]}}})")
                                           << "wo";
        // A body that is not an object is read as no body at all. That sets the missing-content
        // flag alone, without the all-empty card.
        QTest::newRow("no body") << QByteArray(R"({"report":"x"})") << "X";
    }
    // The flags are gathered as letters in a fixed order and compared as one string, so a flag
    // that is wrongly on fails the row just as one that is wrongly off.
    void sectionsShown()
    {
        QFETCH(QByteArray, report);
        QFETCH(QString, shown);
        const Layout layout = layoutOf(report.constData());
        QString got;
        if (layout.showsSeeing) got += u's';
        if (layout.showsWhere) got += u'w';
        if (layout.showsMoved) got += u'm';
        if (layout.showsWho) got += u'o';
        if (layout.showsNext) got += u'n';
        if (layout.showsAllEmpty) got += u'E';
        if (layout.contentMissing) got += u'X';
        QCOMPARE(got, shown);
    }

    // A goal row's status never says it is on pace beside an "overdue" horizon.
    void goalStatusAgreesWithItsHorizon_data()
    {
        QTest::addColumn<QByteArray>("goal");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("days");
        QTest::newRow("on pace, ahead") << QByteArray(R"({"status":"on_pace","statusLabel":"On pace","daysToHorizon":3})") << "On pace"
                                        << int(ElegantTone::Success) << "3d to go";
        QTest::newRow("on pace, due today") << QByteArray(R"({"status":"on_pace","statusLabel":"On pace","daysToHorizon":0})") << "On pace"
                                            << int(ElegantTone::Success) << "today";
        // The horizon has passed, so the server's own "On pace" gives way to "Off pace" with the
        // warning tone, and the label matches the days beside it.
        QTest::newRow("on pace, passed") << QByteArray(R"({"status":"on_pace","statusLabel":"On pace","horizonEnd":"2025-09-04T09:15:00Z"})")
                                         << "Off pace" << int(ElegantTone::Warning) << "overdue 181d";
        // The override is not tied to "on_pace": an active goal two days past its horizon is shown
        // as off pace as well.
        QTest::newRow("active, passed") << QByteArray(R"({"status":"active","statusLabel":"Active","daysToHorizon":-2})") << "Off pace"
                                        << int(ElegantTone::Warning) << "overdue 2d";
        // An achieved goal keeps its label and tone after the horizon, though the days still say
        // overdue.
        QTest::newRow("achieved, passed") << QByteArray(R"({"status":"achieved","statusLabel":"Achieved","daysToHorizon":-2})")
                                          << "Achieved" << int(ElegantTone::Success) << "overdue 2d";
        QTest::newRow("on pace, no horizon") << QByteArray(R"({"status":"on_pace","statusLabel":"On pace"})") << "On pace"
                                             << int(ElegantTone::Success) << "";
    }
    // Goes through the whole layout because goalStatusTone() is given the status text alone and
    // cannot know about the horizon. The two are brought together when the row is decided.
    void goalStatusAgreesWithItsHorizon()
    {
        QFETCH(QByteArray, goal);
        QFETCH(QString, status);
        QFETCH(int, tone);
        QFETCH(QString, days);
        // The joined text is a temporary that lives to the end of this statement. Its pointer is
        // good for the parse inside layoutOf() but must not be kept for a later line.
        const Layout layout = layoutOf(QByteArray(R"({"report":{"whereYouStand":{"goals":[)" + goal + "]}}}").constData());
        QCOMPARE(layout.goals.size(), 1);
        QCOMPARE(layout.goals.at(0).statusLabel, status);
        QCOMPARE(layout.goals.at(0).tone, tone);
        QCOMPARE(layout.goals.at(0).daysLabel, days);
    }

    void headingsTitleAndRoutes()
    {
        // The empty section object is needed: with it the next-steps section is shown and its
        // heading follows the period.
        QCOMPARE(layoutOf(R"({"period":"daily","report":{"whatIdDoNextWeek":{}}})").nextHeading, QStringLiteral("What I'd do today"));
        QCOMPARE(layoutOf(R"({"period":"lifetime","report":{"whatIdDoNextWeek":{}}})").nextHeading, QStringLiteral("What I'd do next period"));
        QCOMPARE(whoElseHeading(WhoElseMovedFraming::whatYourDependenciesDid), QStringLiteral("What your dependencies did"));
        QCOMPARE(layoutOf(R"({"title":""})").title, QStringLiteral("Report"));

        // The constant is a complete reply, so the record is taken out of "data" by hand, which
        // the service does on the real path.
        const Layout layout = decide(ReportDetail::fromJson(J(kFullReport.constData())["data"], kNow), kNow);
        QCOMPARE(layout.footer, QStringLiteral("Generated 2 hours ago"));
        QCOMPARE(layout.seeingHeadline, QStringLiteral("The spring launch carried the week."));
        // The id "g/1" has its slash encoded, so the route still has a single segment for the id.
        // Unencoded, it would read as a deeper path.
        QCOMPARE(layout.goals.at(0).route, QStringLiteral("/goals/g%2F1"));
        QVERIFY(layout.goals.at(0).accented);
        QCOMPARE(layout.notes.at(0).route, QStringLiteral("/notes/n%201"));
        QCOMPARE(layout.mentions.at(0).route, QString()); // no conversation: not tappable
        QCOMPARE(layout.mentions.at(0).sentiment, QStringLiteral("Mixed"));
        QCOMPARE(layout.mentions.at(1).route, QStringLiteral("/conversation/c1"));
        // The second subject's relationship is "UNKNOWN", so its row carries no label.
        QCOMPARE(layout.touched.at(1).relationshipLabel, QString());
        // The tone "Odd" matches no known tone, so the action gets the neutral "Note" chip and,
        // below, no accent.
        QCOMPARE(layout.actions.at(2).chipLabel, QStringLiteral("Note"));
        QVERIFY(!layout.actions.at(2).accented);
        // An unfamiliar status gives a neutral row without an accent. With the metric name blank
        // and no target or horizon, the second line has nothing to hold and is left out.
        const Layout unknownStatus = layoutOf(R"({"report":{"whereYouStand":{"goals":[{"status":"paused","statusLabel":"Paused","metricName":""}]}}})");
        QVERIFY(!unknownStatus.goals.at(0).accented);
        QCOMPARE(unknownStatus.goals.at(0).tone, int(ElegantTone::Neutral));
        QVERIFY(!unknownStatus.goals.at(0).showsSecondLine);
    }
};

// Adds the opening of a report page to the shared rig. The tests use the returned pointer only
// while the rig is alive and do not delete it.
struct ReportPageRig : reports_test::Rig {
    // The report's page, as its route made it.
    ReportDetailController* open(const QString& id)
    {
        // The id is encoded as one path segment before it goes into the route, so "r/1" arrives as
        // an id with a slash and not as two segments.
        ReportDetailController* page = feature.open<ReportDetailController>(QStringLiteral("/reports/") + pathSegment(id));
        // The environment is set before start(), so the page has it from the moment it begins to
        // work.
        page->setScreenEnvironment({});
        page->start();
        return page;
    }
};

// Drives the controller without any QML: its state, the requests it causes, navigation and the
// snapshot.
class ReportDetailControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Follows one page from loading to error, back to loading and on to the report, and counts
    // requests to show that retry() loads once and only when there is an error.
    void failedLoadRetriesIntoTheReport()
    {
        ReportPageRig rig;
        // The queued 503 answers the first request, and the served report below answers the next
        // one. Together they make the load fail once and then succeed.
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/reports/r/1"), loopback::Reply::json(503, R"({"message":"down"})"));
        rig.serve("GET", QStringLiteral("/reports/r/1"), 200, kFullReport);
        auto page = rig.open(QStringLiteral("r/1"));
        // Nothing has run the event loop since start(), so the reply cannot have been handled yet
        // and the state is still Loading.
        QCOMPARE(page->body(), ReportDetailController::Body::Loading);
        QCOMPARE(page->frameTitle(), QStringLiteral("Report"));
        QTRY_COMPARE(page->body(), ReportDetailController::Body::Error);
        // A page without a loaded report has no snapshot to give, in the error state as well as
        // while loading.
        QVERIFY(!page->buildSnapshot());
        page->retry();
        // The state changes inside retry() itself, before any reply, so the error card goes away
        // at once.
        QCOMPARE(page->body(), ReportDetailController::Body::Loading);
        QTRY_COMPARE(page->body(), ReportDetailController::Body::Report);
        QCOMPARE(rig.env.server().requests().size(), 2);
        QCOMPARE(page->frameTitle(), QStringLiteral("Corvessa Central, week of 23 February"));
        page->retry(); // only from the error state
        QCOMPARE(page->body(), ReportDetailController::Body::Report);
        // Still two requests: the second retry() left the report in place and asked the server for
        // nothing.
        QCOMPARE(rig.env.server().requests().size(), 2);

        page->open(page->noteRows().first().toMap().value("route").toString());
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/notes/n%201"));
        // Rows without a target carry an empty route. Opening one must leave the location where it
        // was.
        page->open(QString());
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/notes/n%201"));
    }

    void snapshot_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("envelope");
        // The anchor name in the full report is two spaces, so its key is left out of the envelope
        // instead of being sent blank. The UTC time gains milliseconds and keeps its Z.
        QTest::newRow("blank labels left out")
            << kFullReport
            << R"({"id":"r1","title":"Corvessa Central, week of 23 February","kind":"subject","period":"weekly","periodLabel":"Last week","generatedAt":"2026-03-04T07:15:00.000Z"})";
        // A body without the "data" wrapper. The kind is written in lower case and the blank
        // period label is left out, but the empty title stays as an empty text. A time without a
        // zone comes back without a Z.
        QTest::newRow("goal with anchor, local time")
            << QByteArray(R"({"id":"r2","title":"","kind":"Goal","period":"daily","periodLabel":" ","anchorSubjectName":"Ward","generatedAt":"2026-03-04T07:15:00"})")
            << R"({"id":"r2","title":"","kind":"goal","period":"daily","anchorSubjectName":"Ward","generatedAt":"2026-03-04T07:15:00.000"})";
    }
    void snapshot()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, envelope);
        // The second row's time has no zone and is read as local time. Pinning the zone before the
        // rig is built keeps the machine's own setting out of the result.
        reports_test::ZonePin utc("UTC");
        ReportPageRig rig;
        // Replies are held back so the page is certain to be loading when the first snapshot is
        // asked for.
        rig.env.server().setHeld(true);
        rig.serve("GET", QStringLiteral("/reports/r"), 200, body);
        auto page = rig.open(QStringLiteral("r"));
        QVERIFY(!page->buildSnapshot());
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_COMPARE(page->body(), ReportDetailController::Body::Report);
        const std::optional<ScreenSnapshot> snapshot = page->buildSnapshot();
        QVERIFY(snapshot);
        // The entity id is taken from the expected envelope, so a new row needs its id written in
        // one place.
        const QString id = QString::fromStdString(J(envelope.toUtf8().constData())["id"].get<std::string>());
        // The whole text is compared, so the order of keys counts too. Both arguments go into one
        // arg() call, which fills the places in a single pass and leaves any percent sign inside
        // the envelope alone.
        QCOMPARE(dumped(snapshot->toJson()),
                 QStringLiteral(R"({"source":"reports.detail","capturedAt":"2026-03-04T09:15:02.123Z","modules":[{"moduleId":"reports.detail","title":"This report","itemCount":1,"envelope":%1}],"targetEntityId":"%2"})")
                     .arg(envelope, id));
    }
};

// Runs the real page in an offscreen window against the loopback server. Items are found by object
// name, so renaming one in the QML breaks these tests.
class ReportDetailPageViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<ReportPageRig> m_rig;
    // Built from the rig's services and host to the page, so it stands between the two: made after
    // the rig and let go before it.
    std::unique_ptr<KitHarness> m_harness;
    std::unique_ptr<QQuickItem> m_page;

    QQuickItem* item(const QString& name) const { return m_harness->item(name); }
    bool shows(const QString& name) const { return reports_test::shownItem(*m_harness, name); }
    QString textOf(const QString& name) const { return item(name) ? item(name)->property("text").toString() : QStringLiteral("<none>"); }
    // Builds a fresh window and page from the rig made in init(). A failed check in here returns
    // from load() alone, so the calling test goes on after the failure is recorded.
    void load(const QString& id, bool dark, int height = 900)
    {
        m_harness = std::make_unique<KitHarness>(m_rig->env.services());
        // The theme is set before the page is created, so its first frame is already drawn in the
        // colours under test.
        AppTheme::of(m_rig->env.services()).setDark(dark);
        m_page = reports_test::showPage(*m_harness, "ReportDetailPage.qml",
                                        m_rig->feature.open<ReportDetailController>(QStringLiteral("/reports/") + pathSegment(id)), 700, height);
        QVERIFY2(m_page, qPrintable(m_harness->errors()));
    }
    // The item's centre once it has stood still for three checks.
    static void click(QQuickItem* target) { QVERIFY(reports_test::clickSettled(target)); }

private Q_SLOTS:
    // Runs before each test and each data row. The report is served by default, and a test that
    // wants a failure queues that reply in front of it.
    void init()
    {
        m_rig = std::make_unique<ReportPageRig>();
        m_rig->serve("GET", QStringLiteral("/reports/r1"), 200, kFullReport);
    }
    void cleanup()
    {
        // The order matters: the page goes before the window that shows it, and the rig last,
        // since the harness was built on its services.
        m_page.reset();
        m_harness.reset();
        m_rig.reset();
    }

    // Compares what is on screen with the same full report the rule tests use, which ties the
    // decided texts to the items that display them.
    void readsTheReportSectionBySection()
    {
        // Held before the page is opened. With a free server the reply could arrive before the
        // skeleton was ever seen.
        m_rig->env.server().setHeld(true);
        load(QStringLiteral("r1"), false);
        QTRY_VERIFY(shows(QStringLiteral("reportSkeleton")));
        QCOMPARE(textOf(QStringLiteral("scaffoldTitle")), QStringLiteral("Report"));
        m_rig->env.server().setHeld(false);
        m_rig->env.server().releaseHeld();
        QTRY_VERIFY(shows(QStringLiteral("reportView")));
        QCOMPARE(textOf(QStringLiteral("scaffoldTitle")), QStringLiteral("Corvessa Central, week of 23 February"));
        // The section's name doubles as the failure message, since the loop would otherwise not
        // tell which one is missing.
        for (const char* section : {"reportSeeing", "reportWhere", "reportMoved", "reportWho", "reportNext"}) QVERIFY2(shows(section), section);
        QVERIFY(!shows(QStringLiteral("reportAllEmpty")));
        QVERIFY(!shows(QStringLiteral("reportContentMissing")));
        QCOMPARE(textOf(QStringLiteral("reportSeeingHeadline")), QStringLiteral("The spring launch carried the week."));
        QCOMPARE(textOf(QStringLiteral("reportCounters")), QStringLiteral("1 pending action resolved  \u00b7  3 tasks completed"));
        QCOMPARE(textOf(QStringLiteral("reportWhoHeading")), QStringLiteral("Who else moved"));
        QCOMPARE(textOf(QStringLiteral("reportNextHeading")), QStringLiteral("What I'd do next week"));
        QCOMPARE(textOf(QStringLiteral("reportFooter")), QStringLiteral("Generated 2 hours ago"));
        QVERIFY(!shows(QStringLiteral("reportCalm")));

        // The first mention has no conversation: a tap stays; the goal opens its page.
        click(item(QStringLiteral("reportMention0")));
        // The row did receive the click, but its conversation id is empty and so is its route, so
        // the location stays.
        QCOMPARE(m_rig->router->currentLocation(), QStringLiteral("/reports/r1"));
        click(item(QStringLiteral("reportGoal1")));
        // A goal's address goes to the goals page in the route table.
        QTRY_COMPARE(m_rig->router->currentLocation(), QStringLiteral("/goals"));
    }

    void errorCardTriesAgain()
    {
        // One failure is queued before the load, so it meets the first request. The retry then
        // gets the report served in init().
        m_rig->env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/reports/r1"), loopback::Reply::json(500, R"({"message":"down"})"));
        load(QStringLiteral("r1"), false);
        QTRY_VERIFY(shows(QStringLiteral("reportError")));
        QVERIFY(!shows(QStringLiteral("reportView")));
        click(item(QStringLiteral("reportRetry")));
        QTRY_VERIFY(shows(QStringLiteral("reportView")));
        QVERIFY(!shows(QStringLiteral("reportError")));
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "report_detail_light.png";
        QTest::newRow("dark") << true << "report_detail_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // A window of 2300 instead of the usual 900 gives the long report room in one picture.
        load(QStringLiteral("r1"), dark, 2300);
        QTRY_VERIFY(shows(QStringLiteral("reportView")));
        // The footer has a height once the layout has reached it. Taking the shot earlier could
        // catch a page that is only partly laid out.
        QTRY_VERIFY(item(QStringLiteral("reportFooter"))->height() > 0);
        const QImage image = saveGalleryShot(m_harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // Guards against a theme that was set but not painted. On failure the message names the
        // colour found near the corner.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

// The classes are defined in a .cpp file, so the moc output has to be included here, after their
// full definitions, for Q_OBJECT to link.
MORVANE_TEST(ReportDetailViewRulesTests)
MORVANE_TEST(ReportDetailControllerTests)
MORVANE_TEST(ReportDetailPageViewTests)
#include "report_detail_page_tests.moc"
