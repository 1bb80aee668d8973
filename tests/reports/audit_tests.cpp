// The audit record's strict reading and derived members, the flattening of its analysis for the
// detail page, and AuditService against the loopback server: what each call sends and how each
// reply shape and failure ends.

#include "models/audit_report.h"
#include "net/dio_client.h"
#include "features/reports/audit_analysis.h"
#include "services/audit_service.h"
#include "services/competitor_service.h"
#include "config/env_config.h"
#include "support/json_literal.h"
#include "support/refused_origin.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QTest>

namespace {

// The fixed "now" passed to the parser and to the service reads. Dates absent from a record fall
// back to it, so the tests can compare them exactly whatever the wall clock says.
const QDateTime kAuditNow = QDateTime::fromString(QStringLiteral("2026-04-10T09:30:00Z"), Qt::ISODate);

// Lets the parser's exception escape, so a test that hands it a record of the wrong shape fails at
// once instead of comparing a half-read value.
AuditReport auditOf(const char* text) { return AuditReport::fromJson(J(text), kAuditNow); }

// Turns the strict reader's throw into a bool for table rows. The parsed record is thrown away,
// and an exception not derived from std::exception would still escape.
bool auditParses(const char* text)
{
    try {
        auditOf(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Splices the data in unchecked, so the argument must itself be valid JSON: "null" yields a null
// data member, not the text null. The closing brace of the envelope is added here.
QByteArray auditEnvelope(const char* data) { return QByteArray(R"({"status":"success","data":)") + data + "}"; }

} // namespace

// Covers the record by itself, with no server and no event loop. Slots ending in _data fill the
// table for the slot of the same name without the suffix, so the two must be renamed together.
class AuditRecordTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pins the default of each field when the JSON leaves it out; a changed default changes what a
    // sparse server reply means.
    void onlyIdGivesDefaults()
    {
        const AuditReport r = auditOf(R"({"id":"a1"})");
        // A missing status reads as PENDING, which counts as processing, so such a record looks
        // unfinished rather than failed.
        QCOMPARE(r.status, QStringLiteral("PENDING"));
        QVERIFY(r.isProcessing());
        QVERIFY(!r.isCompleted() && !r.isFailed());
        // The count defaults to 1 although the id list is empty: it is a field of its own and not
        // the size of auditedUserIds.
        QCOMPARE(r.userCount, 1);
        QVERIFY(r.platforms.isEmpty() && r.auditedUserIds.isEmpty() && r.auditedUsers.isEmpty());
        QVERIFY(!r.aiAnalysis);
        // The three dates take the instant given to the parser, not the moment of parsing.
        QCOMPARE(r.startDate, kAuditNow);
        QCOMPARE(r.endDate, kAuditNow);
        QCOMPARE(r.createdAt, kAuditNow);
    }

    void statusTests_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("processing");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("failed");
        QTest::newRow("pending") << "PENDING" << true << false << false;
        QTest::newRow("processing") << "PROCESSING" << true << false << false;
        QTest::newRow("completed") << "COMPLETED" << false << true << false;
        QTest::newRow("failed") << "FAILED" << false << false << true;
        // An unrecognised status makes all three predicates false, so "not processing" must not be
        // taken to mean completed or failed.
        QTest::newRow("unknown") << "ARCHIVED" << false << false << false;
        QTest::newRow("lower case is another status") << "completed" << false << false << false;
    }
    void statusTests()
    {
        QFETCH(QString, status);
        QFETCH(bool, processing);
        QFETCH(bool, completed);
        QFETCH(bool, failed);
        // The status is set on a default-built record after construction, which shows that the
        // predicates work from the current field and not from something stored while parsing.
        AuditReport r;
        r.status = status;
        QCOMPARE(r.isProcessing(), processing);
        QCOMPARE(r.isCompleted(), completed);
        QCOMPARE(r.isFailed(), failed);
    }

    void summaryAndLabel()
    {
        // An empty teaser is skipped like a missing one, and the briefing takes its place.
        QCOMPARE(auditOf(R"({"dashboardTeaser":"","executiveBriefing":"Brief"})").displaySummary(), std::optional<QString>(QStringLiteral("Brief")));
        // A teaser with content wins over the briefing and keeps its surrounding spaces; nothing
        // is trimmed.
        QCOMPARE(auditOf(R"({"dashboardTeaser":" Teaser ","executiveBriefing":"Brief"})").displaySummary(),
                 std::optional<QString>(QStringLiteral(" Teaser ")));
        // With an empty teaser and a null briefing the result is nullopt, not an empty string, so
        // callers can test for presence alone.
        QCOMPARE(auditOf(R"({"dashboardTeaser":"","executiveBriefing":null})").displaySummary(), std::nullopt);
        // A date-only text reads as local midnight; the label prints the stored calendar parts.
        const AuditReport r = auditOf(R"({"startDate":"2026-03-05","endDate":"2026-04-04T23:30:00Z"})");
        QCOMPARE(r.startDate, QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
        QCOMPARE(r.startDate.timeSpec(), Qt::LocalTime);
        QCOMPARE(r.endDate.timeSpec(), Qt::UTC);
        // The label has no zero padding and converts no zones. The end is 23:30 UTC on 4 April,
        // which is already 5 April one hour east of UTC; printing 4/4 on each machine depends on
        // using the stored parts.
        QCOMPARE(r.dateRangeLabel(), QStringLiteral("3/5/2026 - 4/4/2026"));
    }

    void namesBecomeText()
    {
        // The keys are deliberately out of alphabetical order, since a sorted container would put
        // u1 first and lose the order checked below.
        const AuditReport r = auditOf(R"({"auditedUsers":{"u2":7,"u1":"Ada","u3":null}})");
        QCOMPARE(r.auditedUsers.size(), 3);
        QCOMPARE(r.auditedUsers.at(0).first, QStringLiteral("u2")); // the server's order
        // A name sent as a number is turned into text, 7 becoming "7", unlike the id field, where
        // a number makes the whole record fail.
        QCOMPARE(r.auditedUserName(QStringLiteral("u2")), std::optional<QString>(QStringLiteral("7")));
        // A null name is present but empty, while an id absent from the map gives nullopt. Code
        // that shows names has to handle both cases.
        QCOMPARE(r.auditedUserName(QStringLiteral("u3")), std::optional<QString>(QString()));
        QCOMPARE(r.auditedUserName(QStringLiteral("u9")), std::nullopt);
    }

    void wrongKindsFail_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("parses");
        QTest::newRow("count as text") << QByteArray(R"({"userCount":"3"})") << false;
        // Whole numbers only: 3.5 is refused, not rounded to 3 or 4.
        QTest::newRow("count as fraction") << QByteArray(R"({"userCount":3.5})") << false;
        // Null is treated as an absent field and takes the default, here and for the list and file
        // name rows below. Only a value of another kind makes the record fail.
        QTest::newRow("count null") << QByteArray(R"({"userCount":null})") << true;
        QTest::newRow("id as number") << QByteArray(R"({"id":5})") << false;
        // One bad element rejects the whole record; the valid "X" beside it is not kept.
        QTest::newRow("platform not text") << QByteArray(R"({"platforms":["X",1]})") << false;
        QTest::newRow("platforms null") << QByteArray(R"({"platforms":null})") << true;
        QTest::newRow("flag as text") << QByteArray(R"({"includeCompetitors":"true"})") << false;
        QTest::newRow("analysis as list") << QByteArray(R"({"aiAnalysis":[]})") << false;
        QTest::newRow("names as list") << QByteArray(R"({"auditedUsers":["a"]})") << false;
        QTest::newRow("date that does not parse") << QByteArray(R"({"startDate":"last week"})") << false;
        QTest::newRow("date as number") << QByteArray(R"({"createdAt":1700000000})") << false;
        // Fields that the record does not keep are still checked, so a bad value in one of them
        // rejects an audit whose kept fields are fine.
        QTest::newRow("unkept warnings not text") << QByteArray(R"({"warnings":[1]})") << false;
        QTest::newRow("unkept completedAt that does not parse") << QByteArray(R"({"completedAt":"soon"})") << false;
        QTest::newRow("unkept pdf name null") << QByteArray(R"({"pdfFileName":null})") << true;
    }
    void wrongKindsFail()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, parses);
        QCOMPARE(auditParses(json.constData()), parses);
    }
};

