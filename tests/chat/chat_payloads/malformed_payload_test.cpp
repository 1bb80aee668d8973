// Every payload reader fed damaged documents: values of the wrong kind at every depth, removed
// keys, and valid documents cut at every byte and closed up again. A reader may give a record,
// give nothing or throw json::TypeError; anything else (another exception, a crash) is a fault.
// The generator is seeded, so a failure reproduces.

#include "features/chat/chat_payloads/chat_payload_kinds.h"
#include "features/chat/chat_payloads/presentation_manuscript_payloads.h"
#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"
#include "features/chat/chat_payloads/routine_sequence_project_payloads.h"
#include "features/chat/chat_payloads/strategy_draft_payloads.h"
#include "payload_test_util.h"
#include "support/test_main.h"

#include <QtTest>

#include <functional>
#include <random>

namespace {

// A reader under test, paired with the name its fault messages show. The call hands nothing back:
// a run passes when it returns or throws json::TypeError.
struct Reader {
    const char* name;
    std::function<void(const Json&)> read;
};

// Writes what was read back out too: a writer must cope with whatever a reader let through.
template<typename T>
void touch(const T& record)
{
    // A record without toJson() is still read, just not written. The dumped text is thrown away;
    // what counts is that an exception from toJson() or dump() leaves through the same call as one
    // from the reader, so feed() judges both alike.
    if constexpr (requires { record.toJson(); }) (void)json::dump(record.toJson());
}
// Chosen for optionals because it is the more specialised template. Without it they would land in
// the general touch(), which finds no toJson() on an optional and would silently skip the writing.
// An empty optional means the reader gave nothing, which passes.
template<typename T>
void touch(const std::optional<T>& record)
{
    if (record) touch(*record);
}

// The type's own name becomes the text in fault messages, so the two cannot drift apart. fromJson
// may return a record or an optional one, as touch() takes both.
#define READER(Type) Reader{#Type, [](const Json& j) { touch(Type::fromJson(j)); }}

// Each document goes to all of these, not just to the reader of its own family, so nested readers
// such as ProposalAmbiguity also meet whole payloads and top-level lists.
const std::vector<Reader>& readers()
{
    static const std::vector<Reader> all = {
        READER(RoutineProposalPayloadV1),
        READER(RoutineProposalSpecV1),
        READER(SequenceProposalPayloadV1),
        READER(SequenceProposalSpecV1),
        READER(SequenceProposalStepV1),
        READER(ProjectProposalPayloadV1),
        READER(ProjectProposalSpec),
        READER(ProjectProposalMemberLink),
        READER(ProposalAmbiguity),
        READER(PresentationProposalPayloadV1),
        READER(PresentationProposalSpecV1),
        READER(PresentationProposalSlideV1),
        READER(PresentationEditProposalPayloadV1),
        READER(SlideContentSummaryV1),
        READER(ManuscriptEditProposalPayloadV1),
        READER(ManuscriptChangeV1),
        READER(StrategyDraftPayloadV1),
        READER(StrategyDraftPayloadV2),
        READER(ProposedSubjectManifest),
        READER(ProposedDecisionManifest),
        READER(ProposedActionManifest),
        READER(AutoProvisionedInputStreamManifest),
        READER(ProposedPlaybookAttachmentManifest),
        READER(SpawnedRoutineManifest),
        READER(ManifestCadence),
        READER(SufficiencyAssessment),
        READER(ManifestSummary),
        READER(SufficiencyHistogram),
        READER(CommittedEntityRef),
        READER(CommittedRoutineRef),
        READER(CommittedStreamRef),
        READER(StrategyDraftResolutionPayload),
        READER(QuestionCardPayloadV1),
        READER(QuestionCardResolutionPayload),
        READER(BroadcastBatchApprovalPayloadV1),
        READER(BroadcastChannelSummary),
        READER(BroadcastSingleItemPreview),
        READER(StoryProjectProposalPayloadV1),
        Reader{"BroadcastBatchApprovalPayloadV1::fromInterruptPayload",
               [](const Json& j) { touch(BroadcastBatchApprovalPayloadV1::fromInterruptPayload(j)); }},
        Reader{"interruptPayloadObjects", [](const Json& j) { (void)interruptPayloadObjects(j); }},
    };
    return all;
}

// One rich, valid document per payload family; nested records are reached through them.
const char* const kSeeds[] = {
    R"({"spec":{"name":"R","intent":"i","action":"a","clockCron":"0 9 * * 1","timezone":"UTC","cadenceLabel":"Mondays"},"proposalIndexId":"pi","disposition":"adjust-existing","reasoning":"r","existingRoutineId":"r1","existingRoutineName":"Old","adjustmentNote":"n","ambiguities":[{"field":"f","question":"q","suggestion":"s"}]})",
    R"({"spec":{"name":"S","description":"d","steps":[{"order":1,"offsetDays":2,"offsetHours":3,"offsetMinutes":4,"channel":"email","brief":"b","cadenceLabel":"c"}],"stopOnReply":true,"maxSteps":3,"enrollContactIds":[12,"c2"]},"proposalIndexId":"pi","ambiguities":[{"field":"f","question":"q"}]})",
    R"({"spec":{"name":"P","brief":"b","targetDate":"soon","initialMemberLinks":[{"memberKind":"task","memberId":"t","memberName":"n","role":"lead"}]},"proposalIndexId":"pi","disposition":"create"})",
    R"({"spec":{"title":"D","slides":[{"heading":"h","subheading":"s","bullets":["a","b"],"notes":"n"}],"theme":"dark","watermark":false,"aspectRatio":"4:5","placementPreset":"linkedin-carousel"},"proposalIndexId":"pi","summary":"s","updateArtifactId":"a","reasoning":"r"})",
    R"({"artifactId":"d","operation":"reorder","slideIndex":2,"toIndex":0,"after":{"heading":"h","subheading":"s","bulletCount":3},"before":{"heading":"o","bulletCount":2},"proposalIndexId":"pi","summary":"s","reasoning":"r"})",
    R"({"proposalId":"p","artifactId":"a","documentTitle":"B","changes":[{"operation":"retitle","summary":"s","slug":"c1","chapterTitle":"t","newTitle":"n","toIndex":1,"body":"b"}],"summary":"s"})",
    R"({"narrative":"n","conversationId":"c","goalId":"g","goalSummary":"gs","subjects":[{"proposalId":"s","proposedName":"n","category":"COHORT","relationship":"r","reasoning":"x","identifiers":{"x":"@a"}}],"decisions":[{"proposalId":"d","name":"n","templateKey":"t","subjectProposalIds":["s"],"actions":[{"prose":"p","relevanceScore":7}],"boundTo":["keyword:k"],"priority":"HIGH","cadence":{"requested":"daily","clampedMinutes":1440},"sufficiency":{"rating":"marginal","note":"n"},"reasoning":"r"}],"inputStreams":[{"derivedFromDecisionProposalId":"d","provider":"x","observationKind":"o","cadenceMinutes":60,"sufficiency":{"rating":"sufficient"}}],"playbookAttachments":[{"proposalId":"p","tag":"t","title":"x","reasoning":"r"}],"routines":[{"routineType":"t","description":"d","cadence":"c"}],"summary":{"totalStreams":1,"sufficiencyHistogram":{"sufficient":1,"marginal":0,"insufficient":0,"unknown":0}}})",
    R"({"proposedName":"n","proposedNarrative":"p","attachToStrategy":{"id":"s","name":"n","paused":true},"subjects":[{"id":"s","name":"n"}],"decisions":[{"id":"d","name":"n"}],"routines":[{"id":"r","name":"n","cadenceLabel":"c"}],"playbooks":[{"id":"p","name":"n"}],"streams":[{"id":"x","label":"l","provider":"calendar","cadenceMinutes":15,"cadenceLabel":"c"}],"refinementNote":"r","selectedValues":["a"],"freeText":"f","confirmed":true})",
    R"({"question":"Q","kind":"multi_select","options":[{"value":"a","label":"A","description":"d"}],"minSelections":1,"maxSelections":2,"allowFreeText":true,"allowEmpty":true})",
    R"([{"sagaId":"s","title":"t","channelSummary":[{"platform":"x","count":2,"mode":"auto"}],"totalPosts":2,"flaggedCount":1,"reviewState":"R","singleItemPreview":{"platform":"x","text":"t","targetLabel":"l","media":[{"type":"image","name":"n","url":"u","thumbnailUrl":"t"}]}}])",
    R"({"proposalId":"p","workKind":"comic","title":"T","premise":"p","characters":"c","setting":"s","visualStyle":"v","chapterPlan":["a","b"],"cadence":"weekly","targetDate":"d"})",
};

// Values of every JSON kind, including numbers at and past the edges of the integer types.
std::vector<Json> replacements()
{
    // 2147483648 is one above the largest 32-bit int, and the unsigned maximum does not fit a
    // signed 64-bit integer. "12" is a number only as text, while "dark" and "adjust-existing" are
    // words the seeds use, put where they do not belong.
    std::vector<Json> out = {
        Json(), Json(true), Json(false), Json(0), Json(-1), Json(3.5), Json(2.9), Json(-0.0), Json(1e300),
        Json(-1e300), Json(std::numeric_limits<std::uint64_t>::max()), Json(std::numeric_limits<std::int64_t>::min()),
        Json(2147483648LL), Json(""), Json("text"), Json("12"), Json("dark"), Json("adjust-existing"),
        Json::array(), Json::object(), doc(R"([1,"a",null,{},[]])"), doc(R"({"x":1,"name":2})"),
    };
    Json deep = Json::array();
    // Each pass puts the value so far into a new list beside a small object: [] becomes
    // [[],{"a":0}], then [[[],{"a":0}],{"a":2}]. After 200 passes the lists are 201 deep, which
    // tries any code that recurses over a value.
    for (int i = 0; i < 200; ++i) deep = Json::array({deep, Json::object({{"a", deep.size()}})});
    out.push_back(deep);
    return out;
}

// A random value inside doc, by pointer; the root itself when doc has no children.
Json* randomNode(Json& root, std::mt19937& rng)
{
    // The pointer returned leads into root, so an edit above it can invalidate it; mutate() asks
    // for a new one each time.
    Json* node = &root;
    // An empty container ends the walk just as a plain value does. Without that check, size() - 1
    // below would wrap round to a huge index.
    while ((node->is_object() || node->is_array()) && !node->empty()) {
        // One chance in four to stop at each container on the way down, so whole sections get
        // damaged as well as single values.
        if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) break;
        const auto index = std::uniform_int_distribution<std::size_t>(0, node->size() - 1)(rng);
        auto it = node->begin();
        std::advance(it, static_cast<std::ptrdiff_t>(index));
        node = &*it;
    }
    return node;
}

