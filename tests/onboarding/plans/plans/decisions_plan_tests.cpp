// The decisions plan: its client's readers, the commit's exact text and failures against the
// loopback server, the group card's rules, and the page's controller with the fake clock (the
// generating poll, the floor, ticking, rewrites, the commit and the done card).

#include "onboarding/plans/plan_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "net/http_types.h"
#include "features/onboarding/plans/onboarding_decisions_plan_controller.h"
#include "theme/ui/kit_enums.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "features/onboarding/plans/decision_group_card.h"

#include <QSignalSpy>
#include <QTest>

using Decisions = OnboardingDecisionsPlanController;
using Body = RulesTablePageController::Body;

namespace {

// Calls the plan's API directly, with no page in between. The base is built before the member
// initialiser runs, so env and its HTTP engine already exist when api takes the shared engine.
struct DecisionsApiRig : PagesRig {
    OnboardingDecisionsPlanApi api{env.services().http().sharedEngine()};
};

// Flattens a row into seven fields joined by bars, so one QCOMPARE covers the whole row and a
// mismatch prints readably. A row with nothing but the key r gives "r||routine|||ticked|editable":
// the gaps are the empty condition, streams and actions.
QString decisionsRowText(const DecisionRowDto& row)
{
    return QStringList{row.rowKey, row.condition, row.severity, row.streams.join(QLatin1Char(',')), row.actions.join(QLatin1Char(',')),
                       row.ticked ? QStringLiteral("ticked") : QStringLiteral("unticked"),
                       row.editable ? QStringLiteral("editable") : QStringLiteral("fixed")}
        .join(QLatin1Char('|'));
}

// "floor=<label>[items] groups[key/title:(rows); ...] judge=<text> at=<committedAt> degraded=<0/1>(<reason>) generating=<0/1> ticked=<n>"
QString decisionsPlanText(const DecisionsPlanResponse& plan)
{
    QStringList groups;
    for (const DecisionGroupDto& group : plan.groups) {
        QStringList rows;
        for (const DecisionRowDto& row : group.rows) rows << decisionsRowText(row);
        groups << group.key + QLatin1Char('/') + group.title + QStringLiteral(":(") + rows.join(QStringLiteral("; ")) + QLatin1Char(')');
    }
    // The five-text arg call fills %1 to %5 in one pass, so a percent sign inside one of those
    // texts is not taken for another of the five. Each later arg then fills the lowest marker
    // left, which ties the order of the calls to %6 up to %9. The booleans print as 0 or 1.
    return QStringLiteral("floor=%1[%2] groups[%3] judge=%4 at=%5 degraded=%6(%7) generating=%8 ticked=%9")
        .arg(plan.floorLabel, plan.floorItems.join(QLatin1Char(',')), groups.join(QStringLiteral("; ")), plan.judgeText,
             plan.committedAt.value_or(QStringLiteral("-")))
        .arg(plan.degraded)
        .arg(plan.degradedReason.value_or(QStringLiteral("-")))
        .arg(plan.generating)
        .arg(plan.tickedRowCount());
}

// Joins the keys in model order, so a comparison checks order as well as content. A null model
// gives the same empty text as a model without rows.
QString rowKeysOf(const PlanRowsModel* model)
{
    QStringList keys;
    if (model)
        for (const QVariantMap& row : model->rows()) keys << row.value("key").toString();
    return keys.join(QLatin1Char(','));
}

// Builds a group whose rows are keyed r1 up to rN. They leave out ticked and editable, which the
// reader takes as true for both, so every row starts ticked. The key is pasted in unescaped and
// must hold nothing that JSON would need escaped.
QByteArray decisionsGroupOfRows(const char* key, int rows)
{
    QByteArray out = QByteArray("{\"key\":\"") + key + "\",\"title\":\"T\",\"rows\":[";
    // The comma goes before each row but the first. One operand has to be a QByteArray, since two
    // plain C strings cannot be added.
    for (int i = 0; i < rows; ++i) out += (i ? "," : "") + QByteArray("{\"rowKey\":\"r") + QByteArray::number(i + 1) + "\",\"condition\":\"c\"}";
    return out + "]}";
}

// Each row covers a case of its own: g1 has its severity in capitals, g2 has an unlisted severity
// and cannot be edited, n1 starts unticked in a group for a single stream. g1 and g2 are ticked by
// default, so the commit label starts at 2; changing a row here shifts the counts and the exact
// request text in the tests below.
const char* const kDecisionsPlan = R"({"data":{
  "floor":{"label":"I will always","items":["Keep details private","Flag health risks"]},
  "groups":[
    {"key":"global","title":"Across the business","rows":[
      {"rowKey":"g1","condition":"Could hurt your name","severity":"CRITICAL","streams":["news"],"actions":["Message you","Draft a reply"]},
      {"rowKey":"g2","condition":"A competitor opens","severity":"urgent","streams":["news"],"actions":[],"editable":false}]},
    {"key":"stream:news","title":"In the news","rows":[
      {"rowKey":"n1","condition":"The council meets","severity":"important","streams":["news"],"actions":["Summarise it"],"ticked":false}]}],
  "judgeText":"Weigh it by your goals.","degraded":true,"degradedReason":"Little data yet."}})";

