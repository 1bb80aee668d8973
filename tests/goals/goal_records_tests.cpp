// The goal, proposal and strategy records as the server sends them: what each reader takes,
// what it refuses, and the exact text the writers give back.

#include "models/goal.h"
#include "models/goal_library_entry.h"
#include "models/strategy.h"
#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"
#include "utils/clock.h"

#include <QTest>

#include <memory>

namespace {
// True only for a json::TypeError. Any other exception passes through and fails the calling test,
// so a refusal can't be confused with a different error.
bool readFails(const char* text)
{
    try {
        Goal::fromJson(J(text), FakeClock().now());
    } catch (const json::TypeError&) {
        return true;
    }
    return false;
}
// The same check for proposals, whose reader needs no clock because it takes no time of reading.
bool proposalFails(const char* text)
{
    try {
        GoalProposal::fromJson(J(text));
    } catch (const json::TypeError&) {
        return true;
    }
    return false;
}
} // namespace

// The readers are called directly on JSON literals, with no server. Most tests feed one record
// that mixes good and odd values and then check field by field which were converted, replaced by a
// default or dropped. The writers are checked as whole text, so a change in key order or number
// format fails too.
class GoalRecordsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new clock for each test keeps the five minutes advanced in one from reaching another.
    void init() { m_clock = std::make_shared<FakeClock>(); }

    void goalReadRules()
    {
        // Descriptive text and numbers are strict: a number for a name or a quoted number for the
        // target is refused. Null is not a type error and counts as no value.
        QVERIFY(readFails(R"({"name": 42})"));
        QVERIFY(readFails(R"({"metricUnit": true})"));
        QVERIFY(readFails(R"({"targetValue": "12"})"));
        QVERIFY(!readFails(R"({"name": null, "metricUnit": null})"));

        // Ids are lenient where names are strict, so 42, true and 1.5 become their text. Enum
        // words match whatever their case, and hyphens work like underscores: "OFF-PACE" reads as
        // offPace, which the writer gives back as "off_pace".
        const Goal g = Goal::fromJson(J(R"({"id": 42, "userId": true, "anchorSubjectId": 1.5, "touches": ["a", 3],
            "status": "OFF-PACE", "targetValue": 168, "metricDirection": "lower-is-better",
            "horizonKind": "Lifespan-Of-Anchor", "targetKind": "QUALITATIVE"})"), m_clock->now());
        QCOMPARE(g.id, QStringLiteral("42"));
        QCOMPARE(g.userId, QStringLiteral("true"));
        QCOMPARE(g.anchorSubjectId, QStringLiteral("1.5"));
        QCOMPARE(g.touches, QStringList({QStringLiteral("a"), QStringLiteral("3")}));
        QCOMPARE(g.status, GoalStatus::offPace);
        QCOMPARE(g.targetValue, std::optional<double>(168.0));
        QCOMPARE(g.metricDirection, GoalMetricDirection::lowerIsBetter);
        QCOMPARE(g.horizonKind, GoalHorizonKind::lifespanOfAnchor);
        QCOMPARE(g.targetKind, GoalTargetKind::qualitative);

        // Unknown words don't fail the read. "paused" is a strategy status but not a goal one, so
        // it falls back to pending, and "weekly" falls back to ongoing, the same value a missing
        // horizonKind gives.
        const Goal fallback = Goal::fromJson(J(R"({"status": "paused", "horizonKind": "weekly"})"), m_clock->now());
        QCOMPARE(fallback.status, GoalStatus::pending);
        QCOMPARE(fallback.horizonKind, GoalHorizonKind::ongoing);
        QCOMPARE(Goal::fromJson(J("{}"), m_clock->now()).horizonKind, GoalHorizonKind::ongoing);
        QCOMPARE(GoalStatus(GoalStatus::onPace).toString(), QStringLiteral("GoalStatus.onPace"));
        QCOMPARE(GoalStatus(GoalStatus::offPace).label(), QStringLiteral("Off pace"));
    }

    // The time of reading stands in for a missing authoredAt, from the caller's clock.
    void goalMissingDatesAreTheClocksNow()
    {
        const Json json = J(R"({"id": "g"})");
        const Goal first = Goal::fromJson(json, m_clock->now());
        QCOMPARE(first.authoredAt.at, m_clock->now());
        QCOMPARE(first.updatedAt.at, m_clock->now());
        // The same JSON read five minutes later must give a later date, which shows that the time
        // is taken from the argument at each read.
        m_clock->advance(std::chrono::minutes(5));
        const Goal second = Goal::fromJson(json, m_clock->now());
        QVERIFY(second.authoredAt.at != first.authoredAt.at);
        QCOMPARE(second.authoredAt.at, m_clock->now());
    }

    // The two absent rows still fill the spec and out columns, but the test returns before
    // comparing them.
    void goalDates_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("spec");
        QTest::addColumn<QString>("out");
        QTest::newRow("zoned is UTC") << "2026-03-05T10:00:00Z" << true << int(Qt::UTC) << "2026-03-05T10:00:00.000Z";
        // 12:00 at two hours ahead of UTC is 10:00 UTC, and the original offset is not kept.
        QTest::newRow("offset is UTC") << "2026-03-05T12:00:00+02:00" << true << int(Qt::UTC) << "2026-03-05T10:00:00.000Z";
        // A date without a zone stays local and is written back without a Z, so the result doesn't
        // depend on the machine's time zone.
        QTest::newRow("zoneless is local") << "2026-03-05T10:00:00" << true << int(Qt::LocalTime) << "2026-03-05T10:00:00.000";
        // QDateTime holds milliseconds only, so the last three digits have to survive outside it
        // for wire() to give them back.
        QTest::newRow("microseconds kept") << "2026-03-05T10:00:00.123456Z" << true << int(Qt::UTC) << "2026-03-05T10:00:00.123456Z";
        QTest::newRow("unparsable") << "next spring" << false << 0 << "";
        QTest::newRow("empty") << "" << false << 0 << "";
    }
    void goalDates()
    {
        QFETCH(QString, in);
        QFETCH(bool, present);
        QFETCH(int, spec);
        QFETCH(QString, out);
        Json json = Json::object();
        json::put(json, "horizonStart", in);
        const Goal g = Goal::fromJson(json, m_clock->now());
        // Text that is not a date gives no value and raises nothing, unlike a wrong type in a
        // name.
        QCOMPARE(g.horizonStart.has_value(), present);
        if (!present) return;
        QCOMPARE(int(g.horizonStart->at.timeSpec()), spec);
        QCOMPARE(g.horizonStart->wire(), out);
        QCOMPARE(QString::fromStdString(g.toJson()["horizonStart"].get<std::string>()), out);
    }

    void goalWritesExactText()
    {
        // Empty text and null are treated differently on the way out: metricUnit and
        // targetDescription were given as "" and are written as "", while the null
        // anchorSubjectName is left out. The zoneless updatedAt gains its milliseconds but no Z.
        const Goal g = Goal::fromJson(J(R"({"id": "g1", "name": "Grow", "metricName": "m", "metricUnit": "",
            "targetDescription": "", "status": "off-pace", "anchorSubjectName": null, "targetValue": 2.5,
            "authoredAt": "2026-01-02T03:04:05.006Z", "updatedAt": "2026-01-02T03:04:05"})"), m_clock->now());
        QCOMPARE(dumped(g.toJson()),
                 QStringLiteral(R"({"id":"g1","userId":"","anchorSubjectId":"","touches":[],"name":"Grow","metricName":"m",)"
                                R"("metricUnit":"","metricDirection":"higher_is_better","targetKind":"numeric","targetValue":2.5,)"
                                R"("targetDescription":"","horizonKind":"ongoing","status":"off_pace",)"
                                R"("authoredAt":"2026-01-02T03:04:05.006Z","updatedAt":"2026-01-02T03:04:05.000"})"));
    }

    void goalLabels_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("horizon");
        QTest::addColumn<QString>("target");
        // A window needs both ends to show its dates; with one it shows just the word. A numeric
        // goal with no target value shows a dash.
        QTest::newRow("window with only a start")
            << R"({"horizonKind": "window", "horizonStart": "2026-03-05T10:00:00Z"})" << "Window" << "—";
        // The start is 23:30 UTC, which is already 6 March in zones further east. The label must
        // still say 5 March, so it has to use the date's own fields and not convert to local time.
        // A unit of blanks counts as none, and the whole number 168 gets no decimals.
        QTest::newRow("window in own calendar fields")
            << R"({"horizonKind": "window", "horizonStart": "2026-03-05T23:30:00Z", "horizonEnd": "2026-06-30T00:00:00Z",
                   "targetValue": 168, "metricUnit": "  "})"
            << "5 Mar 2026 → 30 Jun 2026" << "target 168";
        QTest::newRow("two decimals without unit") << R"({"targetValue": 12.5})" << "Ongoing" << "target 12.50";
        // The unit is trimmed and then joined with one space, so " % " after 2.5 gives "2.50 %".
        QTest::newRow("two decimals with unit")
            << R"({"targetValue": 2.5, "metricUnit": " % ", "horizonKind": "lifespan_of_anchor"})" << "Lifespan of anchor"
            << "target 2.50 %";
        QTest::newRow("qualitative blank") << R"({"targetKind": "qualitative", "targetDescription": "   "})" << "Ongoing"
                                           << "target outcome: —";
        QTest::newRow("qualitative") << R"({"targetKind": "qualitative", "targetDescription": " Win the ward "})"
                                     << "Ongoing" << "target outcome: Win the ward";
    }
    void goalLabels()
    {
        QFETCH(QString, json);
        QFETCH(QString, horizon);
        QFETCH(QString, target);
        // The bytes from toUtf8() live until the end of this statement, so the pointer stays valid
        // while J parses them. Keeping the pointer in a variable of its own would leave it
        // dangling.
        const Goal g = Goal::fromJson(J(json.toUtf8().constData()), m_clock->now());
        QCOMPARE(g.horizonLabel(), horizon);
        QCOMPARE(g.targetLabel(), target);
    }

    void libraryEntryTakesAnyText()
    {
        // A numeric tag is turned into text here, and the missing category reads as an empty
        // string.
        const GoalLibraryEntry e = GoalLibraryEntry::fromJson(J(R"({"tag": 7, "title": "Grow", "intent": "Help"})"));
        QCOMPARE(e.tag, QStringLiteral("7"));
        QCOMPARE(e.title, QStringLiteral("Grow"));
        QCOMPARE(e.category, QString());
        QCOMPARE(e.intent, QStringLiteral("Help"));
    }

    void proposalPayload()
    {
        // An empty payload still gives a usable proposal, filled with the same defaults as an
        // empty goal.
        const GoalProposal empty = GoalProposal::fromJson(J("{}"));
        QCOMPARE(empty.proposal.targetKind, GoalTargetKind::numeric);
        QCOMPARE(empty.proposal.horizonKind, GoalHorizonKind::ongoing);
        QCOMPARE(empty.proposal.metricDirection, GoalMetricDirection::higherIsBetter);
        QVERIFY(empty.proposal.name.isEmpty());
        QVERIFY(!empty.hasPrerequisites());

        // Containers must have the right shape: prerequisites is an object and ambiguities a list,
        // so swapping [] and {} is refused. Optional text such as stream_id, tree_id and
        // metricUnit refuses numbers.
        QVERIFY(proposalFails(R"({"prerequisites": {"source_adapters_to_discover": [{"stream_id": 42}]}})"));
        QVERIFY(proposalFails(R"({"prerequisites": []})"));
        QVERIFY(proposalFails(R"({"ambiguities": {}})"));
        QVERIFY(proposalFails(R"({"tree_id": 5})"));
        QVERIFY(proposalFails(R"({"proposal": {"metricUnit": 5}})"));

        // Inside a well-shaped list, items that aren't objects are skipped: 3 and "x" disappear,
        // leaving one ambiguity and one subject. The numeric intent becomes "42", although a
        // numeric stream_id in the same kind of object was refused above.
        const GoalProposal p = GoalProposal::fromJson(J(R"({"reasoning": "r", "tree_id": "t",
            "ambiguities": [{"field": "name", "question": "Which ward?"}, 3],
            "prerequisites": {"subjects_to_create": [{"kind": "Person", "name": "Acme"}, "x"],
                              "source_adapters_to_discover": [{"intent": 42}]}})"));
        QCOMPARE(p.ambiguities.size(), 1);
        QCOMPARE(p.ambiguities.first().question, QStringLiteral("Which ward?"));
        QCOMPARE(p.subjectsToCreate.size(), 1);
        QCOMPARE(p.subjectsToCreate.first().name, QStringLiteral("Acme"));
        QCOMPARE(p.sourceAdaptersToDiscover.first().intent, QStringLiteral("42"));
        QCOMPARE(p.sourceAdaptersToDiscover.first().streamId, std::nullopt);
        QVERIFY(p.hasPrerequisites());
        QCOMPARE(p.treeId, std::optional<QString>(QStringLiteral("t")));
    }

    void specWriting()
    {
        const GoalSpec spec = GoalSpec::fromJson(J(R"({"name": "n", "metricUnit": "", "targetDescription": "",
            "derivation": [1, 2], "targetValue": 168})"));
        // A spec leaves out an empty metricUnit and targetDescription, where a goal writes them as
        // "". The derivation was a list and comes back as an empty object, and the integer 168 is
        // written as 168.0 because the value is held as a double.
        QCOMPARE(dumped(spec.toJson()),
                 QStringLiteral(R"({"name":"n","anchorSubjectId":"","touches":[],"metricName":"",)"
                                R"("metricDirection":"higher_is_better","targetKind":"numeric","targetValue":168.0,)"
                                R"("horizonKind":"ongoing","derivation":{}})"));
        // In a change set, nullopt means "leave as it was", so the target stays 168. An empty
        // string is a real value and does replace the name "n".
        GoalSpec::Changes keep;
        keep.targetValue = std::nullopt;
        keep.name = QString();
        const GoalSpec edited = spec.copyWith(keep);
        QCOMPARE(edited.targetValue, std::optional<double>(168.0));
        QCOMPARE(edited.name, QString());
    }

    void strategyReading()
    {
        for (const char* status : {"active", "Active", "ACTIVE"}) {
            Json json = Json::object();
            json["status"] = status;
            QCOMPARE(Strategy::fromJson(json).status, StrategyStatus::active);
        }
        // Null, unknown and missing statuses are all read as pending.
        QCOMPARE(Strategy::fromJson(J(R"({"status": null})")).status, StrategyStatus::pending);
        QCOMPARE(Strategy::fromJson(J(R"({"status": "running"})")).status, StrategyStatus::pending);
        QCOMPARE(Strategy::fromJson(J("{}")).status, StrategyStatus::pending);

        // List ids are filtered as well as converted: null and "" are dropped and 7 becomes "7". A
        // bare string in place of a list gives an empty list, not a list of one. Minutes may
        // arrive as text, so "90" gives 90, and fractions are cut and not rounded, so 90.9 also
        // gives 90.
        const Strategy s = Strategy::fromJson(J(R"({"id": 5, "goalIds": ["g1", null, "", 7], "subjectIds": "s1",
            "expectedTimeToFirstSignalMin": "90", "expectedTimeToOutcomeMin": 90.9, "lastReviewVerdict": "on_track",
            "proposedAt": "", "activatedAt": "2026-03-05T10:00:00+02:00"})"));
        QCOMPARE(s.id, QStringLiteral("5"));
        QCOMPARE(s.goalIds, QStringList({QStringLiteral("g1"), QStringLiteral("7")}));
        QCOMPARE(s.subjectIds, QStringList());
        QCOMPARE(s.expectedTimeToFirstSignalMin, std::optional<qint64>(90));
        QCOMPARE(s.expectedTimeToOutcomeMin, std::optional<qint64>(90));
        QCOMPARE(s.lastReviewVerdict, std::optional<StrategyReviewVerdict>(StrategyReviewVerdict::onTrack));
        QVERIFY(!s.proposedAt);
        // Strategy dates keep the offset they came with, here 7200 seconds for +02:00. Goal dates
        // are turned into UTC instead.
        QCOMPARE(s.activatedAt->offsetFromUtc(), 7200);
        // The empty proposedAt counts as no date, so this record is not a proposal; the next one
        // has a date and is.
        QVERIFY(!s.isProposal());

        // An unreadable number or verdict becomes no value. That differs from status, where an
        // unknown word becomes pending.
        const Strategy other = Strategy::fromJson(J(R"({"expectedTimeToFirstSignalMin": "soon", "lastReviewVerdict": "meh",
            "proposedAt": "2026-03-05T10:00:00Z", "hydrated": {"goals": [], "subjects": "x"}})"));
        QVERIFY(!other.expectedTimeToFirstSignalMin);
        QVERIFY(!other.lastReviewVerdict);
        QVERIFY(other.isProposal());
        QCOMPARE(other.proposedAt->timeSpec(), Qt::UTC);
        // An empty list from the server is kept as present and empty, while a wrong shape or a
        // missing key leaves the list absent. Code that shows linked records can therefore tell
        // "none linked" from "not sent".
        QVERIFY(other.goalRefs && other.goalRefs->isEmpty());
        QVERIFY(!other.subjectRefs);
        QVERIFY(!other.playbookRefs);
        QVERIFY(!s.goalRefs && !s.subjectRefs && !s.playbookRefs);

        const Strategy refs = Strategy::fromJson(J(R"({"hydrated": {"playbooks": [{"id": 1, "name": "P"}, "x"]}})"));
        QCOMPARE(refs.playbookRefs->size(), 1);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the comma inside the braces.
        QCOMPARE(refs.playbookRefs->first(), (StrategyReference{QStringLiteral("1"), QStringLiteral("P")}));
        // The label shown to people can differ from the status name, and the wire form is upper
        // case although reading takes any case.
        QCOMPARE(StrategyStatus(StrategyStatus::superseded).label(), QStringLiteral("Replaced"));
        QCOMPARE(StrategyStatus(StrategyStatus::pending).toneName(), QStringLiteral("info"));
        QCOMPARE(StrategyStatus(StrategyStatus::paused).wire(), QStringLiteral("PAUSED"));

        const ProposedSubject subject = ProposedSubject::fromJson(J(R"({"name": 3, "kind": "person"})"));
        QCOMPARE(subject.name, QStringLiteral("3"));
        QCOMPARE(subject.reason, QString());
        QCOMPARE(CompetitionWarning::fromJson(J(R"({"strategyId": 9})")).strategyId, QStringLiteral("9"));
    }

private:
    std::shared_ptr<FakeClock> m_clock;
};

MORVANE_TEST(GoalRecordsTests)
#include "goal_records_tests.moc"
