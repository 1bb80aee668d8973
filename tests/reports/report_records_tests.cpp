// The report records and the reports client: the list and special-list replies in their shapes,
// the latest report of a subject, the activity memo's bullets, and the whole report with the
// rules that differ on purpose from the list's (lenient about absent keys and wrong shapes,
// strict where a key must be text or a boolean), read against the loopback server.

#include "reports_rig.h"

#include "support/test_main.h"

#include "models/period_activity_report.h"
#include "services/reports_service.h"
#include "utils/json_read.h"

#include <QTest>

using reports_test::lines;

namespace {

// The time handed to the parser as "now". It carries odd milliseconds and matches no time in the
// JSON below, so a report that has it must have taken the fallback.
const QDateTime kParseTime = QDateTime::fromString(QStringLiteral("2026-03-04T09:15:02.123"), Qt::ISODateWithMs);

ReportDetail detailOf(const char* text) { return ReportDetail::fromJson(J(text), kParseTime); }

// Tells whether reading fails on a key of the wrong type. Any other exception is let through, so
// an unrelated error fails the test instead of passing for a strict key.
bool detailFails(const char* text)
{
    try {
        detailOf(text);
    } catch (const json::TypeError&) {
        return true;
    }
    return false;
}

} // namespace

// Record tests parse JSON directly, and client tests read it through ReportsService over the
// loopback server, where the request target and the log lines can be checked as well.
class ReportRecordsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows settle which bodies count as a list and which key the groups come from. An unusable
    // shape gives an empty list and no exception.
    void listReplyShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<int>("subjectGroups");
        // The number and the text among the subjects are skipped, which leaves one.
        QTest::newRow("data object") << QByteArray(R"({"status":"success","data":{"subjects":[{"subjectId":"s1"},3,"x"]}})") << 1 << 0;
        // A body without "data" is accepted only if it has a "groups" key. Without it even a
        // well-formed subject list is ignored.
        QTest::newRow("flat without groups is empty") << QByteArray(R"({"subjects":[{"subjectId":"s1"}]})") << 0 << 0;
        // The same subjects as above are read once "groups" is there, though it is empty: the
        // key's presence decides, not its content.
        QTest::newRow("flat with empty groups") << QByteArray(R"({"groups":[],"subjects":[{"subjectId":"s1"}]})") << 1 << 0;
        // A null counts as an absent key, so the groups come from the older-looking "groups" list
        // and both are read.
        QTest::newRow("null subjectGroups falls back to groups")
            << QByteArray(R"({"data":{"subjectGroups":null,"groups":[{"subjectId":"s1"},{"subjectId":"s2"}]}})") << 0 << 2;
        // A text is present, if useless, so it blocks the fallback: the valid "groups" beside it
        // is not read and the result is empty.
        QTest::newRow("text subjectGroups gives none, no fallback")
            << QByteArray(R"({"data":{"subjectGroups":"x","groups":[{"subjectId":"s1"}]}})") << 0 << 0;
        QTest::newRow("array body") << QByteArray(R"([{"subjectId":"s1"}])") << 0 << 0;
    }
    void listReplyShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, subjects);
        QFETCH(int, subjectGroups);
        reports_test::Rig rig;
        rig.serve("GET", QStringLiteral("/reports"), 200, body);
        const ReportsListResponse list = await(ReportsService(rig.env.services().http(), rig.env.clock()).list());
        QCOMPARE(list.subjects.size(), subjects);
        QCOMPARE(list.subjectGroups.size(), subjectGroups);
        // Compares addresses and not contents: groups() must hand out the same list, not a copy or
        // a second one.
        QCOMPARE(&list.groups(), &list.subjectGroups);
        QCOMPARE(list.isEmpty(), subjects == 0 && subjectGroups == 0);
        QCOMPARE(rig.env.server().requests().first().target, QStringLiteral("/reports"));
    }

    // Reads one reply with a well-formed or malformed value in nearly every place, to pin which
    // slips a row survives and what it then holds.
    void listRows()
    {
        const ReportsListResponse list = ReportsListResponse::fromJson(J(R"({
            "subjects":[
              {"subjectId":7,"subjectName":"Corvessa","region":{"state":"Vellmark","district":null},"olderCount":3.9,
               "yesterday":{"id":"d1","summary":"S"},"lastWeek":["w"],"lastMonth":"m"},
              {"subjectId":"s2","olderCount":"3","region":"north"}],
            "goals":[{"goalId":"g1","goalName":"Readers","anchorSubjectName":"Letter","anchorSubjectId":"s9","lastWeek":{"id":5},"olderCount":2}],
            "goalGroups":[{"subjectId":"g1","reports":[{"id":"r","period":"WEEKLY"},{"id":"q"}]}]})"));
        QCOMPARE(list.subjects.size(), 2);
        const SubjectReportRow& first = list.subjects.at(0);
        // The id was sent as the number 7 and is kept as text.
        QCOMPARE(first.subjectId, QStringLiteral("7"));
        // A count of 3.9 is cut to 3, not rounded to 4.
        QCOMPARE(first.olderCount, 3);
        QVERIFY(first.region);
        QCOMPARE(first.region->state, std::optional<QString>(QStringLiteral("Vellmark")));
        // The region is there although its district is null: a null part is absent without taking
        // the whole region with it.
        QVERIFY(!first.region->district);
        QVERIFY(first.yesterday);
        QCOMPARE(first.yesterday->summary, QStringLiteral("S"));
        QVERIFY(!first.lastWeek); // a list is missing
        QVERIFY(!first.lastMonth); // a text is missing
        QCOMPARE(list.subjects.at(1).olderCount, 0); // a digit as text is no number
        // The region was sent as a plain text. That is no region at all, and the text is not taken
        // for a state.
        QVERIFY(!list.subjects.at(1).region);
        QCOMPARE(list.goals.at(0).anchorSubjectName, QStringLiteral("Letter"));
        QCOMPARE(list.goals.at(0).lastWeek->id, QStringLiteral("5"));
        // The period is matched without regard to case. The next line shows that an absent one is
        // unknown, not an error.
        QCOMPARE(list.goalGroups.at(0).reports.at(0).period, ReportPeriod::weekly);
        QCOMPARE(list.goalGroups.at(0).reports.at(1).period, ReportPeriod::unknown);
        // Absent and wrong differ here: a missing period is tolerated, but a number in its place
        // fails the row.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, ReportListItem::fromJson(J(R"({"id":"r","period":7})")));
    }

    // Covers the statuses, the missing fields and the query of the special list. The bare 4 at the
    // end of the rows is skipped, so three remain.
    void specialRows()
    {
        reports_test::Rig rig;
        rig.serve("GET", QStringLiteral("/reports/special"), 200, R"({"rows":[
            {"id":"a","title":"T","status":"running","generatedAt":"2026-03-01T10:00:00Z","detailRoute":"/mentions/reports/a","capability":"mentions_dossier"},
            {"id":"b","status":"paused"},
            {"id":"c","status":"Completed","subtitle":"S"}, 4]})");
        const SpecialReportsListResponse list = await(ReportsService(rig.env.services().http(), rig.env.clock()).listSpecial(QStringLiteral("mentions_dossier")));
        QCOMPARE(rig.env.server().requests().first().target, QStringLiteral("/reports/special?capability=mentions_dossier"));
        QCOMPARE(list.rows.size(), 3);
        // The server's "running" is an alias of processing. "Completed" is matched in spite of its
        // capital, and "paused" falls to unknown.
        QCOMPARE(list.rows.at(0).status, SpecialReportStatus::processing);
        QCOMPARE(list.rows.at(0).generatedAt, QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate));
        QCOMPARE(list.rows.at(1).status, SpecialReportStatus::unknown);
        QCOMPARE(list.rows.at(1).generatedAt, rig.env.clock().now()); // no time: the clock's now
        QVERIFY(!list.rows.at(1).subtitle);
        QCOMPARE(list.rows.at(1).title, QString());
        QCOMPARE(list.rows.at(2).status, SpecialReportStatus::completed);

        // Without a capability the query is left off entirely, not sent with an empty value.
        await(ReportsService(rig.env.services().http(), rig.env.clock()).listSpecial(std::nullopt));
        QCOMPARE(rig.env.server().requests().last().target, QStringLiteral("/reports/special"));
    }

    // The client writes a line to the log and then lets the same exception reach the caller, so a
    // caller must still handle it.
    void specialFailuresAreLoggedAndRethrown()
    {
        reports_test::Rig rig;
        // A special row's id must be text, so the number 12 fails the whole list. The rows of the
        // ordinary list would take it as "12".
        rig.serve("GET", QStringLiteral("/reports/special"), 200, R"({"data":{"rows":[{"id":12}]}})");
        QVERIFY_THROWS_EXCEPTION(json::TypeError, await(ReportsService(rig.env.services().http(), rig.env.clock()).listSpecial(std::nullopt)));
        QCOMPARE(lines().size(), 1);
        QVERIFY(lines().first().startsWith(QLatin1String("[ReportsService] listSpecial failed: ")));

        rig.serve("GET", QStringLiteral("/reports"), 500, R"({"message":"down"})");
        // An HTTP error keeps its own type on the way out and is not turned into a parse error.
        QVERIFY_THROWS_EXCEPTION(HttpFailure, await(ReportsService(rig.env.services().http(), rig.env.clock()).list()));
        QVERIFY(lines().last().startsWith(QLatin1String("[ReportsService] list failed: ")));
    }

    // The rows decide which report id stands for a subject, and when there is none.
    void latestReportOfASubject_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected"); // "-" for none
        // The subject s1 has two groups and its weekly report is third in the first of them.
        // Getting "w" shows that the first matching group is used, that weekly beats position, and
        // that "later" is not reached.
        const QByteArray groups = R"({"data":{"subjectGroups":[
            {"subjectId":"s1","reports":[{"id":"d","period":"daily"},{"id":"m","period":"monthly"},{"id":"w","period":"weekly"}]},
            {"subjectId":"s1","reports":[{"id":"later","period":"weekly"}]},
            {"subjectId":"s2","reports":[{"id":"d2","period":"daily"},{"id":"m2","period":"monthly"}]},
            {"subjectId":"s4","reports":[]}],
            "goalGroups":[{"subjectId":"s3","reports":[{"id":"g","period":"weekly"}]}]}})";
        QTest::newRow("the weekly one") << 200 << groups << "w";
        // The subject s2 has daily and monthly reports but no weekly one, so the first in the
        // server's order, "d2", is taken.
        QTest::newRow("no weekly: the first") << 200 << groups << "d2";
        // The id s3 exists only among the goal groups, which are not searched, although the entry
        // has a weekly report.
        QTest::newRow("only among the goal groups") << 200 << groups << "-";
        QTest::newRow("a group without reports") << 200 << groups << "-";
        // A failed list means no id here instead of an exception, so a caller cannot tell it from
        // a subject without reports.
        QTest::newRow("a failing list") << 503 << QByteArray("{}") << "-";
    }
    void latestReportOfASubject()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The subject is looked up by the row's name. A new row needs an entry here too, or
        // value() gives an empty id and the row tests the wrong thing.
        static const QHash<QString, QString> subjectOf = {{"the weekly one", "s1"},
                                                          {"no weekly: the first", "s2"},
                                                          {"only among the goal groups", "s3"},
                                                          {"a group without reports", "s4"},
                                                          {"a failing list", "s1"}};
        reports_test::Rig rig;
        rig.serve("GET", QStringLiteral("/reports"), status, body);
        const std::optional<QString> id = await(ReportsService(rig.env.services().http(), rig.env.clock()).getLatestReportIdForSubject(subjectOf.value(QTest::currentDataTag())));
        QCOMPARE(id.value_or(QStringLiteral("-")), expected);
        if (status != 200) {
            // The failure is logged at two levels: list() writes its line and rethrows, then the
            // lookup writes its own and answers with none.
            QCOMPARE(lines().size(), 2); // the list's own line, then this one
            QVERIFY(lines().last().startsWith(QLatin1String("[ReportsService] getLatestReportIdForSubject failed: ")));
        }
    }

    // A memo is bulleted only if every line that is not blank is a bullet with text. One that
    // fails this has no bullet lines at all, not just the ones that fit.
    void activityReportBullets_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("bullets"); // empty: not bulleted
        // The empty line is skipped, the indent before the second bullet is allowed, and the
        // spaces around its text are trimmed, leaving "a" and "b".
        QTest::newRow("two bullets, a gap and an indent") << QStringLiteral("\u2022 a\n\n   \u2022 b   ") << QStringList{"a", "b"};
        // One plain line is enough to make the whole memo plain text, so the "a" is not returned
        // either.
        QTest::newRow("bullet and plain line") << QStringLiteral("\u2022 a\nplain") << QStringList{};
        // A bullet with nothing after it does not count as one.
        QTest::newRow("a bare bullet") << QStringLiteral("\u2022 ") << QStringList{};
        QTest::newRow("blank") << QStringLiteral("  \n ") << QStringList{};
    }
    void activityReportBullets()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, bullets);
        // The content is set as a value and not pasted into JSON text, so its line breaks need no
        // escaping.
        Json json = Json::object();
        json["content"] = content.toStdString();
        const PeriodActivityReport report = PeriodActivityReport::fromJson(json);
        QCOMPARE(report.isBulletedContent(), !bullets.isEmpty());
        QCOMPARE(report.bulletLines(), bullets);
    }

    void activityReportStatusAndScope()
    {
        const PeriodActivityReport shouted = PeriodActivityReport::fromJson(J(R"({"status":"READY"})"));
        // The status is matched exactly, so "READY" is not ready and falls back to empty. A
        // report's kind and period are more forgiving about case.
        QCOMPARE(shouted.status, PeriodReportStatus::empty);
        QCOMPARE(shouted.scope, PeriodReportScope::global);
        QCOMPARE(PeriodActivityReport::fromJson(J(R"({"status":"ready","scope":"module"})")).scope, PeriodReportScope::module);
        // An absent scope is global, as the first record shows, but a scope that is not text fails
        // the read.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, PeriodActivityReport::fromJson(J(R"({"scope":3})")));
        const PeriodActivityReport empty = PeriodActivityReport::emptyForWindow(QStringLiteral("last_week"));
        // The placeholder for a window is scoped to a subject, unlike a parsed memo without a
        // scope, which is global.
        QCOMPARE(empty.scope, PeriodReportScope::subject);
        QVERIFY(!empty.content && !empty.generatedAt);
    }

    // Covers the top of a report: kind, period, time and whether there is a body. Enums travel
    // through the columns as plain integers.
    void detailHeader_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("generatedAt"); // "parse" for the time of parsing
        QTest::addColumn<bool>("hasBody");
        const int subject = int(ReportKind::subject), goal = int(ReportKind::goal);
        // Capitals make no difference to kind or period. An empty object still counts as a body,
        // while null, a list or an absent key does not.
        QTest::newRow("goal in capitals, Weekly") << QByteArray(R"({"kind":"GOAL","period":"Weekly","report":{}})") << goal
                                                 << int(ReportPeriod::weekly) << "parse" << true;
        // A kind that is not recognised is read as a subject report, the same as an absent one.
        QTest::newRow("campaign, daily") << QByteArray(R"({"kind":"campaign","period":"daily","report":null})") << subject
                                         << int(ReportPeriod::daily) << "parse" << false;
        // A number as the period is tolerated here and reads as unknown. The same number in a list
        // item throws.
        QTest::newRow("no kind, numeric period, list body") << QByteArray(R"({"period":7,"report":[]})") << subject
                                                           << int(ReportPeriod::unknown) << "parse" << false;
        QTest::newRow("empty time") << QByteArray(R"({"generatedAt":""})") << subject << int(ReportPeriod::unknown) << "parse" << false;
        QTest::newRow("unreadable time") << QByteArray(R"({"generatedAt":"soon"})") << subject << int(ReportPeriod::unknown) << "parse"
                                         << false;
        // The time at +02:00 is moved to UTC, so 08:00 becomes 06:00 and is written with a Z.
        QTest::newRow("zoned time in UTC") << QByteArray(R"({"generatedAt":"2026-03-01T08:00:00+02:00"})") << subject
                                           << int(ReportPeriod::unknown) << "2026-03-01T06:00:00.000Z" << false;
    }
    void detailHeader()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        QFETCH(int, period);
        QFETCH(QString, generatedAt);
        QFETCH(bool, hasBody);
        const ReportDetail detail = ReportDetail::fromJson(J(json.constData()), kParseTime);
        QCOMPARE(int(detail.kind), kind);
        QCOMPARE(int(detail.period), period);
        if (generatedAt == QLatin1String("parse")) QCOMPARE(detail.generatedAt, kParseTime);
        else {
            // Checked separately because two QDateTime values are equal when they name the same
            // instant, whatever their zone, so comparing them would not show a time left at its
            // offset.
            QCOMPARE(detail.generatedAt.timeSpec(), Qt::UTC);
            QCOMPARE(json::isoString(detail.generatedAt), generatedAt);
        }
        QCOMPARE(bool(detail.report), hasBody);
    }

    // Each row has one key of the wrong type, some of them deep inside a section. The section is
    // not simply dropped: the exception ends the reading of the whole report.
    void detailStrictKeysFailTheWholeReport_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("numeric kind") << QByteArray(R"({"kind":3})");
        // A text is not turned into a boolean here. A null for the same key is accepted, as the
        // body test shows.
        QTest::newRow("anchor flag as text") << QByteArray(R"({"anchorPrimitiveAvailable":"yes"})");
        QTest::newRow("anchor id as number") << QByteArray(R"({"anchorSubjectId":4})");
        QTest::newRow("body period label as number") << QByteArray(R"({"report":{"periodLabel":2}})");
        QTest::newRow("headline as list") << QByteArray(R"({"report":{"whatImSeeing":{"headline":[]}}})");
        QTest::newRow("goal unit as number") << QByteArray(R"({"report":{"whereYouStand":{"goals":[{"metricUnit":5}]}}})");
        QTest::newRow("mention sentiment as number") << QByteArray(R"({"report":{"whatMoved":{"mentions":[{"sentiment":1}]}}})");
        QTest::newRow("action tone as map") << QByteArray(R"({"report":{"whatIdDoNextWeek":{"actions":[{"tone":{}}]}}})");
    }
    void detailStrictKeysFailTheWholeReport()
    {
        QFETCH(QByteArray, json);
        QVERIFY(detailFails(json.constData()));
    }

    // Mixes good values, convertible ones and wrong ones in a single body, to show that each is
    // settled on its own and the sections still come through.
    void detailBody()
    {
        const ReportDetail detail = detailOf(R"({"id":"r1","title":"Week","anchorSubjectName":"Ward","anchorPrimitiveAvailable":null,"report":{
            "whatImSeeing":{"headline":"H","bullets":["a",3,null,"b"],"source":"subject-brief-monthly"},
            "whereYouStand":{"goals":[{"goalId":1,"targetValue":"12.5","daysToHorizon":3.9},{"targetValue":"n/a","daysToHorizon":"-2"}, "x"]},
            "whatMoved":{"notes":[{"id":"n","title":"T","tags":[1]}],"pendingActionsResolved":"2"},
            "whoElseMoved":{"touchedSubjects":["text",{"subjectName":"Halden","untracked":"true","briefBullets":["x",2]}]},
            "whatIdDoNextWeek":{"actions":[{"title":"Go","tone":"Critical"},{"tone":"success"}]}}})");
        QCOMPARE(detail.id, QStringLiteral("r1"));
        QCOMPARE(detail.anchorSubjectName, std::optional<QString>(QStringLiteral("Ward")));
        const SubjectReport& body = *detail.report;
        // The number and the null among the bullets are dropped, and the texts around them keep
        // their order.
        QCOMPARE(body.whatImSeeing->bullets, (QStringList{"a", "b"}));
        QCOMPARE(body.whatImSeeing->source, WhatImSeeingSource::subjectBriefMonthly);
        const auto& goals = body.whereYouStand->goals;
        // The bare "x" is skipped, while a goal that lacks most of its keys is kept.
        QCOMPARE(goals.size(), 2);
        QCOMPARE(goals.at(0).goalId, QStringLiteral("1"));
        // Numbers sent as text are read in a report's goals, so "12.5" gives 12.5. The list's
        // olderCount refuses the same thing. Below, "n/a" leaves the target absent instead of
        // zero.
        QCOMPARE(goals.at(0).targetValue, std::optional<double>(12.5));
        QCOMPARE(goals.at(0).daysToHorizon, std::optional<int>(3));
        // A goal without a status is taken as active.
        QCOMPARE(goals.at(0).status, QStringLiteral("active"));
        QVERIFY(!goals.at(1).targetValue);
        QCOMPARE(goals.at(1).daysToHorizon, std::optional<int>(-2));
        QCOMPARE(body.whatMoved->pendingActionsResolved, std::optional<int>(2));
        // There are a note and a counter here, so the section has something to show.
        QVERIFY(!body.whatMoved->isEmpty());
        const auto& touched = body.whoElseMoved->touchedSubjects;
        QCOMPARE(touched.size(), 1);
        // The text "true" does not set this flag and does not fail the report either, which makes
        // it milder than the anchor flag.
        QVERIFY(!touched.at(0).untracked);
        QCOMPARE(touched.at(0).relationship, QStringLiteral("UNKNOWN"));
        QCOMPARE(touched.at(0).briefBullets, QStringList{"x"});
        QCOMPARE(body.whoElseMoved->framing, WhoElseMovedFraming::whoElseMattered);
        // An action's tone is matched exactly, so "Critical" with a capital is unknown while
        // "success" is found.
        QCOMPARE(body.whatIdDoNextWeek->actions.at(0).tone, NextWeekActionTone::unknown);
        QCOMPARE(body.whatIdDoNextWeek->actions.at(1).tone, NextWeekActionTone::success);

        // Sections of the wrong shape count as absent, but the body itself is still there. The
        // page can then show its all-empty card and not the one for a missing body.
        const ReportDetail sectionless = detailOf(R"({"report":{"whatImSeeing":[],"whatMoved":"x"}})");
        QVERIFY(sectionless.report);
        QVERIFY(!sectionless.report->whatImSeeing && !sectionless.report->whereYouStand && !sectionless.report->whatMoved
                && !sectionless.report->whoElseMoved && !sectionless.report->whatIdDoNextWeek);
    }

    void whatMovedEmptiness_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("empty");
        QTest::newRow("zero and null") << QByteArray(R"({"notes":[],"mentions":[],"pendingActionsResolved":0,"tasksCompleted":null})") << true;
        // A negative counter is not zero, so the section does not count as empty, although the
        // counters line will not print it.
        QTest::newRow("a negative counter") << QByteArray(R"({"tasksCompleted":-1})") << false;
        QTest::newRow("one mention") << QByteArray(R"({"mentions":[{}]})") << false;
    }
    void whatMovedEmptiness()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, empty);
        QCOMPARE(WhatMoved::fromJson(J(json.constData())).isEmpty(), empty);
    }

    // Takes getReport() through a wrapped reply, a flat one, an array and a record with a key of
    // the wrong type, each under its own id so the served replies do not mix.
    void getReportReplyShapes()
    {
        reports_test::Rig rig;
        rig.serve("GET", QStringLiteral("/reports/a/b"), 200, R"({"status":"success","data":{"id":"a/b","title":"Week","period":"weekly"}})");
        const ReportDetail detail = await(ReportsService(rig.env.services().http(), rig.env.clock()).getReport(QStringLiteral("a/b")));
        // The id's slash is encoded in the request, yet the reply served under the plain path is
        // found. Checking the raw target is what proves the encoding.
        QCOMPARE(rig.env.server().requests().first().target, QStringLiteral("/reports/a%2Fb"));
        QCOMPARE(detail.title, QStringLiteral("Week"));

        rig.serve("GET", QStringLiteral("/reports/r2"), 200, R"({"id":"r2","title":"Flat"})");
        QCOMPARE(await(ReportsService(rig.env.services().http(), rig.env.clock()).getReport(QStringLiteral("r2"))).title, QStringLiteral("Flat"));

        // An array is no report, so it is refused. The list call reads such a body as empty
        // instead.
        rig.serve("GET", QStringLiteral("/reports/r3"), 200, R"([{"id":"r3"}])");
        // Caught by hand because the message is checked as well as the type. QFAIL covers the case
        // in which nothing is thrown.
        try {
            await(ReportsService(rig.env.services().http(), rig.env.clock()).getReport(QStringLiteral("r3")));
            QFAIL("an array body was read");
        } catch (const ReportFormatError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unexpected /reports/:id response shape"));
        }
        QCOMPARE(lines().last(), QStringLiteral("[ReportsService] getReport(r3) failed: Unexpected /reports/:id response shape"));

        rig.serve("GET", QStringLiteral("/reports/r4"), 200, R"({"id":"r4","kind":3})");
        // A strict key deep in the record reaches the caller as the parser's own exception, not as
        // a format error, and the log line still names the report.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, await(ReportsService(rig.env.services().http(), rig.env.clock()).getReport(QStringLiteral("r4"))));
        QVERIFY(lines().last().startsWith(QLatin1String("[ReportsService] getReport(r4) failed: ")));
    }
};

MORVANE_TEST(ReportRecordsTests)
#include "report_records_tests.moc"
