// The competitor service over the loopback server: the listing's envelopes and strict kinds,
// persons flattened to rows and their platforms, one competitor with its activity and window,
// adding with and without a label, removing with the id encoded, and the failure values.

#include "subjects_rig.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "services/competitor_service.h"

#include <QTest>

// Each test slot takes its rows from the slot of the same name ending in _data. Every row builds
// its own rig and service, so no request or reply carries over from one row to the next.
class CompetitorServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Strictness has two levels here. An item that is no object, like the 7, is skipped and its
    // neighbours stay, but a field of the wrong kind inside an item empties the whole answer.
    void listings_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("persons"); // "id:platforms" per person
        QTest::addColumn<int>("rows");
        // Accounts a1 and a2 differ only in the case of their platform, so the person shows
        // TWITTER once, then LINKEDIN. The flat listing still has all three accounts as rows.
        QTest::newRow("ok") << QByteArray(R"({"status":"ok","data":{"items":[{"competitorUserId":"p1","name":"Acme","accounts":[{"id":"a1","platform":"twitter"},{"id":"a2","platform":"TWITTER"},{"id":"a3","platform":"linkedin"}]}]}})")
                            << "p1:TWITTER/LINKEDIN" << 3;
        QTest::newRow("success, no accounts") << QByteArray(R"({"status":"success","data":{"items":[{"competitorUserId":"p2","name":"Solo"},{"competitorUserId":"p3","accounts":null},7]}})")
                                              << "p2:,p3:" << 0;
        QTest::newRow("error status") << QByteArray(R"({"status":"error","data":{"items":[{"competitorUserId":"p1"}]}})") << "" << 0;
        QTest::newRow("no items") << QByteArray(R"({"status":"success","data":{}})") << "" << 0;
        QTest::newRow("notes as number") << QByteArray(R"({"status":"success","data":{"items":[{"competitorUserId":"p1","accounts":[{"id":"a1","notes":3}]}]}})") << "" << 0;
        QTest::newRow("accounts as map") << QByteArray(R"({"status":"success","data":{"items":[{"competitorUserId":"p1","accounts":{}}]}})") << "" << 0;
    }
    void listings()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, persons);
        QFETCH(int, rows);
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, body));
        CompetitorService service(rig.core().http());
        const QList<CompetitorPerson> people = await(service.getCompetitorPersons());
        QStringList shown;
        // A person without accounts leaves nothing after the colon, as in "p2:", while an empty
        // list of people joins to an empty string. That keeps a person with no platforms apart
        // from no persons at all.
        for (const CompetitorPerson& p : people) shown << p.competitorUserId + u':' + p.platforms().join(u'/');
        QCOMPARE(shown.join(u','), persons);
        const QList<Competitor> flat = await(service.getCompetitors());
        QCOMPARE(flat.size(), rows);
        // Rows are looked into only where some are expected, since at(1) needs two. Account a2
        // must carry the id and name of its person and its platform in upper case.
        if (rows) {
            QCOMPARE(flat.at(1).id, QStringLiteral("a2"));
            QCOMPARE(flat.at(1).competitorUserId, QStringLiteral("p1"));
            QCOMPARE(flat.at(1).name, QStringLiteral("Acme"));
            QCOMPARE(flat.at(1).platform, QStringLiteral("TWITTER"));
        }
    }

    // A window of -1 stands for no detail at all. It differs from a detail whose reply names no
    // window, which gets 720.
    void details_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("window"); // -1: none
        QTest::addColumn<int>("activity");
        QTest::newRow("default window, epoch date") << QByteArray(R"({"status":"success","data":{"competitorUserId":"a/b","name":"Acme","activity":[{"title":"Post","platform":"twitter"},"x"]}})") << 720 << 1;
        // 48.9 becomes 48, so the fraction is cut off and not rounded to 49. A null activity is an
        // empty list, not a failure.
        QTest::newRow("window truncated") << QByteArray(R"({"status":"ok","data":{"activityWindowHours":48.9,"activity":null}})") << 48 << 0;
        // The text "48" is not converted to a number. It makes the whole detail absent.
        QTest::newRow("window as text") << QByteArray(R"({"status":"success","data":{"activityWindowHours":"48"}})") << -1 << 0;
        QTest::newRow("activity id as number") << QByteArray(R"({"status":"success","data":{"activity":[{"id":5}]}})") << -1 << 0;
        QTest::newRow("data no map") << QByteArray(R"({"status":"success","data":[]})") << -1 << 0;
        QTest::newRow("error") << QByteArray(R"({"status":"error","data":{}})") << -1 << 0;
    }
    void details()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, window);
        QFETCH(int, activity);
        SubjectsRig rig;
        // The fallback answers whatever path is asked for, so the check of the encoded path below
        // rests on the recorded request alone.
        rig.server().setFallback([body](const loopback::Request&) { return loopback::Reply::json(200, body); });
        const std::optional<CompetitorDetail> detail = await(CompetitorService(rig.core().http()).getCompetitorDetail(QStringLiteral("a/b")));
        // The slash in the id has to travel as %2F. Sent plainly, it would split the id into two
        // path segments.
        QCOMPARE(rig.sent(), QStringList{QStringLiteral("GET /competitors/person/a%2Fb")});
        QCOMPARE(detail ? detail->activityWindowHours : -1, window);
        if (!detail) return;
        QCOMPARE(detail->activity.size(), activity);
        // The one entry in the first row has no date and falls back to the epoch. The "x" beside
        // it is dropped, which leaves a count of 1.
        if (activity) QCOMPARE(detail->activity.first().createdAt.date().year(), 1970);
    }

    // The expected bodies are compared as text, so the order of the keys counts too. An empty
    // label leaves its key out and is not sent as an empty string.
    void addsAndRemoves_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("ok");
        QTest::newRow("with label") << "Rival" << 200 << QByteArray(R"({"status":"success"})") << R"({"platform":"X","handle":"jane","label":"Rival"})" << true;
        QTest::newRow("empty label") << "" << 201 << QByteArray(R"({"status":"ok"})") << R"({"platform":"X","handle":"jane"})" << true;
        // A 200 alone is no success: without a status in the body, both calls answer false.
        QTest::newRow("empty body") << "" << 200 << QByteArray() << R"({"platform":"X","handle":"jane"})" << false;
        QTest::newRow("refused") << "" << 400 << QByteArray(R"({"status":"error"})") << R"({"platform":"X","handle":"jane"})" << false;
    }
    void addsAndRemoves()
    {
        QFETCH(QString, label);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, sent);
        QFETCH(bool, ok);
        SubjectsRig rig;
        // One reply serves the POST and the DELETE alike, so a single expected value holds for
        // both. Removing is tried even after adding was refused.
        rig.server().setFallback([status, reply](const loopback::Request&) {
            return reply.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, reply);
        });
        CompetitorService service(rig.core().http());
        QCOMPARE(await(service.addCompetitor(QStringLiteral("jane"), label, QStringLiteral("X"))), ok);
        QCOMPARE(QString::fromUtf8(rig.server().requests().first().body), sent);
        QCOMPARE(await(service.removeCompetitor(QStringLiteral("a/b"))), ok);
        QCOMPARE(rig.sent(), (QStringList{QStringLiteral("POST /competitors"), QStringLiteral("DELETE /competitors/a%2Fb")}));
    }
};

MORVANE_TEST(CompetitorServiceTest)
#include "competitor_service_tests.moc"
