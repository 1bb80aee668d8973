// The rule record: how each field reads (and which wrong kinds fail), the enumerations' texts
// both ways, the options' lenient numbers and order, the writer's exact text, the previews.

#include "support/json_literal.h"
#include "support/fake_clock.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "models/decision.h"

#include <QTest>

// Each test parses a JSON literal into a record and compares the fields, or writes the record back
// as text. The time passed to fromJson stands in for missing dates, and a fake clock makes it
// comparable.
class DecisionRecordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void priority_data()
    {
        QTest::addColumn<QString>("wire"); // "" for no key
        QTest::addColumn<int>("member");
        // URGENT and CRITICAL are two spellings of one member and case doesn't matter. Unknown or
        // missing text gives MEDIUM and doesn't fail.
        QTest::newRow("URGENT") << "URGENT" << int(DecisionPriority::CRITICAL);
        QTest::newRow("urgent") << "urgent" << int(DecisionPriority::CRITICAL);
        QTest::newRow("CRITICAL") << "CRITICAL" << int(DecisionPriority::CRITICAL);
        QTest::newRow("high") << "high" << int(DecisionPriority::HIGH);
        QTest::newRow("missing") << "" << int(DecisionPriority::MEDIUM);
        QTest::newRow("other") << "SOON" << int(DecisionPriority::MEDIUM);
    }
    void priority()
    {
        QFETCH(QString, wire);
        QFETCH(int, member);
        Json json = Json::object();
        // An empty column leaves the key out altogether, so the "missing" row doesn't test an
        // empty string.
        if (!wire.isEmpty()) json["priority"] = wire.toStdString();
        const Decision d = Decision::fromJson(json, FakeClock().now());
        QCOMPARE(int(d.priority.value()), member);
        if (member == DecisionPriority::CRITICAL) {
            // The top priority is written in two ways: sent() gives URGENT, while toJson() writes
            // CRITICAL. Changing one must leave the other as it is.
            QCOMPARE(d.priority.sent(), QStringLiteral("URGENT"));
            QCOMPARE(dumped(d.toJson()["priority"]), QStringLiteral("\"CRITICAL\""));
        }
    }

    void defaults()
    {
        TestEnv env;
        // An explicit null reads like a missing key: the id becomes empty and the score becomes 5.
        const Decision d = Decision::fromJson(J(R"({"id":null,"relevanceScore":null})"), env.clock().now());
        QCOMPARE(d.id, QString());
        QCOMPARE(d.status, DecisionStatus(DecisionStatus::ACTIVE));
        QCOMPARE(d.priority, DecisionPriority(DecisionPriority::MEDIUM));
        QCOMPARE(d.origin, DecisionOrigin(DecisionOrigin::manual));
        QCOMPARE(d.boundTo, QStringList());
        QCOMPARE(d.relevanceScore, 5);
        QCOMPARE(d.createdAt, env.clock().now());
        QCOMPARE(d.updatedAt, env.clock().now());
        // These two dates stay unset when missing, unlike createdAt and updatedAt, which take the
        // time passed in.
        QVERIFY(!d.lastTriggeredAt && !d.deletedAt);
        QCOMPARE(Decision::fromJson(J(R"({"status":"paused","origin":"tolvi_authoring"})"), env.clock().now()).origin,
                 DecisionOrigin(DecisionOrigin::tolviAuthoring));
        QCOMPARE(Decision::fromJson(J(R"({"status":"paused"})"), env.clock().now()).status, DecisionStatus(DecisionStatus::PAUSED));
    }

    // A value of the wrong kind in these fields throws json::TypeError and is not replaced by a
    // default. Unreadable date text counts as wrong too.
    void wrongKindsFail_data()
    {
        QTest::addColumn<QString>("body");
        QTest::newRow("condition a number") << R"({"condition":42})";
        // The rule's own score is strict, whereas an option's 7.9 is accepted and read as 7 in the
        // options test.
        QTest::newRow("fractional score") << R"({"relevanceScore":7.5})";
        QTest::newRow("bad date") << R"({"createdAt":"yesterday"})";
        QTest::newRow("boundTo a map") << R"({"boundTo":{}})";
        QTest::newRow("option id a number") << R"({"actions":[{"id":5,"prose":"x"}]})";
        QTest::newRow("option prose a list") << R"({"actions":[{"prose":[]}]})";
    }
    void wrongKindsFail()
    {
        QFETCH(QString, body);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, Decision::fromJson(J(body.toUtf8().constData()), FakeClock().now()));
    }

    // An option's score is cut to a whole number and kept within 1 to 10, so 0 gives 1 and 42
    // gives 10. A number written as text is read, and anything else falls back to 5.
    void options_data()
    {
        QTest::addColumn<QString>("score"); // JSON text of the value; "" for no key
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("42") << "42" << 10;
        QTest::newRow("7.9") << "7.9" << 7;
        QTest::newRow("\"8\"") << "\"8\"" << 8;
        QTest::newRow("\"x\"") << "\"x\"" << 5;
        QTest::newRow("true") << "true" << 5;
        QTest::newRow("missing") << "" << 5;
    }
    void options()
    {
        QFETCH(QString, score);
        // The score is pasted in as raw JSON, so the quotes in the column decide whether 8 arrives
        // as text or as a number.
        const QString body = score.isEmpty() ? QStringLiteral(R"({"prose":"  Reply kindly \n"})")
                                             : QStringLiteral(R"({"prose":"  Reply kindly \n","relevanceScore":%1})").arg(score);
        const DecisionAction a = DecisionAction::fromJson(J(body.toUtf8().constData()));
        QTEST(a.relevanceScore, "expected");
        QCOMPARE(a.prose, QStringLiteral("Reply kindly"));
        // A missing id stays unset here, while the rule's own id becomes an empty string.
        QVERIFY(!a.id);
    }

    void optionOrder()
    {
        // The entry that isn't a map is dropped without failing the rule. The value 1.6 must not
        // round up to 2: b would then tie with c and come after it, since c is first in the reply.
        const Decision d = Decision::fromJson(J(R"({"actions":[
            {"id":"c","sortOrder":2},{"id":"a","sortOrder":0},"not a map",{"id":"b","sortOrder":1.6},
            {"id":"t","sortOrder":"1"}]})"), FakeClock().now());
        QStringList ids;
        for (const DecisionAction& a : d.actions) ids.append(a.id.value_or(QString()));
        // "1" as text sorts as 0, after the first 0 (ties keep the reply's order).
        QCOMPARE(ids, QStringList({"a", "t", "b", "c"}));
    }

    void writesExactText()
    {
        const Decision d = Decision::fromJson(J(R"({"id":"r1","userId":"u","condition":"When","action":"Do","description":"D",
            "status":"archived","priority":"urgent","relevanceScore":8,"triggerCount":3,
            "lastTriggeredAt":"2026-03-01T10:00:00.000Z","createdAt":"2026-02-01T10:00:00.000Z",
            "updatedAt":"2026-02-02T10:00:00.000Z","deletedAt":null,
            "actions":[{"prose":"b","relevanceScore":3,"sortOrder":1},{"id":"x","prose":"a","sortOrder":0}],
            "origin":"RELEVANCE_PROMPT","boundTo":["news.layer3"]})"), FakeClock().now());
        // The comparison covers key order as well as values. Options are written in sorted order,
        // the one without an id gets no id key, and x gets the default score 5. The rule's
        // relevanceScore of 8 is read but not written, and an unset deletedAt is written as null.
        QCOMPARE(dumped(d.toJson()),
                 QStringLiteral(R"({"id":"r1","userId":"u","condition":"When","action":"Do","description":"D","status":"ARCHIVED",)"
                                R"("priority":"CRITICAL","triggerCount":3,"lastTriggeredAt":"2026-03-01T10:00:00.000Z",)"
                                R"("createdAt":"2026-02-01T10:00:00.000Z","updatedAt":"2026-02-02T10:00:00.000Z","deletedAt":null,)"
                                R"("actions":[{"id":"x","prose":"a","relevanceScore":5,"sortOrder":0},)"
                                R"({"prose":"b","relevanceScore":3,"sortOrder":1}],"origin":"RELEVANCE_PROMPT","boundTo":["news.layer3"]})"));
        // An empty list passed to copyWith replaces the options and doesn't mean "leave
        // unchanged". Fields that aren't passed keep their values.
        const Decision copy = d.copyWith(QList<DecisionAction>{}, DecisionPriority(DecisionPriority::LOW));
        QVERIFY(copy.actions.isEmpty());
        QCOMPARE(copy.priority, DecisionPriority(DecisionPriority::LOW));
        QCOMPARE(copy.condition, d.condition);
        QCOMPARE(copy.boundTo, d.boundTo);
    }

    void previews_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("preview");
        QTest::newRow("80") << 80 << QString(80, QLatin1Char('c'));
        // The limit is 80 characters of text, not counting the dots: 81 characters become the
        // first 80 plus "...", which is 83 in all.
        QTest::newRow("81") << 81 << QString(80, QLatin1Char('c')) + QStringLiteral("...");
    }
    void previews()
    {
        QFETCH(int, length);
        Decision d;
        d.condition = QString(length, QLatin1Char('c'));
        d.action = d.condition;
        QTEST(d.conditionPreview(), "preview");
        QTEST(d.actionPreview(), "preview");
    }

    void executions()
    {
        TestEnv env;
        // Firings are read more leniently than rules: the number 12 as a date gives the time
        // passed in and doesn't throw. The summary is trimmed, and a missing type reads as
        // conversation.
        const DecisionExecution e = DecisionExecution::fromJson(J(R"({"id":"e","type":"draft","summary":" s ","createdAt":12})"), env.clock().now());
        QCOMPARE(e.type, DecisionExecutionType(DecisionExecutionType::draft));
        QCOMPARE(e.summary, QStringLiteral("s"));
        QCOMPARE(e.createdAt, env.clock().now());
        QCOMPARE(DecisionExecution::fromJson(J("{}"), env.clock().now()).type, DecisionExecutionType(DecisionExecutionType::conversation));
    }
};

MORVANE_TEST(DecisionRecordTest)
#include "decision_record_tests.moc"
