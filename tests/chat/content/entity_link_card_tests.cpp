// Entity link cards: the one-line summaries, and the one fetch each card makes of its record.

#include "net/dio_client.h"
#include "support/sent_requests.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "features/chat/content/entity_link_card.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The trailing Z in the strings makes the result a UTC time. Text that doesn't parse gives an
// invalid QDateTime and no error, so a typing slip shows up only in the later comparison.
QDateTime day(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Starts a card on the link and waits for its outcome.
void runCard(EntityLinkCardController& card, const QString& url, const QString& label)
{
    // URL and label are set before start(), since a card makes its one request from the link it
    // holds at that moment.
    card.setUrl(url);
    card.setLabel(label);
    QSignalSpy done(&card, &EntityLinkCardController::stateChanged);
    card.start();
    // On a timeout this macro records the failure and returns from runCard only. The calling test
    // goes on, so its own checks may then fail as well.
    QTRY_VERIFY_WITH_TIMEOUT(!card.loading(), 5000);
}
} // namespace

// The summaries rows call the describe functions directly. The other tests put a reply on the
// environment's local server, run a card against it through runCard, and then check both the
// card's texts and the requests the server received.
class EntityLinkCardTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A new environment for each test and each data row means the server's request list starts
        // empty, which the exact request counts below depend on.
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
    }
    // Cards are locals of the test functions, so they are gone before the services they were built
    // on.
    void cleanup() { m_env.reset(); }

    void summaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        Task task;
        task.status = QStringLiteral("IN_PROGRESS");
        // Noon UTC is still 4 July in zones from UTC-12 to just short of UTC+12, so the expected
        // day does not hang on the zone of the machine.
        task.dueDate = day("2026-07-04T12:00:00Z");
        // The second argument stands for today. It decides between "Tomorrow" and a date, but the
        // year is left out even when it differs, as the next row shows.
        QTest::newRow("task due this year") << describeTask(task, QDate(2026, 5, 1)) << "4 Jul";
        QTest::newRow("task due another year") << describeTask(task, QDate(2025, 5, 1)) << "4 Jul";
        QTest::newRow("task due tomorrow") << describeTask(task, QDate(2026, 7, 3)) << "Tomorrow";
        // The same task is changed from row to row. This works because each summary is computed
        // while its row is being added, so the order of these statements matters.
        task.dueDate.reset();
        QTest::newRow("task without a due date") << describeTask(task, QDate(2026, 5, 1)) << "No due date";

        Decision rule;
        // A default Decision already counts as active. With no triggers the second part is left
        // out, one trigger has its own wording, and 3 gives "triggered 3 times".
        QTest::newRow("rule never triggered") << describeDecision(rule) << "Active";
        rule.triggerCount = 1;
        QTest::newRow("rule triggered once") << describeDecision(rule) << "Active - triggered once";
        rule.triggerCount = 3;
        QTest::newRow("rule triggered three times") << describeDecision(rule) << "Active - triggered 3 times";

        Goal goal;
        goal.status = GoalStatus::offPace;
        goal.horizonEnd = GoalTime{day("2027-01-31T00:00:00Z"), 0};
        // Unlike a task's due date, the horizon is printed with its year here: it ends in 2027
        // while the year passed in is 2026.
        QTest::newRow("goal with horizon") << describeGoal(goal, 2026) << "Off pace - by 31 Jan 2027";

        Contact contact;
        contact.title = QStringLiteral("CEO");
        contact.organization = QStringLiteral("Acme");
        QTest::newRow("contact title at organisation") << describeContact(contact) << "CEO at Acme";
        // The title "CEO" is still set at this point, yet the expected text is the e-mail alone:
        // without an organisation the title is not used.
        contact.organization.reset();
        contact.email = QStringLiteral("a@acme.example");
        QTest::newRow("contact without organisation shows e-mail") << describeContact(contact) << "a@acme.example";

        ReportDetail report;
        report.anchorSubjectName = QStringLiteral("Ward 5");
        report.period = ReportPeriod::weekly;
        QTest::newRow("report with anchor") << describeReport(report) << "Ward 5 - Weekly";
        report.periodLabel = QStringLiteral("Week 12");
        // The anchor is now present but empty, and must not leave a stray " - " in front. The
        // period is still weekly, so this row also shows that a period label takes the place of
        // the "Weekly" text.
        report.anchorSubjectName = QString();
        QTest::newRow("report label, empty anchor") << describeReport(report) << "Week 12";
    }

    void summaries()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Both strings were computed in summaries_data(), so a crash in a describe function would
        // surface there and not in this comparison.
        QCOMPARE(text, expected);
    }

    void taskLinkWithQueryFetchesItsId()
    {
        // The card's subtitle depends on today's date. Fixing the clock at 1 May 2026, well before
        // the due date, keeps the expected text at "4 Jul" whenever the test is run.
        m_env->clock().set(day("2026-05-01T10:00:00Z"));
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/tasks/abc"),
                              loopback::Reply::json(200, R"({"data":{"id":"abc","title":"Ship it","status":"IN_PROGRESS","dueDate":"2026-07-04T12:00:00Z"}})"));
        EntityLinkCardController card(m_env->services(), nullptr);
        runCard(card, QStringLiteral("/tasks/abc?x=1"), QStringLiteral("the task"));
        QCOMPARE(card.title(), QStringLiteral("Ship it"));
        QCOMPARE(card.subtitle(), QStringLiteral("4 Jul"));
        QCOMPARE(card.taskStatus(), QStringLiteral("IN_PROGRESS"));
        QVERIFY(!card.failed());
        SentRequests sent(m_env->server(), m_env->services().http());
        // This second start() has a different link, yet the request count below stays 1 and the
        // only target is still the first task: a card does not fetch again after its URL changes.
        card.setUrl(QStringLiteral("/tasks/other"));
        card.start();
        QVERIFY(sent.settle());
        QCOMPARE(m_env->server().requests().size(), 1);
        QCOMPARE(m_env->server().requests().first().target, QStringLiteral("/tasks/abc"));
    }

    void idGoesIntoThePathEncoded()
    {
        EntityLinkCardController card(m_env->services(), nullptr);
        // The id is taken as written and then encoded: the space becomes %20 and the percent sign
        // %25, so "%2e" goes out as "%252e". Were it passed through unencoded, a server could read
        // it as a dot in the path.
        runCard(card, QStringLiteral("/goals/a b%2e"), QStringLiteral("goal"));
        // No route was set for this path, so the card fails. The server keeps the request all the
        // same, and its target is what the test is after.
        QVERIFY(card.failed());
        QCOMPARE(m_env->server().requests().size(), 1);
        QCOMPARE(m_env->server().requests().first().target, QStringLiteral("/goals/a%20b%252e"));
    }

    void fallsBackToThePlainLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("requests");
        // An empty path means no route is set. Zero requests shows that the card gives up on this
        // kind of link without asking the server.
        QTest::newRow("subject has no fetch") << "/subjects/s1" << "" << 0 << QByteArray() << 0;
        QTest::newRow("report not found") << "/reports/r1" << "/reports/r1" << 404 << QByteArray("{}") << 1;
        QTest::newRow("report of unknown shape") << "/reports/r1" << "/reports/r1" << 200 << QByteArray(R"({"data":[]})") << 1;
        // The data part has a usable description here, so it is the outer status alone that must
        // turn the reply down.
        QTest::newRow("rule reply without success") << "/decisions/d1" << "/decisions/d1" << 200
                                                    << QByteArray(R"({"status":"error","data":{"description":"x"}})") << 1;
        // The link's path and the server's path differ for team members: /team/member/u1 in the
        // app is /teams/members/u1 on the server.
        QTest::newRow("team member without a name") << "/team/member/u1" << "/teams/members/u1" << 200
                                                    << QByteArray(R"({"status":"success","data":{"role":"Lead"}})") << 1;
        QTest::newRow("contact that fails to read") << "/contacts/c1" << "/contacts/c1" << 200
                                                    << QByteArray(R"({"data":{"title":"CEO"}})") << 1;
    }

    void fallsBackToThePlainLink()
    {
        QFETCH(QString, url);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        if (!path.isEmpty()) m_env->server().route(QStringLiteral("GET"), path, loopback::Reply::json(status, body));
        // Made as the root's cards are: the contact links read through its client.
        EntityLinkCardController card(m_env->services(), nullptr);
        runCard(card, url, QStringLiteral("the label"));
        QVERIFY(card.failed());
        QCOMPARE(card.title(), QStringLiteral("the label"));
        // QTEST fetches the column with the type of its first argument, so the size has to be cast
        // to the int the column was declared with.
        QTEST(int(m_env->server().requests().size()), "requests");
    }

    void ruleWithoutDescriptionTakesTheLabel()
    {
        // The outer "ok" belongs to the reply and the inner "PAUSED" to the rule. The empty
        // description makes the label the title, while the subtitle still comes from the record,
        // which sets this case apart from a failed fetch.
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/decisions/d1"),
                              loopback::Reply::json(200, R"({"status":"ok","data":{"description":"","status":"PAUSED","triggerCount":2}})"));
        EntityLinkCardController card(m_env->services(), nullptr);
        runCard(card, QStringLiteral("/decisions/d1"), QStringLiteral("my rule"));
        QCOMPARE(card.title(), QStringLiteral("my rule"));
        QCOMPARE(card.subtitle(), QStringLiteral("Paused - triggered 2 times"));
    }

    void strategyAsksForItsLinkedRecords()
    {
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/strategies/s1"),
                              loopback::Reply::json(200, R"({"data":{"id":"s1","name":"Door to door","status":"superseded"}})"));
        EntityLinkCardController card(m_env->services(), nullptr);
        runCard(card, QStringLiteral("/strategies/s1"), QStringLiteral("plan"));
        QCOMPARE(card.subtitle(), QStringLiteral("Replaced"));
        // Status and name would arrive without this parameter too, so only a look at the request
        // itself can tell that the linked records were asked for. The comparison is exact,
        // including the order of the names.
        QCOMPARE(m_env->server().requests().first().queryValue(QStringLiteral("expand")), QStringLiteral("goals,subjects,playbooks"));
    }

private:
    // Null between tests; init() fills it and cleanup() empties it.
    std::unique_ptr<TestEnv> m_env;
};

MORVANE_TEST(EntityLinkCardTests)
#include "entity_link_card_tests.moc"
