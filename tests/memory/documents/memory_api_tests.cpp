/*
 * Runs the memory calls of MemoryClient, MemoryReviewApi and MemoryApi against a loopback server
 * and checks both directions: the method, target and body that went out, and what was read from
 * the reply. The tests set up their own TestEnv, call http().init(), register a route or fallback,
 * and only then await the call, so a reply is ready when the request arrives. Slots ending in
 * _data supply rows, and the slot without the suffix runs once per row with a new environment, so
 * no stored leader, session or recorded request leaks from one row to the next. Expected failures
 * go through failureOf, which turns the thrown exception into a sentence and a status that can be
 * compared.
 */
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/root_clock.h"
#include "net/dio_client.h"
#include "repositories/pending_action_repository.h"
#include "services/auth_service.h"
#include "features/home/tiles/memory_review_api.h"
#include "features/memory/memory_client.h"
#include "services/memory_api.h"
#include "services/request_failure.h"
#include "utils/json.h"

#include <nlohmann/json.hpp>

#include <QTest>

using loopback::Reply;

namespace {
// The failure's sentence and status when the call failed as a request; "" when it succeeded.
template <class T>
std::pair<QString, int> failureOf(QCoro::Task<T> task)
{
    // A failed task throws out of await, so the whole call has to sit inside the try; a task that
    // returns normally falls through to the empty result at the end.
    try {
        await(std::move(task));
    } catch (const std::exception& e) {
        // An exception that is no request failure comes back as bracketed text with its what(). It
        // equals no sentence the tests expect, so the comparison fails and prints the cause.
        const std::optional<RequestFailure> failure = requestFailureOf(e);
        if (!failure) return {QStringLiteral("<not a request failure: ") + QString::fromUtf8(e.what()) + '>', 0};
        return {failure->message, failure->status.value_or(0)};
    }
    // Success gives an empty sentence and status 0, so a test that expects a sentence or a 403
    // fails here too if the call unexpectedly succeeds.
    return {QString(), 0};
}

QString bodyOf(const loopback::Request& request) { return QString::fromUtf8(request.body); }
} // namespace