// Covers the step from a parsed record to what the page shows. In contrast to the strict record
// reader, flatten is lenient about what lies inside aiAnalysis: a bad value there costs a section
// or an item, never the page.
class AuditAnalysisTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabsFollowTheOwners()
    {
        const AuditReport three = auditOf(R"({"status":"COMPLETED","auditedUserIds":["me","c1","c2"],
            "auditedUsers":{"c1":"Ada"},"aiAnalysis":{}})");
        // Tabs follow auditedUserIds after a leading Overview. The first id is "You", c1 takes its
        // name from auditedUsers, and c2 has no name, so it is numbered by its place among the
        // competitors: ids at index 0, 1, 2 give You, Ada, Competitor 2.
        QCOMPARE(audit_analysis::flatten(three).tabs,
                 (QStringList{"Overview", "You", "Ada", "Competitor 2"}));
        // One owner per id and none for Overview, so with tabs present an owner's index is one
        // less than its tab's: four tabs, three owners.
        QCOMPARE(audit_analysis::flatten(three).owners.size(), 3);
        // A name sent as null gives no blank tab.
        const AuditReport nullName = auditOf(R"({"status":"COMPLETED","auditedUserIds":["me","c1"],
            "auditedUsers":{"c1":null},"aiAnalysis":{}})");
        QCOMPARE(audit_analysis::flatten(nullName).tabs, (QStringList{"Overview", "You", "Competitor 1"}));
        const AuditReport one = auditOf(R"({"status":"COMPLETED","auditedUserIds":["me"],"aiAnalysis":{}})");
        // A single owner yields no tabs at all, not even Overview, so an empty tab list must not
        // be read as having no content.
        QVERIFY(audit_analysis::flatten(one).tabs.isEmpty());
        // No owners: one content for the empty id.
        QCOMPARE(audit_analysis::flatten(auditOf(R"({"aiAnalysis":{"narratives":{"":[]}}})")).owners.size(), 1);
    }

    void postsAreCut()
    {
        const QString hundred(100, QLatin1Char('a'));
        // The limit is inclusive: a text of exactly 100 characters comes back unchanged, without
        // dots.
        QCOMPARE(audit_analysis::cutPost(hundred), hundred);
        // At 101 characters the first 100 are kept and the dots are added after them, so a cut
        // text is 103 characters long.
        QCOMPARE(audit_analysis::cutPost(hundred + QLatin1Char('b')), hundred + QStringLiteral("..."));
    }

    void sentiment_data()
    {
        // Shares are each value's part of the sum, in percent; labels are the raw values rounded.
        // The two agree only when the values already add up to 100, as in the first row.
        QTest::addColumn<QByteArray>("breakdown");
        QTest::addColumn<QList<int>>("shares"); // empty: no block
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("percentages") << QByteArray(R"({"positive":62,"neutral":30,"negative":8})") << QList<int>{62, 30, 8}
                                     << QStringList{"Positive 62%", "Neutral 30%", "Negative 8%"};
        // The sum is 1.0, so 0.6 gives a share of 60, while its label rounds 0.6 itself to 1 and
        // 0.3 to 0.
        QTest::newRow("fractions: shares from the sum, labels from the values")
            << QByteArray(R"({"positive":0.6,"neutral":0.3,"negative":0.1})") << QList<int>{60, 30, 10}
            << QStringList{"Positive 1%", "Neutral 0%", "Negative 0%"};
        // The absent neutral leaves a sum of 4: 3/4 is 75 and 1/4 is 25, while the labels keep 3
        // and 1.
        QTest::newRow("one absent counts as 0") << QByteArray(R"({"positive":3,"negative":1})") << QList<int>{75, 0, 25}
                                               << QStringList{"Positive 3%", "Neutral 0%", "Negative 1%"};
        // The text "62" is not converted, so neutral is the whole sum of 1 and takes 100 percent.
        QTest::newRow("text counts as 0") << QByteArray(R"({"positive":"62","neutral":1})") << QList<int>{0, 100, 0}
                                          << QStringList{"Positive 0%", "Neutral 1%", "Negative 0%"};
        QTest::newRow("none") << QByteArray("{}") << QList<int>{} << QStringList{};
        // A sum of zero has no shares to divide into, so the result is the same as for an empty
        // map: no block.
        QTest::newRow("all zero") << QByteArray(R"({"positive":0,"neutral":0,"negative":0})") << QList<int>{} << QStringList{};
    }
    void sentiment()
    {
        QFETCH(QByteArray, breakdown);
        QFETCH(QList<int>, shares);
        QFETCH(QStringList, labels);
        const auto s = audit_analysis::sentimentOf(J(breakdown.constData()));
        QCOMPARE(s.has_value(), !shares.isEmpty());
        // The rows without a block end here, since reading through an empty optional would be
        // undefined.
        if (!s) return;
        QCOMPARE((QList<int>{s->positiveShare, s->neutralShare, s->negativeShare}), shares);
        QCOMPARE(s->labels, labels);
    }

    // A value of the wrong kind shows its section empty (or drops the item), never fails.
    void wrongKindsGiveEmptySections()
    {
        // Each section gets a value of the wrong kind, or a list mixing good and bad items, while
        // the record itself stays valid so that parsing succeeds. Only "me" is an owner, so the
        // entry under "other" belongs to nobody.
        const AuditReport r = auditOf(R"({"status":"COMPLETED","auditedUserIds":["me"],"aiAnalysis":{
            "executiveBriefing":5,
            "competitiveAnalysis":"strong",
            "narratives":{"me":{"narrative":"not a list"}},
            "opportunities":{"me":{"captured":"x","missed":[1,{"topic":"T","reason":"R"}],"upcoming":[]}},
            "contentEffectiveness":{"me":{"bestPerformingPosts":[{"content":12345},{"content":"b"},{"content":"c"},{"content":"d"}],
                                          "underperformingPosts":{},"contentMix":"lots"}},
            "audienceIntelligence":{"other":{}},
            "recommendations":{"me":[{"priority":"Critical","action":"Act"},"skip",{"priority":"high"},{"priority":7}]}}})");
        const audit_analysis::Layout layout = audit_analysis::flatten(r);
        // The number 5 is not shown as text here but replaced by the placeholder, whereas a post's
        // numeric content is converted further down.
        QCOMPARE(layout.overview.value("briefing").toString(), QStringLiteral("No briefing available."));
        QVERIFY(!layout.overview.value("hasCompetitive").toBool());
        // The page data is held in QVariantMaps keyed by text. A missing key reads as false, empty
        // text or an empty list and raises no error, so a key renamed in flatten has to be renamed
        // here too.
        const QVariantMap owner = layout.owners.at(0).toMap();
        const QVariantMap narratives = owner.value("narratives").toMap();
        // The owner has a narratives entry, so the section is shown even though its list is
        // unusable. The audience section, with no entry for this owner, is hidden.
        QVERIFY(narratives.value("shown").toBool());
        QVERIFY(narratives.value("items").toList().isEmpty());
        const QVariantList groups = owner.value("opportunities").toMap().value("groups").toList();
        // Only one of three groups remains: captured is text and upcoming is an empty list, so
        // both are left out. In missed, the bare 1 is dropped and the map after it becomes item 0.
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.at(0).toMap().value("title").toString(), QStringLiteral("Missed"));
        QCOMPARE(groups.at(0).toMap().value("items").toList().at(0).toMap().value("detail").toString(), QStringLiteral("R"));
        const QVariantMap content = owner.value("content").toMap();
        const QVariantList best = content.value("best").toList();
        // Four posts were sent and three are kept, in the order received.
        QCOMPARE(best.size(), 3);
        QCOMPARE(best.at(0).toMap().value("content").toString(), QStringLiteral("12345"));
        QVERIFY(content.value("under").toList().isEmpty());
        QVERIFY(!content.value("hasMix").toBool());
        QVERIFY(!owner.value("audience").toMap().value("shown").toBool());
        const QVariantList recs = owner.value("recommendations").toMap().value("items").toList();
        // Of four entries only the bare text "skip" is dropped. Entries lacking an action stay, so
        // the indexes below refer to Critical, high and 7.
        QCOMPARE(recs.size(), 3);
        // The priority is shown in upper case whatever case was sent, and the tone is chosen
        // without regard to case as well: "high" gives Warning.
        QCOMPARE(recs.at(0).toMap().value("priority").toString(), QStringLiteral("CRITICAL"));
        QCOMPARE(recs.at(0).toMap().value("tone").toInt(), int(AuditTone::Error));
        QCOMPARE(recs.at(1).toMap().value("tone").toInt(), int(AuditTone::Warning));
        // A priority that is not text becomes empty and falls to the Secondary tone, while the
        // recommendation itself is kept.
        QCOMPARE(recs.at(2).toMap().value("priority").toString(), QString());
        QCOMPARE(recs.at(2).toMap().value("tone").toInt(), int(AuditTone::Secondary));
    }
};