// Holds the page under test together with the server routes it needs. The page is a member of the
// derived struct, so it is destroyed before the services and the server of the base that it works
// with.
struct DecisionsRig : PagesRig {
    std::unique_ptr<Decisions> page;
    // The default replies are in place before any page exists, because starting a page sends its
    // first read. Tests change them afterwards, either by serving the path again or by enqueueing
    // replies that are used up before the standing one.
    explicit DecisionsRig(const QByteArray& plan = kDecisionsPlan, const char* at = "/onboarding/decisions-plan")
        : PagesRig(at)
    {
        serveBody("GET", "/onboarding/decisions-plan", 200, plan);
        // The committedAt of this reply is what the done line shows after a commit, as "3 Mar".
        serve("POST", "/onboarding/decisions-plan/commit", 200,
              R"({"data":{"committedAt":"2026-03-03T12:00:00Z","decisionIds":["d1"],"minted":2,"skipped":1}})");
        serve("POST", "/onboarding/walker/back", 200, "{}");
    }
    void serveBody(const char* method, const char* path, int status, const QByteArray& body)
    {
        server().route(QString::fromLatin1(method), QString::fromLatin1(path), loopback::Reply::json(status, body));
    }
    // The page belongs to the rig, and the reference stays good until the page is reset or open is
    // called again. Pass false when the plan is expected to stay on its placeholder, or the wait
    // runs its full ten seconds.
    Decisions& open(bool waitForPlan = true)
    {
        page = std::make_unique<Decisions>(env.services());
        page->start();
        // Leaving the placeholder includes ending on the load error, so callers check which body
        // they got. The wait runs the event loop in real time, not on the fake clock, and a
        // timeout only warns and leaves the failure to the checks that follow.
        if (waitForPlan && !QTest::qWaitFor([this] { return page->body() != Body::Placeholder; }, 10000))
            qWarning("the page stayed on its placeholder");
        return *page;
    }
    // Moves only the fake clock. Network replies still arrive in real time, so tests follow this
    // with a QTRY check or with settle.
    void advance(int ms) { env.clock().advance(std::chrono::milliseconds(ms)); }
    // An unknown key gives an empty map, whose values read as empty text, zero or false.
    QVariantMap group(const QString& key) const
    {
        const int at = page->groups()->indexOf(key);
        return at < 0 ? QVariantMap() : page->groups()->rows().at(at);
    }
    // Finds only rows the card currently shows. In a collapsed group of twelve, r11 and r12 come
    // back as an empty map until the group is expanded.
    QVariantMap row(const QString& groupKey, const QString& rowKey) const
    {
        const PlanRowsModel* rows = page->rowsOf(groupKey);
        const int at = rows ? rows->indexOf(rowKey) : -1;
        return at < 0 ? QVariantMap() : rows->rows().at(at);
    }
    // Waits for either outcome and is false only on a timeout, so a true result does not mean
    // success. Callers look at done or commitError next.
    bool committed()
    {
        return QTest::qWaitFor([this] { return page->done() || !page->commitError().isEmpty(); }, 10000);
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the table for the
// one named without that ending. Apart from rowCommitObject, which needs no server, each test
// builds its own rig, so routes, request counts and clock time never carry over.
class DecisionsPlanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected text is the output of decisionsPlanText, or "error: type" where the reader has
    // to throw.
    void reader_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("plan");
        // The 3 among the rows and the "x" among the groups are skipped without an error. The one
        // row left falls back to routine, ticked and editable, hence ticked=1.
        QTest::newRow("a row without ticked, editable and severity")
            << QByteArray(R"({"data":{"groups":[{"key":"k","rows":[{"rowKey":"r"},3]},"x"]}})")
            << "floor=[] groups[k/:(r||routine|||ticked|editable)] judge= at=- degraded=0(-) generating=0 ticked=1";
        // With text under data there is no envelope to open, so judgeText and generating are taken
        // from the outer map.
        QTest::newRow("data that is no map: the body is read")
            << QByteArray(R"({"data":"pending","judgeText":"j","generating":true})")
            << "floor=[] groups[] judge=j at=- degraded=0(-) generating=1 ticked=0";
        // A null floor reads like a missing one, while the empty reason counts as present and
        // prints as "()" rather than "(-)".
        QTest::newRow("a null floor") << QByteArray(R"({"floor":null,"committedAt":"t","degraded":true,"degradedReason":""})")
                                      << "floor=[] groups[] judge= at=t degraded=1() generating=0 ticked=0";
        // Row 1 is unticked explicitly, rows 2 and 3 are ticked by default, so the count over both
        // groups is 2.
        QTest::newRow("ticked rows counted over groups")
            << QByteArray(R"({"data":{"floor":{"label":"L","items":["a","b"]},"groups":[
                 {"key":"a","title":"A","rows":[{"rowKey":"1","ticked":false,"editable":false,"severity":"critical",
                   "streams":["news"],"actions":["x","y"]},{"rowKey":"2"}]},{"key":"b","rows":[{"rowKey":"3"}]}]}})")
            << "floor=L[a,b] groups[a/A:(1||critical|news|x,y|unticked|fixed; 2||routine|||ticked|editable); b/:(3||routine|||ticked|editable)] "
               "judge= at=- degraded=0(-) generating=0 ticked=2";
        // Lists of text are strict where lists of maps are lenient: a wrong entry among items,
        // streams or actions fails the whole read, while a wrong entry among groups or rows is
        // dropped.
        QTest::newRow("a number among the items fails") << QByteArray(R"({"data":{"floor":{"items":["a",1]}}})") << "error: type";
        QTest::newRow("a number among the streams fails")
            << QByteArray(R"({"groups":[{"rows":[{"streams":["news",2]}]}]})") << "error: type";
        QTest::newRow("a null among the actions fails") << QByteArray(R"({"groups":[{"rows":[{"actions":[null]}]}]})") << "error: type";
        QTest::newRow("a floor that is no map fails") << QByteArray(R"({"floor":"always"})") << "error: type";
        QTest::newRow("degraded as text fails") << QByteArray(R"({"degraded":"true"})") << "error: type";
        QTest::newRow("a list body: the empty plan") << QByteArray("[1]")
                                                      << "floor=[] groups[] judge= at=- degraded=0(-) generating=0 ticked=0";
    }
    // Sends the body through the real HTTP path rather than calling the parser directly. Only the
    // type error is turned into text; any other exception escapes and fails the test.
    void reader()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, plan);
        DecisionsApiRig rig;
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/decisions-plan"), loopback::Reply::json(200, body));
        QString got;
        try {
            got = decisionsPlanText(await(rig.api.getDecisionsPlan()));
        } catch (const json::TypeError&) {
            got = QStringLiteral("error: type");
        }
        QCOMPARE(got, plan);
    }

    // A 409 on the read keeps its status as a plain HttpFailure; only the commit gives that status
    // a meaning of its own. A 200 with an unusable body is no failure: it yields the empty plan
    // and one debug line.
    void readFailuresPassThrough()
    {
        DecisionsApiRig rig;
        PlanDebugLines lines;
        rig.serve("GET", "/onboarding/decisions-plan", 409, R"({"message":"no goals"})");
        QString got;
        try {
            await(rig.api.getDecisionsPlan());
        } catch (const HttpFailure& failure) {
            got = QString::number(failure.statusCode().value_or(0));
        }
        QCOMPARE(got, QStringLiteral("409"));
        rig.serve("GET", "/onboarding/decisions-plan", 200, R"("text")");
        QCOMPARE(decisionsPlanText(await(rig.api.getDecisionsPlan())),
                 QStringLiteral("floor=[] groups[] judge= at=- degraded=0(-) generating=0 ticked=0"));
        // The count is of the raw body, so the four letters and their two quotes make 6 bytes.
        // Comparing with a list of one also shows that the 409 read logged no such line.
        QCOMPARE(lines.starting(QStringLiteral("[DecisionsPlanApi] unexpected GET shape: ")),
                 QStringList{QStringLiteral("[DecisionsPlanApi] unexpected GET shape: text, 6 bytes")});
    }

    // A successful outcome is written as committedAt, ids, minted and skipped joined by bars, so
    // the empty result is "||0|0".
    void commitResult_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");
        // Counts may arrive as fractions and are cut, not rounded: 3.0 becomes 3 and 1.9 becomes
        // 1.
        QTest::newRow("in the envelope, 3.0 minted")
            << 200 << QByteArray(R"({"data":{"committedAt":"t","decisionIds":["a","b"],"minted":3.0,"skipped":1.9}})") << "t|a,b|3|1";
        QTest::newRow("bare, without counts") << 200 << QByteArray(R"({"committedAt":"t"})") << "t||0|0";
        QTest::newRow("a list body: the empty result") << 200 << QByteArray("[]") << "||0|0";
        QTest::newRow("a number among the ids fails") << 200 << QByteArray(R"({"decisionIds":["a",1]})") << "error: type";
        QTest::newRow("409 was committed before") << 409 << QByteArray("{}") << "DecisionsPlanConflictException: already committed";
        QTest::newRow("500 passes through") << 500 << QByteArray("{}") << "http 500";
    }
    void commitResult()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        DecisionsApiRig rig;
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/decisions-plan/commit"), loopback::Reply::json(status, reply));
        QString got;
        try {
            // An empty group list is sent as it is at this level. Holding back a commit with
            // nothing in it is the page's job, which noGroups checks.
            const DecisionsPlanCommitResult r = await(rig.api.commitDecisionsPlan(Json::array(), QStringLiteral("j")));
            got = QStringList{r.committedAt, r.decisionIds.join(QLatin1Char(',')), QString::number(r.minted), QString::number(r.skipped)}.join(
                QLatin1Char('|'));
        } catch (const DecisionsPlanConflictException& e) {
            got = QString::fromLatin1(e.what());
        } catch (const HttpFailure& failure) {
            got = QStringLiteral("http %1").arg(failure.statusCode().value_or(0));
        } catch (const json::TypeError&) {
            got = QStringLiteral("error: type");
        }
        QCOMPARE(got, outcome);
        // Checked for the failing cases too, since the request has the same text whatever the
        // reply turns out to be.
        QCOMPARE(rig.lastBody("POST", "/onboarding/decisions-plan/commit"), QStringLiteral(R"({"groups":[],"judgeText":"j"})"));
    }

    // A row the editor never changed goes out with two keys; after a change with four, with the
    // values as they stand at commit time (severity and streams never).
    void rowCommitObject()
    {
        DecisionRowDto row = DecisionRowDto::fromJson(Json::parse(R"({"rowKey":"r1","condition":"c","severity":"critical",
            "streams":["news"],"actions":["a"],"ticked":false})"));
        QCOMPARE(QString::fromStdString(row.toCommitJson().dump()), QStringLiteral(R"({"rowKey":"r1","ticked":false})"));
        // The patch touches only ticked, yet from here on the row counts as edited and also sends
        // its condition and actions, unchanged as they are.
        decisions_plan::applyPatch(row, Json::parse(R"({"ticked":true})"));
        QCOMPARE(QString::fromStdString(row.toCommitJson().dump()),
                 QStringLiteral(R"({"rowKey":"r1","ticked":true,"condition":"c","actions":["a"]})"));
        // Values of the wrong type are ignored field by field instead of failing the patch:
        // severity stays critical, actions stay "a", and the text "false" does not untick the row.
        // In streams only the 4 is dropped and "x" replaces the old list.
        decisions_plan::applyPatch(
            row, Json::parse(R"({"condition":"New","severity":3,"streams":["x",4],"actions":"not a list","ticked":"false"})"));
        QCOMPARE(decisionsRowText(row), QStringLiteral("r1|New|critical|x|a|ticked|editable"));
        QCOMPARE(QString::fromStdString(row.toCommitJson().dump()),
                 QStringLiteral(R"({"rowKey":"r1","ticked":true,"condition":"New","actions":["a"]})"));
    }

    // Ten rows is the limit of a collapsed card, so ten and eleven test both sides of it, and
    // eleven and twelve test the singular and plural of the line.
    void groupCard_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("more");
        QTest::newRow("none") << 0 << 0 << "";
        QTest::newRow("ten") << 10 << 10 << "";
        QTest::newRow("eleven") << 11 << 10 << "1 more rule";
        QTest::newRow("twelve") << 12 << 10 << "2 more rules";
    }
    // The rows a card shows, its more-rules line, and the whole group once expanded.
    void groupCard()
    {
        QFETCH(int, rows);
        QFETCH(int, shown);
        QFETCH(QString, more);
        DecisionsRig rig(QByteArray("{\"data\":{\"groups\":[") + decisionsGroupOfRows("self", rows) + "]}}");
        Decisions& page = rig.open();
        const QVariantMap group = rig.group(QStringLiteral("self"));
        QCOMPARE(page.rowsOf(QStringLiteral("self"))->count(), shown);
        QCOMPARE(group.value("moreLabel").toString(), more);
        // One arg call fills both places of %1. The count covers hidden rows as well: with twelve
        // rows it reads "12 of 12" while ten are shown.
        QCOMPARE(group.value("countLabel").toString(), QStringLiteral("%1 of %1").arg(rows));
        QCOMPARE(group.value("canRatify").toBool(), rows > 0);
        QCOMPARE(group.value("empty").toBool(), rows == 0);
        // Expanding must also do no harm to the groups of 0 and 10 rows, which have nothing
        // hidden: their count stays and the line stays empty.
        page.expandGroup(QStringLiteral("self"));
        QCOMPARE(page.rowsOf(QStringLiteral("self"))->count(), rows);
        QCOMPARE(rig.group(QStringLiteral("self")).value("moreLabel").toString(), QString());
    }

    // Chips and streams of the rows: the urgency read without regard to case, streams as stored,
    // none in a group of one stream; a row that cannot be edited can still be ticked.
    void rowsAsShown()
    {
        DecisionsRig rig;
        Decisions& page = rig.open();
        QCOMPARE(rowKeysOf(page.groups()), QStringLiteral("global,stream:news"));
        const QVariantMap g1 = rig.row(QStringLiteral("global"), QStringLiteral("g1"));
        QCOMPARE(g1.value("severityLabel").toString(), QStringLiteral("Critical"));
        QCOMPARE(g1.value("severityTone").toInt(), int(ElegantTone::Critical));
        QCOMPARE(g1.value("streams").toStringList(), QStringList{QStringLiteral("news")});
        QCOMPARE(g1.value("actions").toStringList(), (QStringList{QStringLiteral("Message you"), QStringLiteral("Draft a reply")}));
        const QVariantMap g2 = rig.row(QStringLiteral("global"), QStringLiteral("g2"));
        // "urgent" is not a known severity, so the row falls back to the routine label and the
        // neutral tone.
        QCOMPARE(g2.value("severityLabel").toString(), QStringLiteral("Routine"));
        QCOMPARE(g2.value("severityTone").toInt(), int(ElegantTone::Neutral));
        QVERIFY(g2.value("editorDisabled").toBool());
        QVERIFY(!g1.value("editorDisabled").toBool());
        const QVariantMap n1 = rig.row(QStringLiteral("stream:news"), QStringLiteral("n1"));
        QCOMPARE(n1.value("severityTone").toInt(), int(ElegantTone::Warning));
        // The plan does give n1 the stream news; it is left out here because the whole card is
        // about that stream. The same stream is shown for g1 in the group across streams.
        QVERIFY(n1.value("streams").toStringList().isEmpty());
        QCOMPARE(page.commitLabel(), QStringLiteral("Lock in these rules (2)"));

        // g2 has editable false, which closes its editor but not its tick.
        page.toggleRow(QStringLiteral("global"), QStringLiteral("g2"));
        QVERIFY(!rig.row(QStringLiteral("global"), QStringLiteral("g2")).value("ticked").toBool());
        QCOMPARE(rig.group(QStringLiteral("global")).value("countLabel").toString(), QStringLiteral("1 of 2"));
        // Ratifying ticks the group's rows, here n1. With g2 just unticked, the ticked rows are g1
        // and n1, so the commit label is back at 2.
        page.ratifyGroup(QStringLiteral("stream:news"));
        QCOMPARE(rig.group(QStringLiteral("stream:news")).value("countLabel").toString(), QStringLiteral("1 of 1"));
        QCOMPARE(page.commitLabel(), QStringLiteral("Lock in these rules (2)"));
    }

    // Toggles and rewrites change the shown rows in place: the cards and rows stay (so does a
    // card's expanded flag) until a reload, which starts every card collapsed.
    void rowsChangeInPlace()
    {
        // Twelve rows leave two hidden at first, so r12 can be found in the model only after the
        // card is expanded.
        DecisionsRig rig(QByteArray("{\"data\":{\"groups\":[") + decisionsGroupOfRows("self", 12) + "]}}");
        Decisions& page = rig.open();
        page.expandGroup(QStringLiteral("self"));
        PlanRowsModel* rows = page.rowsOf(QStringLiteral("self"));
        // The spies are attached after the expansion, so they count only what the toggle and the
        // rewrite cause. A model reset would make a view rebuild its rows, which is what the zero
        // counts rule out.
        QSignalSpy groupResets(page.groups(), &QAbstractItemModel::modelReset);
        QSignalSpy rowResets(rows, &QAbstractItemModel::modelReset);
        QSignalSpy rowChanges(rows, &QAbstractItemModel::dataChanged);
        page.toggleRow(QStringLiteral("self"), QStringLiteral("r12"));
        page.applyRowPatch(QStringLiteral("self"), QStringLiteral("r3"), planPatch(R"({"condition":"Rewritten"})"));
        QCOMPARE(groupResets.count(), 0);
        QCOMPARE(rowResets.count(), 0);
        // One dataChanged for the toggle and one for the rewrite. The first argument of the first
        // signal is the top-left index, and r12 sits at row 11 counting from zero.
        QCOMPARE(rowChanges.count(), 2);
        QCOMPARE(rowChanges.at(0).at(0).toModelIndex().row(), 11);
        QCOMPARE(rows->count(), 12);
        QCOMPARE(rig.row(QStringLiteral("self"), QStringLiteral("r3")).value("condition").toString(), QStringLiteral("Rewritten"));

        page.reload();
        QTRY_COMPARE(page.body(), Body::Plan);
        // Back to ten of the twelve rows: the expanded flag does not survive the new read.
        QCOMPARE(page.rowsOf(QStringLiteral("self"))->count(), 10);
    }

    // The reads are answered in order by a generating plan, a 500 and then the standing full plan.
    // The requests are counted after each step, so both a missing and an extra poll show up.
    void generatingPoll()
    {
        DecisionsRig rig;
        rig.server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/decisions-plan"),
                             loopback::Reply::json(200, R"({"data":{"generating":true}})"));
        rig.server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/decisions-plan"), loopback::Reply::json(500, "{}"));
        // A generating plan keeps the placeholder up, so the usual wait for another body would
        // never be met.
        Decisions& page = rig.open(false);
        QTRY_VERIFY(page.generating());
        QCOMPARE(page.body(), Body::Placeholder);
        QCOMPARE(rig.count("GET", "/onboarding/decisions-plan"), 1);
        // A failed poll is silent: the placeholder stays and the next one reads again.
        rig.advance(RulesTablePageController::kPollMs);
        QTRY_COMPARE(rig.count("GET", "/onboarding/decisions-plan"), 2);
        // The request count rises as soon as the server has the request, before the page has
        // handled the 500. Waiting for polling makes sure the next tick is armed before the clock
        // moves again.
        QTRY_VERIFY(page.polling());
        QCOMPARE(page.body(), Body::Placeholder);
        // A tick waits while a read is out.
        rig.server().setHeld(true);
        rig.advance(RulesTablePageController::kPollMs);
        QTRY_COMPARE(rig.count("GET", "/onboarding/decisions-plan"), 3);
        // Three more periods pass while the third read is unanswered, and the count must stay at
        // 3. Otherwise a slow server would collect a pile of parallel reads.
        rig.advance(3 * RulesTablePageController::kPollMs);
        QVERIFY(settle());
        QCOMPARE(rig.count("GET", "/onboarding/decisions-plan"), 3);
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(page.body(), Body::Plan);
        QVERIFY(!page.polling());
        // Once a finished plan is in, the poll is over: two more periods bring no fourth read.
        rig.advance(2 * RulesTablePageController::kPollMs);
        QVERIFY(settle());
        QCOMPARE(rig.count("GET", "/onboarding/decisions-plan"), 3);
    }

    // A failed first read shows the load error card; "Try again" reads again.
    void loadErrorThenRetry()
    {
        // The 503 is enqueued for one read only, so the retry meets the standing plan.
        DecisionsRig rig;
        rig.server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/decisions-plan"), loopback::Reply::json(503, "{}"));
        Decisions& page = rig.open();
        QCOMPARE(page.body(), Body::LoadError);
        // Unlike a failed poll, a failed first read does not start polling: after a full period
        // the server has still seen one request.
        rig.advance(RulesTablePageController::kPollMs);
        QVERIFY(settle());
        QCOMPARE(rig.count("GET", "/onboarding/decisions-plan"), 1);
        page.reload();
        // Checked without waiting: reload puts the placeholder up at once, before the new reply
        // can arrive.
        QCOMPARE(page.body(), Body::Placeholder);
        QTRY_COMPARE(page.body(), Body::Plan);
    }

    // The label and the items count separately: either one is enough to show the floor, but only
    // items give it a count and let it open.
    void floor_data()
    {
        QTest::addColumn<QByteArray>("floor");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no label, two items") << QByteArray(R"({"label":"","items":["a","b"]})") << true << "I will always"
                                             << "2 things" << true;
        QTest::newRow("one item") << QByteArray(R"({"label":"Always","items":["a"]})") << true << "Always" << "1 thing" << true;
        QTest::newRow("a label alone") << QByteArray(R"({"label":"Always"})") << true << "Always" << "" << false;
        // The fallback label is still returned here, so a view has to go by floorShown and not by
        // whether there is a label.
        QTest::newRow("neither") << QByteArray(R"({"label":""})") << false << "I will always" << "" << false;
    }
    void floor()
    {
        QFETCH(QByteArray, floor);
        QFETCH(bool, shown);
        QFETCH(QString, label);
        QFETCH(QString, count);
        QFETCH(bool, opens);
        DecisionsRig rig(QByteArray("{\"data\":{\"floor\":") + floor + "}}");
        Decisions& page = rig.open();
        QCOMPARE(page.floorShown(), shown);
        QCOMPARE(page.floorLabel(), label);
        QCOMPARE(page.floorCount(), count);
        // Without items the toggle does nothing, and floorExpanded stays false.
        page.toggleFloor();
        QCOMPARE(page.floorExpanded(), opens);
    }

    // A plan without groups: the note instead of cards, no commit, and an editable judge.
    void noGroups()
    {
        // The plan is degraded with an empty reason: the flag has to stay true although there is
        // no text to go with it.
        DecisionsRig rig(R"({"data":{"groups":[],"judgeText":"Old","degraded":true,"degradedReason":""}})");
        Decisions& page = rig.open();
        QVERIFY(page.noGroups());
        QVERIFY(!page.commitShown());
        QVERIFY(page.degraded());
        QCOMPARE(page.degradedReason(), QString());
        // Only the first of the three patches takes effect. A text that is a number is ignored,
        // and so is a bare QVariantMap, as a rewrite has to come in the form planPatch makes.
        page.applyJudgePatch(planPatch(R"({"text":"New judge"})"));
        page.applyJudgePatch(planPatch(R"({"text":5})"));
        page.applyJudgePatch(QVariantMap{{"text", QStringLiteral("a map is not a rewrite")}});
        QCOMPARE(page.judgeText(), QStringLiteral("New judge"));
        // Nothing to lock in: the commit does not even start (a started one is committing at
        // once; the server would read its request on its own thread, after a plain settle).
        page.commit();
        QVERIFY(!page.committing());
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/decisions-plan/commit"), 0);
    }

    // A committedAt that cannot be read as a time, empty or not, still means locked in; the line
    // only loses its date.
    void lockedInLine_data()
    {
        QTest::addColumn<QString>("committedAt");
        QTest::addColumn<QString>("line");
        QTest::newRow("a time") << "2026-03-03T12:00:00Z" << "Locked in on 3 Mar. I'll follow these rules from here.";
        QTest::newRow("with fractions") << "2026-12-17T12:00:00.250+00:00" << "Locked in on 17 Dec. I'll follow these rules from here.";
        QTest::newRow("empty") << "" << "Locked in. I'll follow these rules from here.";
        QTest::newRow("not a time") << "yesterday" << "Locked in. I'll follow these rules from here.";
    }
    // A plan read with committedAt opens in the done state with locked cards, and stays.
    void lockedInLine()
    {
        // Being done comes from the presence of committedAt in the plan, with no commit on this
        // page.
        QFETCH(QString, committedAt);
        QFETCH(QString, line);
        DecisionsRig rig(QByteArray("{\"data\":{\"committedAt\":\"") + committedAt.toUtf8() + "\",\"groups\":["
                         + decisionsGroupOfRows("self", 2) + "]}}");
        Decisions& page = rig.open();
        QVERIFY(page.done());
        QCOMPARE(page.doneLine(), line);
        QVERIFY(!page.commitShown());
        QVERIFY(!rig.group(QStringLiteral("self")).value("canRatify").toBool());
        QVERIFY(rig.row(QStringLiteral("self"), QStringLiteral("r1")).value("editorDisabled").toBool());
        // r1 starts ticked and the toggle is ignored on a locked plan, so it has to be ticked
        // afterwards. One that went through would leave it unticked.
        page.toggleRow(QStringLiteral("self"), QStringLiteral("r1"));
        QVERIFY(rig.row(QStringLiteral("self"), QStringLiteral("r1")).value("ticked").toBool());
        // Twice the hand-off delay passes without a move to the walker, since the hand-off follows
        // a commit made on this page and not a plan that arrives locked.
        rig.advance(PlanPageController::kHandOffMs * 2);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/decisions-plan"));
    }

    // Every row unticked still commits, each with ticked false; a rewritten row carries its
    // condition and actions; a second press while committing sends nothing; the walker follows
    // 600 ms after the commit.
    void commitEveryRow()
    {
        DecisionsRig rig;
        Decisions& page = rig.open();
        page.toggleRow(QStringLiteral("global"), QStringLiteral("g1"));
        page.toggleRow(QStringLiteral("global"), QStringLiteral("g2"));
        // The patch repeats the value g2 already has, but it marks the row as edited. That is why
        // g2 goes out with four keys below, while g1, changed only by a toggle, goes out with two.
        page.applyRowPatch(QStringLiteral("global"), QStringLiteral("g2"), planPatch(R"({"ticked":false})"));
        QCOMPARE(page.commitLabel(), QStringLiteral("Lock in these rules (0)"));
        page.applyJudgePatch(planPatch(R"({"text":"Judge by the goals."})"));
        // Holding the reply keeps the commit under way, so the second press is sure to fall inside
        // it.
        rig.server().setHeld(true);
        page.commit();
        QVERIFY(page.committing());
        page.commit();
        QTRY_COMPARE(rig.count("POST", "/onboarding/decisions-plan/commit"), 1);
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QVERIFY(rig.committed());
        // Gives a wrongly sent second request time to reach the server before the count is taken.
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/decisions-plan/commit"), 1);
        // The text is compared whole, so the order of groups, rows and keys matters. n1 is there
        // with ticked false although nobody touched it: the commit reports each row, not just the
        // changes.
        QCOMPARE(rig.lastBody("POST", "/onboarding/decisions-plan/commit"),
                 QStringLiteral("{\"groups\":[{\"key\":\"global\",\"rows\":[{\"rowKey\":\"g1\",\"ticked\":false},"
                                "{\"rowKey\":\"g2\",\"ticked\":false,\"condition\":\"A competitor opens\",\"actions\":[]}]},"
                                "{\"key\":\"stream:news\",\"rows\":[{\"rowKey\":\"n1\",\"ticked\":false}]}],\"judgeText\":\"Judge by the goals.\"}"));
        QCOMPARE(page.doneLine(), QStringLiteral("Locked in on 3 Mar. I'll follow these rules from here."));
        QVERIFY(!page.commitShown());
        // One millisecond short of the delay the page must still be here, and the one added below
        // completes it. Together the steps fix the delay exactly.
        rig.advance(PlanPageController::kHandOffMs - 1);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/decisions-plan"));
        rig.advance(1);
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    // A 409 counts as success, since the rules are already locked in. Other failures show one
    // general message, not the "no" the server sends.
    void commitFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("text");
        QTest::newRow("409: locked in before") << 409 << true << "Already locked in from an earlier pass.";
        QTest::newRow("500") << 500 << false << "Something went wrong. Please try again.";
        QTest::newRow("400") << 400 << false << "Something went wrong. Please try again.";
    }
    void commitFailures()
    {
        QFETCH(int, status);
        QFETCH(bool, done);
        QFETCH(QString, text);
        DecisionsRig rig;
        rig.serve("POST", "/onboarding/decisions-plan/commit", status, R"({"message":"no"})");
        Decisions& page = rig.open();
        page.commit();
        QVERIFY(rig.committed());
        QCOMPARE(page.done(), done);
        // The text is looked for where the outcome puts it: on the done card, or as the commit
        // error.
        QCOMPARE(done ? page.doneLine() : page.commitError(), text);
        QVERIFY(!page.committing());
        // The hand-off also runs after a 409. After a real failure the same delay passes with no
        // move, and the commit button stays for another try.
        rig.advance(PlanPageController::kHandOffMs);
        if (done) {
            QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        } else {
            QVERIFY(settle());
            QCOMPARE(rig.location(), QStringLiteral("/onboarding/decisions-plan"));
            QVERIFY(page.commitShown());
        }
    }

    // Shown outside onboarding, the page has no back arrow and stays on its done card.
    void outsideOnboarding()
    {
        DecisionsRig rig(kDecisionsPlan, "/_dev/onboarding-lab");
        Decisions& page = rig.open();
        QVERIFY(!page.showBack());
        page.commit();
        QVERIFY(rig.committed());
        QVERIFY(page.done());
        // Twice the delay would be ample for the hand-off, had one been started; the location has
        // to stay the one the rig was opened at.
        rig.advance(PlanPageController::kHandOffMs * 2);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/_dev/onboarding-lab"));
    }

    // A page closed while its commit is out changes nothing and goes nowhere.
    void closedWhileCommitting()
    {
        DecisionsRig rig;
        rig.open();
        rig.server().setHeld(true);
        rig.page->commit();
        // The request has to be at the server before the page goes, or the test would cover a
        // commit that was never sent.
        QTRY_COMPARE(rig.count("POST", "/onboarding/decisions-plan/commit"), 1);
        // Destroys the page while its reply is still held. The release below then delivers the
        // reply with no page left, so anything that still reached for the page would touch freed
        // memory.
        rig.page.reset();
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QVERIFY(settle());
        // Runs past the hand-off delay in case the late reply started a timer, which would show as
        // a change of location.
        rig.advance(PlanPageController::kHandOffMs * 2);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/decisions-plan"));
    }
};

// The class carries Q_OBJECT inside a .cpp, so its generated moc code has to be included here,
// after the full class definition; without it the test would not link.
MORVANE_TEST(DecisionsPlanTest)

#include "decisions_plan_tests.moc"
