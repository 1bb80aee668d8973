/*
 * Checks how the strategy draft readers turn JSON into typed values, and what becomes of fields
 * that are missing, of the wrong type or out of range. The table-driven tests parse one JSON text
 * per row, run a fromJson reader inside outcome and compare a flat string, so a read value, a
 * rejected record ("nothing") and a thrown json::TypeError ("TypeError") fit in the same expected
 * column. The show helpers build that string for the larger records. The whole-draft tests call
 * the readers directly and check fields one by one, with QVERIFY_THROWS_EXCEPTION for the type
 * failures.
 */
#include "features/chat/chat_payloads/strategy_draft_payloads.h"
#include "payload_test_util.h"
#include "support/test_main.h"

#include <QtTest>

using OptText = std::optional<QString>;

namespace {

// The colon is written even when the note is empty, so a default assessment reads "unknown:" in
// the expected texts.
QString showAssessment(const SufficiencyAssessment& s) { return s.rating.wire() + ":" + s.note; }

// Puts a whole decision on one line, so a table row can state all its fields at once. An optional
// without a value prints "-", while a boundTo that held an empty list would print "[]"; the rows
// for an empty boundTo rest on that difference.
QString showDecision(const ProposedDecisionManifest& d)
{
    QStringList actions;
    for (const auto& a : d.actions) actions << a.prose + "@" + opt(a.relevanceScore);
    // All eleven values go in with a single arg call, which fills the markers in one pass. With
    // chained calls, a value that itself contains "%2" would be taken for a marker by the next
    // call.
    return QStringLiteral("%1 %2 %3 subjects=[%4] actions=[%5] boundTo=%6 priority=%7 cadence=%8/%9 sufficiency=%10 reasoning=%11")
        .arg(d.proposalId, d.name, d.templateKey, d.subjectProposalIds.join(','), actions.join(','),
             d.boundTo ? "[" + d.boundTo->join(',') + "]" : QStringLiteral("-"), opt(d.priority), d.cadence.requested,
             QString::number(d.cadence.clampedMinutes), showAssessment(d.sufficiency), opt(d.reasoning));
}

} // namespace

// Covers one proposed action: prose is required and trimmed, while the score is optional, may come
// as digits in a string, and ends up between 1 and 10.
class ProposedActionManifestTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed prose, no score") << R"({"prose":"  Reply within a day  "})" << "Reply within a day@-";
        // Prose that is empty after trimming counts as missing, so the whole action is rejected
        // although its score is good.
        QTest::newRow("blank prose") << R"({"prose":"   ","relevanceScore":5})" << "nothing";
        QTest::newRow("no prose") << R"({"relevanceScore":5})" << "nothing";
        // Scores out of range move to the nearest bound and are not dropped: 0 becomes 1, and 14
        // in the next row becomes 10.
        QTest::newRow("score 0 -> 1") << R"({"prose":"p","relevanceScore":0})" << "p@1";
        QTest::newRow("score 14 -> 10") << R"({"prose":"p","relevanceScore":14})" << "p@10";
        // The fraction is cut, not rounded: 7.9 gives 7, where rounding would give 8.
        QTest::newRow("score 7.9 -> 7") << R"({"prose":"p","relevanceScore":7.9})" << "p@7";
        // Converting a double this large straight to int is undefined in C++, so a result of 10
        // depends on limiting the value before it is narrowed. The next row tests the lower end
        // with an integer that does not fit in 64 signed bits.
        QTest::newRow("score huge") << R"({"prose":"p","relevanceScore":1e300})" << "p@10";
        QTest::newRow("score negative huge") << R"({"prose":"p","relevanceScore":-18446744073709551615})" << "p@1";
        QTest::newRow("score as text") << R"({"prose":"p","relevanceScore":"8"})" << "p@8";
        // Text that is no number leaves the score absent and keeps the action; the same goes for a
        // boolean, which is not read as 1.
        QTest::newRow("score as letters") << R"({"prose":"p","relevanceScore":"high"})" << "p@-";
        QTest::newRow("score as bool") << R"({"prose":"p","relevanceScore":true})" << "p@-";
        // A number in place of prose throws, whereas missing prose quietly gives nothing.
        QTest::newRow("number for prose") << R"({"prose":3})" << "TypeError";
    }
    void reads()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // while doc reads it but must not be kept.
        const Json value = doc(input.toUtf8().constData());
        // The reader is called inside the lambda so that its exception becomes the text
        // "TypeError". Called outside, it would leave the test function before the comparison.
        QCOMPARE(outcome([&] { return ProposedActionManifest::fromJson(value); },
                         [](const ProposedActionManifest& a) { return a.prose + "@" + opt(a.relevanceScore); }),
                 expected);
    }
};

