// The rules plan: its client's readers, the commit's exact text and failures against the
// loopback server, the chips and stream labels, and the page's controller with the fake clock
// (no goals, also from a poll, the floor, rewrites, validation and the done card); and both
// plans walked against local_backend.

#include "onboarding/plans/plan_rig.h"

#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "net/http_types.h"
#include "features/onboarding/plans/onboarding_decisions_plan_controller.h"
#include "features/onboarding/plans/onboarding_rules_plan_controller.h"
#include "theme/ui/kit_enums.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QTest>

using Rules = OnboardingRulesPlanController;
using Body = RulesTablePageController::Body;

namespace {

// Gives the client alone, with no page above it, so a test sees the exceptions the client raises
// before a controller turns them into page state. The base class is built first, so env exists by
// the time api asks it for the shared engine.
struct RulesApiRig : PagesRig {
    OnboardingRulesPlanApi api{env.services().http().sharedEngine()};
};

// Flattens a plan into one line so that a single comparison covers its fields and the order of its
// rows. A flag row prints as key, condition, matters, streams, action and on or off:
// "f||routine|news,x||off" has an empty condition and action, two streams, and is not selected. A
// skip row has no matters and no action, so it prints four parts.
QString rulesPlanText(const RulesPlanData& plan)
{
    QStringList flags;
    for (const RulesPlanFlagRow& r : plan.flag)
        flags << QStringList{r.key, r.condition, r.matters, r.streams.join(QLatin1Char(',')), r.action, r.selected ? "on" : "off"}.join(
            QLatin1Char('|'));
    QStringList skips;
    for (const RulesPlanSkipRow& r : plan.skip)
        skips << QStringList{r.key, r.condition, r.streams.join(QLatin1Char(',')), r.selected ? "on" : "off"}.join(QLatin1Char('|'));
    // The call with five strings fills %1 to %5 in one pass. The two flags follow one at a time,
    // since arg() replaces the lowest marker still left, and print as 0 or 1. Swapping those two
    // calls would swap the values without any error.
    return QStringLiteral("floor[%1] flag[%2] skip[%3] judge=%4 at=%5 degraded=%6 generating=%7")
        .arg(plan.floorLabels.join(QLatin1Char(',')), flags.join(QStringLiteral("; ")), skips.join(QStringLiteral("; ")), plan.judgeText,
             plan.committedAt.value_or(QStringLiteral("-")))
        .arg(plan.degraded)
        .arg(plan.generating);
}

// The standing plan of the page tests. Rows f1 and f2 leave out "selected" and so start selected,
// while s1 starts off. The empty matters and action of f2 and the mixed-case "Twitter" are there
// to be checked in rowsAsShown, so changing them changes what that test expects.
const char* const kRulesPlan = R"({"data":{"floorLabels":["Spam","Scams"],
  "flag":[{"key":"f1","condition":"An allergen complaint","matters":"IMPORTANT","streams":["Twitter","meta-ads"],"action":"Tell you at once"},
          {"key":"f2","condition":"Opening hours asked","matters":"","streams":["tiktok"],"action":""}],
  "skip":[{"key":"s1","condition":"Giveaways","streams":["instagram"],"selected":false}],
  "judge":{"text":"Weigh it by the goals."}}})";