// Mutates doc once: replaces a value, removes a key or element, or wraps a value in a list.
void mutate(Json& root, std::mt19937& rng, const std::vector<Json>& pool)
{
    Json* node = randomNode(root, rng);
    // Of six equally likely draws, 0 removes, 1 wraps and 2 to 5 replace, so two edits in three
    // put in a value from the pool.
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0:
        // Removal takes a child out of the chosen node, not the node itself, so a document is left
        // even when the root is chosen.
        if (node->is_object() && !node->empty()) {
            auto it = node->begin();
            std::advance(it, std::uniform_int_distribution<std::ptrdiff_t>(0, std::ptrdiff_t(node->size()) - 1)(rng));
            node->erase(it);
            return;
        }
        if (node->is_array() && !node->empty()) {
            node->erase(std::uniform_int_distribution<std::size_t>(0, node->size() - 1)(rng));
            return;
        }
        // A plain value or an empty container has nothing to remove, so the draw becomes a wrap
        // and the edit is not lost.
        [[fallthrough]];
    case 1:
        *node = Json::array({*node});
        return;
    // When the node is the root, the whole document becomes one pool value, and later edits to the
    // same mutant work on that.
    default:
        *node = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
        return;
    }
}

// The text cut after `cut` bytes and closed up so that it parses, when some simple completion
// makes it parse: close an open text, drop a few trailing bytes, add a value, close the brackets.
std::optional<Json> closeTruncated(const std::string& text, std::size_t cut)
{
    const std::string head = text.substr(0, cut);
    // The fewest dropped bytes win, so the result keeps as much of the cut text as it can.
    // Bounding by head.size() keeps the subtraction below from going under zero. For example,
    // {"stopOnReply":tr parses once two bytes are gone and null stands in their place.
    for (std::size_t drop = 0; drop <= std::min<std::size_t>(head.size(), 6); ++drop) {
        const std::string prefix = head.substr(0, head.size() - drop);
        // A stack of the brackets still owed. It is reversed for the tail so that the innermost
        // closes first: {"a":[1 stacks }] and ends as {"a":[1]}.
        std::string closers;
        bool inString = false, escape = false;
        for (char c : prefix) {
            // Brackets inside a text are content and must not reach the stack, and a quote after a
            // backslash does not end the text.
            if (inString) {
                if (escape) escape = false;
                else if (c == '\\') escape = true;
                else if (c == '"') inString = false;
                continue;
            }
            if (c == '"') inString = true;
            else if (c == '{') closers.push_back('}');
            else if (c == '[') closers.push_back(']');
            else if ((c == '}' || c == ']') && !closers.empty()) closers.pop_back();
        }
        // The prefix stops right after a backslash, where an added quote would count as escaped
        // and leave the text open. Dropping one more byte gets past it.
        if (escape) continue;
        const std::string open = prefix + (inString ? "\"" : "");
        const std::string tail(closers.rbegin(), closers.rend());
        // Nothing is needed after a complete value, null fits after a colon, and :null after a
        // lone key: {"name":"R","int becomes {"name":"R","int":null}. A trailing comma in an
        // object suits none of these and goes with the next dropped byte.
        for (const char* middle : {"", "null", ":null", "\"\""}) {
            if (auto parsed = json::parse(open + middle + tail)) return parsed;
        }
    }
    return std::nullopt;
}

} // namespace

