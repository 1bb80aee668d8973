// The connection plan client against the loopback server: how strictly each record is read,
// what a reply of another shape gives, which failures come through as what, and the exact
// acknowledgement and assisted request sent.

#include "onboarding/plans/plan_rig.h"

#include "support/test_main.h"

#include "net/http_types.h"
#include "utils/json.h"

#include <QTest>

namespace {

// The base class is built first, so env and its HTTP engine exist by the time api is made from
// them.
struct ApiRig : PagesRig {
    OnboardingConnectionPlanApi api{env.services().http().sharedEngine()};
    void servePlan(int status, const QByteArray& body)
    {
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/connection-plan"), loopback::Reply::json(status, body));
    }
};

// The plan read, or "error: <kind>" for what it threw.
QString readPlanText(ApiRig& rig)
{
    // Turning failures into text lets one table column hold both plans and errors. An exception of
    // a type not caught here leaves the function and so is not mistaken for an expected result.
    try {
        return planText(await(rig.api.getConnectionPlan()));
    } catch (const ConnectionPlanNoGoalsException& e) {
        return QStringLiteral("error: ") + QString::fromLatin1(e.what());
    } catch (const json::TypeError&) {
        return QStringLiteral("error: type");
    } catch (const HttpFailure& failure) {
        // A failure that carries no status code reads as "error: http 0", which no row expects, so
        // it cannot pass for a 404 or a 500.
        return QStringLiteral("error: http %1").arg(failure.statusCode().value_or(0));
    }
}

// The text of a plan with no entries, an empty derivedAt and no degraded flag, which would
// otherwise follow at the end.
const char* const kEmpty = "connected[] needed[] optional[] none[] at=";

} // namespace