// Covers the V1 draft, whose lists hold proposals. Two kinds of bad entry behave differently: one
// that lacks a required key is skipped and the draft survives, while a wrong type inside an entry,
// such as text for a subject's identifiers, throws out of the whole read.
class StrategyDraftV1Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decisionsFallBackToMandates_data()
    {
        QTest::addColumn<QString>("lists");
        QTest::addColumn<QStringList>("names");
        // A bare key and value without outer braces, so that a row can put a "decisions" key in
        // front of it.
        const char* m = R"("mandates":[{"proposalId":"m1","name":"Old","templateKey":"t"}])";
        QTest::newRow("only mandates") << QString::fromLatin1(m) << QStringList{"Old"};
        QTest::newRow("decisions null") << QStringLiteral(R"("decisions":null,%1)").arg(m) << QStringList{"Old"};
        // An empty list is still an answer: it gives no names and the mandates are not consulted.
        // The fallback happens for an absent or null "decisions".
        QTest::newRow("decisions empty") << QStringLiteral(R"("decisions":[],%1)").arg(m) << QStringList{};
        QTest::newRow("decisions win")
            << QStringLiteral(R"("decisions":[{"proposalId":"d1","name":"New","templateKey":"t"}],%1)").arg(m)
            << QStringList{"New"};
        // An object also counts as present. It is read as an empty list, so "Old" does not come
        // through from the mandates.
        QTest::newRow("decisions as object") << QStringLiteral(R"("decisions":{},%1)").arg(m) << QStringList{};
    }
    void decisionsFallBackToMandates()
    {
        QFETCH(QString, lists);
        QFETCH(QStringList, names);
        // The row's text follows a comma, so it must not be empty: a trailing comma is not valid
        // JSON. The two keys written out here are the ones without which the reader returns
        // nothing.
        const QString text = QStringLiteral(R"({"narrative":"n","conversationId":"c",%1})").arg(lists);
        const auto draft = StrategyDraftPayloadV1::fromJson(doc(text.toUtf8().constData()));
        // QVERIFY leaves the test function when it fails, so the dereference below is never
        // reached with an empty optional.
        QVERIFY(draft);
        QStringList got;
        for (const auto& d : draft->decisions) got << d.name;
        QCOMPARE(got, names);
    }

    // The rows separate three outcomes: a missing required key gives nothing, unusable entries
    // inside a list are skipped, and a wrong type for a single field or nested object throws.
    void decisionManifest_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // With just the three required keys the line shows the defaults. "cadence=/0" is an empty
        // request text, the slash, and 0 minutes.
        QTest::newRow("defaults") << R"({"proposalId":"d","name":"N","templateKey":"t"})"
                                  << "d N t subjects=[] actions=[] boundTo=- priority=- cadence=/0 sufficiency=unknown: reasoning=-";
        // The 2 among the subject ids, the action with empty prose, the bare "x" and the 3 in
        // boundTo are skipped, and their neighbours keep their order. The minutes are cut from
        // 1440.9 to 1440.
        QTest::newRow("full")
            << R"({"proposalId":"d","name":"N","templateKey":"t","subjectProposalIds":["s1",2,"s2"],"actions":[{"prose":" Draft a reply ","relevanceScore":8},{"prose":""},"x",{"prose":"Flag it"}],"boundTo":["keyword:launch",3],"priority":"HIGH","cadence":{"requested":"daily","clampedMinutes":1440.9},"sufficiency":{"rating":"marginal","note":"thin data"},"reasoning":"r"})"
            << "d N t subjects=[s1,s2] actions=[Draft a reply@8,Flag it@-] boundTo=[keyword:launch] priority=HIGH cadence=daily/1440 sufficiency=marginal:thin data reasoning=r";
        QTest::newRow("boundTo empty") << R"({"proposalId":"d","name":"N","templateKey":"t","boundTo":[]})"
                                       << "d N t subjects=[] actions=[] boundTo=- priority=- cadence=/0 sufficiency=unknown: reasoning=-";
        // Both numbers are skipped, which leaves nothing, and the "-" shows that a list left empty
        // by skipping is reported as no boundTo at all, just like one that was sent empty.
        QTest::newRow("boundTo only numbers") << R"({"proposalId":"d","name":"N","templateKey":"t","boundTo":[1,2]})"
                                              << "d N t subjects=[] actions=[] boundTo=- priority=- cadence=/0 sufficiency=unknown: reasoning=-";
        // Rating words are matched by exact case, and an unrecognised word falls back to unknown
        // without an error. A rating that is not text throws instead, as the "number for rating"
        // row shows.
        QTest::newRow("rating with a capital") << R"({"proposalId":"d","name":"N","templateKey":"t","sufficiency":{"rating":"Sufficient"}})"
                                               << "d N t subjects=[] actions=[] boundTo=- priority=- cadence=/0 sufficiency=unknown: reasoning=-";
        QTest::newRow("no template key") << R"({"proposalId":"d","name":"N"})" << "nothing";
        QTest::newRow("cadence not an object") << R"({"proposalId":"d","name":"N","templateKey":"t","cadence":"daily"})"
                                               << "TypeError";
        QTest::newRow("sufficiency not an object") << R"({"proposalId":"d","name":"N","templateKey":"t","sufficiency":[]})"
                                                   << "TypeError";
        // Minutes must be a JSON number. This is stricter than relevanceScore, which takes "8" as
        // 8.
        QTest::newRow("minutes as text")
            << R"({"proposalId":"d","name":"N","templateKey":"t","cadence":{"clampedMinutes":"60"}})" << "TypeError";
        QTest::newRow("number for rating")
            << R"({"proposalId":"d","name":"N","templateKey":"t","sufficiency":{"rating":1}})" << "TypeError";
        QTest::newRow("number for name") << R"({"proposalId":"d","name":1,"templateKey":"t"})" << "TypeError";
    }
    void decisionManifest()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        QCOMPARE(outcome([&] { return ProposedDecisionManifest::fromJson(value); }, showDecision), expected);
    }

    // The id a stream derives from may come under a decision key or a mandate key. Both end up in
    // derivedFromDecisionProposalId, so the expected line begins with whichever was used, and the
    // decision key wins when both are sent.
    void inputStreamManifest_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        auto show = [](const char* s) { return QString::fromLatin1(s); };
        QTest::newRow("decision id") << R"({"derivedFromDecisionProposalId":"d1","provider":"x","observationKind":"post","cadenceMinutes":60})"
                                     << show("d1 x post 60 unknown:");
        QTest::newRow("mandate id, fraction cut")
            << R"({"derivedFromMandateProposalId":"m1","provider":"x","observationKind":"post","cadenceMinutes":90.5,"sufficiency":{"rating":"sufficient","note":"ok"}})"
            << show("m1 x post 90 sufficient:ok");
        QTest::newRow("decision id wins")
            << R"({"derivedFromDecisionProposalId":"d1","derivedFromMandateProposalId":"m1","provider":"x","observationKind":"post","cadenceMinutes":1})"
            << show("d1 x post 1 unknown:");
        // There is no default of 0 here, unlike the cadence of a decision: a stream without
        // minutes is rejected.
        QTest::newRow("no cadence") << R"({"derivedFromDecisionProposalId":"d1","provider":"x","observationKind":"post"})"
                                    << show("nothing");
        QTest::newRow("no derived id") << R"({"provider":"x","observationKind":"post","cadenceMinutes":1})" << show("nothing");
        QTest::newRow("cadence as text")
            << R"({"derivedFromDecisionProposalId":"d1","provider":"x","observationKind":"post","cadenceMinutes":"60"})"
            << show("TypeError");
    }
    void inputStreamManifest()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const Json value = doc(input.toUtf8().constData());
        QCOMPARE(outcome([&] { return AutoProvisionedInputStreamManifest::fromJson(value); },
                         [](const AutoProvisionedInputStreamManifest& s) {
                             return QStringList{s.derivedFromDecisionProposalId, s.provider, s.observationKind,
                                                QString::number(s.cadenceMinutes), showAssessment(s.sufficiency)}
                                 .join(' ');
                         }),
                 expected);
    }

    // One draft with many of its parts filled in. Subjects, playbook attachments and routines each
    // include one entry that lacks a required key, and the size checks prove that such an entry
    // disappears without harm to the rest.
    void wholeDraft()
    {
        const auto draft = StrategyDraftPayloadV1::fromJson(doc(R"({
            "narrative":"Grow the audience","conversationId":"conv-1","goalId":"g-1","goalSummary":"10k followers",
            "subjects":[{"proposalId":"s1","proposedName":"Fans","category":"COHORT","identifiers":{"x":"@fans"}},
                        {"proposalId":"s2","proposedName":"No category"},
                        {"proposalId":"s3","proposedName":"Rivals","category":"COMPETITOR","relationship":"rival","reasoning":"r"}],
            "inputStreams":[{"derivedFromDecisionProposalId":"d1","provider":"x","observationKind":"mention","cadenceMinutes":30}],
            "playbookAttachments":[{"proposalId":"p1","tag":"launch","title":"Launch kit"},{"proposalId":"p2"}],
            "routines":[{"routineType":"digest","description":"Weekly digest","cadence":"weekly"},{"routineType":"x"}],
            "summary":{"totalStreams":3,"sufficiencyHistogram":{"sufficient":2,"unknown":1.0}}})"));
        QVERIFY(draft);
        QCOMPARE(draft->narrative, QStringLiteral("Grow the audience"));
        QCOMPARE(draft->goalId, OptText(QStringLiteral("g-1")));
        // "s2" has no category and is skipped, so index 1 below is "s3", the subject with the
        // rival relationship.
        QCOMPARE(draft->subjects.size(), 2);
        QCOMPARE(dumped(*draft->subjects[0].identifiers), QStringLiteral(R"({"x":"@fans"})"));
        QCOMPARE(draft->subjects[1].relationship, OptText(QStringLiteral("rival")));
        QVERIFY(!draft->subjects[1].identifiers);
        QCOMPARE(draft->inputStreams.size(), 1);
        QCOMPARE(draft->playbookAttachments.size(), 1);
        QCOMPARE(draft->playbookAttachments[0].title, OptText(QStringLiteral("Launch kit")));
        QCOMPARE(draft->routines.size(), 1);
        QCOMPARE(draft->routines[0].cadence, QStringLiteral("weekly"));
        QCOMPARE(draft->summary.totalStreams, 3);
        // The braces give sufficient first and unknown last. Ratings absent from the JSON count as
        // 0, and 1.0 is accepted as 1. The second pair of parentheses keeps the preprocessor from
        // splitting the commas into separate macro arguments.
        QVERIFY((draft->summary.sufficiencyHistogram == SufficiencyHistogram{2, 0, 0, 1}));
        QVERIFY(draft->decisions.isEmpty());
    }

    void draftDefaultsAndFailures()
    {
        const auto bare = StrategyDraftPayloadV1::fromJson(doc(R"({"narrative":"n","conversationId":"c","subjects":{}})"));
        QVERIFY(bare);
        QVERIFY(bare->subjects.isEmpty());
        QVERIFY((bare->summary == ManifestSummary{}));
        QCOMPARE(bare->summary.totalStreams, 0);
        // Leaving out either required key gives an empty optional, not an exception.
        QVERIFY(!StrategyDraftPayloadV1::fromJson(doc(R"({"narrative":"n"})")));
        QVERIFY(!StrategyDraftPayloadV1::fromJson(doc(R"({"conversationId":"c"})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, StrategyDraftPayloadV1::fromJson(
                                                      doc(R"({"narrative":"n","conversationId":"c","summary":3})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError,
                                 StrategyDraftPayloadV1::fromJson(doc(
                                     R"({"narrative":"n","conversationId":"c","summary":{"sufficiencyHistogram":"x"}})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, StrategyDraftPayloadV1::fromJson(
                                                      doc(R"({"narrative":"n","conversationId":"c","goalId":7})")));
        // This subject has all the keys it needs and fails through identifiers alone. The error is
        // not confined to the entry, so the caller gets no draft.
        QVERIFY_THROWS_EXCEPTION(json::TypeError,
                                 StrategyDraftPayloadV1::fromJson(doc(
                                     R"({"narrative":"n","conversationId":"c","subjects":[{"proposalId":"s","proposedName":"n","category":"C","identifiers":"x"}]})")));
        // The nested readers give their defaults for nothing.
        QVERIFY((ManifestCadence::fromJson(Json()) == ManifestCadence{}));
        QVERIFY((SufficiencyAssessment::fromJson(Json()) == SufficiencyAssessment{}));
        // fromWire takes an optional, so an absent word can be passed straight in and becomes
        // unknown. The enumerator is wrapped so that both sides of QCOMPARE have the same type.
        QCOMPARE(SufficiencyRating::fromWire(std::nullopt), SufficiencyRating(SufficiencyRating::unknown));
        QCOMPARE(SufficiencyRating::fromWire(QStringLiteral("insufficient")),
                 SufficiencyRating(SufficiencyRating::insufficient));
    }
};

// Covers the V2 draft, whose lists hold references by id and name instead of V1's proposals.
class StrategyDraftV2Test : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsCommittedReferences()
    {
        const auto draft = StrategyDraftPayloadV2::fromJson(doc(R"({
            "proposedName":"Audience growth","proposedNarrative":"Post more",
            "attachToStrategy":{"id":"st-1","name":"Existing","paused":true},
            "subjects":[{"id":"s1","name":"Fans"},{"id":"s2"},5],
            "decisions":[{"id":"d1","name":"Reply"}],
            "routines":[{"id":"r1","name":"Digest","cadenceLabel":"Weekly"},{"id":"r2","name":"Check"}],
            "playbooks":[{"id":"p1","name":"Launch"}],
            "streams":[{"id":"x1","label":"Mentions","provider":"x","cadenceMinutes":15,"cadenceLabel":"15 min"},
                       {"id":"x2","provider":"google_calendar"},
                       {"id":"c1","label":"Events","provider":"google_calendar"},
                       {"id":"c2","label":"Events","provider":"Calendar"}]})"));
        QVERIFY(draft);
        // Just the id and name make up the reference; "paused" from the same object goes to
        // attachTargetPaused on the draft.
        QVERIFY((draft->attachToStrategy == CommittedEntityRef{"st-1", "Existing"}));
        QVERIFY(draft->attachTargetPaused);
        // "s2" has no name and 5 is no object, so one of the three subjects remains.
        QCOMPARE(draft->subjects.size(), 1);
        QCOMPARE(draft->decisions.size(), 1);
        QCOMPARE(draft->routines.size(), 2);
        // A routine without a cadence label is kept with an empty one; it is not skipped.
        QCOMPARE(draft->routines[1].cadenceLabel, QString());
        QCOMPARE(draft->playbooks.size(), 1);
        // "x2" lacks a label and is dropped, so four entries give three and indexes 1 and 2 are
        // "c1" and "c2".
        QCOMPARE(draft->streams.size(), 3);
        QCOMPARE(draft->streams[0].cadenceMinutes, std::optional<int>(15));
        QVERIFY(!draft->streams[0].isCalendar());
        QVERIFY(draft->streams[1].isCalendar());
        // isCalendar goes by the provider's exact word. Both streams are labelled "Events", but
        // "google_calendar" counts and "Calendar" does not, and the provider is stored as it was
        // sent.
        QVERIFY(!draft->streams[2].isCalendar());
        QCOMPARE(draft->streams[2].provider, QStringLiteral("Calendar"));
    }

    void attachTarget_data()
    {
        QTest::addColumn<QString>("attach");
        QTest::addColumn<bool>("hasTarget");
        QTest::addColumn<bool>("paused");
        QTest::newRow("absent") << "" << false << false;
        // The flag is read even though the missing id leaves no target, so a true
        // attachTargetPaused does not prove that attachToStrategy has a value.
        QTest::newRow("paused without id") << R"(,"attachToStrategy":{"name":"S","paused":true})" << false << true;
        // The text "true" is not taken for the boolean: it reads as not paused, without an error.
        QTest::newRow("paused as text") << R"(,"attachToStrategy":{"id":"s","name":"S","paused":"true"})" << true << false;
        QTest::newRow("not paused") << R"(,"attachToStrategy":{"id":"s","name":"S"})" << true << false;
        QTest::newRow("not an object") << R"(,"attachToStrategy":"st-1")" << false << false;
    }
    void attachTarget()
    {
        QFETCH(QString, attach);
        QFETCH(bool, hasTarget);
        QFETCH(bool, paused);
        // Each non-empty row brings its own leading comma, so the empty "absent" row still leaves
        // valid JSON.
        const QString text = QStringLiteral(R"({"proposedName":"n","proposedNarrative":"p"%1})").arg(attach);
        const auto draft = StrategyDraftPayloadV2::fromJson(doc(text.toUtf8().constData()));
        QVERIFY(draft);
        QCOMPARE(draft->attachToStrategy.has_value(), hasTarget);
        QCOMPARE(draft->attachTargetPaused, paused);
    }

    void listsAsObjectsAndFailures()
    {
        const auto draft = StrategyDraftPayloadV2::fromJson(doc(
            R"({"proposedName":"n","proposedNarrative":"p","subjects":{},"decisions":{},"routines":{},"playbooks":{},"streams":{}})"));
        QVERIFY(draft);
        QVERIFY(draft->subjects.isEmpty() && draft->decisions.isEmpty() && draft->routines.isEmpty()
                && draft->playbooks.isEmpty() && draft->streams.isEmpty());
        QVERIFY(!StrategyDraftPayloadV2::fromJson(doc(R"({"proposedName":"n"})")));
        // Fractional minutes throw in V2, while V1 cuts them: there 90.5 becomes 90, here 15.5 is
        // a type error.
        QVERIFY_THROWS_EXCEPTION(json::TypeError,
                                 StrategyDraftPayloadV2::fromJson(doc(
                                     R"({"proposedName":"n","proposedNarrative":"p","streams":[{"id":"x","label":"l","cadenceMinutes":15.5}]})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, StrategyDraftPayloadV2::fromJson(
                                                      doc(R"({"proposedName":1,"proposedNarrative":"p"})")));
    }

    // This reader returns the payload itself, not an optional, so an empty object and a null Json
    // both give a payload without a note. A note of the wrong type still throws.
    void resolutionPayload()
    {
        QCOMPARE(StrategyDraftResolutionPayload::fromJson(doc(R"({"refinementNote":"fewer rules"})")).refinementNote,
                 OptText(QStringLiteral("fewer rules")));
        QVERIFY(!StrategyDraftResolutionPayload::fromJson(doc("{}")).refinementNote);
        QVERIFY(!StrategyDraftResolutionPayload::fromJson(Json()).refinementNote);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, StrategyDraftResolutionPayload::fromJson(doc(R"({"refinementNote":1})")));
    }
};

MORVANE_TEST(ProposedActionManifestTest)
MORVANE_TEST(StrategyDraftV1Test)
MORVANE_TEST(StrategyDraftV2Test)

#include "strategy_draft_test.moc"