class MalformedPayloadTest : public QObject {
    Q_OBJECT

    int m_documents = 0;
    QStringList m_faults;

    // Exceptions are caught around each reader, so one fault neither hides the readers after it
    // nor stops the run. The slots look at m_faults once all documents are through.
    void feed(const Json& document)
    {
        ++m_documents;
        for (const Reader& reader : readers()) {
            try {
                reader.read(document);
            } catch (const json::TypeError&) {
                // A malformed payload, reported as the contract says.
            } catch (const std::exception& e) {
                // Faults past the tenth go unlisted, but the run has failed by then, as the list
                // is no longer empty.
                if (m_faults.size() < 10)
                    m_faults << QStringLiteral("%1 threw \"%2\" on %3")
                                    .arg(QLatin1String(reader.name), QString::fromUtf8(e.what()),
                                         dumped(document).left(300));
            }
        }
    }

private Q_SLOTS:
    // Qt Test calls this before each test function. Without the reset, faults left by the mutated
    // documents would also fail the truncated ones.
    void init()
    {
        m_documents = 0;
        m_faults.clear();
    }

    void seedsAreReadWhole()
    {
        // The seeds themselves must read, or the mutations would test little.
        QVERIFY(RoutineProposalPayloadV1::fromJson(doc(kSeeds[0])));
        // Seeds are matched to readers by position, so one inserted anywhere but the end means
        // renumbering those after it.
        QVERIFY(SequenceProposalPayloadV1::fromJson(doc(kSeeds[1])));
        QVERIFY(ProjectProposalPayloadV1::fromJson(doc(kSeeds[2])));
        QVERIFY(PresentationProposalPayloadV1::fromJson(doc(kSeeds[3])));
        QVERIFY(PresentationEditProposalPayloadV1::fromJson(doc(kSeeds[4])));
        QVERIFY(ManuscriptEditProposalPayloadV1::fromJson(doc(kSeeds[5])));
        QVERIFY(StrategyDraftPayloadV1::fromJson(doc(kSeeds[6])));
        QVERIFY(StrategyDraftPayloadV2::fromJson(doc(kSeeds[7])));
        QVERIFY(QuestionCardPayloadV1::fromJson(doc(kSeeds[8])));
        // This seed is a list at the top level, so it is read through fromInterruptPayload() and
        // not fromJson().
        QVERIFY(BroadcastBatchApprovalPayloadV1::fromInterruptPayload(doc(kSeeds[9])));
        QVERIFY(StoryProjectProposalPayloadV1::fromJson(doc(kSeeds[10])));
    }