// Runs the services through the real HTTP client against the loopback server. A test sets its
// replies first, then awaits the call, then checks both the result and the request the server
// recorded.
class AuditServiceTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so the request log starts
    // empty and requests().at(0) is the test's own first call.
    void init()
    {
        // A root of its own begins the shared client afresh.
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
    }
    void cleanup()
    {
        // Releases the environment now, because the assignment in init would otherwise build the
        // next one while the old one was still alive.
        m_env.reset();
    }

    void reportsAskForTheFirstPage()
    {
        server().route("GET", "/sm-audit/reports",
                       loopback::Reply::json(200, auditEnvelope(R"([{"id":"a"},{"id":"b","status":"COMPLETED"}])")));
        // The temporary service lives until the end of the full expression, so it outlasts the
        // awaited call. Storing the pending result and awaiting it in a later statement would lose
        // that.
        const QList<AuditReport> reports = await(AuditService(m_env->services().http()).getReports(kAuditNow));
        QCOMPARE(reports.size(), 2);
        QCOMPARE(reports.at(1).status, QStringLiteral("COMPLETED"));
        // The target carries the query, while the route above is matched by path alone, so this
        // line is what checks the paging.
        QCOMPARE(server().requests().at(0).target, QStringLiteral("/sm-audit/reports?page=1&limit=10"));
    }

    void reportsFallBackToEmpty_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("data null") << 200 << QByteArray(R"({"status":"success","data":null})");
        // The envelope's status is decisive: the list here is valid but is ignored.
        QTest::newRow("status error") << 200 << QByteArray(R"({"status":"error","data":[{"id":"a"}]})");
        // One unreadable element empties the whole list; "a" is not returned alone.
        QTest::newRow("one malformed element") << 200 << auditEnvelope(R"([{"id":"a"},{"id":"b","userCount":"3"}])");
        QTest::newRow("data a map") << 200 << auditEnvelope(R"({"id":"a"})");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})");
    }
    void reportsFallBackToEmpty()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        server().route("GET", "/sm-audit/reports", loopback::Reply::json(status, body));
        // getReports reports no errors, so its caller cannot tell a failed read from an account
        // without audits.
        QVERIFY(await(AuditService(m_env->services().http()).getReports(kAuditNow)).isEmpty());
    }

    void okEnvelopeSucceeds()
    {
        // The envelope status "ok" is accepted as well as "success".
        server().route("GET", "/sm-audit/latest", loopback::Reply::json(200, R"({"status":"ok","data":{"id":"L"}})"));
        const auto latest = await(AuditService(m_env->services().http()).getLatestReport(kAuditNow));
        QVERIFY(latest);
        QCOMPARE(latest->id, QStringLiteral("L"));
        // Setting the same route again replaces its reply, so the second read gets the null data
        // and yields no report.
        server().route("GET", "/sm-audit/latest", loopback::Reply::json(200, R"({"status":"success","data":null})"));
        QCOMPARE(await(AuditService(m_env->services().http()).getLatestReport(kAuditNow)).has_value(), false);
    }

    // The detail page's read tells a missing report from a failed read.
    void detailOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        using O = AuditService::DetailOutcome;
        // The record's id differs from the one requested below and is still found: the read does
        // not compare them.
        QTest::newRow("found") << 200 << auditEnvelope(R"({"id":"a b","status":"COMPLETED"})") << int(O::found);
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"Audit report not found"})") << int(O::notFound);
        QTest::newRow("data null") << 200 << auditEnvelope("null") << int(O::notFound);
        // A reply that arrived but cannot be read as a record counts as not found, not as failed;
        // failed covers the 403 and 500 replies.
        QTest::newRow("malformed record") << 200 << auditEnvelope(R"({"id":"a","platforms":"IG"})") << int(O::notFound);
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"down"})") << int(O::failed);
        QTest::newRow("403") << 403 << QByteArray("{}") << int(O::failed);
    }
    void detailOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        // The server matches the decoded path; the id goes out as one encoded segment.
        server().route("GET", "/sm-audit/reports/a b/c", loopback::Reply::json(status, body));
        const AuditService::DetailRead read = await(AuditService(m_env->services().http()).readReportDetail(QStringLiteral("a b/c"), kAuditNow));
        // The slash must become %2F, or the id "a b/c" would spread over two path segments and
        // name another resource.
        QCOMPARE(server().requests().at(0).target, QStringLiteral("/sm-audit/reports/a%20b%2Fc"));
        QCOMPARE(int(read.outcome), outcome);
        QCOMPARE(read.report.has_value(), outcome == int(AuditService::DetailOutcome::found));
        // getReportDetail is the coarser form of the same read: not found and failed both come
        // back as an empty optional. It sends a second request, so the target is checked before
        // it.
        QCOMPARE(await(AuditService(m_env->services().http()).getReportDetail(QStringLiteral("a b/c"), kAuditNow)).has_value(), read.report.has_value());
    }

    // A connection closed mid-reply is a failed read, not a missing report.
    void droppedReplyFailsTheRead()
    {
        // The reply is the start of a JSON object sent as one chunk. In chunked transfer a closing
        // chunk marks the end, so a connection closed without it lets the client see that the body
        // was cut short.
        loopback::Reply dropped = loopback::Reply::stream({QByteArray("{\"status\":")}, 0, "application/json");
        dropped.chunked = true;
        dropped.dropAfterChunks = true;
        server().route("GET", "/sm-audit/reports/y", dropped);
        QCOMPARE(int(await(AuditService(m_env->services().http()).readReportDetail(QStringLiteral("y"), kAuditNow)).outcome),
                 int(AuditService::DetailOutcome::failed));
    }

    void pdfAddress()
    {
        // Queued replies are used up in order, one per read, so the order of these four lines is
        // the order of the results below. The escaped slashes in the address are JSON for plain
        // ones.
        server().enqueue("GET", "/sm-audit/reports/r1/pdf", loopback::Reply::json(200, auditEnvelope(R"({"signedUrl":"https:\/\/cdn\/x.pdf"})")));
        server().enqueue("GET", "/sm-audit/reports/r1/pdf", loopback::Reply::json(200, auditEnvelope(R"({"expiresIn":60})")));
        server().enqueue("GET", "/sm-audit/reports/r1/pdf", loopback::Reply::json(200, auditEnvelope("null")));
        server().enqueue("GET", "/sm-audit/reports/r1/pdf", loopback::Reply::json(404, "{}"));
        QCOMPARE(await(AuditService(m_env->services().http()).getPdfUrl(QStringLiteral("r1"))), std::optional<QString>(QStringLiteral("https://cdn/x.pdf")));
        // One turn for each remaining reply: data without an address, null data, and a 404. All
        // end as nullopt, so adding a queued reply means changing this count.
        for (int i = 0; i < 3; ++i) QCOMPARE(await(AuditService(m_env->services().http()).getPdfUrl(QStringLiteral("r1"))), std::nullopt);
    }

    void triggerBody_data()
    {
        QTest::addColumn<bool>("include");
        QTest::addColumn<std::optional<QStringList>>("competitors");
        QTest::addColumn<QString>("sent");
        // An absent list leaves competitorUserIds out of the body altogether, while the next row's
        // empty list is sent as []. That difference is why the parameter is an optional.
        QTest::newRow("flag off, no list")
            << false << std::optional<QStringList>()
            << R"({"userIds":["L1"],"startDate":"2026-03-05","endDate":"2026-04-04","includeCompetitors":false})";
        QTest::newRow("flag on, none chosen")
            << true << std::optional<QStringList>(QStringList())
            << R"({"userIds":["L1"],"startDate":"2026-03-05","endDate":"2026-04-04","includeCompetitors":true,"competitorUserIds":[]})";
        QTest::newRow("flag on, two chosen")
            << true << std::optional<QStringList>(QStringList{"c1", "c2"})
            << R"({"userIds":["L1"],"startDate":"2026-03-05","endDate":"2026-04-04","includeCompetitors":true,"competitorUserIds":["c1","c2"]})";
    }
    void triggerBody()
    {
        QFETCH(bool, include);
        QFETCH(std::optional<QStringList>, competitors);
        server().route("POST", "/sm-audit", loopback::Reply::json(200, R"({"status":"success","data":{"id":"n"}})"));
        const AuditTriggerResult result = await(AuditService(m_env->services().http()).triggerAudit({QStringLiteral("L1")}, QStringLiteral("2026-03-05"),
                                                                           QStringLiteral("2026-04-04"), include, competitors));
        QFETCH(QString, sent);
        QVERIFY(result.success);
        // A started audit carries no message; the text is used for failures only.
        QCOMPARE(result.message, std::nullopt);
        // The body is compared as text, so the order of the keys and the lack of spaces count, not
        // just the values.
        QCOMPARE(QString::fromUtf8(server().requests().at(0).body), sent);
    }

    void triggerFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<std::optional<QString>>("message");
        // The server's own message is passed on only when it is text inside a JSON body. The other
        // error statuses below give the fixed sentence.
        QTest::newRow("error with message") << 400 << QByteArray(R"({"message":"Range too long"})") << QByteArray("application/json")
                                            << std::optional<QString>(QStringLiteral("Range too long"));
        QTest::newRow("error with text body") << 500 << QByteArray("Bad gateway") << QByteArray("text/plain")
                                              << std::optional<QString>(QStringLiteral("Failed to start audit"));
        QTest::newRow("error without message") << 422 << QByteArray(R"({"error":"x"})") << QByteArray("application/json")
                                               << std::optional<QString>(QStringLiteral("Failed to start audit"));
        QTest::newRow("message not text") << 400 << QByteArray(R"({"message":{"a":1}})") << QByteArray("application/json")
                                          << std::optional<QString>(QStringLiteral("Failed to start audit"));
        // A 200 reply that does not report success is a failure without any message, so the caller
        // needs wording of its own for that case.
        QTest::newRow("empty 200 body") << 200 << QByteArray() << QByteArray("application/json") << std::optional<QString>();
        QTest::newRow("status error") << 200 << QByteArray(R"({"status":"error"})") << QByteArray("application/json")
                                      << std::optional<QString>();
    }
    void triggerFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(std::optional<QString>, message);
        // Reply::text takes the body and content type as given, which the empty and plain text
        // rows need.
        server().route("POST", "/sm-audit", loopback::Reply::text(status, body, contentType));
        const AuditTriggerResult result = await(AuditService(m_env->services().http()).triggerAudit({QStringLiteral("u")}, QStringLiteral("2026-03-05"),
                                                                           QStringLiteral("2026-04-04"), false));
        QVERIFY(!result.success);
        QCOMPARE(result.message, message);
    }

    void triggerWithoutServer()
    {
        EnvConfig::overrideBaseUrlsForTests(refusedOrigin());
        // The client was set up in init, before the override, so its base address has to be set
        // again for the call to go to the refusing origin.
        m_env->services().http().engine().options().baseUrl = EnvConfig::apiBaseUrl();
        const AuditTriggerResult result = await(AuditService(m_env->services().http()).triggerAudit({QStringLiteral("u")}, QStringLiteral("2026-03-05"),
                                                                           QStringLiteral("2026-04-04"), false));
        QVERIFY(!result.success);
        // With no reply at all, the message is the same as for an error reply without a usable
        // one, and nothing is thrown to the caller.
        QCOMPARE(result.message, std::optional<QString>(QStringLiteral("Failed to start audit")));
    }

    void competitorsAreFlattened()
    {
        server().route("GET", "/competitors", loopback::Reply::json(200, auditEnvelope(R"({"items":[
            {"competitorUserId":"p1","name":"Ada","accounts":[{"id":"a1","platform":"INSTAGRAM"},{"id":"a2","platform":"TIKTOK"}]},
            {"competitorUserId":"p2","name":"Ben"},
            {"competitorUserId":"p3","name":"Cora","accounts":[{"id":"a3","platform":"FACEBOOK","platformHandle":"cora"}]}]})")));
        const QList<Competitor> rows = await(CompetitorService(m_env->services().http()).getCompetitors());
        // One row per account, not per competitor: two for p1, none for p2, which has no accounts,
        // and one for p3. So index 2 is Cora, and Ben does not appear.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(1).competitorUserId, QStringLiteral("p1"));
        QCOMPARE(rows.at(1).platform, QStringLiteral("TIKTOK"));
        QCOMPARE(rows.at(2).name, QStringLiteral("Cora"));
        QCOMPARE(rows.at(2).platformHandle, QStringLiteral("cora"));
        server().route("GET", "/competitors", loopback::Reply::json(200, auditEnvelope(R"({"items":[
            {"competitorUserId":"p1","accounts":[{"id":"a1","notes":5}]}]})")));
        // The number in notes makes the account unreadable, and as with the reports the whole list
        // comes back empty.
        QVERIFY(await(CompetitorService(m_env->services().http()).getCompetitors()).isEmpty());
    }

private:
    // Valid only between init and cleanup, while m_env holds an environment; the reference must
    // not be kept across tests.
    loopback::Server& server() { return m_env->server(); }
    std::unique_ptr<TestEnv> m_env;
};

MORVANE_TEST(AuditRecordTests)
MORVANE_TEST(AuditAnalysisTests)
MORVANE_TEST(AuditServiceTests)

#include "audit_tests.moc"
