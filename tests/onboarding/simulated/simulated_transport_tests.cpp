// The simulated onboarding backend through the real HTTP engine: the route table, the plan
// endpoints, and the onboarding clients reading its replies as they read the server's.

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/http_engine.h"
#include "features/onboarding/simulated/generic_persona_fixtures.h"
#include "features/onboarding/plans/onboarding_brand_kit_ack_api.h"
#include "features/onboarding/plans/onboarding_connection_plan_api.h"
#include "features/onboarding/plans/onboarding_decisions_plan_api.h"
#include "features/onboarding/walker/onboarding_engine.h"
#include "features/onboarding/plans/onboarding_plan_sheet_api.h"
#include "features/onboarding/plans/onboarding_review_plan_api.h"
#include "features/onboarding/plans/onboarding_rules_plan_api.h"
#include "features/onboarding/plans/onboarding_tracking_plan_api.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/plans/onboarding_watch_plan_api.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "features/onboarding/simulated/simulated_onboarding_session.h"
#include "features/onboarding/simulated/simulated_onboarding_transport.h"

#include <QTest>

#include <array>

using namespace simulated_onboarding;

namespace {

// Gives an empty string for a value that is not text, so a missing or mistyped field shows up as a
// failed comparison instead of an exception thrown out of the test.
QString transportText(const Json& value) { return value.is_string() ? json::toQt(value.get<std::string>()) : QString(); }

// Reaches past HTTP to the session behind the slot's current engine, for checks the replies cannot
// make. The reference belongs to that engine: starting the slot again replaces the session, so
// callers ask anew each time instead of keeping it.
SimulatedOnboardingSession& sessionOf(const SimulatedOnboardingDio& slot)
{
    // The downcast is unchecked. It holds because the tests fill the slot through
    // startSimulatedOnboarding; an engine over another kind of transport must not be passed here.
    return static_cast<SimulatedOnboardingTransport&>(slot.active->transport()).session();
}

// One request through the engine, as "<status> <body>" or "failed <message>".
QString exchange(HttpEngine& engine, const QString& method, const QString& path, const QString& body = {})
{
    RequestOptions options = RequestOptions::make(method, path);
    // An empty body leaves rawBody unset, so a table row with "" sends a request without a body,
    // while "{}" sends an empty object.
    if (!body.isEmpty()) options.rawBody = body.toUtf8();
    try {
        const HttpResponse response = await(engine.fetch(options));
        return QString::number(response.statusCode) + QLatin1Char(' ') + QString::fromUtf8(response.bytes);
    } catch (const HttpFailure& failure) {
        // The kind marker sits directly after the word: "failed(kind) ..." for a classified
        // failure, "failed ..." for an unknown one. A row expecting "failed " with the space
        // therefore also asserts that the failure kind is unknown.
        return QStringLiteral("failed%1 %2").arg(failure.kind() == FailureKind::unknown ? QString() : QStringLiteral("(kind)"), failure.message());
    }
}

// The %1 takes the method and path, as in "POST /onboarding/state". The full sentence is pinned,
// so rewording it in the simulated backend means changing it here too.
const QString kUnhandled = QStringLiteral(
    "[SimulatedOnboardingDio] unhandled route in simulated mode: %1 — fixture table is missing an entry, NOT falling through to the real network.");

} // namespace

