// The walker's records: every reading gives the whole record or fails, by the rules of each field.

#include "support/test_main.h"

#include "features/onboarding/walker/walker_records.h"

#include <QTest>

#include <functional>

namespace {

// Feeds small JSON texts to the fromJson readers of the walker's records and compares one line of
// text per reading with the line a table row expects. readings_data names a record, a document and
// the expected line; readings parses the document, picks the matching function from summaries()
// and runs it. A json::TypeError becomes the text "TypeError", so refusals sit in the same table
// as successful readings. The second pair of slots does the same for pendingCategoryReviews, which
// takes a whole commit reply and gives a list.
QString opt(const std::optional<QString>& v) { return v ? *v : QStringLiteral("-"); }

QString kindName(WalkerSubstepKind kind)
{
    // The switch has no default, and meta leaves it by break, so the last return serves meta and
    // any value not listed.
    switch (kind) {
    case WalkerSubstepKind::module: return QStringLiteral("module");
    case WalkerSubstepKind::research: return QStringLiteral("research");
    case WalkerSubstepKind::meta: break;
    }
    return QStringLiteral("meta");
}

// Each record as one line of what it holds, so a table row states the whole reading.
using Summary = std::function<QString(const Json&)>;

// Built on the first call and kept for the whole run. The keys must equal the "record" column of
// readings_data: value() on an unknown key gives an empty std::function, and calling that throws
// std::bad_function_call, which readings doesn't catch.
const QHash<QString, Summary>& summaries()
{
    static const QHash<QString, Summary> all{
        {QStringLiteral("state"),
         [](const Json& j) {
             const WalkerState s = WalkerState::fromJson(j);
             QString out = QStringLiteral("%1 of %2 persona=%3")
                               .arg(s.progress.completed)
                               .arg(s.progress.total)
                               .arg(s.personaSet);
             // The substep part is added only when there is one, so an expected line without
             // "substep=" also asserts that none was read.
             if (s.currentSubstep) {
                 const auto& c = *s.currentSubstep;
                 // Passing all texts to one arg() call fills the markers in a single pass, so a
                 // percent sign inside the dumped config can't be taken for a marker.
                 out += QStringLiteral(" substep=%1/%2 %3 %4 %5")
                            .arg(c.moduleId, c.substepId, kindName(c.kind), c.answerType, json::dumpQ(c.config));
             }
             // Entries print in the order the container yields them, and the expected line depends
             // on it. The "!" marks a terminal status: COMPLETED gets it, PENDING doesn't.
             for (const auto& [id, status] : s.researchStatuses)
                 out += QStringLiteral(" %1:%2%3")
                            .arg(id, status.status, status.isTerminal() ? QStringLiteral("!") : QString());
             return out;
         }},
        {QStringLiteral("completion"),
         [](const Json& j) {
             const auto c = WalkerCompletion::fromJson(j);
             return QStringLiteral("[%1] %2 %3 %4 %5 %6")
                 .arg(c.modulesActivated.join(QLatin1Char(',')))
                 .arg(c.mandatesCount)
                 .arg(c.subjectsCount)
                 .arg(c.streamsCount)
                 .arg(c.connectionsCount)
                 .arg(opt(c.firstBriefingAt));
         }},
        {QStringLiteral("generate"),
         [](const Json& j) {
             const auto r = SubstepGenerateResult::fromJson(j);
             QStringList parts;
             // arg() writes a double in its shortest general form, so a confidence of 1.0 appears
             // as "1" and 0.4 as "0.4".
             for (const auto& c : r.candidates) parts << QStringLiteral("%1=%2").arg(c.id).arg(c.confidence);
             // The dash stands for no operatesCandidates at all, which keeps it apart from a
             // present but empty one, whose hint reads OTHER.
             return QStringLiteral("[%1] hooks=%2 operates=%3 %4 skipped=%5")
                 .arg(parts.join(QLatin1Char(',')))
                 .arg(r.pamperingHooks.size())
                 .arg(r.operatesCandidates ? r.operatesCandidates->categoryHint : QStringLiteral("-"))
                 .arg(r.source)
                 .arg(r.autoSkipped);
         }},
        {QStringLiteral("connection"),
         [](const Json& j) {
             // Both calls are views of the one "requirement" value, which may be the text
             // "required" or a map naming a group.
             const auto e = PersonaConnectionEntry::fromJson(j);
             return QStringLiteral("%1 required=%2 group=%3")
                 .arg(e.provider)
                 .arg(e.isRequired())
                 .arg(opt(e.atLeastOneOfGroup()));
         }},
        {QStringLiteral("review"),
         [](const Json& j) {
             const auto r = PendingCategoryReview::fromJson(j);
             // This reader has two ways to refuse: an empty result, shown as "nothing", and a
             // thrown TypeError, which readings turns into text.
             if (!r) return QStringLiteral("nothing");
             // The name stands in quotes so that blanks left at its ends would show in a failed
             // comparison.
             return QStringLiteral("%1 \"%2\" %3 %4").arg(r->goalId, r->goalName, r->category).arg(r->confidence);
         }},
        {QStringLiteral("gap"),
         [](const Json& j) {
             const auto g = ConditionalConnectionGap::fromJson(j);
             return QStringLiteral("%1 [%2] %3 assisted=%4")
                 .arg(g.provider, g.achievementTypes.join(QLatin1Char(',')), g.mode)
                 .arg(g.isAssisted());
         }},
        {QStringLiteral("hint"),
         [](const Json& j) {
             const auto h = IdentityHint::fromJson(j);
             return h.isEmpty()
                        ? QStringLiteral("empty")
                        : QStringLiteral("%1 %2 handles=%3").arg(opt(h.name), opt(h.website)).arg(h.handles.size());
         }},
        {QStringLiteral("research"),
         [](const Json& j) {
             const auto e = ResearchSubstepEntry::fromJson(j);
             return QStringLiteral("%1 \"%2\"").arg(e.id, e.title);
         }},
        {QStringLiteral("linkedin"),
         [](const Json& j) {
             const auto a = LinkedInCompanyAnchor::fromJson(j);
             return QStringLiteral("%1 needs=%2 target=%3")
                 .arg(a.options.size())
                 .arg(a.needsSelection)
                 .arg(opt(a.target));
         }},
        {QStringLiteral("achievement"),
         [](const Json& j) {
             const auto a = AchievementProposalEntry::fromJson(j);
             return QStringLiteral("%1 %2 %3").arg(a.title, a.type).arg(a.confidence);
         }},
        {QStringLiteral("operates"),
         [](const Json& j) {
             const auto o = OperatesCandidates::fromJson(j);
             QStringList names;
             // opt() gives a dash for a candidate without a canonical id, so "Ohio/oh" proves that
             // the snake-case key canonical_id was read.
             for (const auto& c : o.candidates) names << c.name + QLatin1Char('/') + opt(c.canonicalId);
             return QStringLiteral("[%1] %2 canonical=%3 state=%4")
                 .arg(names.join(QLatin1Char(',')), o.categoryHint)
                 .arg(o.isCanonical())
                 .arg(opt(o.state));
         }},
    };
    return all;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, so each pair must be
// renamed together. Q_OBJECT in a .cpp file also needs the .moc include at the end.
class WalkerRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void readings_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");
        // Takes plain literals to keep the rows short; document and expected text go through
        // UTF-8, so they may hold characters outside Latin-1.
        const auto row = [](const char* name, const char* record, const char* document, const char* expected) {
            QTest::newRow(name) << QString::fromLatin1(record) << QString::fromUtf8(document)
                                << QString::fromUtf8(expected);
        };
        // Nothing is required at the top level: progress falls back to zeros, and a missing
        // personaSet counts as true.
        row("empty state", "state", "{}", "0 of 0 persona=1");
        row("substep defaults", "state", R"({"currentSubstep":{"moduleId":"connect","substepId":"connect"}})",
            "0 of 0 persona=1 substep=connect/connect meta text {}");
        // A substep that is present must be complete; a missing substepId fails the whole state
        // instead of leaving the substep out.
        row("substep without id", "state", R"({"currentSubstep":{"moduleId":"connect"}})", "TypeError");
        // Kind words match by exact case, and an unknown word falls back to meta without an error.
        row("kind in upper case", "state", R"({"currentSubstep":{"moduleId":"m","substepId":"s","kind":"MODULE"}})",
            "0 of 0 persona=1 substep=m/s meta text {}");
        row("module kind", "state",
            R"({"currentSubstep":{"moduleId":"m","substepId":"s","kind":"module","answerType":"single-select","config":{"o":1}}})",
            R"(0 of 0 persona=1 substep=m/s module single-select {"o":1})");
        row("config not a map", "state", R"({"currentSubstep":{"moduleId":"m","substepId":"s","config":[]}})",
            "TypeError");
        // Counts are truncated, not rounded: 2.9 gives 2, where rounding would give 3.
        row("fraction cut", "state", R"({"progress":{"completed":2.9,"total":7},"personaSet":false})",
            "2 of 7 persona=0");
        row("progress text", "state", R"({"progress":{"completed":"2"}})", "TypeError");
        row("substep not a map", "state", R"({"currentSubstep":"x"})", "TypeError");
        // The entry "x" holds a text instead of a map and is skipped, while its neighbours are
        // still read.
        row("research statuses", "state",
            R"({"researchStatuses":{"bio":{"status":"COMPLETED"},"x":"done","y":{"status":"PENDING"}}})",
            "0 of 0 persona=1 bio:COMPLETED! y:PENDING");
        // The summary doesn't print the outcome, so this row can only show that its kind is
        // checked.
        row("outcome of wrong kind", "state", R"({"researchOutcome":1})", "TypeError");
        row("persona flag as text", "state", R"({"personaSet":"false"})", "TypeError");
        // 3.5 is cut to 3, the counts left out read as 0, and firstBriefingAt is kept as plain
        // text, so "tomorrow" passes.
        row("completion", "completion",
            R"({"modulesActivated":["a","b"],"mandatesCount":3.5,"firstBriefingAt":"tomorrow"})",
            "[a,b] 3 0 0 0 tomorrow");
        // One element that isn't text fails the whole list here, whereas the "gap" row drops such
        // an element from achievementTypes.
        row("completion bad module", "completion", R"({"modulesActivated":["a",1]})", "TypeError");
        // Confidence is held to the range 0 to 1: 1.7 gives 1, -1 gives 0, and the text "high"
        // also gives 0. The bare 7 is no candidate and is skipped, but both hooks count whatever
        // their kind.
        row("confidences", "generate",
            R"({"candidates":[{"id":"a","confidence":1.7},{"id":"b","confidence":"high"},{"id":"c","confidence":-1},7],"pamperingHooks":[1,{}]})",
            "[a=1,b=0,c=0] hooks=2 operates=- catalog-defaults skipped=0");
        // These two fields are lenient: the text "true" reads as false, and a list in place of the
        // map reads as absent.
        row("auto skip as text", "generate", R"({"autoSkipped":"true","operatesCandidates":[]})",
            "[] hooks=0 operates=- catalog-defaults skipped=0");
        row("auto skip", "generate", R"({"autoSkipped":true,"source":"web","operatesCandidates":{}})",
            "[] hooks=0 operates=OTHER web skipped=1");
        // A map is read as a candidate, so it isn't skipped like the bare 7 above, and its failure
        // ends the whole reading.
        row("candidate label of wrong kind", "generate", R"({"candidates":[{"label":3}]})", "TypeError");
        row("requirement group", "connection", R"({"provider":"x","requirement":{"atLeastOneOf":"social"}})",
            "x required=0 group=social");
        row("requirement required", "connection", R"({"provider":"x","requirement":"required"})",
            "x required=1 group=-");
        // A requirement that is neither text nor map means not required and no group, with no
        // error.
        row("requirement number", "connection", R"({"provider":"x","requirement":3})", "x required=0 group=-");
        row("review without goal", "review", R"({"category":"growth"})", "nothing");
        // A name of blanks only is empty once trimmed and gives way to "this Goal"; the category
        // is upper-cased.
        row("review upper-cased", "review", R"({"goalId":"g","category":"growth","goalName":"  ","confidence":0.4})",
            R"(g "this Goal" GROWTH 0.4)");
        row("review name trimmed", "review", R"({"goalId":"g","category":"x","goalName":" Reach "})",
            R"(g "Reach" X 0)");
        // A goalId of the wrong kind throws, unlike a missing one, which gives "nothing".
        row("review goal of wrong kind", "review", R"({"goalId":1,"category":"x"})", "TypeError");
        row("gap", "gap", R"({"provider":"p","achievementTypes":["a",1,"b"],"mode":"assisted"})",
            "p [a,b] assisted assisted=1");
        row("hint empty", "hint", R"({"data":{}})", "empty");
        // Missing data and an empty data map both read as an empty hint; only data of another
        // kind, as in the next row, throws.
        row("hint without data", "hint", R"({})", "empty");
        row("hint data of wrong kind", "hint", R"({"data":[]})", "TypeError");
        // The 2 among the handles is skipped, leaving a count of 1.
        row("hint website", "hint", R"({"data":{"website":"w.example","handles":[{"platform":"x"},2]}})",
            "- w.example handles=1");
        row("research entry", "research", R"({"id":"bio","title":"About you","isOptional":true})",
            R"(bio "About you")");
        row("research entry without id", "research", R"({"title":"t"})", "TypeError");
        row("linkedin", "linkedin", R"({"options":[{"slug":"a"},{"slug":"b"}],"needsSelection":true,"target":"b"})",
            "2 needs=1 target=b");
        // The same upper bound as for generated candidates: 2 is cut to 1.
        row("achievement", "achievement", R"({"title":"T","type":"k","confidence":2})", "T k 1");
        row("operates", "operates",
            R"({"candidates":[{"name":"Ohio","canonical_id":"oh"}],"discovery_mode":"CANONICAL_PICKER","state":"OH","country":"US"})",
            "[Ohio/oh] OTHER canonical=1 state=OH");
    }