// Adds the page to the rig. The page is a member of the derived struct, so it is destroyed before
// the base, and with it before the services and the server it works with.
struct RulesRig : PagesRig {
    std::unique_ptr<Rules> page;
    explicit RulesRig(const QByteArray& plan = kRulesPlan, const char* at = "/onboarding/rules-plan")
        : PagesRig(at)
    {
        // This is the standing answer. Replies that a test enqueues for the same path are used up
        // first, and then this one takes over again, which is how a test stages a failure followed
        // by a success.
        server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/rules-plan"), loopback::Reply::json(200, plan));
        // The instant is at noon UTC, so it falls on 9 May in any time zone less than twelve hours
        // away from UTC, and the done line that names the day does not depend on where the test
        // runs.
        serve("POST", "/onboarding/rules-plan/commit", 200, R"({"data":{"committedAt":"2026-05-09T12:00:00Z"}})");
        serve("POST", "/onboarding/walker/back", 200, "{}");
    }
    // Starts a new page and waits in real time, up to ten seconds, for it to leave its
    // placeholder. A timeout only warns, so it is the test's next check that fails. Pass false
    // when the first reply is still generating, and wait for generating() in the test instead.
    Rules& open(bool waitForPlan = true)
    {
        page = std::make_unique<Rules>(env.services());
        page->start();
        if (waitForPlan && !QTest::qWaitFor([this] { return page->body() != Body::Placeholder; }, 10000))
            qWarning("the page stayed on its placeholder");
        return *page;
    }
    // Moves the fake clock only, which sets off timers that are due. The requests they cause still
    // travel to the loopback server in real time, so a caller has to wait afterwards with QTRY or
    // settle().
    void advance(int ms) { env.clock().advance(std::chrono::milliseconds(ms)); }
    // Takes a section and a position, such as "flag:0", not the key the server gave the row. An
    // unknown key gives an empty map, in which values read as empty or false, so check at least
    // one value that is neither when the row has to exist.
    QVariantMap row(const QString& key) const
    {
        const int at = page->rows()->indexOf(key);
        return at < 0 ? QVariantMap() : page->rows()->rows().at(at);
    }
    // Waits for either ending of a commit and returns true for a failure too, so the caller still
    // has to look at done() or commitError(). For a second try wait on done() itself, because an
    // error left from the first would end this wait at once.
    bool committed()
    {
        return QTest::qWaitFor([this] { return page->done() || !page->commitError().isEmpty(); }, 10000);
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Each test builds its own rig on the stack, so no page
// or server state passes from one to the next. A helper must stay out of the slots section, or it
// would be run as a test.
class RulesPlanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The plan column holds either the text of rulesPlanText or a tagged failure such as "http
    // 500", so good and bad replies share one comparison in reader().
    void reader_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("plan");
        // An empty map still makes a row: empty texts, matters "routine" and selected. Items that
        // are no map, here 3 and "x", are dropped, so each list of two gives one row.
        QTest::newRow("defaults") << 200 << QByteArray(R"({"data":{"flag":[{},3],"skip":[{},"x"]}})")
                                  << "floor[] flag[||routine|||on] skip[|||on] judge= at=- degraded=0 generating=0";
        // The plan has to sit under "data". Without that wrapper the read fails, rather than
        // passing for a plan with no rows.
        QTest::newRow("a bare plan fails") << 200 << QByteArray(R"({"flag":[],"generating":true})")
                                           << "error: Unexpected response from rules-plan.";
        QTest::newRow("data that is no map fails") << 200 << QByteArray(R"({"data":[]})") << "error: Unexpected response from rules-plan.";
        // The judge may be a bare string as well as a map with "text". Items of the wrong type are
        // dropped from lists of strings, so "a",1,null,"b" becomes a,b and the 2 among the streams
        // disappears.
        QTest::newRow("judge as text, mixed labels, a number among the streams")
            << 200
            << QByteArray(R"({"data":{"judge":"be kind","floorLabels":["a",1,null,"b"],
                 "flag":[{"key":"f","streams":["news",2,"x"],"selected":false}],"committedAt":"t","degraded":true,"generating":true}})")
            << "floor[a,b] flag[f||routine|news,x||off] skip[] judge= at=t degraded=1 generating=1";
        // Single values are stricter than list items: a wrong type raises json::TypeError and
        // fails the whole plan, where a bad item in a list is merely left out.
        QTest::newRow("committedAt as a number fails") << 200 << QByteArray(R"({"data":{"committedAt":5}})") << "error: type";
        QTest::newRow("degraded as text fails") << 200 << QByteArray(R"({"data":{"degraded":"yes"}})") << "error: type";
        // On the read, 409 means that no goals are picked yet. The message is optional and its
        // absence is kept apart from an empty text, hence the "-". On the commit the same status
        // has another meaning.
        QTest::newRow("409 without a message") << 409 << QByteArray("{}") << "no goals: -";
        QTest::newRow("409 with one") << 409 << QByteArray(R"({"message":"Pick goals first."})") << "no goals: Pick goals first.";
        QTest::newRow("409 with a number for a message") << 409 << QByteArray(R"({"message":7})") << "error: type";
        // Statuses without a meaning of their own remain an HttpFailure with their code, and the
        // message in the body plays no part in the expected text.
        QTest::newRow("500 passes through") << 500 << QByteArray(R"({"message":"x"})") << "http 500";
    }
    void reader()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, plan);
        RulesApiRig rig;
        rig.server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/rules-plan"), loopback::Reply::json(status, body));
        QString got;
        // Handlers are tried from top to bottom, so the particular failures come before
        // std::runtime_error, which would otherwise take any of them that derives from it and turn
        // the result into a plain "error: " text.
        try {
            got = rulesPlanText(await(rig.api.getRulesPlan()));
        } catch (const RulesPlanNoGoalsException& e) {
            got = QStringLiteral("no goals: ") + e.message().value_or(QStringLiteral("-"));
        } catch (const HttpFailure& failure) {
            got = QStringLiteral("http %1").arg(failure.statusCode().value_or(0));
        } catch (const json::TypeError&) {
            got = QStringLiteral("error: type");
        } catch (const std::runtime_error& e) {
            got = QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        QCOMPARE(got, plan);
    }

    // The outcome of a good reply reads committedAt|decisionIds|flagMinted|skipMinted|judgeMinted,
    // with "-" for a count the server did not send. For a failure it is the text of the exception
    // or a tag.
    void commit_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");
        // Counts are read leniently: 2.7 is cut to 2, not rounded to 3, and true prints as 1. The
        // number among the ids is dropped, and skipMinted, which the reply lacks, shows as "-".
        QTest::newRow("saved") << 200
                               << QByteArray(R"({"data":{"committedAt":"t","decisionIds":["a",1],"flagMinted":2.7,"judgeMinted":true}})")
                               << "t|a|2|-|1";
        QTest::newRow("a bare reply fails") << 200 << QByteArray(R"({"committedAt":"t"})")
                                            << "error: Unexpected response from rules-plan commit.";
        QTest::newRow("judgeMinted as text fails") << 200 << QByteArray(R"({"data":{"judgeMinted":"yes"}})") << "error: type";
        // Here 409 means that the plan is already committed, so it raises a conflict and not the
        // no-goals exception of the read. The text comes from what(), which puts the class name in
        // front.
        QTest::newRow("409") << 409 << QByteArray("{}") << "RulesPlanConflictException: already committed";
        QTest::newRow("400 with a message") << 400 << QByteArray(R"({"message":"Say how to judge."})")
                                            << "RulesPlanValidationException: Say how to judge.";
        // A null message counts as missing and falls back to a fixed text, while a message of
        // another type, as in the next row, is a type error.
        QTest::newRow("400 with a null message") << 400 << QByteArray(R"({"message":null})")
                                                 << "RulesPlanValidationException: Validation error";
        QTest::newRow("400 with a list for a message") << 400 << QByteArray(R"({"message":["x"]})") << "error: type";
        QTest::newRow("502 passes through") << 502 << QByteArray("{}") << "http 502";
    }
    // What the commit gives or raises; the body carries every row with every key in order.
    void commit()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        RulesApiRig rig;
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/rules-plan/commit"), loopback::Reply::json(status, reply));
        // Building the rows through fromJson fills in their defaults, so the request below shows
        // matters "routine", an empty action and an empty stream list that this input never names.
        // The skip row gives "selected" before "condition" to show that the order sent does not
        // follow the order read.
        const RulesPlanData plan = RulesPlanData::fromJson(Json::parse(R"({"flag":[{"key":"f","condition":"c","streams":["news"]}],
            "skip":[{"key":"s","selected":false,"condition":"d"}]})"));
        QString got;
        try {
            const CommitRulesPlanResult r = await(rig.api.commitRulesPlan(plan.flag, QStringLiteral("j"), plan.skip));
            got = QStringList{r.committedAt, r.decisionIds.join(QLatin1Char(',')),
                              r.flagMinted ? QString::number(*r.flagMinted) : QStringLiteral("-"),
                              r.skipMinted ? QString::number(*r.skipMinted) : QStringLiteral("-"),
                              r.judgeMinted ? QString::number(*r.judgeMinted) : QStringLiteral("-")}
                      .join(QLatin1Char('|'));
        } catch (const RulesPlanConflictException& e) {
            got = QString::fromLatin1(e.what());
        } catch (const RulesPlanValidationException& e) {
            got = QString::fromStdString(e.what());
        } catch (const HttpFailure& failure) {
            got = QStringLiteral("http %1").arg(failure.statusCode().value_or(0));
        } catch (const json::TypeError&) {
            got = QStringLiteral("error: type");
        } catch (const std::runtime_error& e) {
            got = QStringLiteral("error: ") + QString::fromUtf8(e.what());
        }
        QCOMPARE(got, outcome);
        // This holds for the failing rows of the table as well, since the request has left before
        // the status is known. The comparison is on the exact text, so a change in key order fails
        // it even though the JSON means the same.
        QCOMPARE(rig.lastBody("POST", "/onboarding/rules-plan/commit"),
                 QStringLiteral(R"({"flag":[{"key":"f","condition":"c","matters":"routine","streams":["news"],"action":"","selected":true}],)"
                                R"("skip":[{"key":"s","condition":"d","streams":[],"selected":false}],"judge":{"text":"j"}})"));
    }

    // A 400 whose body is not JSON must still arrive as a validation failure with the fixed text,
    // not as a parse error and not with the raw body shown. It also pins the smallest request:
    // empty lists go out as [] and a null QString as "", never as null or a missing key.
    void validationOfPlainText()
    {
        RulesApiRig rig;
        rig.server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/rules-plan/commit"),
                           loopback::Reply::text(400, "Bad judge text"));
        QString got;
        try {
            await(rig.api.commitRulesPlan({}, QString(), {}));
        } catch (const RulesPlanValidationException& e) {
            // message() is the bare text meant for the page, whereas what() has the class name in
            // front of it, as commit_data shows.
            got = e.message();
        }
        QCOMPARE(got, QStringLiteral("Validation error"));
        QCOMPARE(rig.lastBody("POST", "/onboarding/rules-plan/commit"), QStringLiteral(R"({"flag":[],"skip":[],"judge":{"text":""}})"));
    }

    // Known streams are matched without regard to case, so "FACEBOOK" gives Facebook and "Twitter"
    // gives X. An unknown one only has its first letter raised and the rest kept: "tiktok" gives
    // Tiktok and "eMail" gives EMail. An empty name stays empty.
    void streamLabels_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QString>("label");
        const char* const table[][2] = {{"all", "Everywhere"}, {"Twitter", "X"},          {"news", "News"},
                                        {"instagram", "Instagram"}, {"FACEBOOK", "Facebook"}, {"linkedin", "LinkedIn"},
                                        {"reddit", "Reddit"},  {"youtube", "YouTube"},    {"trends", "Trends"},
                                        {"meta-ads", "Ads"},   {"tiktok", "Tiktok"},      {"eMail", "EMail"},
                                        {"", ""}};
        // The stream doubles as the name of its row, so the empty stream needs a name of its own
        // to be found in the output.
        for (const auto& row : table) QTest::newRow(row[0][0] ? row[0] : "empty") << row[0] << row[1];
    }
    void streamLabels()
    {
        QFETCH(QString, stream);
        QFETCH(QString, label);
        QCOMPARE(rules_table::streamLabel(stream), label);
    }

    // Case is ignored, and a value other than critical or important falls back to Routine with the
    // neutral tone. That covers the empty text and words such as "urgent" that only sound serious.
    void urgency_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::newRow("critical") << "critical" << "Critical" << int(ElegantTone::Critical);
        QTest::newRow("CRITICAL") << "CRITICAL" << "Critical" << int(ElegantTone::Critical);
        QTest::newRow("IMPORTANT") << "IMPORTANT" << "Important" << int(ElegantTone::Warning);
        QTest::newRow("urgent") << "urgent" << "Routine" << int(ElegantTone::Neutral);
        QTest::newRow("empty") << "" << "Routine" << int(ElegantTone::Neutral);
    }
    void urgency()
    {
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(int, tone);
        const rules_table::UrgencyChip chip = rules_table::urgencyChip(value);
        QCOMPARE(chip.label, label);
        QCOMPARE(chip.tone, tone);
    }

    // What the rows show: flag rows then skip rows, each section's first and last, the chips,
    // the labels of the streams, and no action line for an empty action.
    void rowsAsShown()
    {
        RulesRig rig;
        Rules& page = rig.open();
        QCOMPARE(page.body(), Body::Plan);
        // Two flag rows and one skip row share one list, so the skip row sits at index 2 although
        // its key is "skip:0".
        QCOMPARE(page.rows()->count(), 3);
        const QVariantMap f1 = rig.row(QStringLiteral("flag:0"));
        QCOMPARE(f1.value("mattersLabel").toString(), QStringLiteral("Important"));
        QCOMPARE(f1.value("streams").toStringList(), (QStringList{QStringLiteral("X"), QStringLiteral("Ads")}));
        QVERIFY(f1.value("first").toBool() && !f1.value("last").toBool());
        QCOMPARE(f1.value("section").toString(), QStringLiteral("Flag for you"));
        const QVariantMap f2 = rig.row(QStringLiteral("flag:1"));
        // The chip falls back to Routine for an empty matters, but the row keeps the empty value,
        // and the commit sends it back as "" and not as "routine".
        QCOMPARE(f2.value("mattersLabel").toString(), QStringLiteral("Routine"));
        QCOMPARE(f2.value("action").toString(), QString());
        const QVariantMap s1 = rig.row(QStringLiteral("skip:0"));
        // First and last are counted within a section, not over the whole list, so a lone row is
        // both.
        QVERIFY(s1.value("first").toBool() && s1.value("last").toBool());
        QCOMPARE(s1.value("section").toString(), QStringLiteral("Skip for you"));
        QCOMPARE(s1.value("kind").toInt(), int(Rules::Kind::Skip));
        QCOMPARE(page.floorText(), QStringLiteral("Spam, Scams"));
        QCOMPARE(page.judgeText(), QStringLiteral("Weigh it by the goals."));
        page.toggleFloor();
        QVERIFY(page.floorExpanded());

        // A toggle redraws its own row only.
        QSignalSpy resets(page.rows(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(page.rows(), &QAbstractItemModel::dataChanged);
        page.toggleRow(int(Rules::Kind::Skip), 0);
        // A reset would make a view rebuild its rows, so the toggle has to report a data change
        // instead. Its index is 2: position 0 of the skip section, after the two flag rows.
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 2);
        QVERIFY(rig.row(QStringLiteral("skip:0")).value("selected").toBool());
    }

    // Rewrites and toggles go out as they stand, every key of every row; a validation failure
    // shows the server's message and the same rows can be committed again.
    void commitAfterValidation()
    {
        RulesRig rig;
        // Only the first commit gets this 400. The second finds the queue empty and meets the
        // standing 200 of the rig.
        rig.server().enqueue(QStringLiteral("POST"), QStringLiteral("/onboarding/rules-plan/commit"),
                             loopback::Reply::json(400, R"({"message":"Tell me how to judge the rest."})"));
        Rules& page = rig.open();
        page.toggleRow(int(Rules::Kind::Flag), 1);
        page.toggleRow(int(Rules::Kind::Skip), 0);
        // A patch is read leniently, field by field. The 3 is dropped from the streams, and the
        // number given for action leaves the old "Tell you at once" in place, while the
        // well-formed values are taken.
        page.applyRowPatch(int(Rules::Kind::Flag), 0,
                           planPatch(R"({"condition":"Any allergen","matters":"critical","streams":["news",3],"action":4,"selected":false})"));
        // The skip row was switched on just above, and a null for selected leaves it on. It has no
        // matters, so that key is ignored and does not turn up in the request.
        page.applyRowPatch(int(Rules::Kind::Skip), 0, planPatch(R"({"condition":"Contests","matters":"x","selected":null})"));
        QCOMPARE(rig.row(QStringLiteral("flag:0")).value("mattersLabel").toString(), QStringLiteral("Critical"));
        page.commit();
        QVERIFY(rig.committed());
        QVERIFY(!page.done());
        QCOMPARE(page.commitError(), QStringLiteral("Tell me how to judge the rest."));
        const QString first = rig.lastBody("POST", "/onboarding/rules-plan/commit");
        QCOMPARE(first, QStringLiteral(
                            R"({"flag":[{"key":"f1","condition":"Any allergen","matters":"critical","streams":["news"],"action":"Tell you at once","selected":false},)"
                            R"({"key":"f2","condition":"Opening hours asked","matters":"","streams":["tiktok"],"action":"","selected":false}],)"
                            R"("skip":[{"key":"s1","condition":"Contests","streams":["instagram"],"selected":true}],"judge":{"text":"Weigh it by the goals."}})"));
        page.commit();
        QTRY_VERIFY(page.done());
        // Equal text shows that the failed attempt changed neither the rows nor the judge.
        QCOMPARE(rig.lastBody("POST", "/onboarding/rules-plan/commit"), first);
        QCOMPARE(page.commitError(), QString());
        QCOMPARE(page.doneLine(), QStringLiteral("Locked in on 9 May. I'll follow these from here."));
        QVERIFY(rig.row(QStringLiteral("flag:0")).value("locked").toBool());
        // The page stays on its done card until this delay has passed on the fake clock, and only
        // then moves on to the walker.
        rig.advance(PlanPageController::kHandOffMs);
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    // A 409 during the generating poll gives the no-goals card and no further read.
    void noGoalsFromPoll()
    {
        RulesRig rig;
        // The two queued replies are used in order, generating first and then the 409. After them
        // the standing route would answer with a full plan, so a stray third read would raise the
        // count checked at the end.
        rig.server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/rules-plan"),
                             loopback::Reply::json(200, R"({"data":{"generating":true}})"));
        rig.server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/rules-plan"), loopback::Reply::json(409, "{}"));
        Rules& page = rig.open(false);
        QTRY_VERIFY(page.generating());
        rig.advance(RulesTablePageController::kPollMs);
        QTRY_COMPARE(page.body(), Body::NoGoals);
        QVERIFY(!page.polling());
        // Three more intervals give a poll that was still running ample chance to fire, and
        // settle() gives its request time to arrive before the count is taken.
        rig.advance(3 * RulesTablePageController::kPollMs);
        QVERIFY(settle());
        QCOMPARE(rig.count("GET", "/onboarding/rules-plan"), 2);
    }

    // No rows at all: still the floor, the judge and the button, which sends both lists empty; a
    // floor without labels cannot open.
    void noRows()
    {
        // The reply leaves out the floor and both lists, which must read as empty and not as a
        // failure. The /_dev path matters too: there the page shows no back button and does not
        // move on after the commit.
        RulesRig rig(R"({"data":{"judge":{"text":"j"}}})", "/_dev/rules-plan");
        Rules& page = rig.open();
        QCOMPARE(page.body(), Body::Plan);
        QCOMPARE(page.rows()->count(), 0);
        QVERIFY(!page.showBack());
        page.toggleFloor();
        QVERIFY(!page.floorExpanded());
        QVERIFY(!page.floorCanOpen());
        page.applyJudgePatch(planPatch(R"({"text":"Judge anew"})"));
        page.commit();
        QVERIFY(rig.committed());
        QCOMPARE(rig.lastBody("POST", "/onboarding/rules-plan/commit"), QStringLiteral(R"({"flag":[],"skip":[],"judge":{"text":"Judge anew"}})"));
        // Twice the hand-off delay is past the moment at which the onboarding page would have
        // left, so an unchanged location shows that there is no hand-off here.
        rig.advance(PlanPageController::kHandOffMs * 2);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/_dev/rules-plan"));
    }

    // A committedAt in the first read makes the page done, even when its text is no date; the line
    // then leaves the day out. Such a page is read-only: the row, selected by default, ignores the
    // toggle, commit() sends nothing, and no hand-off follows.
    void lockedInAtRead()
    {
        RulesRig rig(R"({"data":{"committedAt":"garbled","flag":[{"key":"f"}]}})");
        Rules& page = rig.open();
        QVERIFY(page.done());
        QCOMPARE(page.doneLine(), QStringLiteral("Locked in. I'll follow these from here."));
        page.toggleRow(int(Rules::Kind::Flag), 0);
        QVERIFY(rig.row(QStringLiteral("flag:0")).value("selected").toBool());
        page.commit();
        rig.advance(PlanPageController::kHandOffMs * 2);
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/rules-plan/commit"), 0);
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/rules-plan"));
    }

    // Both plans against local_backend: generating first, then the plan; a rewrite kept by the
    // server; the commit; a second commit meets 409 and reads as done.
    void localBackend()
    {
        PagesRig pages("/_dev/rules-plan");
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        // The client has to point at the started backend before a controller starts, or the first
        // read would go to the loopback server of the rig.
        backend.pointClient(pages.env.services().http());

        Rules rules(pages.env.services());
        rules.start();
        QTRY_VERIFY(rules.generating());
        pages.env.clock().advance(std::chrono::milliseconds(RulesTablePageController::kPollMs));
        QTRY_COMPARE(rules.body(), Body::Plan);
        QCOMPARE(rules.flagCount(), 3);
        QCOMPARE(rules.skipCount(), 1);
        QCOMPARE(rules_table::urgencyChip(rules.flagRows().at(0).matters).label, QStringLiteral("Critical"));
        // A judge text of blanks makes the commit fail with an error and leaves the page open, so
        // the next patch and commit go through on the same controller.
        rules.applyJudgePatch(planPatch(R"({"text":"   "})"));
        rules.commit();
        QTRY_VERIFY(!rules.commitError().isEmpty());
        rules.applyJudgePatch(planPatch(R"({"text":"Weigh it by the goals."})"));
        rules.commit();
        QTRY_VERIFY(rules.done());
        // done() alone does not tell a commit made here from one met as already made; this second
        // flag does.
        QVERIFY(!rules.alreadyCommitted());

        Decisions decisions(pages.env.services());
        decisions.start();
        QTRY_VERIFY(decisions.generating());
        pages.env.clock().advance(std::chrono::milliseconds(RulesTablePageController::kPollMs));
        QTRY_COMPARE(decisions.body(), Body::Plan);
        QCOMPARE(rowKeysOfGroups(decisions), QStringLiteral("global,self,stream:news"));
        QCOMPARE(decisions.rowsOf(QStringLiteral("self"))->count(), 10);
        QVERIFY(decisions.degraded());
        QVERIFY(!decisions.degradedReason().isEmpty());
        decisions.commit();
        QTRY_VERIFY(decisions.done());
        QVERIFY(!decisions.alreadyCommitted());
        // A new controller holds no state of the earlier page, so done() can only come from what
        // the backend kept and returned.
        Decisions again(pages.env.services());
        again.start();
        QTRY_COMPARE(again.body(), Body::Plan);
        QVERIFY(again.done());
    }

private:
    // Joins the group keys in model order, so one comparison checks which groups there are and how
    // they are sorted.
    static QString rowKeysOfGroups(const OnboardingDecisionsPlanController& page)
    {
        QStringList keys;
        for (const QVariantMap& row : page.groups()->rows()) keys << row.value("key").toString();
        return keys.join(QLatin1Char(','));
    }
};

// A class with Q_OBJECT in a .cpp file needs its generated .moc included in that same file, after
// the class definition.
MORVANE_TEST(RulesPlanTest)

#include "rules_plan_tests.moc"