    void mutatedDocumentsNeverFailOtherwise()
    {
        // One generator runs on through all seeds, so a new seed or pool value changes the mutants
        // that follow. How the distributions use it is up to the standard library, so repeating a
        // run exactly takes the same library.
        std::mt19937 rng(20261215);
        const std::vector<Json> pool = replacements();
        for (const char* seed : kSeeds) {
            const Json original = doc(seed);
            for (int i = 0; i < 400; ++i) {
                Json mutant = original;
                const int edits = std::uniform_int_distribution<int>(1, 4)(rng);
                // Edits stack: a later one can land inside what an earlier one put in, such as a
                // value wrapped twice.
                for (int e = 0; e < edits; ++e) mutate(mutant, rng, pool);
                feed(mutant);
            }
        }
        // As whole documents, the pool values make each reader meet each kind at its root for
        // certain, not by chance.
        for (const Json& value : pool) feed(value);
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join('\n')));
        // Eleven seeds give 4400 mutants and the pool adds 23, so 4423 documents are expected. The
        // check catches a run that passes because it fed almost nothing.
        QVERIFY(m_documents > 4000);
    }

    void truncatedDocumentsNeverFailOtherwise()
    {
        int closed = 0;
        for (const char* seed : kSeeds) {
            const std::string text = seed;
            // The full seed is left out, as cut stops one byte short of it. At cut 0 there is no
            // byte before the cut, so the check below must test for that before it looks at
            // text[cut - 1].
            for (std::size_t cut = 0; cut < text.size(); ++cut) {
                // The cut text itself is malformed: the parser reports it, it does not throw.
                QVERIFY(!json::parse(std::string_view(text).substr(0, cut)) || cut == 0 || text[cut - 1] == '}'
                        || text[cut - 1] == ']');
                // Neighbouring cuts can close into the same document: {"name":"R" and the same
                // text with a comma after it both give {"name":"R"}. So closed counts cuts, not
                // distinct documents.
                if (auto document = closeTruncated(text, cut)) {
                    ++closed;
                    feed(*document);
                }
            }
        }
        QVERIFY2(m_faults.isEmpty(), qPrintable(m_faults.join('\n')));
        // Most cuts can be closed up; if few could, the completion above has gone wrong.
        QVERIFY2(closed > 3000, qPrintable(QString::number(closed)));
    }
};

MORVANE_TEST(MalformedPayloadTest)

#include "malformed_payload_test.moc"
