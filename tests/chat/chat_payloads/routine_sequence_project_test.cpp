/*
 * Checks how routine, sequence and project proposals are read from JSON, written back and copied
 * under a new name. Table rows pair an input with the expected text, which is either a flattened
 * result, "nothing" for an empty optional, or "TypeError" for a throw. The routine rows share one
 * spec text and a helper that wraps it in a payload, while the sequence and project rows test the
 * spec alone and leave the surrounding payload to separate slots. The .moc include must come after
 * the classes it serves.
 */
#include "features/chat/chat_payloads/routine_sequence_project_payloads.h"
#include "payload_test_util.h"
#include "support/test_main.h"

#include <QtTest>

namespace {

// Pasted unquoted into larger JSON texts, so it must remain a valid object. The routine rows
// derive their expected text from it, but copyWithReplacesNameAndAction repeats its values
// literally and has to be changed along with it.
const char* kRoutineSpec = R"({"name":"Weekly review","intent":"stay on top","action":"Summarise the week","clockCron":"0 9 * * 1","timezone":"Europe/Paris","cadenceLabel":"Mondays at 9"})";

// Flattens a payload to one line, with "-" for an absent optional. An ambiguity prints as
// field?question=suggestion, for example name?Name?=Review.
QString showRoutine(const RoutineProposalPayloadV1& p)
{
    QStringList ambiguities;
    for (const auto& a : p.ambiguities) ambiguities << a.field + "?" + a.question + "=" + opt(a.suggestion);
    return QStringLiteral("%1 %2 %3 reasoning=%4 existing=%5/%6 note=%7 amb=[%8]")
        .arg(p.disposition, dumped(p.spec.toJson()), p.proposalIndexId, opt(p.reasoning), opt(p.existingRoutineId),
             opt(p.existingRoutineName), opt(p.adjustmentNote), ambiguities.join(','));
}

// The extra text lands directly behind the "pi-1" value, so it must start with a comma, as in
// ,"disposition":null. An empty string gives the smallest payload used here.
QString payloadWith(const QString& extra)
{
    return QStringLiteral(R"({"spec":%1,"proposalIndexId":"pi-1"%2})").arg(kRoutineSpec, extra);
}

} // namespace

class RoutineProposalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Parsing and dumping again gives the text the same form as dumped(p.spec.toJson()). This
        // matches only while the constant names every field that toJson writes, in the same order.
        const QString spec = dumped(doc(kRoutineSpec));
        // Without a disposition the payload reads as create.
        QTest::newRow("minimal") << payloadWith("")
                                 << "create " + spec + " pi-1 reasoning=- existing=-/- note=- amb=[]";
        QTest::newRow("adjust existing")
            << payloadWith(R"(,"disposition":"adjust-existing","existingRoutineId":"r-9","existingRoutineName":"Old","adjustmentNote":"later","reasoning":"why")")
            << "adjust-existing " + spec + " pi-1 reasoning=why existing=r-9/Old note=later amb=[]";
        // The disposition is compared exactly. A different case or an unknown word silently
        // becomes create, so a misspelt request to adjust is read as a request for a new routine.
        QTest::newRow("adjust in capitals") << payloadWith(R"(,"disposition":"Adjust-Existing")")
                                            << "create " + spec + " pi-1 reasoning=- existing=-/- note=- amb=[]";
        QTest::newRow("other disposition") << payloadWith(R"(,"disposition":"replace")")
                                           << "create " + spec + " pi-1 reasoning=- existing=-/- note=- amb=[]";
        // An explicit null is treated like a missing key, not as a type error.
        QTest::newRow("null disposition") << payloadWith(R"(,"disposition":null)")
                                          << "create " + spec + " pi-1 reasoning=- existing=-/- note=- amb=[]";
        // The first entry lacks a question, and 7 and "x" are no objects, so two of five remain.
        // The suggestion is optional and prints as "-" for timezone.
        QTest::newRow("ambiguities")
            << payloadWith(R"(,"ambiguities":[{"field":"clockCron"},{"field":"timezone","question":"Which zone?"},7,"x",{"field":"name","question":"Name?","suggestion":"Review"}])")
            << "create " + spec + " pi-1 reasoning=- existing=-/- note=- amb=[timezone?Which zone?=-,name?Name?=Review]";
        // A single object is not wrapped into a list; it yields no ambiguities.
        QTest::newRow("ambiguities as object") << payloadWith(R"(,"ambiguities":{"field":"a","question":"b"})")
                                               << "create " + spec + " pi-1 reasoning=- existing=-/- note=- amb=[]";
        QTest::newRow("no proposalIndexId") << QStringLiteral(R"({"spec":%1})").arg(kRoutineSpec) << "nothing";
        QTest::newRow("spec not an object") << R"({"spec":"x","proposalIndexId":"pi-1"})" << "nothing";
        // A spec that cannot be read takes the whole payload with it, even though proposalIndexId
        // is present.
        QTest::newRow("spec without clockCron")
            << R"({"spec":{"name":"n","action":"a"},"proposalIndexId":"pi-1"})" << "nothing";
        // name, action and clockCron are enough. The other three fields are written back as empty
        // strings rather than left out.
        QTest::newRow("spec defaults")
            << R"({"spec":{"name":"n","action":"a","clockCron":"0 0 1 1 *"},"proposalIndexId":"pi-1"})"
            << R"(create {"name":"n","intent":"","action":"a","clockCron":"0 0 1 1 *","timezone":"","cadenceLabel":""} pi-1 reasoning=- existing=-/- note=- amb=[])";
        QTest::newRow("number for a text") << R"({"spec":{"name":5,"action":"a","clockCron":"c"},"proposalIndexId":"pi-1"})"
                                           << "TypeError";
        QTest::newRow("number for the index id") << QStringLiteral(R"({"spec":%1,"proposalIndexId":12})").arg(kRoutineSpec)
                                                 << "TypeError";
        // A question of the wrong type throws for the whole payload, whereas a missing one merely
        // drops its entry.
        QTest::newRow("number for a question") << payloadWith(R"(,"ambiguities":[{"field":"a","question":3}])")
                                               << "TypeError";
        // A list at the top level is not unwrapped.
        QTest::newRow("not an object") << "[1,2]" << "nothing";
    }
    void reads()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        QCOMPARE(outcome([&] { return RoutineProposalPayloadV1::fromJson(value); }, showRoutine), expected);
    }

    void copyWithReplacesNameAndAction()
    {
        // The dereference relies on kRoutineSpec having name, action and clockCron; without them
        // fromJson returns an empty optional.
        const auto spec = *RoutineProposalSpecV1::fromJson(doc(kRoutineSpec));
        const auto copy = spec.copyWith(QStringLiteral("Daily review"), QStringLiteral("Summarise the day"));
        // Only name and action may differ from the source text; the schedule, timezone and label
        // must carry over.
        QCOMPARE(dumped(copy.toJson()),
                 QStringLiteral(R"({"name":"Daily review","intent":"stay on top","action":"Summarise the day","clockCron":"0 9 * * 1","timezone":"Europe/Paris","cadenceLabel":"Mondays at 9"})"));
        // copyWith must return a new object and leave the one it was called on unchanged.
        QCOMPARE(spec.name, QStringLiteral("Weekly review"));
    }
};

class SequenceProposalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void specReadsAndWrites_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected"); // the spec written back, or nothing / TypeError
        // The writer leaves out an unset description or maxSteps, but writes steps, stopOnReply
        // and enrollContactIds even at their defaults.
        QTest::newRow("name only") << R"({"name":"Follow up"})"
                                   << R"({"name":"Follow up","steps":[],"stopOnReply":false,"enrollContactIds":[]})";
        // The input already has the writer's key order, so it must come back unchanged, character
        // for character.
        QTest::newRow("full")
            << R"({"name":"F","description":"d","steps":[{"order":2,"offsetDays":1,"offsetHours":2,"offsetMinutes":30,"channel":"email","brief":"b","cadenceLabel":"day 1"}],"stopOnReply":true,"maxSteps":3,"enrollContactIds":["c-1"]})"
            << R"({"name":"F","description":"d","steps":[{"order":2,"offsetDays":1,"offsetHours":2,"offsetMinutes":30,"channel":"email","brief":"b","cadenceLabel":"day 1"}],"stopOnReply":true,"maxSteps":3,"enrollContactIds":["c-1"]})";
        // An empty object is kept as a step of zeros and blanks, while 3 and "s" are skipped. The
        // orders come out as 5, 0, 1, which shows that steps are not sorted.
        QTest::newRow("empty step, others skipped, order kept")
            << R"({"name":"F","steps":[{"order":5},{},3,"s",{"order":1}]})"
            << R"({"name":"F","steps":[{"order":5,"offsetDays":0,"offsetHours":0,"offsetMinutes":0,"channel":"","brief":"","cadenceLabel":""},{"order":0,"offsetDays":0,"offsetHours":0,"offsetMinutes":0,"channel":"","brief":"","cadenceLabel":""},{"order":1,"offsetDays":0,"offsetHours":0,"offsetMinutes":0,"channel":"","brief":"","cadenceLabel":""}],"stopOnReply":false,"enrollContactIds":[]})";
        // Numeric ids are converted to text, 12 to "12", and the null is dropped. Steps and names
        // get no such conversion.
        QTest::newRow("contact ids as numbers") << R"({"name":"F","enrollContactIds":[12,"c-2",null]})"
                                                << R"({"name":"F","steps":[],"stopOnReply":false,"enrollContactIds":["12","c-2"]})";
        QTest::newRow("contact ids as text") << R"({"name":"F","enrollContactIds":"c-1"})"
                                             << R"({"name":"F","steps":[],"stopOnReply":false,"enrollContactIds":[]})";
        // An empty description counts as present, so its key survives the round trip.
        QTest::newRow("empty description kept") << R"({"name":"F","description":""})"
                                                << R"({"name":"F","description":"","steps":[],"stopOnReply":false,"enrollContactIds":[]})";
        QTest::newRow("no name") << R"({"description":"d"})" << "nothing";
        QTest::newRow("fractional maxSteps") << R"({"name":"F","maxSteps":3.5})" << "TypeError";
        // The JSON number type decides, not the value: 3.0 is refused just like 3.5, and only an
        // integer such as 3 passes.
        QTest::newRow("whole float maxSteps") << R"({"name":"F","maxSteps":3.0})" << "TypeError";
        QTest::newRow("maxSteps as text") << R"({"name":"F","maxSteps":"3"})" << "TypeError";
        // The integer rule holds inside steps too, and one bad offset fails the whole spec instead
        // of dropping that step.
        QTest::newRow("fractional step offset") << R"({"name":"F","steps":[{"offsetDays":1.5}]})" << "TypeError";
        // 99999999999 is above 2147483647, the largest 32-bit signed value, and must throw rather
        // than wrap round.
        QTest::newRow("huge step order") << R"({"name":"F","steps":[{"order":99999999999}]})" << "TypeError";
        // A mistyped flag throws here; false is used only when the key is missing.
        QTest::newRow("stopOnReply as text") << R"({"name":"F","stopOnReply":"true"})" << "TypeError";
    }
    void specReadsAndWrites()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        QCOMPARE(outcome([&] { return SequenceProposalSpecV1::fromJson(value); },
                         [](const SequenceProposalSpecV1& s) { return dumped(s.toJson()); }),
                 expected);
    }

    void payloadKeepsDispositionAsSent()
    {
        const auto payload = SequenceProposalPayloadV1::fromJson(
            doc(R"({"spec":{"name":"F"},"proposalIndexId":"pi","disposition":"Adjust","ambiguities":[{"field":"a","question":"q"}]})"));
        QVERIFY(payload);
        // The disposition stays the text that was sent, capitals included, and is not mapped to a
        // known set as it is for routines.
        QCOMPARE(payload->disposition, std::optional<QString>(QStringLiteral("Adjust")));
        QCOMPARE(payload->ambiguities.size(), 1);
        // The spec has steps but no name, so the payload is empty despite its valid index id.
        QVERIFY(!SequenceProposalPayloadV1::fromJson(doc(R"({"spec":{"steps":[]},"proposalIndexId":"pi"})")));
    }

    void copyWithKeepsEverythingButTheName()
    {
        const auto spec = *SequenceProposalSpecV1::fromJson(
            doc(R"({"name":"F","steps":[{"order":1}],"maxSteps":2,"enrollContactIds":["c"],"stopOnReply":true})"));
        const auto copy = spec.copyWith(QStringLiteral("G"));
        QCOMPARE(copy.name, QStringLiteral("G"));
        // Setting the old name on the copy and comparing whole objects covers steps, maxSteps,
        // contact ids and the flag at once, as far as operator== compares them.
        auto renamedBack = copy;
        renamedBack.name = spec.name;
        QVERIFY(renamedBack == spec);
    }
};

class ProjectProposalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void specReadsAndWrites_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Unset brief and targetDate are left out, but the list of links is written even when
        // empty.
        QTest::newRow("name only") << R"({"name":"Launch"})" << R"({"name":"Launch","initialMemberLinks":[]})";
        QTest::newRow("empty brief written") << R"({"name":"Launch","brief":""})"
                                             << R"({"name":"Launch","brief":"","initialMemberLinks":[]})";
        // The target date is free text: "next spring" passes through without being parsed as a
        // date.
        QTest::newRow("target date as written") << R"({"name":"L","targetDate":"next spring","brief":"b"})"
                                                << R"({"name":"L","brief":"b","targetDate":"next spring","initialMemberLinks":[]})";
        // The t2 link has no memberName and 5 is no object, so both are dropped. role is optional,
        // and the goal link is written back without it.
        QTest::newRow("links, broken one dropped")
            << R"({"name":"L","initialMemberLinks":[{"memberKind":"task","memberId":"t1","memberName":"Draft","role":"lead"},{"memberKind":"task","memberId":"t2"},5,{"memberKind":"goal","memberId":"g1","memberName":"Grow"}]})"
            << R"({"name":"L","initialMemberLinks":[{"memberKind":"task","memberId":"t1","memberName":"Draft","role":"lead"},{"memberKind":"goal","memberId":"g1","memberName":"Grow"}]})";
        QTest::newRow("links not a list") << R"({"name":"L","initialMemberLinks":{"memberKind":"task"}})"
                                          << R"({"name":"L","initialMemberLinks":[]})";
        QTest::newRow("no name") << R"({"brief":"b"})" << "nothing";
        QTest::newRow("number for brief") << R"({"name":"L","brief":1})" << "TypeError";
        // A numeric memberId throws, unlike the numeric contact ids of a sequence, which become
        // text.
        QTest::newRow("number for a member id")
            << R"({"name":"L","initialMemberLinks":[{"memberKind":"task","memberId":7,"memberName":"n"}]})" << "TypeError";
    }
    void specReadsAndWrites()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        QCOMPARE(outcome([&] { return ProjectProposalSpec::fromJson(value); },
                         [](const ProjectProposalSpec& s) { return dumped(s.toJson()); }),
                 expected);
    }

    void payloadAndCopy()
    {
        const auto payload = ProjectProposalPayloadV1::fromJson(
            doc(R"({"spec":{"name":"L","brief":"b","initialMemberLinks":[{"memberKind":"k","memberId":"i","memberName":"n"}]},"proposalIndexId":"pi","reasoning":"r"})"));
        QVERIFY(payload);
        QCOMPARE(payload->reasoning, std::optional<QString>(QStringLiteral("r")));
        // A missing disposition stays empty here, where a routine would report create.
        QVERIFY(!payload->disposition);
        // The copy gets the new name and must keep the brief and the member links.
        QCOMPARE(dumped(payload->spec.copyWith(QStringLiteral("M")).toJson()),
                 QStringLiteral(R"({"name":"M","brief":"b","initialMemberLinks":[{"memberKind":"k","memberId":"i","memberName":"n"}]})"));
        // The spec is valid on its own, so the missing proposalIndexId is what makes the result
        // empty.
        QVERIFY(!ProjectProposalPayloadV1::fromJson(doc(R"({"spec":{"name":"L"}})")));
    }
};

MORVANE_TEST(RoutineProposalTest)
MORVANE_TEST(SequenceProposalTest)
MORVANE_TEST(ProjectProposalTest)

#include "routine_sequence_project_test.moc"