// Each test function builds its own rig, so routes and recorded requests are not shared between
// functions or table rows.
class ConnectionPlanApiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An entry reads provider|name|why|goals|via, with "-" where there is no connectVia, followed
    // by the parts that are set, such as setup, assisted, category and requested. So a bare reddit
    // entry gives "reddit||||-".
    void reader_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("plan");
        QTest::newRow("an empty data map") << 200 << QByteArray(R"({"status":"success","data":{}})") << kEmpty;
        QTest::newRow("no data map") << 200 << QByteArray(R"({"status":"success","data":[1]})") << kEmpty;
        // The maturity "shipped" does not appear in the expected text, so this row does not prove
        // its value was kept; the row with a number for maturity shows that its type is checked.
        QTest::newRow("a whole plan")
            << 200
            << QByteArray(R"({"data":{"buckets":{"connected":[{"provider":"linkedin","displayName":"LinkedIn","forGoalIds":["g1"]}],
                "needed":[{"provider":"zoho_books","displayName":"Zoho Books","why":"Your sales.","forGoalIds":["g1","g2"],
                  "connectVia":{"provider":"zoho","product":"books"},"maturity":"shipped"},
                 {"provider":"app_store_connect","setupRoute":"app_store_connect"},
                 {"provider":"assisted:erp","assisted":true,"assistedCategory":"erp","requested":true}],
                "optional":[{"provider":"reddit"}]},
                "noConnectionNeeded":[{"goalId":"g3","note":"Runs on what you told me."}],"derivedAt":"2026-03-04T09:00:00Z","degraded":true}})")
            << "connected[linkedin|LinkedIn||g1|-] needed[zoho_books|Zoho Books|Your sales.|g1,g2|via zoho/books; "
               "app_store_connect||||-|setup app_store_connect; assisted:erp||||-|assisted|category erp|requested] "
               "optional[reddit||||-] none[g3:Runs on what you told me.] at=2026-03-04T09:00:00Z degraded";
        QTest::newRow("entries that are not maps are skipped")
            << 200 << QByteArray(R"({"data":{"buckets":{"needed":[1,"x",{"provider":"news"}]},"noConnectionNeeded":[null,{"goalId":"g"}]}})")
            << "connected[] needed[news||||-] optional[] none[g:] at=";
        // Inside the list a wrong element is dropped, so "a", 1, null, "b" leaves a,b. In the next
        // row the whole value is of the wrong kind, and that fails the read.
        QTest::newRow("only the texts of forGoalIds")
            << 200 << QByteArray(R"({"data":{"buckets":{"needed":[{"provider":"x","forGoalIds":["a",1,null,"b"]}]}}})")
            << "connected[] needed[x|||a,b|-] optional[] none[] at=";
        QTest::newRow("forGoalIds as one text fails")
            << 200 << QByteArray(R"({"data":{"buckets":{"needed":[{"provider":"x","forGoalIds":"a"}]}}})") << "error: type";
        // One wrong field in one entry fails the whole plan; the entry is not skipped as an
        // element that is no map would be.
        QTest::newRow("a number for a name fails")
            << 200 << QByteArray(R"({"data":{"buckets":{"optional":[{"provider":"x","displayName":7}]}}})") << "error: type";
        QTest::newRow("a number for derivedAt fails") << 200 << QByteArray(R"({"data":{"derivedAt":5}})") << "error: type";
        QTest::newRow("a number for maturity fails")
            << 200 << QByteArray(R"({"data":{"buckets":{"needed":[{"provider":"x","maturity":1}]}}})") << "error: type";
        // Flags are lenient where texts are strict: "true" and 1 count as false and raise no type
        // error, so none of the three flags shows in the result.
        QTest::newRow("only the JSON true counts")
            << 200 << QByteArray(R"({"data":{"degraded":"true","buckets":{"needed":[{"provider":"x","assisted":1,"requested":"true"}]}}})")
            << "connected[] needed[x||||-] optional[] none[] at=";
        // A missing product leaves the part after the slash empty, as "via x/". A connectVia that
        // is a text counts as absent and gives "-".
        QTest::newRow("connectVia without a product, and as a text")
            << 200 << QByteArray(R"({"data":{"buckets":{"needed":[{"provider":"a","connectVia":{"provider":"x"}},{"provider":"b","connectVia":"x"}]}}})")
            << "connected[] needed[a||||via x/; b||||-] optional[] none[] at=";
        QTest::newRow("buckets of another kind hold nothing")
            << 200 << QByteArray(R"({"data":{"buckets":[{"provider":"x"}],"noConnectionNeeded":{"goalId":"g"}}})") << kEmpty;
        // Only 409 gets an exception of its own; the two statuses below arrive as the general HTTP
        // failure with their code.
        QTest::newRow("409 means no goals") << 409 << QByteArray(R"({"message":"no goals"})")
                                           << "error: ConnectionPlanNoGoalsException: no committed goals";
        QTest::newRow("404 is the engine's failure") << 404 << QByteArray("{}") << "error: http 404";
        QTest::newRow("500 is the engine's failure") << 500 << QByteArray("{}") << "error: http 500";
    }
    void reader()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, plan);
        ApiRig rig;
        rig.servePlan(status, body);
        QCOMPARE(readPlanText(rig), plan);
    }

    // A body that is no map reads as the empty plan with one line that tells its kind and size,
    // never its text.
    void listBodyIsLoggedByShape()
    {
        ApiRig rig;
        // Created before the read, so that it is listening when the line is logged.
        PlanDebugLines lines;
        rig.servePlan(200, R"(["secret"])");
        QCOMPARE(readPlanText(rig), QString::fromLatin1(kEmpty));
        // Comparing the whole list also proves that the line was logged just once. The body
        // ["secret"] is 10 bytes: six letters, two quotes and two brackets.
        const QStringList shape = lines.starting(QStringLiteral("[ConnectionPlanApi] unexpected GET shape: "));
        QCOMPARE(shape, QStringList{QStringLiteral("[ConnectionPlanApi] unexpected GET shape: list, 10 bytes")});
    }

    // The sent text is compared exactly. Empty parts are left out, so an empty acknowledgement is
    // "{}", and providers keep their order and duplicates, as "x","x" shows.
    void acknowledgement_data()
    {
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QString>("billing");
        QTest::addColumn<QString>("sent");
        QTest::newRow("nothing to say") << QStringList{} << QString() << "{}";
        QTest::newRow("skipped before choices") << QStringList{"x", "x", "razorpay"} << "razorpay"
                                               << R"({"skippedProviders":["x","x","razorpay"],"choices":{"billing":"razorpay"}})";
        QTest::newRow("a choice alone") << QStringList{} << "none" << R"({"choices":{"billing":"none"}})";
    }
    void acknowledgement()
    {
        QFETCH(QStringList, skipped);
        QFETCH(QString, billing);
        QFETCH(QString, sent);
        ApiRig rig;
        rig.serve("POST", "/onboarding/connection-plan/ack", 200, R"({"data":{"ackedAt":"2026-03-04T09:16:00Z"}})");
        ConnectionPlanAck ack;
        ack.skippedProviders = skipped;
        // An empty billing cell stands for no choice at all. The text "none" is a choice like any
        // other and is sent.
        if (!billing.isEmpty()) ack.choices.insert(QStringLiteral("billing"), billing);
        const ConnectionPlanAckResult result = await(rig.api.ackConnectionPlan(ack));
        QCOMPARE(rig.lastBody("POST", "/onboarding/connection-plan/ack"), sent);
        QCOMPARE(result.ackedAt, QStringLiteral("2026-03-04T09:16:00Z"));
    }

    // ackedAt is read from inside data only. At the top level it is ignored, and the result is an
    // empty text, not an error.
    void ackReplyOfAnotherShape()
    {
        ApiRig rig;
        rig.serve("POST", "/onboarding/connection-plan/ack", 200, R"({"ackedAt":"top level"})");
        QCOMPARE(await(rig.api.ackConnectionPlan({})).ackedAt, QString());
    }

    // Here the flag is read at the top level, unlike ackedAt, and only the JSON true counts. Other
    // shapes, even a list body, give false without throwing.
    void assisted_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("requested");
        QTest::newRow("top-level true") << QByteArray(R"({"requested":true})") << true;
        QTest::newRow("inside data") << QByteArray(R"({"data":{"requested":true}})") << false;
        QTest::newRow("a text") << QByteArray(R"({"requested":"true"})") << false;
        QTest::newRow("a list body") << QByteArray(R"([true])") << false;
    }
    void assisted()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, requested);
        ApiRig rig;
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/assisted-connect"), loopback::Reply::json(200, reply));
        QCOMPARE(await(rig.api.requestAssisted(QStringLiteral("erp"))), requested);
        // The request must be the same in each row, since the table varies only the reply.
        QCOMPARE(rig.lastBody("POST", "/onboarding/assisted-connect"), QStringLiteral(R"({"category":"erp"})"));
    }
};

MORVANE_TEST(ConnectionPlanApiTest)

#include "connection_plan_api_tests.moc"