    void readings()
    {
        QFETCH(QString, record);
        QFETCH(QString, document);
        QFETCH(QString, expected);
        const auto parsed = json::parse(document.toUtf8());
        // QVERIFY leaves the slot on failure, so the document is dereferenced only when it parsed.
        // Malformed JSON in a row thus shows up here and not as a "TypeError" reading.
        QVERIFY(parsed);
        QString got;
        // Only json::TypeError is turned into text; any other exception leaves the slot and fails
        // the test.
        try {
            got = summaries().value(record)(*parsed);
        } catch (const json::TypeError&) {
            got = QStringLiteral("TypeError");
        }
        QCOMPARE(got, expected);
    }

    // Only inferences that ask for confirmation become reviews; one without a goal is dropped.
    void reviewsOfACommitReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("reviews");
        // g1 asks for confirmation and comes out upper-cased; g2 has no needsConfirmation flag and
        // is left out.
        QTest::newRow("one of two")
            << R"({"categoryInferences":[{"goalId":"g1","category":"intel","needsConfirmation":true},{"goalId":"g2","category":"GROWTH"}]})"
            << "g1:INTEL";
        // Only a real boolean counts, so the text "true" yields no review and no error.
        QTest::newRow("confirmation as text")
            << R"({"categoryInferences":[{"goalId":"g1","category":"a","needsConfirmation":"true"}]})"
            << "";
        QTest::newRow("no goal") << R"({"categoryInferences":[{"category":"a","needsConfirmation":true},3]})"
                                 << "";
        // Replies of the wrong shape give an empty list, here and in the next row. The slot has no
        // try block, so a throw would fail it.
        QTest::newRow("not a list") << R"({"categoryInferences":{"goalId":"g"}})"
                                    << "";
        QTest::newRow("not an object") << R"([1])"
                                       << "";
    }
    void reviewsOfACommitReply()
    {
        QFETCH(QString, reply);
        QFETCH(QString, reviews);
        QStringList got;
        for (const auto& r : pendingCategoryReviews(*json::parse(reply.toUtf8())))
            got << r.goalId + QLatin1Char(':') + r.category;
        QCOMPARE(got.join(QLatin1Char(',')), reviews);
    }
};

MORVANE_TEST(WalkerRecordsTest)

#include "walker_records_tests.moc"