// Drives the simulated backend from the outside, with requests passing through an HttpEngine. Raw
// requests check the route table first; then the real clients read the same replies and send back
// what they read, and the walk's phase shows whether a commit was taken. Each start builds a new
// session, so tests and rows do not inherit progress from one another.
class SimulatedTransportTest : public QObject {
    Q_OBJECT

private slots:
    // The answer column is a prefix, not a whole reply. That is why several expected bodies stop
    // in the middle of an object: they pin the status and the opening keys and leave the fixture's
    // longer content free to change.
    void routes_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("answer");
        QTest::newRow("state, bare") << "GET" << "/onboarding/state" << "" << R"(200 {"currentSubstep":{"moduleId":"intro")";
        QTest::newRow("another method") << "POST" << "/onboarding/state" << "" << "failed " + kUnhandled.arg("POST /onboarding/state");
        // Paths are matched exactly: one extra slash makes the route unknown, although the query
        // string two rows below is ignored for matching.
        QTest::newRow("trailing slash") << "GET" << "/onboarding/state/" << "" << "failed " + kUnhandled.arg("GET /onboarding/state/");
        QTest::newRow("lower-case method") << "get" << "/onboarding/state" << "" << R"(200 {"currentSubstep")";
        QTest::newRow("query in the path") << "GET" << "/onboarding/state?professionType=X" << "" << R"(200 {"currentSubstep")";
        // A full URL on the auth host is answered by the same table as the relative paths, and its
        // list arrives wrapped in "data".
        QTest::newRow("auth host URL") << "GET" << "https://auth.example.com/oauth/connections" << ""
                                       << R"(200 {"data":[{"provider":"facebook","connected":true},{"provider":"whatsapp","connected":false})";
        // With no earlier phase to return to, the reply is 204 with no content. The trailing space
        // is the separator that exchange puts before an empty body.
        QTest::newRow("back at the first phase") << "POST" << "/onboarding/walker/back" << "" << "204 ";
        QTest::newRow("generate of any module") << "POST" << "/onboarding/substep/module-picker/pick/generate" << ""
                                                << R"(200 {"candidates":[],"pamperingHooks":[],"summary":)";
        // The sheet id is percent-decoded before the lookup, so goal%3Agoal-machinery-1 finds
        // goal:goal-machinery-1. Substep segments behave differently, as
        // segmentsAndTheIntroduction shows.
        QTest::newRow("sheet id decoded") << "POST" << "/onboarding/plan-sheets/goal%3Agoal-machinery-1/approve" << "{}"
                                          << R"(200 {"data":{"sheetId":"goal:goal-machinery-1","approved":true,)";
        // An error raised inside the session comes back through the engine as a failed request
        // carrying the session's own message, not as an HTTP error status.
        QTest::newRow("unknown sheet") << "POST" << "/onboarding/plan-sheets/goal%3Ax/approve" << ""
                                       << "failed [SimulatedOnboardingSession] unknown plan sheet: goal:x";
        QTest::newRow("a list body commits empty outputs") << "POST" << "/onboarding/substep/subjects/pick/commit" << "[1]" << R"(200 {"ok":true})";
        // Body values are checked for type and not converted: the number 3 is refused as a goalId,
        // and the message names the field and both types.
        QTest::newRow("typed body value") << "POST" << "/onboarding/review-plan/update" << R"({"goalId":3})"
                                          << R"(failed type error: "goalId" should be a string, got number)";
        QTest::newRow("connection plan envelope") << "GET" << "/onboarding/connection-plan" << "" << R"(200 {"status":"success","data":{"buckets")";
        // Unlike the connection plan above, this reply has no status and data envelope. Envelopes
        // differ per route, and the clients depend on which one they get.
        QTest::newRow("linkedin companies") << "GET" << "/onboarding/linkedin/companies" << ""
                                            << R"(200 {"needsSelection":false,"options":[],"target":null})";
        QTest::newRow("assisted connect") << "POST" << "/onboarding/assisted-connect" << R"({"category":"crm"})" << R"(200 {"requested":true})";
        QTest::newRow("DELETE is not served") << "DELETE" << "/onboarding/state" << "" << "failed " + kUnhandled.arg("DELETE /onboarding/state");
    }
    void routes()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, body);
        QFETCH(QString, answer);
        FakeClock clock;
        SimulatedOnboardingDio slot;
        // No phase is given, so the walk stands on the intro. A fresh slot for each row keeps the
        // rows that commit something from moving the walk under the others.
        startSimulatedOnboarding(slot, clock, QStringLiteral("POLITICIAN"), false);
        const QString got = exchange(*slot.active, method, path, body);
        // The message prints the whole reply, since a failed prefix check alone would not tell
        // what came back.
        QVERIFY2(got.startsWith(answer), qPrintable(got));
    }

    // Follows one session through the intro by raw requests and looks into it after each step: how
    // path segments are stored, and when the introduction picks a persona. The session starts with
    // no persona, which is what makes the difference between the two PUT requests visible.
    void segmentsAndTheIntroduction()
    {
        FakeClock clock;
        SimulatedOnboardingDio slot;
        startSimulatedOnboarding(slot, clock, std::nullopt, true);
        HttpEngine& engine = *slot.active;
        // A substep segment stays encoded.
        exchange(engine, QStringLiteral("POST"), QStringLiteral("/onboarding/substep/research/a%20b/commit"), QStringLiteral("{}"));
        // The status is kept under the segment as it was sent. Asking for the decoded name "a b"
        // finds nothing completed and reads PENDING, so a caller has to use the encoded form to
        // see its own commit.
        QCOMPARE(sessionOf(slot).researchSubstepStatus(QStringLiteral("a%20b")), QStringLiteral("COMPLETED"));
        QCOMPARE(sessionOf(slot).researchSubstepStatus(QStringLiteral("a b")), QStringLiteral("PENDING"));
        // An introduction without a profession type completes the intro without a reseed.
        const QString intro = QStringLiteral("/onboarding/step/introduction");
        // An empty professionType counts as none given: the request succeeds and the phase goes
        // from 0 to 1, but the persona stays unset.
        QCOMPARE(exchange(engine, QStringLiteral("PUT"), intro, QStringLiteral(R"({"introduction":{"data":{"professionType":""}}})")),
                 QStringLiteral(R"(200 {"ok":true})"));
        QVERIFY(!sessionOf(slot).personaSet());
        QCOMPARE(sessionOf(slot).phaseIndex(), 1);
        // Back onto the intro: then one naming a persona reseeds and moves on.
        QCOMPARE(exchange(engine, QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back")), QStringLiteral(R"(200 {"ok":true})"));
        // The first step back returned to phase 0 with a 200; this second one has nowhere to go
        // and answers 204. The pair proves that the walk really is on the intro before the next
        // PUT.
        QCOMPARE(exchange(engine, QStringLiteral("POST"), QStringLiteral("/onboarding/walker/back")), QStringLiteral("204 "));
        exchange(engine, QStringLiteral("PUT"), intro, QStringLiteral(R"({"introduction":{"data":{"professionType":"FOUNDER"}}})"));
        QVERIFY(sessionOf(slot).personaSet());
        QCOMPARE(sessionOf(slot).professionType(), QStringLiteral("FOUNDER"));
        // The reseed does not lose the step: naming a persona swaps the data and still leaves the
        // walk at phase 1, the same place the PUT without a persona reached.
        QCOMPARE(sessionOf(slot).phaseIndex(), 1);
        // A second start replaces the session whole.
        startSimulatedOnboarding(slot, clock, QStringLiteral("POLITICIAN"), true);
        QCOMPARE(sessionOf(slot).professionType(), QStringLiteral("POLITICIAN"));
    }

    // Every route of a walk, in both flows, is answered inside the process: the signed-in
    // client's backend sees none of it.
    void nothingReachesTheBackend()
    {
        TestEnv env;
        // The slot must be the one held by the environment's services, because
        // chooseOnboardingEngine is handed those services and not a slot. A local slot would leave
        // it nothing to choose.
        auto& slot = env.services().made<SimulatedOnboardingDio>();
        for (bool newFlow : {true, false}) {
            // Starting again on the second pass gives the earlier flow a session of its own, so it
            // does not continue from where the new flow ended.
            startSimulatedOnboarding(slot, env.clock(), QStringLiteral("POLITICIAN"), newFlow);
            const std::shared_ptr<HttpEngine> engine = chooseOnboardingEngine(env.services());
            // Compares the pointers: the chooser must hand out the slot's own engine, not an
            // equivalent one.
            QCOMPARE(engine, slot.active);
            // Order matters in one place: the step back near the end needs the introduction before
            // it. On the first phase it would answer 204 and fail the check for "200 " below.
            // Several commits carry empty lists, which is enough for a 200.
            const QList<std::array<const char*, 3>> walk{{
                {"GET", "/onboarding/state", ""},
                {"PUT", "/onboarding/step/introduction", R"({"introduction":{"data":{"professionType":"FOUNDER"}}})"},
                {"POST", "/onboarding/substep/connect/connect/generate", ""},
                {"POST", "/onboarding/substep/connect/connect/commit", R"({"editedOutputs":{"selectedProviders":["facebook"]}})"},
                {"GET", "/onboarding/persona-connections?professionType=POLITICIAN", ""},
                {"POST", "/onboarding/assisted-connect", "{}"},
                {"GET", "/onboarding/config/substeps/research", ""},
                {"GET", "/onboarding/identity-hint", ""},
                {"PATCH", "/onboarding/research-context/identity", "{}"},
                {"POST", "/onboarding/scrape/trigger", ""},
                {"GET", "/onboarding/ingestion-status", ""},
                {"GET", "/onboarding/linkedin/companies", ""},
                {"POST", "/onboarding/linkedin/select-company", R"({"slug":"acme"})"},
                {"GET", "/onboarding/connection-plan", ""},
                {"POST", "/onboarding/connection-plan/ack", ""},
                {"GET", "/onboarding/watch-plan", ""},
                {"POST", "/onboarding/watch-plan/commit", R"({"rows":[]})"},
                {"GET", "/onboarding/plan-sheets", ""},
                {"POST", "/onboarding/plan-sheets/content-plan/approve", "{}"},
                {"GET", "/onboarding/rules-plan", ""},
                {"POST", "/onboarding/rules-plan/commit", R"({"judge":{"text":"j"}})"},
                {"GET", "/onboarding/review-plan", ""},
                {"POST", "/onboarding/review-plan/update", R"({"goalId":"goal-watch-1","cron":"0 7 * * *"})"},
                {"POST", "/onboarding/activate", ""},
                {"POST", "/onboarding/brand-kit/ack", R"({"skipped":true})"},
                {"POST", "/onboarding/team-invites", R"({"invites":[]})"},
                {"GET", "https://auth.example.com/oauth/connections", ""},
                {"GET", "https://auth.example.com/oauth/product-connections", ""},
                {"GET", "/onboarding/tracking-plan", ""},
                {"POST", "/onboarding/tracking-plan/commit", R"({"sections":[]})"},
                {"GET", "/onboarding/decisions-plan", ""},
                {"POST", "/onboarding/decisions-plan/commit", R"({"groups":[]})"},
                {"POST", "/onboarding/walker/back", ""},
                {"POST", "/onboarding/complete", ""},
            }};
            for (const auto& [method, path, body] : walk) {
                const QString got = exchange(*engine, QString::fromLatin1(method), QString::fromLatin1(path), QString::fromLatin1(body));
                QVERIFY2(got.startsWith(QLatin1String("200 ")), qPrintable(QStringLiteral("%1 %2: %3").arg(method, path, got)));
            }
        }
        // The loop proves that the requests were answered; this proves that the environment's
        // server was not the one answering them.
        QVERIFY(env.server().requests().isEmpty());
    }

    // The onboarding clients read every reply of a walk through the slot's engine.
    void theRealClientsReadTheReplies()
    {
        // Typed clients replace the raw requests here, so a reply that has the right status but a
        // shape the client cannot read fails this test. The four clients share one engine and
        // therefore one session: what the walker commits, the plan clients can see.
        FakeClock clock;
        SimulatedOnboardingDio slot;
        startSimulatedOnboarding(slot, clock, QStringLiteral("POLITICIAN"), false);
        OnboardingWalkerApi walker(slot.active);
        OnboardingConnectionPlanApi connectionPlan(slot.active);
        OnboardingReviewPlanApi reviewPlan(slot.active);
        OnboardingBrandKitAckApi brandKit(slot.active);
        slot.active.reset(); // the clients keep the engine they were made with

        QCOMPARE(await(walker.getState()).currentSubstep->moduleId, QStringLiteral("intro"));
        QCOMPARE(await(walker.listResearchSubsteps(QStringLiteral("POLITICIAN"))).size(), 4);
        QCOMPARE(await(walker.listPersonaConnections(QStringLiteral("POLITICIAN"))).size(), 3);
        QCOMPARE(await(walker.getIngestionStatus()).size(), 2);
        QCOMPARE(await(walker.getIdentityHint())->name, QStringLiteral("Asha Velankar"));
        // The research generate reply has to carry operates candidates in canonical form. The
        // first half of the check guards the second, as the candidates may be absent.
        const SubstepGenerateResult generated = await(walker.generateSubstep(QStringLiteral("research"), QStringLiteral("personal_background")));
        QVERIFY(generated.operatesCandidates && generated.operatesCandidates->isCanonical());
        await(walker.markIntroComplete(J(R"({"introduction":"Hello"})")));
        await(walker.commitConnect({QStringLiteral("facebook")}));
        // In this flow the state still names connect after commitConnect. A commit for a module is
        // thus no proof that the walk has moved beyond it.
        QCOMPARE(await(walker.getState()).currentSubstep->moduleId, QStringLiteral("connect"));

        const ConnectionPlanResponse plan = await(connectionPlan.getConnectionPlan());
        QCOMPARE(plan.connected.size(), 1);
        QCOMPARE(plan.needed.size(), 2);
        await(connectionPlan.ackConnectionPlan({}));
        const ReviewPlanResponse review = await(reviewPlan.getReviewPlan());
        QCOMPARE(review.rows.size(), 5);
        // There is no result to compare: the step passes if the client accepts the reply without
        // throwing.
        await(reviewPlan.updateReviewLine(QStringLiteral("goal-watch-1"), QStringLiteral("0 7 * * *")));
        QVERIFY(await(reviewPlan.activate()).activated);
        // Compared with an optional holding false, so a reply that leaves the field out would
        // fail; an absent value and "not skipped" are different answers.
        QCOMPARE(await(brandKit.ack(QStringLiteral("kit-1"))).skipped, std::optional<bool>(false));
        const WalkerCompletion done = await(walker.complete());
        // The closing counts agree with what was read earlier in the walk: five review rows give
        // five mandates, and the one connected provider gives one connection.
        QCOMPARE(done.mandatesCount, 5);
        QCOMPARE(done.connectionsCount, 1);
    }

    // The watch, plan sheet and rules plans of the earlier flow and the tracking and decisions
    // plans of the new one read through their clients, and each commit of what was read, as the
    // pages send it, moves the walk to the next phase.
    void thePlanClientsReadTheReplies()
    {
        FakeClock clock;
        SimulatedOnboardingDio slot;
        // The starting index goes through visibleWalkerPhaseIndexFor instead of being passed as a
        // bare 8. The check on the module name below pins where that lands, so a change in the
        // flow's phases is noticed here first.
        startSimulatedOnboarding(slot, clock, QStringLiteral("POLITICIAN"), false,
                                 visibleWalkerPhaseIndexFor(QStringLiteral("POLITICIAN"), false, 8));
        const OnboardingWalkerApi walker(slot.active);
        // Asks the backend for the state on each call, so it reports the phase after the latest
        // commit. A finished walk has no current substep and reads as "done" instead of being
        // dereferenced.
        const auto at = [&walker] {
            const WalkerState state = await(walker.getState());
            return state.currentSubstep ? state.currentSubstep->moduleId : QStringLiteral("done");
        };
        QCOMPARE(at(), QStringLiteral("watch-plan"));

        const OnboardingWatchPlanApi watch(slot.active);
        const WatchPlanResponse watchPlan = await(watch.getWatchPlan());
        QVERIFY(watchPlan.ready);
        QVERIFY(!watchPlan.sections.isEmpty());
        QCOMPARE(watchPlan.timezone, std::optional<QString>(QStringLiteral("Asia/Kolkata")));
        QCOMPARE(watchPlan.timezoneRegionLabel, std::optional<QString>(QStringLiteral("India")));
        // The commit takes one flat list, so each row has to carry the kind of the section it came
        // from. The rows go back with their default cadence, as if the user had changed nothing.
        QList<WatchPlanCommitRow> kept;
        for (const WatchPlanSection& section : watchPlan.sections) {
            QVERIFY(!section.rows.isEmpty());
            for (const WatchTableRow& row : section.rows)
                kept << WatchPlanCommitRow{row.candidateId, section.kind, row.identifier, row.label, row.defaultCadenceMinutes};
        }
        QVERIFY(!await(watch.commitWatchPlan(kept)).committedAt.isEmpty());
        QCOMPARE(at(), QStringLiteral("important-dates"));
        // An empty list of confirmed dates is a valid answer and still moves the walk on to the
        // plan sheets.
        await(walker.commitSubstep(J(R"({"confirmed":[]})"), QStringLiteral("important-dates"), QStringLiteral("confirm")));
        QCOMPARE(at(), QStringLiteral("plan-sheets"));

        const OnboardingPlanSheetApi sheets(slot.active, clock);
        const PlanSheetsResponse sheetPlan = await(sheets.getPlanSheets());
        QVERIFY(!sheetPlan.generating);
        QVERIFY(!sheetPlan.sheets.isEmpty());
        for (const PlanSheet& sheet : sheetPlan.sheets) {
            QVERIFY(!sheet.approved);
            // Sends each sheet back with its own rows and questions. The walk leaves this phase
            // once the last sheet is approved, so the loop must cover the whole list.
            QVERIFY(!await(sheets.approvePlanSheet(sheet.sheetId, sheet.rows, sheet.questions)).approvedAt.isEmpty());
        }
        // Fetched again because sheetPlan is a copy read before the approvals; its approved flags
        // would still be false.
        QVERIFY(await(sheets.getPlanSheets()).sheets.first().approved);
        QCOMPARE(at(), QStringLiteral("rules-plan"));

        const OnboardingRulesPlanApi rules(slot.active);
        const RulesPlanData rulesPlan = await(rules.getRulesPlan());
        QVERIFY(!rulesPlan.generating);
        QVERIFY(!rulesPlan.flag.isEmpty());
        const CommitRulesPlanResult ruled = await(rules.commitRulesPlan(rulesPlan.flag, rulesPlan.judgeText, rulesPlan.skip));
        // The number minted must equal the number of flag rows sent, which shows that none was
        // dropped on the way.
        QCOMPARE(ruled.flagMinted, std::optional<int>(int(rulesPlan.flag.size())));
        QCOMPARE(at(), QStringLiteral("brand-kit"));

        // The same slot now holds a new session in the new flow. The clients made above still hold
        // the old engine, so new ones are made from here on.
        startSimulatedOnboarding(slot, clock, QStringLiteral("FOUNDER"), true, 4);
        const OnboardingWalkerApi newWalker(slot.active);
        // Unlike the helper above, this one has no case for a finished walk, so it may be used
        // only while a current substep exists.
        const auto newAt = [&newWalker] { return await(newWalker.getState()).currentSubstep->moduleId; };
        QCOMPARE(newAt(), QStringLiteral("tracking-plan"));
        const OnboardingTrackingPlanApi tracking(slot.active);
        const TrackingPlanResponse trackingPlan = await(tracking.getTrackingPlan());
        QCOMPARE(trackingPlan.timezoneIana, QStringLiteral("Asia/Kolkata"));
        QList<TrackingSectionDraft> drafts;
        int dateRows = 0;
        for (const TrackingSectionDto& section : trackingPlan.sections) {
            // The commit goes through the drafts and commitSections, as the page does it, rather
            // than through hand-written JSON. A mismatch between what is read and what is sent
            // back would surface here.
            drafts << TrackingSectionDraft::fromApi(section);
            for (const TrackingRow& row : section.rows) dateRows += row.isDateRow ? 1 : 0;
        }
        QVERIFY(drafts.size() > 1);
        // Guards against a hollow pass: without date rows in the fixture, the commit would not
        // exercise that kind of row.
        QVERIFY(dateRows > 0);
        const TrackingPlanCommitResult tracked = await(tracking.commitTrackingPlan(tracking_plan::commitSections(drafts)));
        QVERIFY(!tracked.committedAt.isEmpty());
        QVERIFY(tracked.watchRowsCommitted > 0);
        QCOMPARE(newAt(), QStringLiteral("decisions-plan"));

        const OnboardingDecisionsPlanApi decisions(slot.active);
        const DecisionsPlanResponse decisionsPlan = await(decisions.getDecisionsPlan());
        QVERIFY(!decisionsPlan.generating);
        QVERIFY(decisionsPlan.tickedRowCount() > 0);
        Json groups = Json::array();
        for (const DecisionGroupDto& group : decisionsPlan.groups) {
            Json rows = Json::array();
            for (const DecisionRowDto& row : group.rows) rows.push_back(row.toCommitJson());
            // Groups are identified by their key in the commit. The rows use their own
            // toCommitJson, so the test sends the same shape as the client code defines.
            groups.push_back(Json{{"key", json::toStd(group.key)}, {"rows", std::move(rows)}});
        }
        const DecisionsPlanCommitResult decided = await(decisions.commitDecisionsPlan(groups, decisionsPlan.judgeText));
        // One decision is made per ticked row; unticked rows are sent too but get no id.
        QCOMPARE(decided.decisionIds.size(), decisionsPlan.tickedRowCount());
        QCOMPARE(newAt(), QStringLiteral("brand-kit"));
    }
};

// Calls the session directly, without engine or transport, to pin the details that the route tests
// leave open: counts, defaults for missing fields, repeated commits and failures half way. Many
// checks compare dumped JSON text, so the order of the keys counts as well as the values.
class SimulatedPlanEndpointsTest : public QObject {
    Q_OBJECT

private slots:
    void trackingCommits()
    {
        FakeClock clock;
        SimulatedOnboardingSession s(clock, QStringLiteral("FOUNDER"), 4, true);
        // Untick a date first, so that ticking it again confirms it.
        s.commitTrackingPlan(J(R"({"sections":[{"key":"dates","rows":[{"rowId":"track-date-conference","ticked":false}]}]})"));
        // The sections are applied in the order sent, and a key may occur twice, as "dates" does.
        // Two dates arrive ticked but datesConfirmed is 1: only the one that the first commit
        // unticked changes state. The added meeting counts under datesAdded instead.
        const Json reply = s.commitTrackingPlan(J(R"({"sections":[
            {"key":"twitter","rows":[{"rowId":"track-twitter-mentions","ticked":false}],"connectSkipped":true},
            {"key":"dates","rows":[{"rowId":"track-date-conference","ticked":true},{"rowId":"track-date-v2-launch","ticked":true}]},
            {"key":"linkedin","rows":[{"rowId":"track-linkedin-own","cadenceMinutes":null}],
             "added":[{"source":"A rival page","cadenceMinutes":720.5},{"title":"Only a title"}]},
            {"key":"dates","added":[{"title":"Board meeting","date":"2026-04-01"}]}]})"));
        QVERIFY2(dumped(reply).startsWith(QStringLiteral(R"({"watchRowsCommitted":3,"datesConfirmed":1,"datesAdded":1,"subjectsPicked":0,"subjectsCustom":0,"connectSkipped":["twitter"],)")), qPrintable(dumped(reply)));
        const Json plan = s.trackingPlanJson();
        const Json& linkedin = plan["sections"][1];
        // An explicit null cadence is kept as null and is not replaced by a default.
        QCOMPARE(dumped(linkedin["rows"][2]).contains(QLatin1String(R"("cadenceMinutes":null)")), true);
        // The number in an added row's id is its position in the section: three rows, 0 to 2, were
        // there, so this one becomes added-linkedin-3. The fractional cadence 720.5 is cut to 720.
        QCOMPARE(dumped(linkedin["rows"][3]),
                 QStringLiteral(R"({"rowId":"added-linkedin-3","source":"A rival page","cadenceMinutes":720,"cadenceOptions":[],"why":"You added this yourself.","ticked":true})"));
        // A row added without a source takes its title as the source.
        QCOMPARE(transportText(linkedin["rows"][4]["rowId"]) + transportText(linkedin["rows"][4]["source"]),
                 QStringLiteral("added-linkedin-4Only a title"));
        // A date added without a recurrence becomes one-time. It is the fourth row of its section,
        // hence the 3 in its id.
        QCOMPARE(dumped(plan["sections"][4]["rows"][3]),
                 QStringLiteral(R"({"rowId":"added-dates-3","title":"Board meeting","date":"2026-04-01","recurrence":"one-time","why":"You added this yourself.","ticked":true})"));
        QCOMPARE(transportText(plan["timezone"]["iana"]), QStringLiteral("Asia/Kolkata"));
        // Each of the two commits moved the walk by one, from 4 to 6. Committing the same plan
        // twice is therefore not neutral for the phase.
        QCOMPARE(s.phaseIndex(), 6);
    }

    // A commit is not atomic. The sections are handled in turn, so the twitter change made before
    // the unknown "email" key stays, while the steps that close a commit, the timestamp and the
    // move to the next phase, do not happen.
    void aTrackingCommitFailingPartWay()
    {
        FakeClock clock;
        SimulatedOnboardingSession s(clock, QStringLiteral("FOUNDER"), 4, true);
        try {
            s.commitTrackingPlan(J(R"({"sections":[{"key":"twitter","rows":[{"rowId":"track-twitter-mentions","ticked":false}]},{"key":"email"}]})"));
            QFAIL("an unknown section was taken");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral(R"([SimulatedOnboardingSession] commitTrackingPlan: unknown section key "email")"));
        }
        QVERIFY(!s.trackingSections()[0].rows[0].ticked);
        QVERIFY(!s.trackingCommittedAt());
        QCOMPARE(s.phaseIndex(), 4);
        // A group without a key is refused with a logic error, even if its row list is empty.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, s.commitDecisionsPlan(J(R"({"groups":[{"rows":[]}]})")));
    }

    void decisionsAndRules()
    {
        FakeClock clock;
        SimulatedOnboardingSession s(clock, QStringLiteral("FOUNDER"), 5, true);
        // The first 42 characters come before decisionIds and are left out of the comparison, so
        // the check relies on that prefix keeping its length. A group without rows mints nothing,
        // yet the walk still moves from 5 to 6.
        QCOMPARE(dumped(s.commitDecisionsPlan(J(R"({"groups":[{"key":"self"}]})"))).mid(42), QStringLiteral(R"("decisionIds":[],"minted":0,"skipped":0})"));
        QCOMPARE(s.phaseIndex(), 6);
        // The first row is unticked and counts as skipped. The second says nothing about being
        // ticked and is taken as ticked, so it is the one id in the reply.
        const Json decided = s.commitDecisionsPlan(J(R"({"groups":[{"key":"self","rows":[
            {"rowKey":"decision-founder-press-mention","ticked":false},
            {"rowKey":"decision-founder-routine-mention","condition":"Edited","actions":["Log it."]}]}],"judgeText":"Mine"})"));
        QCOMPARE(dumped(decided["decisionIds"]), QStringLiteral(R"(["decision-founder-routine-mention"])"));
        QCOMPARE(decided["skipped"].get<int>(), 1);
        const Json plan = s.decisionsPlanJson();
        // An edit overwrites just the fields it names: condition and actions are new, while
        // severity and streams keep the values they had.
        QCOMPARE(dumped(plan["groups"][1]["rows"][3]), QStringLiteral(R"({"rowKey":"decision-founder-routine-mention","condition":"Edited","severity":"routine","streams":["X"],"actions":["Log it."],"ticked":true,"editable":true})"));
        QCOMPARE(transportText(plan["judgeText"]), QStringLiteral("Mine"));
        QVERIFY(!plan.contains("committedAt"));

        // A null list means "leave the rows as they are": the existing three flag rows and one
        // skip row are minted, which gives the four ids.
        const Json rules = s.commitRulesPlan(nullptr, QStringLiteral("Judge me"), nullptr);
        QCOMPARE(dumped(rules).mid(42), QStringLiteral(R"("decisionIds":["decision-urgent-mention","decision-competitor-ship","decision-routine-mention","decision-spam-mentions"],"flagMinted":3,"skipMinted":1,"judgeMinted":true})"));
        const Json empty = J("[]");
        // An empty list is different from null: it replaces the flag rows with none. Empty judge
        // text likewise means that no judge is minted.
        QCOMPARE(s.commitRulesPlan(&empty, QString(), nullptr)["judgeMinted"].get<bool>(), false);
        QCOMPARE(s.rulesPlanJson()["flag"].size(), 0u);
        QCOMPARE(s.rulesPlanJson()["generating"].get<bool>(), false);
    }

    // Approving one of the two sheets leaves the phase at 9, and the second approval completes the
    // set and moves it to 10. Approving a sheet again while all are approved moves it once more,
    // to 11, so the advance follows from each approval and not from the change to complete.
    void planSheetsAdvanceOnceAllAreApproved()
    {
        FakeClock clock;
        SimulatedOnboardingSession s(clock, QStringLiteral("FOUNDER"), 9, false);
        s.approvePlanSheet(QStringLiteral("content-plan"), J("[]"), J("[]"));
        QCOMPARE(s.phaseIndex(), 9);
        // The bare 7 among the rows is not an object, and the approval is taken all the same.
        s.approvePlanSheet(QStringLiteral("goal:goal-machinery-1"), J(R"([{"key":"tone"},7])"), J("[]"));
        QCOMPARE(s.phaseIndex(), 10);
        s.approvePlanSheet(QStringLiteral("goal:goal-machinery-1"), J("[]"), J("[]"));
        QCOMPARE(s.phaseIndex(), 11);
        const Json sheets = s.planSheetsJson();
        QCOMPARE(transportText(sheets["status"]), QStringLiteral("ready"));
        QVERIFY(sheets["sheets"][0]["approved"].get<bool>());
    }

    void reviewPlanAndActivation()
    {
        FakeClock clock;
        SimulatedOnboardingSession s(clock, QStringLiteral("FOUNDER"), 0, false);
        // The pick is identified by its title. The review below then holds that one goal, so the
        // title here must match the fixture's word for word.
        s.commitSubstep(QStringLiteral("goal-proposal"), QStringLiteral("pick"),
                        J(R"({"editedOutputs":{"picks":[{"title":"Reply to founders and engineers without a backlog"}]}})"));
        // A null string clears the schedule and appears as "cron":"" in the review. The next call
        // names an unknown goal and is ignored: no row is added and nothing is thrown.
        s.updateReviewLine(QStringLiteral("goal-machinery-1"), QString());
        s.updateReviewLine(QStringLiteral("no-such-goal"), QStringLiteral("* * * * *"));
        const Json review = s.reviewPlanJson();
        QCOMPARE(dumped(review["rows"]), QStringLiteral(R"([{"goalId":"goal-machinery-1","goalName":"Reply to founders and engineers without a backlog","lane":"MACHINERY","line":"I run this weekly and bring you the results to approve.","cron":"","strategyId":"strategy-goal-machinery-1"}])"));
        // With one goal in the MACHINERY lane, the weekly and monthly reviews are off with a count
        // of 0, while the morning note, content drafts and instant alerts are present regardless.
        QCOMPARE(dumped(review["moments"]), QStringLiteral(R"({"morningNote":true,"weeklyReview":{"enabled":false,"goalCount":0,"day":"Monday"},"monthly":{"enabled":false,"goalCount":0},"contentDrafts":{"days":["Monday","Thursday"]},"instantAlerts":true})"));

        // Committed before the clock is advanced, so this commit and the first activation share
        // one time. The check on the repeated commit below relies on that.
        s.commitWatchPlan(J("[]"));
        const QString first = transportText(s.activateJson()["activatedAt"]);
        clock.advance(std::chrono::seconds(5));
        const QString second = transportText(s.activateJson()["activatedAt"]);
        QVERIFY(first != second);
        // The two calls treat repetition differently. Activating again after five seconds gives a
        // new time, but a repeated watch commit still reports the earlier one.
        QCOMPARE(transportText(s.commitWatchPlan(J("[]"))["activatedAt"]), first);
        // Invites that are objects are counted as sent; the bare "x" is passed over and is not
        // reported as a failure, so three entries give 2 sent and 0 failed.
        QCOMPARE(dumped(s.teamInvitesSaveJson(J(R"([{"email":"a@example.com"},"x",{"email":"b@example.com"}])"))["dispatch"]),
                 QStringLiteral(R"({"sent":2,"failed":0,"failures":[]})"));
    }

    void connectionLists()
    {
        FakeClock clock;
        auto session = std::make_unique<SimulatedOnboardingSession>(clock, QStringLiteral("FOUNDER"), 0, false);
        Json fixture = fixtureFor(clock, QStringLiteral("FOUNDER"));
        // Puts twitter in the needed list although it is already connected, to create a duplicate
        // across the lists. In the result below it appears once, as connected.
        fixture["connectionPlanRows"]["needed"].push_back(Json{{"provider", "twitter"}});
        session->applySeed(fixture);
        QCOMPARE(dumped(session->oauthConnectionsJson()),
                 QStringLiteral(R"([{"provider":"twitter","connected":true},{"provider":"linkedin","connected":false},{"provider":"gmail","connected":false},{"provider":"news","connected":false}])"));
        QCOMPARE(dumped(session->productConnectionsJson()[0]), QStringLiteral(R"({"product":"twitter","provider":"twitter","label":"twitter","connected":true,"accountCount":1})"));
        // The account count follows from the connection alone: 1 for a connected provider, 0
        // otherwise.
        QCOMPARE(session->productConnectionsJson()[1]["accountCount"].get<int>(), 0);
        fixture["connectionPlanRows"].erase("optional");
        session->applySeed(fixture);
        // The seed is accepted without its "optional" list; the error comes later, when the
        // connections are read. A fixture therefore needs the list even when it has nothing to put
        // in it.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, session->oauthConnectionsJson());
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the generated .moc file has to be included
// after them, at the end.
MORVANE_TEST(SimulatedTransportTest)
MORVANE_TEST(SimulatedPlanEndpointsTest)

#include "simulated_transport_tests.moc"
