// The plan sheet client against the loopback server: how strictly a reply is read, which
// statuses count as what, the approval's path and exact body, and its answers.

#include "onboarding/plans/plan_sheets_rig.h"

#include "support/test_main.h"

#include "net/http_types.h"
#include "utils/json.h"

#include <QTest>

namespace {

// Each test makes its own rig, so routes and recorded requests do not carry over from one table
// row to the next. The client shares the HTTP engine of the rig's services and reads the rig's
// fake clock, which is what makes a time it fills in itself predictable. A reply has to be routed
// before the call that needs it.
struct SheetApiRig : PlanSheetsRig {
    OnboardingPlanSheetApi api{env.services().http().sharedEngine(), env.clock()};
};

// Folds a read into one line of text, so that a parsed reply and a thrown failure can share one
// expected column. Only these three exceptions become text; another one escapes to the caller.
QString readSheetsText(SheetApiRig& rig)
{
    try {
        return planSheetsText(await(rig.api.getPlanSheets()));
    } catch (const PlanSheetsNoGoalsException& e) {
        return QStringLiteral("error: ") + QString::fromLatin1(e.what());
    } catch (const json::TypeError&) {
        return QStringLiteral("error: type");
    } catch (const HttpFailure& failure) {
        // A failure that carries no status reads as "http 0", which no row expects, so a lost
        // connection cannot pass for a refused request.
        return QStringLiteral("error: http %1").arg(failure.statusCode().value_or(0));
    }
}

// What a reply without usable sheets reads as: no sheets, an empty time and both flags off, with
// no exception.
const char* const kEmptySheets = "[] at= degraded=0 generating=0";

} // namespace

class PlanSheetApiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reader_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("sheets");
        // Wrong-typed members of a list are dropped one by one: the 2 among the goal ids, the row
        // 7, the option 3 and the question "x". Absent fields take defaults: template generic, row
        // type text, question kind choice. The text "true" does not count as approved, and params
        // given as a list read as none.
        QTest::newRow("a sheet without a template is generic")
            << 200
            << QByteArray(R"({"data":{"status":"ready","generatedAt":"t","degraded":true,"sheets":[
                 {"sheetId":"s1","title":"Replies","goalIds":["g1",2,"g2"],"strategyId":"x",
                  "rows":[{"key":"w","type":"threshold","label":"Within","value":60,"editableKeys":["value",1]},7,
                          {"key":"l","type":"ladder","params":{"step1":"1|email"}},{"key":"p","params":[1]}],
                  "questions":[{"key":"q","label":"Send?","options":["Ask",3,"Send"],"answer":null},"x"],
                  "approved":"true"}]}})")
            << "[s1|generic|Replies|g1,g2|0|- rows[w|threshold|Within|60|-|value; l|ladder||null|{\"step1\":\"1|email\"}|; "
               "p|text||null|-|] questions[q|Send?|choice|Ask,Send|-]] at=t degraded=1 generating=0";
        // The status only sets the flag. A sheet that is already there is still read, and its
        // absent rows and questions become empty lists.
        QTest::newRow("generating still reads its sheets")
            << 200 << QByteArray(R"({"data":{"status":"generating","sheets":[{"sheetId":"c","template":"content-plan","approved":true,"approvedAt":"a"}]}})")
            << "[c|content-plan|||1|a rows[] questions[]] at= degraded=0 generating=1";
        QTest::newRow("lists of another kind read empty")
            << 200 << QByteArray(R"({"data":{"sheets":{"a":1}}})") << kEmptySheets;
        QTest::newRow("no data map") << 200 << QByteArray(R"({"data":[1]})") << kEmptySheets;
        QTest::newRow("a list body") << 200 << QByteArray(R"([1,2])") << kEmptySheets;
        // Unlike a stray list member, a single field of the wrong type fails the whole read, so no
        // half-read sheet comes back.
        QTest::newRow("a number for a title fails") << 200 << QByteArray(R"({"data":{"sheets":[{"title":4}]}})") << "error: type";
        QTest::newRow("goalIds as text fails") << 200 << QByteArray(R"({"data":{"sheets":[{"goalIds":"g1"}]}})") << "error: type";
        QTest::newRow("a number for a status fails") << 200 << QByteArray(R"({"data":{"status":1}})") << "error: type";
        QTest::newRow("a number for an answer fails")
            << 200 << QByteArray(R"({"data":{"sheets":[{"questions":[{"answer":5}]}]}})") << "error: type";
        // On this path 409 has its own exception, whose full what() text is compared; the statuses
        // below stay plain HTTP failures that carry their number.
        QTest::newRow("409 is no goals") << 409 << QByteArray("{}") << "error: PlanSheetsNoGoalsException: no committed goals";
        QTest::newRow("404 is a failure") << 404 << QByteArray(R"({"message":"nope"})") << "error: http 404";
        QTest::newRow("403 is a failure") << 403 << QByteArray("{}") << "error: http 403";
        QTest::newRow("500 is a failure") << 500 << QByteArray("{}") << "error: http 500";
    }
    void reader()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, sheets);
        SheetApiRig rig;
        rig.serveBytes("GET", "/onboarding/plan-sheets", status, body);
        // Has to exist before the read, because it keeps only the lines logged while it lives.
        PlanDebugLines lines;
        QCOMPARE(readSheetsText(rig), sheets);
        const QStringList shape = lines.starting(QStringLiteral("[PlanSheetApi] unexpected GET shape: "));
        // Only a body that is itself a list is logged, with its kind and size: "[1,2]" gives
        // "list, 5 bytes". The row {"data":[1]} also reads as empty but starts with a brace, so it
        // must log nothing.
        QCOMPARE(shape, body.startsWith('[') ? QStringList{QStringLiteral("[PlanSheetApi] unexpected GET shape: list, 5 bytes")}
                                             : QStringList());
    }

    // The sheet id goes out as one encoded segment; the body holds every row and question as
    // their writers give them.
    void approveRequest()
    {
        SheetApiRig rig;
        // The route is registered with a plain colon because the server matches the decoded path.
        // The encoded form shows only in the request's target, checked below.
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/plan-sheets/goal:goal-machinery-1/approve"),
                           loopback::Reply::json(200, R"({"data":{"sheetId":"goal:goal-machinery-1","approved":true,"approvedAt":"2026-03-05T10:00:00Z"}})"));
        PlanSheetRow plain;
        plain.key = QStringLiteral("note");
        plain.label = QStringLiteral("Note");
        // step2 stands before step1 on purpose: the body below must keep that order, which a map
        // sorted by key would turn round.
        PlanSheetRow ladder = PlanSheetRow::fromJson(*json::parse(QByteArray(
            R"({"key":"l","type":"ladder","label":"Ladder","params":{"step2":"3|x","step1":"1|y"},"editableKeys":["params"]})")));
        PlanSheetRow threshold = PlanSheetRow::fromJson(*json::parse(QByteArray(R"({"key":"w","type":"threshold","label":"W","value":45})")));
        PlanSheetQuestion open;
        open.key = QStringLiteral("q");
        open.label = QStringLiteral("Send?");
        PlanSheetQuestion answered = PlanSheetQuestion::fromJson(
            *json::parse(QByteArray(R"({"key":"b","label":"Budget?","kind":"budget","answer":"yes:5000"})")));
        const PlanSheetApproveResult result =
            await(rig.api.approvePlanSheet(QStringLiteral("goal:goal-machinery-1"), {plain, ladder, threshold}, {open, answered}));
        // The server's time comes back as the text it sent, with its Z, not converted to local
        // time.
        QCOMPARE(result.approvedAt, QStringLiteral("2026-03-05T10:00:00Z"));
        const auto sent = rig.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/plan-sheets/goal:goal-machinery-1/approve"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().target, QStringLiteral("/onboarding/plan-sheets/goal%3Agoal-machinery-1/approve"));
        // Compared byte for byte, so key order counts too. Unset fields are left out rather than
        // sent as null: "note" has no value and "q" no answer. The defaults are written out,
        // though: "note" goes as type text and "q" as kind choice.
        QCOMPARE(sent.first().body,
                 QByteArray(R"({"rows":[{"key":"note","type":"text","label":"Note"},)"
                            R"({"key":"l","type":"ladder","label":"Ladder","params":{"step2":"3|x","step1":"1|y"},"editableKeys":["params"]},)"
                            R"({"key":"w","type":"threshold","label":"W","value":45}],)"
                            R"("questions":[{"key":"q","label":"Send?","kind":"choice"},{"key":"b","label":"Budget?","kind":"budget","answer":"yes:5000"}]})"));
    }

    void approveAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        // A data map without approvedAt gives an empty time. The clock steps in only when there is
        // no data map at all, as in the two rows below.
        QTest::newRow("data without a time") << 200 << QByteArray(R"({"data":{"approved":true}})") << "at ";
        QTest::newRow("no data: now, local") << 200 << QByteArray(R"({"ok":true})") << "at 2026-03-04T09:15:02.123";
        QTest::newRow("204") << 204 << QByteArray() << "at 2026-03-04T09:15:02.123";
        // The same status means something else here than for the read: the sheet is already
        // approved.
        QTest::newRow("409") << 409 << QByteArray("{}") << "already";
        QTest::newRow("400 with a message") << 400 << QByteArray(R"({"message":"Pick a channel first."})") << "invalid Pick a channel first.";
        // With no body to take a message from, the exception still carries a sentence that can be
        // shown.
        QTest::newRow("400 without one") << 400 << QByteArray() << "invalid That change did not go through.";
        QTest::newRow("500") << 500 << QByteArray("{}") << "http 500";
    }
    void approveAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        SheetApiRig rig;
        rig.serveBytes("POST", "/onboarding/plan-sheets/s1/approve", status, body);
        QString got;
        try {
            // The prefix keeps an approval with an empty time ("at ") distinct from an outcome
            // that was never set.
            got = QStringLiteral("at ") + await(rig.api.approvePlanSheet(QStringLiteral("s1"), {}, {})).approvedAt;
        } catch (const PlanSheetAlreadyApprovedException&) {
            got = QStringLiteral("already");
        } catch (const PlanSheetValidationException& e) {
            got = QStringLiteral("invalid ") + e.message();
        } catch (const HttpFailure& failure) {
            got = QStringLiteral("http %1").arg(failure.statusCode().value_or(0));
        }
        QCOMPARE(got, outcome);
    }
};

MORVANE_TEST(PlanSheetApiTest)

#include "plan_sheet_api_tests.moc"