// QtTest matches columns by name and type: a QFETCH must repeat the name and type given to
// addColumn in the _data slot, or the row aborts at run time.
class MemoryApiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "search" only when the trimmed text is not empty, sent trimmed.
    void inventoryQuery_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("target");
        // A null search and one of blanks must give the same target, with no "?search=" left
        // behind.
        QTest::newRow("none") << QString() << "/notes/memory";
        QTest::newRow("blanks") << QStringLiteral("   ") << "/notes/memory";
        // The two leading blanks and the trailing one go, the inner ones stay and are sent as %20,
        // not as a plus sign.
        QTest::newRow("trimmed") << QStringLiteral("  tone of voice ") << "/notes/memory?search=tone%20of%20voice";
    }
    void inventoryQuery()
    {
        QFETCH(QString, search);
        QFETCH(QString, target);
        TestEnv env;
        env.services().http().init();
        // The route names the path alone and still answers when a query follows it; the query is
        // checked on the recorded target instead.
        env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/memory"), Reply::json(200, R"({"data":{}})"));
        const MemoryInventory inventory = await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getInventory(search));
        // An empty data object is a valid reply: the sections are absent and the inventory counts
        // as empty, without a failure.
        QVERIFY(inventory.isEmpty());
        QCOMPARE(env.server().requests().last().target, target);
    }

    // The sections and notes read leniently; the shape failures as request failures.
    void inventoryShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("notes"); // in the playbook section
        QTest::newRow("empty data") << QByteArray(R"({"data":{}})") << "" << 0;
        // From here to the number row, a section or items value of the wrong type reads as no
        // notes. Only the damaged part is lost and the call still succeeds.
        QTest::newRow("section a list") << QByteArray(R"({"data":{"playbook":[{"id":"a"}]}})") << "" << 0;
        QTest::newRow("section a text") << QByteArray(R"({"data":{"playbook":"x"}})") << "" << 0;
        QTest::newRow("items a text") << QByteArray(R"({"data":{"playbook":{"items":"x"}}})") << "" << 0;
        // The 1 is skipped and the object n1 kept, so two elements give one note. The note needs
        // no title or dates to be counted.
        QTest::newRow("items with a number") << QByteArray(R"({"data":{"playbook":{"items":[1,{"id":"n1"}]}}})") << "" << 1;
        // The outer levels are strict, unlike the sections: the body must be an object and its
        // data must be an object. A list in place of data gets the same sentence as no data at
        // all.
        QTest::newRow("body a list") << QByteArray(R"([{"data":{}}])") << "Unexpected memory inventory response shape" << 0;
        QTest::newRow("no data") << QByteArray(R"({"status":"success"})") << "Memory inventory missing data field" << 0;
        QTest::newRow("data a list") << QByteArray(R"({"data":[]})") << "Memory inventory missing data field" << 0;
    }
    void inventoryShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        QFETCH(int, notes);
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/memory"), Reply::json(200, body));
        // Failure rows stop here, since the call throws and leaves no inventory to inspect.
        if (!failure.isEmpty()) {
            QCOMPARE(failureOf(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getInventory()).first, failure);
            return;
        }
        const MemoryInventory inventory = await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getInventory());
        QCOMPARE(inventory.playbook.items.size(), notes);
        // No row fills a section other than the playbook, so the whole inventory is empty exactly
        // when the playbook count is 0.
        QCOMPARE(inventory.isEmpty(), notes == 0);
    }

    void noteFields_data()
    {
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasHistory");
        QTest::addColumn<bool>("updatedNow");
        QTest::addColumn<bool>("validFrom");
        // A title that trims to nothing is treated like a missing one, so both show "(Untitled)".
        QTest::newRow("blank title") << QByteArray(R"({"title":"   ","updatedAt":"2026-03-01T10:00:00Z"})") << "(Untitled)" << false << false << false;
        QTest::newRow("padded title") << QByteArray(R"({"title":" a ","hasHistory":true,"updatedAt":"2026-03-01T10:00:00Z"})") << "a" << true << false << false;
        QTest::newRow("no title") << QByteArray(R"({"updatedAt":"2026-03-01T10:00:00Z"})") << "(Untitled)" << false << false << false;
        // Only a JSON true counts as history; the text "true" reads as false.
        QTest::newRow("history as text") << QByteArray(R"({"title":"t","hasHistory":"true","updatedAt":"2026-03-01T10:00:00Z"})") << "t" << false << false << false;
        // The two dates fall back differently. A missing or unparsable updatedAt becomes the
        // current time of the clock, while an unparsable validFrom is left unset, as the next row
        // shows with "soon" and "later".
        QTest::newRow("no updatedAt") << QByteArray(R"({"title":"t","validFrom":"2026-03-05T00:00:00Z"})") << "t" << false << true << true;
        QTest::newRow("unparsable dates") << QByteArray(R"({"title":"t","updatedAt":"soon","validFrom":"later"})") << "t" << false << true << false;
    }
    void noteFields()
    {
        QFETCH(QByteArray, note);
        QFETCH(QString, title);
        QFETCH(bool, hasHistory);
        QFETCH(bool, updatedNow);
        QFETCH(bool, validFrom);
        TestEnv env;
        env.services().http().init();
        // The row's note is spliced in as the only element of the daily briefs, so exactly one
        // item is expected whatever its fields hold.
        env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/memory"),
                           Reply::json(200, R"({"data":{"dailyBriefs":{"items":[)" + note + "]}}}"));
        const MemoryInventory inventory = await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getInventory());
        QCOMPARE(inventory.dailyBriefs.items.size(), 1);
        const MemoryNote& read = inventory.dailyBriefs.items.first();
        QCOMPARE(read.title, title);
        QCOMPARE(read.hasHistory, hasHistory);
        // This is an exact comparison, so it relies on the test clock reading the same now as when
        // the reply was parsed. The fixed dates in the rows must also differ from the clock's
        // time.
        QCOMPARE(read.updatedAt == env.clock().now(), updatedNow);
        QCOMPARE(read.validFrom.has_value(), validFrom);
    }

    void historyShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("body a list") << QByteArray("[]") << "Unexpected memory history response shape";
        // A chain beside data instead of inside it is not looked at: the missing data is reported
        // first.
        QTest::newRow("no data") << QByteArray(R"({"chain":[]})") << "Memory history missing data field";
        QTest::newRow("no chain") << QByteArray(R"({"data":{}})") << "Memory history missing chain field";
        // An object where the chain list belongs fails like a missing chain. This is stricter than
        // the inventory, where a wrong items type only reads as empty.
        QTest::newRow("chain an object") << QByteArray(R"({"data":{"chain":{}}})") << "Memory history missing chain field";
    }
    void historyShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("POST"), QStringLiteral("/memory/recall"), Reply::json(200, body));
        QCOMPARE(failureOf(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getHistory(QStringLiteral("n1"))).first, failure);
    }

    // The chain in the server's order, elements that are no objects skipped.
    void historyChain()
    {
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("POST"), QStringLiteral("/memory/recall"),
                           Reply::json(200, R"({"data":{"chain":[{"title":" v2 ","current":true,"validFrom":"2026-03-05T00:00:00Z"},"x",)"
                                            R"({"title":"v1","current":"true","validUntil":"2026-03-05T00:00:00Z"}]}})"));
        const QList<MemoryHistoryEntry> chain = await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getHistory(QStringLiteral("n1")));
        // Three elements were sent, and the text "x" between the two objects is dropped without
        // disturbing their order.
        QCOMPARE(chain.size(), 2);
        QCOMPARE(chain[0].title, QStringLiteral("v2"));
        QVERIFY(chain[0].current);
        QVERIFY(chain[0].validFrom && !chain[0].validUntil);
        // The second entry has "current":"true" as text, which does not make it the current
        // version.
        QVERIFY(!chain[1].current);
        QVERIFY(chain[1].validUntil);
    }

    // The user id: the stored leader when not empty, else the session's user, else the
    // signed-in user's, else "".
    void historyUserId_data()
    {
        QTest::addColumn<QString>("leader"); // "<none>": not stored
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("userId");
        QTest::newRow("leader") << "L1" << true << "L1";
        QTest::newRow("empty leader") << "" << true << "u-session";
        QTest::newRow("none with a session") << "<none>" << true << "u-session";
        QTest::newRow("none without") << "<none>" << false << "";
    }
    void historyUserId()
    {
        QFETCH(QString, leader);
        QFETCH(bool, signedIn);
        QFETCH(QString, userId);
        TestEnv env;
        env.services().http().init();
        if (signedIn) {
            env.server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"),
                               Reply::json(200, R"({"status":"success","data":{"userId":"u-session","hasOwnWorkspace":true,"teamMemberships":[]}})"));
            // The token and its expiry, one hour (3600000 ms) ahead of the test clock, are stored
            // before the session is fetched. That fetch is what makes "u-session" known to the
            // auth service.
            await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("tok")));
            await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
            QVERIFY(await(env.services().auth().fetchSessionContext()).has_value());
        }
        if (leader != QLatin1String("<none>")) env.preferences().setString(QStringLiteral("lastLeaderId"), leader);
        env.server().route(QStringLiteral("POST"), QStringLiteral("/memory/recall"), Reply::json(200, R"({"data":{"chain":[]}})"));
        await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).getHistory(QStringLiteral("n/1")));
        // The body is compared as text, so the key order matters too. With no leader and no
        // session the userId is sent as "" rather than left out, and the slash in "n/1" stays as
        // it is because it travels in JSON, not in a path.
        QCOMPARE(bodyOf(env.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/memory/recall")).last()),
                 QString::fromUtf8(R"({"userId":"%1","historyFor":"n/1"})").arg(userId));
    }

    // The edit's exact body, every id one path segment, the replies not read.
    void editAndForget()
    {
        TestEnv env;
        env.services().http().init();
        // Answered whatever the path: the target recorded shows how the id was sent.
        env.server().setFallback([](const loopback::Request& r) -> std::optional<Reply> {
            // Neither reply can be parsed as JSON: the PUT gets plain text and the DELETE a 204
            // without a body. Both awaits below must still finish without throwing.
            return r.method == QLatin1String("PUT") ? Reply::text(200, "not json") : Reply::empty(204);
        });
        await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).updatePlaybook(QStringLiteral("a/b"), QStringLiteral("Say \"hi\"\nfirst"), QStringLiteral("Greeting")));
        await(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).deleteNote(QStringLiteral("a/b")));
        const QList<loopback::Request> sent = env.server().requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].method, QStringLiteral("PUT"));
        // The slash inside the id is sent as %2F; left bare, "a/b" would name a different path
        // with two segments.
        QCOMPARE(sent[0].target, QStringLiteral("/notes/a%2Fb"));
        // The title comes before the content although updatePlaybook takes the content first. The
        // quotes and the line break are escaped by the JSON encoding.
        QCOMPARE(bodyOf(sent[0]), QStringLiteral("{\"title\":\"Greeting\",\"content\":\"Say \\\"hi\\\"\\nfirst\"}"));
        QCOMPARE(sent[1].method, QStringLiteral("DELETE"));
        QCOMPARE(sent[1].target, QStringLiteral("/notes/a%2Fb"));
        // A refused edit fails with its status.
        env.server().setFallback([](const loopback::Request&) -> std::optional<Reply> { return Reply::json(403, R"({"message":"no"})"); });
        QCOMPARE(failureOf(MemoryClient(env.services().http(), env.services().auth(), env.services().sharedPreferences(), nowOnRootClock(env.services())).updatePlaybook(QStringLiteral("x"), QStringLiteral("c"), QStringLiteral("t"))).second, 403);
    }

    // A capture kept with blanks sends {}, with text the one trimmed capture.
    void approveBodies_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("body");
        QTest::newRow("blanks") << QStringLiteral("   ") << "{}";
        // The edited text " a " is trimmed and wrapped as one capture inside editedPayload; with
        // blanks the key is absent altogether, so the capture is approved without an edit.
        QTest::newRow("text") << QStringLiteral(" a ") << R"({"editedPayload":{"captures":[{"content":"a"}]}})";
    }
    void approveBodies()
    {
        QFETCH(QString, edited);
        QFETCH(QString, body);
        TestEnv env;
        env.services().http().init();
        // A fallback answers whatever the path is, so an id sent wrongly shows up in the target
        // comparison below and not as an unanswered request.
        env.server().setFallback([](const loopback::Request&) -> std::optional<Reply> { return Reply::json(200, R"({"status":"success"})"); });
        MemoryReviewApi api(env.services().pendingActions());
        await(api.approve(QStringLiteral("c/1"), edited));
        QCOMPARE(bodyOf(env.server().requests().last()), body);
        QCOMPARE(env.server().requests().last().target, QStringLiteral("/pending-actions/c%2F1/approve"));
    }

    // An activity report that answers 404 keeps its status for the caller.
    void activityReportKeepsStatus()
    {
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), QStringLiteral("/memory/activity-report"), Reply::json(404, R"({"message":"none"})"));
        QCOMPARE(failureOf(MemoryApi(env.services().http()).getActivityReport(QStringLiteral("yesterday"), {}, QStringLiteral("s1"))).second, 404);
        // The empty second argument leaves no trace in the query; only the window and the subject
        // id are sent.
        QCOMPARE(env.server().requests().last().target, QStringLiteral("/memory/activity-report?window=yesterday&subjectId=s1"));
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so its moc file has to be included after it, or
// the slots have no meta-object code to link against.
MORVANE_TEST(MemoryApiTest)
#include "memory_api_tests.moc"
