// The simulated onboarding session: its walk, what it seeds and how it takes the substeps'
// answers. Every state, generate reply, hint and summary is read back with the walker's own
// readers, so the session answers in exactly the shapes the onboarding pages read.

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "models/task_visuals.h"
#include "features/onboarding/simulated/generic_persona_fixtures.h"
#include "features/onboarding/simulated/simulated_onboarding_session.h"
#include "features/onboarding/walker/walker_records.h"

#include <QTest>

using namespace simulated_onboarding;

namespace {

// Anything that is not a string, null included, reads as an empty QString. A wrong kind therefore
// shows up as a failed comparison in the test and not as an exception from the JSON library.
QString sessionText(const Json& value) { return value.is_string() ? json::toQt(value.get<std::string>()) : QString(); }

// The data tables write "no persona" as an empty string, because a table column holds a plain
// QString. The session takes an optional, so the empty text becomes nullopt here.
std::optional<QString> typeOrNone(const QString& type)
{
    return type.isEmpty() ? std::nullopt : std::optional<QString>(type);
}

// Takes the session by non-const reference because building the state can change it: in the new
// flow's research phase, reading the state prefills the footprint locations. Call it only where
// that side effect is acceptable, and check any earlier value first.
WalkerState readState(SimulatedOnboardingSession& session) { return WalkerState::fromJson(session.stateJson()); }

// The hint as the walker reads it, under "data" as the route answers it.
IdentityHint readHint(const SimulatedOnboardingSession& session)
{
    // The session returns the bare hint record, while the reader expects the envelope, so the
    // "data" key is added here.
    return IdentityHint::fromJson(Json{{"data", session.identityHintDataJson()}});
}

// Gives "-" when the state has no current substep, which is how a finished walk reads. A
// comparison against a module name then fails cleanly where a dereferenced empty optional would
// not.
QString currentModule(SimulatedOnboardingSession& session)
{
    const WalkerState state = readState(session);
    return state.currentSubstep ? state.currentSubstep->moduleId : QStringLiteral("-");
}

// The body is JSON text parsed by J, so a test can pass exactly what a page would send, wrong
// kinds included. The return value is the session's reply; a TypeError thrown by the session
// passes through to the caller.
Json commit(SimulatedOnboardingSession& session, const char* module, const char* substep, const char* body)
{
    return session.commitSubstep(QString::fromLatin1(module), QString::fromLatin1(substep), J(body));
}

// Writes each chapter as id=STATUS/content in the order the state holds them, with the word null
// for absent content. One string comparison thus checks ids, order, statuses and contents
// together, for example "audience=IN_REVIEW/null".
QString researchStatusesLine(const WalkerState& state)
{
    QStringList out;
    for (const auto& [id, status] : state.researchStatuses)
        out << id + QLatin1Char('=') + status.status + QLatin1Char('/') + status.content.value_or(QStringLiteral("null"));
    return out.join(QLatin1Char(' '));
}

// A picked goal ends in "+" and an unpicked one in "-", so "goal-watch-2+" checks id and flag at
// once and the list also fixes the order of the goals.
QStringList goalLine(const SimulatedOnboardingSession& session)
{
    QStringList out;
    for (const SeededGoal& goal : session.goals()) out << goal.goalId + (goal.picked ? QStringLiteral("+") : QStringLiteral("-"));
    return out;
}

// A session of the persona whose fixture is then replaced by the given changes of its own.
std::unique_ptr<SimulatedOnboardingSession> sessionWithFixture(FakeClock& clock, const QString& type, bool newFlow,
                                                               int start, const std::function<void(Json&)>& change)
{
    // The session is built for the persona first, so its phases, start index and persona are
    // settled before the seed is replaced. Only the seeded data differs from an ordinary session
    // afterwards.
    auto session = std::make_unique<SimulatedOnboardingSession>(clock, typeOrNone(type), start, newFlow);
    // Without a persona the OTHER fixture is used, but the session itself still has no persona
    // set. The change must run before applySeed, since the session is given the edited fixture
    // there.
    Json fixture = fixtureFor(clock, type.isEmpty() ? QStringLiteral("OTHER") : type);
    change(fixture);
    session->applySeed(fixture);
    return session;
}

// Builds a candidate map in DISCOVERED mode, the mode from which footprint locations may be
// prefilled. Names go in untouched, blanks and duplicates included, so that the session's own
// cleaning is what gets tested.
Json namedCandidates(const QStringList& names)
{
    Json candidates = Json::array();
    for (const QString& name : names) candidates.push_back(Json{{"name", json::toStd(name)}});
    return Json{{"category_hint", "OTHER"}, {"discovery_mode", "DISCOVERED"}, {"candidates", candidates}};
}

} // namespace

// Tests of the walk itself: where it starts, how it moves forward and back, and what it reports on
// the way. Qt Test pairs a slot whose name ends in _data with the slot of the same name and runs
// that slot once per table row.
class SimulatedSessionWalkTest : public QObject {
    Q_OBJECT

private slots:
    // In these rows the total is the number of phases plus three, because the research phase
    // counts as four units, one per chapter, where another phase counts as one. So 9 phases give
    // 12 units, 14 give 17 and 15 give 18.
    void startingPoints_data()
    {
        QTest::addColumn<bool>("newFlow");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("phases");
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("personaSet");
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("total");
        QTest::newRow("new flow with a persona") << true << "FOUNDER" << 0 << 9 << "intro" << true << 0 << 12;
        QTest::newRow("new flow without a persona") << true << "" << 0 << 9 << "intro" << false << 0 << 12;
        QTest::newRow("earlier flow, no business") << false << "FOUNDER" << 0 << 14 << "intro" << true << 0 << 17;
        // With no persona the walk is treated as that of a business, so the footprint phase is
        // included and there are 15 phases, one more than for a founder.
        QTest::newRow("earlier flow, no persona is a business") << false << "" << 0 << 15 << "intro" << false << 0 << 18;
        // A start of 99 is clamped to 15, one past the last index. That is the finished position,
        // with no current substep and all 18 units completed.
        QTest::newRow("past the end is finished") << false << "" << 99 << 15 << "-" << false << 18 << 18;
        QTest::newRow("before the start is the start") << true << "FOUNDER" << -4 << 9 << "intro" << true << 0 << 12;
        // Index 4 lies just after research for a persona without a footprint phase. The three
        // phases before research give 3 units and the research phase gives 4, hence 7 completed of
        // 17.
        QTest::newRow("after the research phase") << false << "POLITICIAN" << 4 << 14 << "competitors" << true << 7 << 17;
    }
    // The phase count comes from the session and the rest from the state as the walker reads it,
    // so a row fails if the two sides disagree about the clamped start or the visible phases.
    void startingPoints()
    {
        QFETCH(bool, newFlow);
        QFETCH(QString, type);
        QFETCH(int, start);
        QFETCH(int, phases);
        QFETCH(QString, module);
        QFETCH(bool, personaSet);
        QFETCH(int, completed);
        QFETCH(int, total);
        FakeClock clock;
        SimulatedOnboardingSession session(clock, typeOrNone(type), start, newFlow);
        QCOMPARE(int(session.phases().size()), phases);
        const WalkerState state = readState(session);
        QCOMPARE(state.currentSubstep ? state.currentSubstep->moduleId : QStringLiteral("-"), module);
        QCOMPARE(state.personaSet, personaSet);
        QCOMPARE(state.progress.completed, completed);
        QCOMPARE(state.progress.total, total);
    }

    void onlyBusinessesSeeTheFootprintPhase()
    {
        // Lists the module ids of the visible phases in walk order, so two personas can be
        // compared both by content and by order.
        auto modules = [](const QString& type, bool newFlow) {
            QStringList out;
            for (const WalkerPhaseDef& phase : visibleWalkerPhasesFor(type, newFlow)) out << QString::fromLatin1(phase.moduleId);
            return out;
        };
        QVERIFY(modules(QStringLiteral("RESTAURANT_OWNER"), false).contains(QStringLiteral("footprint")));
        QVERIFY(!modules(QStringLiteral("FOUNDER"), false).contains(QStringLiteral("footprint")));
        // In the new flow the persona makes no difference here: a restaurant owner and a founder
        // walk the same nine modules. The footprint is asked for inside the research phase
        // instead, as theNewFlowResearchPhase checks.
        QCOMPARE(modules(QStringLiteral("RESTAURANT_OWNER"), true), modules(QStringLiteral("FOUNDER"), true));
        QCOMPARE(modules(QStringLiteral("FOUNDER"), true).size(), 9);
    }

    // A walk answered phase by phase, as the pages would: every reply reads with the walker's
    // readers, the walk meets each visible phase once in order, and it ends finished.
    void everyPhaseOfAWalkReadsBack_data()
    {
        // Six personas in both flows give twelve walks. SPACE_PIRATE stands for a persona the
        // session does not know, and the empty string for none at all; both must still walk to the
        // end.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("newFlow");
        for (const char* type : {"POLITICIAN", "FOUNDER", "RESTAURANT_OWNER", "POULTRY_FARMER", "SPACE_PIRATE", ""}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 new").arg(type))) << QString::fromLatin1(type) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 earlier").arg(type))) << QString::fromLatin1(type) << false;
        }
    }
    // Each turn of the loop reads the state, asks for what a page would ask for, then commits an
    // empty answer. An empty body is enough to complete a phase or a research chapter.
    void everyPhaseOfAWalkReadsBack()
    {
        QFETCH(QString, type);
        QFETCH(bool, newFlow);
        FakeClock clock;
        SimulatedOnboardingSession session(clock, typeOrNone(type), 0, newFlow);
        QStringList met;
        int lastCompleted = -1;
        // The longest walk has 15 phases, so 40 turns are ample. The bound keeps a walk that stops
        // moving from hanging the test; the comparison of met phases then reports it.
        for (int guard = 0; guard < 40; ++guard) {
            const WalkerState state = readState(session);
            // Completed units must grow on each turn, which catches a commit that leaves the walk
            // in place. The second condition lets a finished state through. Starting lastCompleted
            // at -1 makes a first reading of 0 count as growth.
            QVERIFY(state.progress.completed > lastCompleted || state.progress.completed == state.progress.total);
            lastCompleted = state.progress.completed;
            // The four chapter statuses are reported on each phase, before research is reached and
            // after it is done, not just while it is current.
            QCOMPARE(state.researchStatuses.size(), 4);
            if (!state.currentSubstep) break;
            const WalkerCurrentSubstep& substep = *state.currentSubstep;
            met << substep.moduleId;
            // The walker reads "meta" as the answer type for each phase. The type a page really
            // works with can sit inside config, as theGoalProposalConfig shows.
            QCOMPARE(substep.answerType, QStringLiteral("meta"));
            QCOMPARE(sessionText(substep.config["substepId"]), substep.substepId);
            // The readers accept every reply a page asks for on this phase.
            SubstepGenerateResult::fromJson(session.generateSubstepJson(substep.moduleId, substep.substepId));
            readHint(session);
            // Research is one phase in the walk but takes four commits, one for each chapter id.
            // The single commit in the other branch would not complete it.
            if (substep.kind == WalkerSubstepKind::research) {
                // The loop runs over the state read before any of this phase's commits. That copy
                // does not change as chapters are committed, so each status seen here is still the
                // one from before its own commit and must not be terminal.
                for (const auto& [id, status] : state.researchStatuses) {
                    const SubstepGenerateResult generated = SubstepGenerateResult::fromJson(session.generateSubstepJson(substep.moduleId, id));
                    QCOMPARE(generated.candidates.size(), 3);
                    QVERIFY(!status.isTerminal());
                    session.commitSubstep(substep.moduleId, id, J("{}"));
                }
            } else {
                QCOMPARE(dumped(session.commitSubstep(substep.moduleId, substep.substepId, J("{}"))), QStringLiteral(R"({"ok":true})"));
            }
        }
        QStringList expected;
        for (const WalkerPhaseDef& phase : session.phases()) expected << QString::fromLatin1(phase.moduleId);
        // Equality of the two lists shows three things at once: no phase is skipped, none is met
        // twice, and the order is that of the visible phases.
        QCOMPARE(met, expected);
        const WalkerState done = readState(session);
        QCOMPARE(done.progress.completed, done.progress.total);
        // Once the walk is over each chapter must be terminal and must carry content. A terminal
        // status without content would leave a page with nothing to show for that chapter.
        for (const auto& [id, status] : done.researchStatuses) QVERIFY(status.isTerminal() && status.content);
        const WalkerCompletion completion = WalkerCompletion::fromJson(session.completeJson());
        // The count is sent beside the list it counts, so the two have to agree for each persona
        // and flow.
        QCOMPARE(completion.mandatesCount, completion.modulesActivated.size());
        // The first briefing is exactly one day after the clock's time, in UTC and with
        // milliseconds. The expected text is built from the same fake clock, so the check depends
        // on that clock not moving between the two calls.
        QCOMPARE(completion.firstBriefingAt, clock.now().toUTC().addDays(1).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")));
    }

    // A finished session stands one past the last phase, so a single step back lands on the last
    // phase and not on the one before it.
    void walkingBack()
    {
        FakeClock clock;
        SimulatedOnboardingSession finished(clock, std::nullopt, 99, false);
        QVERIFY(finished.goBack());
        QCOMPARE(currentModule(finished), QStringLiteral("review-plan"));

        SimulatedOnboardingSession session(clock, std::nullopt, 0, false);
        // At the first phase goBack reports false and leaves the index at 0, so a caller can tell
        // that nothing happened.
        QVERIFY(!session.goBack());
        QCOMPARE(session.phaseIndex(), 0);
        SimulatedOnboardingSession third(clock, std::nullopt, 3, false);
        QVERIFY(third.goBack());
        // Index 3 steps back to 2. The expected module is taken from the full phase table, which
        // agrees with the visible phases here because the footprint phase, the one that can be
        // hidden, comes later at index 4.
        QCOMPARE(currentModule(third), QString::fromLatin1(kEarlierFlowWalkerPhases[2].moduleId));
    }

    // Setting the persona changes the seed, the visible phases and perhaps the index, so these are
    // checked together. The session starts without a persona, since a given one would leave
    // nothing for setPersonaAndReseed to do.
    void theIntroductionSetsThePersonaOnce()
    {
        FakeClock clock;
        // Finished with 15 phases; a non-business persona has 14, so the index is clamped.
        SimulatedOnboardingSession session(clock, std::nullopt, 15, false);
        session.markIntroComplete();
        // Completing the intro on a finished walk has no effect; the index stays at 15.
        QCOMPARE(session.phaseIndex(), 15);
        session.setPersonaAndReseed(QStringLiteral("FOUNDER"));
        QCOMPARE(session.phases().size(), 14);
        // The founder's walk has 14 phases, so the old index 15 would point beyond the finished
        // position. It is clamped to 14, which keeps the walk finished.
        QCOMPARE(session.phaseIndex(), 14);
        QVERIFY(readState(session).personaSet);
        // The hint now carries the founder fixture's name, which shows that the persona change
        // reseeded the session and did not merely store the type.
        QCOMPARE(sessionText(session.identityHintDataJson()["name"]), QStringLiteral("Kiran Oduya"));
        // A second persona never reseeds.
        session.setPersonaAndReseed(QStringLiteral("RESTAURANT_OWNER"));
        QCOMPARE(session.professionType(), QStringLiteral("FOUNDER"));
        QCOMPARE(session.phases().size(), 14);
        // The intro completes only while the walk is on it.
        SimulatedOnboardingSession atIntro(clock, QStringLiteral("FOUNDER"), 0, true);
        atIntro.markIntroComplete();
        QCOMPARE(currentModule(atIntro), QStringLiteral("connect"));
        atIntro.markIntroComplete();
        // The second call changes nothing because the walk has already left the intro. Without
        // that rule a repeated call would skip the connect phase unanswered.
        QCOMPARE(currentModule(atIntro), QStringLiteral("connect"));
    }

    // Follows the four chapters through their possible answers while the walk stands on research.
    // The second chapter has no findings in its fixture, which brings out the fallback for its
    // content.
    void researchProgressAndStatuses()
    {
        FakeClock clock;
        // 15 phases and four research chapters: 18 units, research at index 3.
        auto session = sessionWithFixture(clock, QString(), false, 3, [](Json& f) { f["researchSubsteps"][1].erase("findings"); });
        QCOMPARE(readState(*session).progress.total, 18);
        commit(*session, "research", "personal_background", R"({"status":"COMPLETED"})");
        // Three phases lie before research, so the walk starts with 3 units and the first
        // completed chapter makes 4.
        QCOMPARE(readState(*session).progress.completed, 4);
        commit(*session, "research", "recent_activity", R"({"status":"SKIPPED"})");
        // A body without a status counts as COMPLETED.
        commit(*session, "research", "competitive_landscape", "{}");
        commit(*session, "research", "audience", R"({"status":"IN_REVIEW"})");
        WalkerState state = readState(*session);
        // Three phases plus the completed, skipped and completed chapters give 6. The chapter in
        // review is not terminal, so it adds nothing and keeps the walk on research.
        QCOMPARE(state.progress.completed, 6);
        QCOMPARE(state.currentSubstep->moduleId, QStringLiteral("research"));
        // The findings are read from the session, so the expected line does not have to repeat the
        // fixture's wording.
        const QString findings = sessionText(session->researchSubsteps()[0]["findings"]);
        const QString landscape = sessionText(session->researchSubsteps()[2]["findings"]);
        // A terminal chapter shows its findings, skipped ones included. The chapter without
        // findings falls back to "Recent activity", and the one in review has null content because
        // it is not terminal yet.
        QCOMPARE(researchStatusesLine(state),
                 QStringLiteral("personal_background=COMPLETED/%1 recent_activity=SKIPPED/Recent activity "
                                "competitive_landscape=COMPLETED/%2 audience=IN_REVIEW/null")
                     .arg(findings, landscape));
        for (const auto& [id, status] : state.researchStatuses) QCOMPARE(status.source, QStringLiteral("cached"));
        // The last chapter done moves the walk on.
        commit(*session, "research", "audience", "{}");
        // Committing the same chapter again replaces IN_REVIEW with COMPLETED, which makes all
        // four terminal. The next phase is footprint because a session without a persona counts as
        // a business.
        QCOMPARE(currentModule(*session), QStringLiteral("footprint"));
    }

    // The research commit is sent while the walk still stands on the intro, and a skip is used as
    // the answer. Neither matters: one research answer of this kind is enough to empty the hint.
    void theIdentityHintLastsUntilResearchIsAnswered()
    {
        FakeClock clock;
        SimulatedOnboardingSession session(clock, QStringLiteral("RESTAURANT_OWNER"), 0, true);
        const IdentityHint before = readHint(session);
        QCOMPARE(before.name, QStringLiteral("Saffron Lane Kitchens"));
        QCOMPARE(before.handles.size(), 1);
        commit(session, "research", "audience", R"({"status":"SKIPPED"})");
        QVERIFY(readHint(session).isEmpty());
        // An emptied hint still has all four keys, with null for the single values and an empty
        // list for the handles. Readers can rely on the shape whether or not there is a hint.
        QCOMPARE(dumped(session.identityHintDataJson()), QStringLiteral(R"({"name":null,"handles":[],"website":null,"roleLabel":null})"));
    }

    // The clock is set to a time with milliseconds so that the briefing time can be checked in
    // full. The commits are sent with the walk still on the intro, and their answers are stored
    // all the same.
    void theCompletionSummary()
    {
        FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2, 123), Qt::UTC));
        SimulatedOnboardingSession session(clock, QStringLiteral("FOUNDER"), 0, false);
        // The number in the provider list is ignored and the two texts are kept, so
        // connectionsCount below is 2 and not 3.
        commit(session, "connect", "connect", R"({"editedOutputs":{"selectedProviders":["twitter",3,"gmail"]}})");
        // The pick keeps one of the six seeded goals and the custom title adds another, so two
        // modules are activated. The new goal's id takes the number of goals present before it was
        // added, giving custom-goal-6.
        commit(session, "goal-proposal", "pick",
               R"({"editedOutputs":{"picks":[{"title":"Draft the monthly investor and LP update"}],"custom":["Grow the newsletter"]}})");
        QCOMPARE(dumped(session.completeJson()),
                 QStringLiteral(R"({"modulesActivated":["goal-machinery-3","custom-goal-6"],"mandatesCount":2,"subjectsCount":3,)"
                                R"("streamsCount":3,"connectionsCount":2,"firstBriefingAt":"2026-03-05T09:15:02.123Z"})"));
        // Once the watch plan is committed, its rows are what is counted.
        session.commitWatchPlan(J(R"([{"candidateId":"watch-twitter-1"},"not a row"])"));
        // The plan holds two entries, but the plain text is not a row, so the count falls from the
        // earlier 3 to 1.
        QCOMPARE(session.completeJson()["streamsCount"].get<int>(), 1);
    }

    // Index 3 of the new flow is the goal proposal. Its config has its own answer type, separate
    // from the "meta" that the walker reads for the substep as a whole.
    void theGoalProposalConfig()
    {
        FakeClock clock;
        SimulatedOnboardingSession session(clock, QStringLiteral("FOUNDER"), 3, true);
        const WalkerState state = readState(session);
        QCOMPARE(state.currentSubstep->answerType, QStringLiteral("meta"));
        const Json& config = state.currentSubstep->config;
        QStringList keys;
        for (auto it = config.begin(); it != config.end(); ++it) keys << json::toQt(it.key());
        // The keys are compared in order, and this order is not alphabetical. The Json type used
        // here keeps keys as they were inserted, which is also what the whole-text comparisons in
        // this file depend on.
        QCOMPARE(keys, QStringList({"kind", "substepId", "title", "answerType", "goalGroups", "ungrouped", "allowCustom"}));
        QCOMPARE(sessionText(config["answerType"]), QStringLiteral("goal-proposal"));
        // The founder is seeded with six goals and all of them are offered ungrouped.
        QCOMPARE(int(config["ungrouped"].size()), 6);
        QCOMPARE(sessionText(config["ungrouped"][0]["title"]), QStringLiteral("Know what Pulsegrid and Uptora ship every week"));
        QCOMPARE(sessionText(config["ungrouped"][0]["nl_intent"]), session.goals()[0].nlIntent);
        QCOMPARE(config["ungrouped"][0]["confidence"].get<double>(), 0.8);
    }
};

// Tests of what a fixture turns into inside the session: defaults for absent keys, failures on
// wrong kinds, the exact text written back, and what a later reseed clears.
class SimulatedSessionSeedTest : public QObject {
    Q_OBJECT

private slots:
    // Candidates for the places a persona operates come from one of two sources in the fixture,
    // either a ready map or a list of locations. The three cases cover both, one and neither.
    void operatesCandidatesAtSeeding()
    {
        FakeClock clock;
        // A given map is kept whole, also beside locations.
        auto kept = sessionWithFixture(clock, QStringLiteral("POLITICIAN"), false, 0, [](Json& f) {
            f["footprintLocations"] = J(R"([{"id":"location-a","name":"A"}])");
        });
        QCOMPARE(sessionText((*kept->operatesCandidates())["discovery_mode"]), QStringLiteral("CANONICAL_PICKER"));
        // The added location is not merged into the given map and does not survive as a footprint
        // location either. The list starts empty so that later entries come from the prefill or
        // from the user.
        QVERIFY(kept->footprintLocations().empty());
        // Three locations give three discovered candidates in their order.
        SimulatedOnboardingSession restaurant(clock, QStringLiteral("RESTAURANT_OWNER"), 0, false);
        // Each location becomes a candidate with its name and a confidence of 0.85. The map has
        // the same form as a given one, so the prefill can treat both alike.
        QCOMPARE(dumped(*restaurant.operatesCandidates()),
                 QStringLiteral(R"({"category_hint":"OTHER","discovery_mode":"DISCOVERED","candidates":[)"
                                R"({"name":"Lotus Park outlet","confidence":0.85},{"name":"Riverside Row outlet","confidence":0.85},)"
                                R"({"name":"Old Mill outlet","confidence":0.85}]})"));
        QVERIFY(restaurant.footprintLocations().empty());
        // None give none.
        SimulatedOnboardingSession founder(clock, QStringLiteral("FOUNDER"), 0, false);
        // The result is an absent optional, not a map with an empty candidate list.
        QVERIFY(!founder.operatesCandidates());
    }

    // The record column picks the reader and writer pair, seed is the input, and written is either
    // the exact output text or "TypeError" for a seed that must be refused. Comparing whole texts
    // also fixes the key order and shows which keys are left out.
    void writersInTheirKeyOrder_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("written");
        // Only the row id is given, so this row shows the defaults for a date: date is null,
        // recurrence is one-time and the row is ticked.
        QTest::newRow("bare date row") << "date" << R"({"rowId":"track-date-x"})"
                                       << R"({"rowId":"track-date-x","title":"","date":null,"recurrence":"one-time","why":"","ticked":true})";
        QTest::newRow("date row ignores watch keys")
            << "date" << R"({"rowId":"d","title":"T","date":"2026-01-01T00:00:00.000Z","recurrence":"annual","source":"s","identifier":"i","cadenceMinutes":5,"automatic":true,"ticked":false})"
            << R"({"rowId":"d","title":"T","date":"2026-01-01T00:00:00.000Z","recurrence":"annual","why":"","ticked":false})";
        // The minutes arrive as 360.0 and are written as the whole number 360. The key automatic
        // is written because it is true; the live row below leaves it out.
        QTest::newRow("automatic watch row, cadence made whole")
            << "watch" << R"({"rowId":"w","source":"S","identifier":"@h","cadenceMinutes":360.0,"cadenceOptions":[{"label":"Every 6 hours","value":360}],"automatic":true})"
            << R"({"rowId":"w","source":"S","identifier":"@h","cadenceMinutes":360,"cadenceOptions":[{"label":"Every 6 hours","value":360}],"why":"","ticked":true,"automatic":true})";
        // A null identifier and a false automatic are both dropped from the output, while absent
        // minutes are written as null. Absent, null and false are thus not treated alike across
        // the keys.
        QTest::newRow("live watch row") << "watch" << R"({"rowId":"w","identifier":null,"automatic":false})"
                                        << R"({"rowId":"w","source":"","cadenceMinutes":null,"cadenceOptions":[],"why":"","ticked":true})";
        // Fractions of a minute are cut off and not rounded, so 59.9 becomes 59. The missing
        // connect is left out entirely, but a missing placeholder is written as an empty text
        // because add itself is present.
        QTest::newRow("section without connect, add without placeholder")
            << "section" << R"({"key":"news","rows":[{"rowId":"r","cadenceMinutes":59.9}],"add":{"kind":"keyword"}})"
            << R"({"key":"news","title":"","helpsWith":{"goalIds":[],"line":""},"rows":[{"rowId":"r","source":"","cadenceMinutes":59,"cadenceOptions":[],"why":"","ticked":true}],"add":{"kind":"keyword","placeholder":""}})";
        // The section's key decides how its rows are read and written. Under "dates" a row gets
        // date and recurrence; under "news" in the row above it gets source and cadence.
        QTest::newRow("dates section with connect")
            << "section" << R"({"key":"dates","title":"Important dates","connectMode":"single","connectProviders":[{"provider":"news"}],"rows":[{"rowId":"d","title":"T"}]})"
            << R"({"key":"dates","title":"Important dates","helpsWith":{"goalIds":[],"line":""},"connect":{"mode":"single","providers":[{"provider":"news"}]},"rows":[{"rowId":"d","title":"T","date":null,"recurrence":"one-time","why":"","ticked":true}]})";
        QTest::newRow("decision row with only its key") << "decision" << R"({"rowKey":"k"})"
                                                        << R"({"rowKey":"k","condition":"","severity":"routine","streams":[],"actions":[],"ticked":true,"editable":true})";
        // An explicit false for ticked must survive, since the default is true and would otherwise
        // tick the row again.
        QTest::newRow("decision group") << "group" << R"({"key":"self","rows":[{"rowKey":"k","ticked":false}]})"
                                        << R"({"key":"self","title":"","rows":[{"rowKey":"k","condition":"","severity":"routine","streams":[],"actions":[],"ticked":false,"editable":true}]})";
        QTest::newRow("flag rule selected by default")
            << "flag" << R"({"key":"k","condition":"c","matters":"critical","streams":["news"],"action":"a"})"
            << R"({"key":"k","condition":"c","matters":"critical","streams":["news"],"action":"a","selected":true})";
        // The seed gives its keys in a different order from the output, which shows that the
        // writer sets the order and does not echo the input.
        QTest::newRow("skip rule") << "skip" << R"({"selected":false,"streams":[],"condition":"c","key":"k"})"
                                   << R"({"key":"k","condition":"c","streams":[],"selected":false})";
        QTest::newRow("plan sheet") << "sheet" << R"({"sheetId":"s","template":"generic","title":"T","goalIds":["g"],"rows":[{"key":"x"}],"questions":[]})"
                                    << R"({"sheetId":"s","template":"generic","title":"T","goalIds":["g"],"strategyId":"","rows":[{"key":"x"}],"questions":[],"approved":false,"approvedAt":null})";
        // A flag rule has no default for matters, so leaving it out is an error and not an empty
        // value.
        QTest::newRow("flag rule without matters") << "flag" << R"({"key":"k","condition":"c","streams":[],"action":"a"})" << "TypeError";
        // Streams are required in a skip rule, whereas the decision row above gets an empty list
        // when they are absent.
        QTest::newRow("skip rule without streams") << "skip" << R"({"key":"k","condition":"c"})" << "TypeError";
        // The default for streams covers absence only. A list that is present is checked item by
        // item, and the number 1 is refused.
        QTest::newRow("decision row with a number for a stream") << "decision" << R"({"rowKey":"k","streams":[1]})" << "TypeError";
        QTest::newRow("watch row with text minutes") << "watch" << R"({"rowId":"w","cadenceMinutes":"60"})" << "TypeError";
        QTest::newRow("sheet with a text among its rows") << "sheet" << R"({"sheetId":"s","template":"t","title":"T","goalIds":[],"rows":["x"],"questions":[]})" << "TypeError";
    }
    void writersInTheirKeyOrder()
    {
        QFETCH(QString, record);
        QFETCH(QString, seed);
        QFETCH(QString, written);
        const Json in = J(seed.toUtf8().constData());
        // Stays empty if a row names an unknown record, so a misspelt record fails the comparison
        // where it might otherwise pass unnoticed.
        QString got;
        // Turning the exception into text lets the refused seeds share the table and the final
        // comparison with the accepted ones.
        try {
            // The flag selects the date form of a tracking row. It has to be the same when reading
            // and when writing, because the two forms have different keys.
            if (record == QLatin1String("date")) got = dumped(SeededTrackingRow::fromSeed(in, true).toJson(true));
            if (record == QLatin1String("watch")) got = dumped(SeededTrackingRow::fromSeed(in, false).toJson(false));
            if (record == QLatin1String("section")) got = dumped(SeededTrackingSection::fromSeed(in).toJson());
            if (record == QLatin1String("decision")) got = dumped(seededDecisionRow(in).toJson());
            if (record == QLatin1String("group")) got = dumped(seededDecisionGroup(in).toJson());
            if (record == QLatin1String("flag")) got = dumped(seededRulesFlagRow(in).toJson());
            if (record == QLatin1String("skip")) got = dumped(seededRulesSkipRow(in).toJson());
            if (record == QLatin1String("sheet")) got = dumped(SeededPlanSheet::fromSeed(in).toJson());
        } catch (const json::TypeError&) {
            got = QStringLiteral("TypeError");
        }
        QCOMPARE(got, written);
    }

    // The first half removes optional keys and checks what takes their place; the second half
    // breaks required or typed values and expects the seed to be refused.
    void seedDefaultsAndFailures()
    {
        FakeClock clock;
        auto session = sessionWithFixture(clock, QStringLiteral("FOUNDER"), false, 0, [](Json& f) {
            for (const char* key : {"decisionsFloorLabel", "decisionsFloorItems", "decisionsJudgeText"}) f.erase(key);
            f["goals"][0].erase("picked");
        });
        QCOMPARE(session->decisionsFloorLabel(), QStringLiteral("I will always"));
        QVERIFY(session->decisionsFloorItems().isEmpty());
        QCOMPARE(session->decisionsJudgeText(), QString());
        QCOMPARE(session->trackingTimezoneLabel(), QStringLiteral("India"));
        QCOMPARE(session->trackingTimezoneIana(), QStringLiteral("Asia/Kolkata"));
        // A goal without a picked key counts as picked, so a fixture has to say false to leave one
        // out.
        QVERIFY(session->goals()[0].picked);

        // Each change breaks one thing: a wrong kind inside a list, a missing required key, or a
        // single value of the wrong kind. The timezone label fails as false, so a value of the
        // wrong kind is not replaced by a default.
        const QList<std::function<void(Json&)>> broken{
            [](Json& f) { f["rulesFloorLabels"].push_back(3); },
            [](Json& f) { f.erase("identityHint"); },
            [](Json& f) { f["goals"][1].erase("lane"); },
            [](Json& f) { f["researchSubsteps"][0]["id"] = 7; },
            [](Json& f) { f["subjects"].push_back("a subject"); },
            [](Json& f) { f["trackingTimezoneLabel"] = false; },
        };
        for (const auto& change : broken) {
            // A fresh fixture is taken for each change, so a failure can only come from that one
            // change and not from an earlier one left behind.
            Json fixture = fixtureFor(clock, QStringLiteral("FOUNDER"));
            change(fixture);
            QVERIFY_THROWS_EXCEPTION(json::TypeError, session->applySeed(fixture));
        }
    }

    // Commits are made in all of the plans before the persona is set. The reseed clears the
    // tracking and decisions commits but leaves those of the rules and the watch plan in place.
    void reseedingClearsOnlyTheNewFlowCommits()
    {
        FakeClock clock;
        SimulatedOnboardingSession session(clock, std::nullopt, 3, true);
        commit(session, "research", "audience", "{}");
        session.commitTrackingPlan(J("{}"));
        session.commitDecisionsPlan(J("{}"));
        // A rules commit with nothing in it still counts as a commit and sets its time, which the
        // check after the reseed depends on.
        session.commitRulesPlan(nullptr, std::nullopt, nullptr);
        session.commitWatchPlan(Json::array());
        session.setPersonaAndReseed(QStringLiteral("POLITICIAN"));
        QVERIFY(!session.trackingCommittedAt());
        QVERIFY(!session.decisionsCommittedAt());
        QVERIFY(session.rulesCommittedAt());
        QVERIFY(session.watchCommittedAt());
        // The chapter answered before the persona was chosen is pending again, because the new
        // persona brings its own research chapters.
        for (const auto& [id, status] : readState(session).researchStatuses) QCOMPARE(status.status, QStringLiteral("PENDING"));
        QCOMPARE(int(session.trackingSections().size()), 7);
    }

    // The rows come from the persona list itself, so a persona added there is tested without a
    // change here. OTHER and an unknown type are added by hand.
    void everyPersonaSeeds_data()
    {
        QTest::addColumn<QString>("type");
        for (const PersonaRole& role : personaRoles()) QTest::newRow(qPrintable(role.professionType)) << role.professionType;
        QTest::newRow("OTHER") << "OTHER";
        QTest::newRow("unknown") << "SPACE_PIRATE";
    }
    void everyPersonaSeeds()
    {
        QFETCH(QString, type);
        FakeClock clock;
        for (bool newFlow : {false, true}) {
            SimulatedOnboardingSession session(clock, type, 0, newFlow);
            QCOMPARE(session.planSheets().size(), 2);
            QVERIFY(!session.trackingSections().isEmpty());
            // The walker reads the state at every phase, and the walk ends finished.
            for (int i = 0; i < session.phases().size(); ++i) {
                const WalkerState state = readState(session);
                QCOMPARE(state.currentSubstep->moduleId, QString::fromLatin1(session.phases()[i].moduleId));
                // Moves on without any answer, so this checks that each phase can be read from the
                // seed alone. It takes as many steps as there are phases, which leaves the walk
                // just past the last one.
                session.advance();
            }
            QVERIFY(!readState(session).currentSubstep);
            WalkerCompletion::fromJson(session.completeJson());
        }
    }
};

// Tests of the answers to single substeps: how picks and custom entries change the seeded lists,
// what is ignored, what is refused, and whether the walk moves on.
class SimulatedSessionSubstepTest : public QObject {
    Q_OBJECT

private slots:
    // The persona's subjects are replaced by five short ones so the picks can be followed by id.
    // The walk starts at index 1, which is the subjects phase of the earlier flow.
    void subjects()
    {
        FakeClock clock;
        auto session = sessionWithFixture(clock, QStringLiteral("FOUNDER"), false, 1, [](Json& f) {
            f["subjects"] = J(R"([{"id":"s1","label":"One","kind":"topic"},{"id":"s2","label":"Two","kind":"person","category":"PERSON"},
                                  {"id":"s3","label":"Three"},{"id":"s4","label":"Four"},{"id":"s5","label":"Five"}])");
        });
        const Json before = session->subjects();
        commit(*session, "subjects", "pick", R"({"editedOutputs":{"skipped":true,"picks":["s1"]}})");
        // The skip wins over the pick sent with it: the subjects stay as they were, although "s1"
        // alone was picked. The walk still moves on.
        QCOMPARE(dumped(session->subjects()), dumped(before));
        QCOMPARE(currentModule(*session), QStringLiteral("connect"));
        session->goBack();
        // The number 7 is ignored. The kept subjects come out in their seeded order, s2 before s4,
        // although they were picked the other way round, and the custom entry is added after them.
        commit(*session, "subjects", "pick", R"({"editedOutputs":{"picks":["s4","s2",7],"custom":["My own watch"]}})");
        session->goBack();
        // The previous commit moved the walk on, so it steps back to read the subjects config
        // again and see the stored result in it.
        const Json config = readState(*session).currentSubstep->config;
        // The custom id ends in a hash of its label. It is computed with the same helper here, so
        // the test does not carry a fixed number.
        const QString hash = QString::number(task_visuals::tagHash(QStringLiteral("My own watch")));
        QCOMPARE(dumped(config["subjectProposals"]),
                 QStringLiteral(R"([{"id":"s2","label":"Two","category":"PERSON","connectors":[]},)"
                                R"({"id":"s4","label":"Four","category":"","connectors":[]},)"
                                R"({"id":"custom-0-%1","label":"My own watch","category":"custom","connectors":[]}])")
                     .arg(hash));
        QVERIFY(config["allowCustom"].get<bool>());
    }

    // Three competitors cover a plain handle, a handle with doubled signs, and none at all but a
    // website. Index 4 is the competitors phase for a founder, who has no footprint phase before
    // it.
    void competitors()
    {
        FakeClock clock;
        auto session = sessionWithFixture(clock, QStringLiteral("FOUNDER"), false, 4, [](Json& f) {
            f["competitors"][1]["handle"] = "team@@uptora";
            f["competitors"][2].erase("handle");
            f["competitors"][2]["website"] = "latentix.example";
        });
        Json proposals = readState(*session).currentSubstep->config["competitorProposals"];
        QCOMPARE(dumped(proposals[0]),
                 QStringLiteral(R"({"id":"competitor-pulsegrid","name":"Pulsegrid","angle":"The most-cited rival in customer conversations.",)"
                                R"("platforms":[{"platform":"twitter","handle":"pulsegrid"}],"website":null})"));
        // Just one "@" is removed, wherever it stands: "team@@uptora" becomes "team@uptora" and
        // keeps the second sign.
        QCOMPARE(dumped(proposals[1]["platforms"]), QStringLiteral(R"([{"platform":"twitter","handle":"team@uptora"}])"));
        // Without a handle the platforms list is empty; no entry with a blank handle is written.
        QCOMPARE(dumped(proposals[2]["platforms"]), QStringLiteral("[]"));
        QCOMPARE(sessionText(proposals[2]["website"]), QStringLiteral("latentix.example"));
        commit(*session, "competitors", "confirm", R"({"editedOutputs":{"confirmed":[]}})");
        // An empty confirmed list is a real answer that keeps none. It differs from a missing
        // list, which would say nothing about the competitors.
        QVERIFY(session->competitors().empty());
        QCOMPARE(currentModule(*session), QStringLiteral("goal-proposal"));
    }

    // Picks are matched to goals by title. The rows separate three cases: no picks key, picks that
    // match nothing, and picks that match one goal.
    void goalPicks_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QStringList>("goals");
        const QStringList founder{"goal-watch-1+", "goal-watch-2+", "goal-watch-3+", "goal-machinery-1+", "goal-machinery-2+", "goal-machinery-3+"};
        // Without a picks key the seeded flags stay as they are, and custom is ignored because it
        // is a text and not a list.
        QTest::newRow("no picks leaves the flags") << R"({"custom":"not a list"})" << founder;
        // A picks list is present, so it decides all flags. No entry matches a title, and the
        // empty title, the missing title and the plain text are passed over without an error, so
        // all six goals end up unpicked.
        QTest::newRow("picks naming no title") << R"({"picks":[{"title":"Something else"},{"title":""},{},"x"]})"
                                               << QStringList{"goal-watch-1-", "goal-watch-2-", "goal-watch-3-", "goal-machinery-1-", "goal-machinery-2-", "goal-machinery-3-"};
        QTest::newRow("one pick kept") << R"({"picks":[{"title":"Catch press about Tracewell before press calls"}]})"
                                       << QStringList{"goal-watch-1-", "goal-watch-2+", "goal-watch-3-", "goal-machinery-1-", "goal-machinery-2-", "goal-machinery-3-"};
        // Empty, blank and numeric entries are dropped. With six goals seeded, " Padded " becomes
        // custom-goal-6; that makes seven goals, so "Second" becomes custom-goal-7.
        QTest::newRow("custom goals counted before each is added")
            << R"({"custom":["", "   ", 4, " Padded ", "Second"]})" << founder + QStringList{"custom-goal-6+", "custom-goal-7+"};
    }
    void goalPicks()
    {
        QFETCH(QString, edited);
        QFETCH(QStringList, goals);
        FakeClock clock;
        SimulatedOnboardingSession session(clock, QStringLiteral("FOUNDER"), 5, false);
        session.commitSubstep(QStringLiteral("goal-proposal"), QStringLiteral("pick"), Json{{"editedOutputs", J(edited.toUtf8().constData())}});
        QCOMPARE(goalLine(session), goals);
        QCOMPARE(currentModule(session), QStringLiteral("connection-plan"));
        // Only the row with custom goals has more than six, so the fields of an added goal are
        // checked just there and the index 6 is within range.
        if (goals.size() > 6) {
            const SeededGoal& padded = session.goals()[6];
            // Blanks around the text are used only to decide whether the entry is empty. The title
            // and the intent keep the text as it was typed.
            QCOMPARE(padded.title, QStringLiteral(" Padded "));
            QCOMPARE(padded.nlIntent, QStringLiteral(" Padded "));
            QCOMPARE(padded.metric + QLatin1Char('|') + padded.rationale + QLatin1Char('|') + padded.lane,
                     QStringLiteral("progress|You added this yourself.|WATCH"));
        }
    }

    // The fixture's dates are worked out from the clock: with the clock at 4 March 09:00 UTC, the
    // first date falls on 24 March at the same time. A fixed clock is needed for the text to
    // match.
    void importantDates()
    {
        FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC));
        auto session = sessionWithFixture(clock, QStringLiteral("FOUNDER"), false, 8, [](Json& f) {
            f["importantDates"][2]["priority"] = "low";
            f["importantDates"][2]["notes"] = "bring slides";
        });
        Json proposals = readState(*session).currentSubstep->config["importantDateProposals"];
        // The whole text is compared, so it also shows that a date without notes is written
        // without the key.
        QCOMPARE(dumped(proposals[0]), QStringLiteral(R"({"id":"date-infra-conference","title":"Annual infra conference talk slot",)"
                                                      R"("date":"2026-03-24T09:00:00.000Z","category":"milestone","recurrence":"one-time","priority":"high"})"));
        QCOMPARE(sessionText(proposals[1]["priority"]), QStringLiteral("medium"));
        // Both changed values are joined into one text, "low" followed by "bring slides", to check
        // them in a single comparison.
        QCOMPARE(sessionText(proposals[2]["priority"]) + sessionText(proposals[2]["notes"]), QStringLiteral("lowbring slides"));
        commit(*session, "important-dates", "confirm",
               R"({"editedOutputs":{"confirmed":["date-v2-launch"],"added":["x",{"title":"Skip me?"},{"title":"Demo day","date":"2026-05-01","notes":null}]}})");
        // The added date is filled out to a full record: the label repeats the title, and
        // category, recurrence and priority get standard values. The null notes are left out.
        QCOMPARE(dumped(session->importantDates()[2]),
                 QStringLiteral(R"({"id":"custom-date-2-Demo day","title":"Demo day","label":"Demo day","date":"2026-05-01",)"
                                R"("category":"custom","recurrence":"one-time","priority":"medium"})"));
        QCOMPARE(sessionText(session->importantDates()[0]["id"]), QStringLiteral("date-v2-launch"));
        // One confirmed date and two of the three added entries make three. Seeded dates that were
        // not confirmed are gone.
        QCOMPARE(int(session->importantDates().size()), 3);
    }

    void researchPrefillsTheFootprint()
    {
        FakeClock clock;
        // The list holds surrounding blanks, an empty name, repeats in other letter case, and more
        // names than a footprint may have. North, south, East, West, Harbour, Old Town, Ridge and
        // Lake are the eight that count; Bay would be the ninth.
        const QStringList names{"North", "south ", "  ", "SOUTH", "East", "north", "West", "Harbour", "Old Town", "Ridge", "Lake", "Bay"};
        auto session = sessionWithFixture(clock, QString(), false, 3, [&](Json& f) { f["operatesCandidates"] = namedCandidates(names); });
        for (const char* id : {"personal_background", "recent_activity", "competitive_landscape"}) {
            session->commitSubstep(QStringLiteral("research"), QString::fromLatin1(id), J("{}"));
            // The prefill waits for the last chapter. After each of the first three the locations
            // must still be empty.
            QVERIFY(session->footprintLocations().empty());
        }
        QCOMPARE(currentModule(*session), QStringLiteral("research"));
        commit(*session, "research", "audience", "{}");
        QCOMPARE(currentModule(*session), QStringLiteral("footprint"));
        // Names are trimmed and compared without regard to case, and the first spelling wins, so
        // "south " stays as "south" and "SOUTH" is dropped. Counting stops at eight, after
        // cleaning and not before.
        QCOMPARE(dumped(session->footprintLocations()),
                 QStringLiteral(R"([{"name":"North"},{"name":"south"},{"name":"East"},{"name":"West"},{"name":"Harbour"},)"
                                R"({"name":"Old Town"},{"name":"Ridge"},{"name":"Lake"}])"));
        QVERIFY(session->prefilled());
        const Json footprint = readState(*session).currentSubstep->config["footprintConfig"];
        // Only the end of the text is compared, since the locations before it were checked above.
        // The flag for a single location is false because several were found.
        QVERIFY(dumped(footprint).endsWith(QStringLiteral(R"("maxLocations":8,"description":"","prefilled":true,"singleLocationLikely":false})")));
        // A skip keeps the locations as the user's own.
        commit(*session, "footprint", "locations", R"({"editedOutputs":{"skipped":true}})");
        QCOMPARE(int(session->footprintLocations().size()), 8);
        // The prefilled mark is removed by the skip even though the eight locations stay the same.
        QVERIFY(!session->prefilled());
        QCOMPARE(currentModule(*session), QStringLiteral("competitors"));
    }

    // The number of locations expected is 0 wherever a condition for the prefill is not met, and 1
    // in the single row where all are.
    void prefillNeedsDiscoveredNames_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("operates");
        QTest::addColumn<int>("locations");
        // The map is in order but none of its entries has a usable name: blanks, a plain text and
        // a record without a name are passed over without an error.
        QTest::newRow("blank names") << "OTHER" << R"({"candidates":[{"name":"  "},{"name":""},"x",{}]})" << 0;
        QTest::newRow("a canonical list is never used") << "OTHER" << R"({"discovery_mode":"CANONICAL_PICKER","candidates":[{"name":"A"}]})" << 0;
        // A founder has no footprint to fill, so even a good discovered name is left unused.
        QTest::newRow("not a business") << "FOUNDER" << R"({"candidates":[{"name":"A"}]})" << 0;
        QTest::newRow("mode absent counts as discovered") << "OTHER" << R"({"candidates":[{"name":"A"}]})" << 1;
    }
    void prefillNeedsDiscoveredNames()
    {
        QFETCH(QString, type);
        QFETCH(QString, operates);
        QFETCH(int, locations);
        FakeClock clock;
        auto session = sessionWithFixture(clock, type, false, 3, [&](Json& f) { f["operatesCandidates"] = J(operates.toUtf8().constData()); });
        // All chapters have to be committed, because the prefill runs only when the last one is
        // done. The ids are read from the session so that this holds for each persona in the
        // table.
        for (const Json& substep : session->researchSubsteps()) session->commitSubstep(QStringLiteral("research"), sessionText(substep["id"]), J("{}"));
        QCOMPARE(int(session->footprintLocations().size()), locations);
        // The mark follows the result: an attempt that finds no names must not claim that the
        // footprint was prefilled.
        QCOMPARE(session->prefilled(), locations > 0);
    }

    // The sessions start directly on the footprint phase, so the flag can be read without
    // answering research first.
    void singleLocationLikely()
    {
        FakeClock clock;
        auto footprintOf = [](SimulatedOnboardingSession& s) { return readState(s).currentSubstep->config["footprintConfig"]["singleLocationLikely"].get<bool>(); };
        auto one = sessionWithFixture(clock, QString(), false, 4, [](Json& f) { f["operatesCandidates"] = namedCandidates({"Only"}); });
        // One discovered name suggests a single place; two names in the next session do not.
        QVERIFY(footprintOf(*one));
        auto two = sessionWithFixture(clock, QString(), false, 4, [](Json& f) { f["operatesCandidates"] = namedCandidates({"A", "B"}); });
        QVERIFY(!footprintOf(*two));
        // Locations the user committed say otherwise; the commit on the phase moves on.
        commit(*one, "footprint", "locations", R"({"editedOutputs":{"locations":[{"name":"Mine"},"x"]}})");
        // The commit moved the walk on to the next phase, so it has to step back before the
        // footprint config can be read again.
        one->goBack();
        QVERIFY(!footprintOf(*one));
        // One location is stored, the same number as before, yet the flag is now false. The flag
        // therefore depends on where the locations came from and not just on how many there are.
        // The plain text "x" was dropped.
        QCOMPARE(dumped(one->footprintLocations()), QStringLiteral(R"([{"name":"Mine"}])"));
    }

    void theNewFlowResearchPhase()
    {
        FakeClock clock;
        // A business persona: the research config carries the competitors and the footprint,
        // which building it prefills from the discovered candidates.
        SimulatedOnboardingSession restaurant(clock, QStringLiteral("RESTAURANT_OWNER"), 2, true);
        // Must be checked before the state is read, since the next line fills the locations as it
        // builds the config.
        QCOMPARE(restaurant.footprintLocations().size(), 0);
        const Json config = readState(restaurant).currentSubstep->config;
        QCOMPARE(int(config["competitorProposals"].size()), 3);
        // The three outlets seeded as discovered candidates appear here as locations.
        QCOMPARE(int(config["operatesCandidates"]["locations"].size()), 3);
        QVERIFY(restaurant.prefilled());
        // Its footprint commit is stored without moving the walk, which has no footprint phase.
        commit(restaurant, "footprint", "locations", R"({"editedOutputs":{"locations":[{"name":"Lotus Park outlet"}]}})");
        QCOMPARE(int(restaurant.footprintLocations().size()), 1);
        QCOMPARE(currentModule(restaurant), QStringLiteral("research"));
        // The competitors have no phase of their own in this walk, so their answer is stored while
        // research stays current.
        commit(restaurant, "competitors", "confirm", R"({"editedOutputs":{"confirmed":["competitor-tandoor-tales"]}})");
        QCOMPARE(currentModule(restaurant), QStringLiteral("research"));
        // Not a business: no footprint in the config.
        SimulatedOnboardingSession founder(clock, QStringLiteral("FOUNDER"), 2, true);
        QVERIFY(!readState(founder).currentSubstep->config.contains("operatesCandidates"));
        // The earlier flow's research has no config of its own.
        SimulatedOnboardingSession earlier(clock, QStringLiteral("FOUNDER"), 3, false);
        QCOMPARE(int(readState(earlier).currentSubstep->config.size()), 4);
    }

    // Asks for generated content on a research chapter, on an unknown chapter and on another
    // module. None of the three is an error; they differ in the source they report.
    void generate()
    {
        FakeClock clock;
        SimulatedOnboardingSession politician(clock, QStringLiteral("POLITICIAN"), 3, false);
        const Json first = politician.generateSubstepJson(QStringLiteral("research"), QStringLiteral("personal_background"));
        const SubstepGenerateResult read = SubstepGenerateResult::fromJson(first);
        // The canonical candidates come with the personal background chapter. The audience chapter
        // below answers null for the same persona.
        QVERIFY(read.operatesCandidates && read.operatesCandidates->isCanonical());
        QCOMPARE(read.operatesCandidates->candidates[0].canonicalId, QStringLiteral("navrashtra-harigaon-east"));
        // A candidate's id is made of the chapter id and its position from zero, so the second one
        // ends in -1. Label and value hold the same text.
        QCOMPARE(dumped(first["candidates"][1]),
                 QStringLiteral(R"({"id":"candidate-personal_background-1","label":"Known for the Harigaon Water Mission",)"
                                R"("value":"Known for the Harigaon Water Mission","source":"preflight","confidence":0.85})"));
        QCOMPARE(sessionText(first["source"]), QStringLiteral("preflight"));
        QVERIFY(politician.generateSubstepJson(QStringLiteral("research"), QStringLiteral("audience"))["operatesCandidates"].is_null());
        // A business persona never gets them here.
        SimulatedOnboardingSession restaurant(clock, QStringLiteral("RESTAURANT_OWNER"), 3, false);
        QVERIFY(restaurant.generateSubstepJson(QStringLiteral("research"), QStringLiteral("personal_background"))["operatesCandidates"].is_null());
        // A chapter id that does not exist gives an empty reply from "catalog-defaults" with a
        // null summary, but still with all its keys.
        QCOMPARE(dumped(politician.generateSubstepJson(QStringLiteral("research"), QStringLiteral("no_such_piece"))),
                 QStringLiteral(R"({"candidates":[],"pamperingHooks":[],"summary":null,"extractedData":null,"operatesCandidates":null,)"
                                R"("source":"catalog-defaults","autoSkipped":false})"));
        // A module other than research gets a fixed summary and the source "cached", whether or
        // not the walk is on it.
        QCOMPARE(dumped(politician.generateSubstepJson(QStringLiteral("module-picker"), QStringLiteral("pick"))),
                 QStringLiteral(R"({"candidates":[],"pamperingHooks":[],"summary":"Nothing new to confirm here. This already reflects what I found.",)"
                                R"("extractedData":null,"operatesCandidates":null,"source":"cached","autoSkipped":false})"));
    }

    // The commit is not matched against the current phase here. Index 2 is the connect phase, yet
    // an answer for "achievement" moves the walk to 3, and the body may even be a list.
    void commitsOfOtherModulesMoveOn()
    {
        FakeClock clock;
        SimulatedOnboardingSession session(clock, QStringLiteral("FOUNDER"), 2, false);
        QCOMPARE(dumped(commit(session, "achievement", "pick", "[1,2]")), QStringLiteral(R"({"ok":true})"));
        QCOMPARE(session.phaseIndex(), 3);
        commit(session, "connect", "connect", R"({"editedOutputs":{"selectedProviders":"twitter"}})");
        QCOMPARE(session.phaseIndex(), 4);
        // A text where a list of providers is expected is ignored, not refused: nothing is
        // connected and the walk still moved on.
        QVERIFY(session.connectedProviders().isEmpty());
    }

    // A value of the wrong kind fails the commit, and what it changed before stays changed.
    void typeErrorsKeepWhatWasDone()
    {
        FakeClock clock;
        auto session = sessionWithFixture(clock, QString(), false, 3, [](Json& f) {
            f["operatesCandidates"] = J(R"({"discovery_mode":"DISCOVERED","candidates":"North"})");
        });
        for (const char* id : {"personal_background", "recent_activity", "competitive_landscape"})
            session->commitSubstep(QStringLiteral("research"), QString::fromLatin1(id), J("{}"));
        // The fourth chapter starts the prefill, which meets a text where the candidate list
        // should be. The three commits before it succeed because they do not touch the candidates.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, commit(*session, "research", "audience", "{}"));
        // The status is stored before the prefill runs, so it stays COMPLETED after the failure.
        // The walk moves on only after the prefill, so it is still on research. Changing that
        // order would change both checks.
        QCOMPARE(session->researchSubstepStatus(QStringLiteral("audience")), QStringLiteral("COMPLETED"));
        QCOMPARE(currentModule(*session), QStringLiteral("research"));

        // Each body has a wrong kind where the session insists on the right one, such as a text
        // for a list of picks. This is stricter than for single entries, where a stray number in a
        // picks list is merely ignored.
        const QList<std::pair<const char*, const char*>> wrongKinds{
            {"research", R"({"status":3})"},
            {"subjects", R"({"editedOutputs":{"picks":"s1"}})"},
            {"subjects", R"({"editedOutputs":[]})"},
            {"competitors", R"({"editedOutputs":{"confirmed":{"id":"x"}}})"},
            {"goal-proposal", R"({"editedOutputs":{"picks":[{"title":5}]}})"},
            {"important-dates", R"({"editedOutputs":{"confirmed":"date-1"}})"},
        };
        for (const auto& [module, body] : wrongKinds) {
            // A new session for each pair, because a failed commit may leave changes behind that
            // would affect the next one.
            SimulatedOnboardingSession fresh(clock, QStringLiteral("FOUNDER"), 0, false);
            QVERIFY_THROWS_EXCEPTION(json::TypeError, commit(fresh, module, "x", body));
            QCOMPARE(fresh.phaseIndex(), 0);
        }
    }
};

// The three Q_OBJECT classes are defined in this source file, so the moc output has to be included
// below, after their definitions. Without that include their meta-object code would be missing
// when the program is linked.
MORVANE_TEST(SimulatedSessionWalkTest)
MORVANE_TEST(SimulatedSessionSeedTest)
MORVANE_TEST(SimulatedSessionSubstepTest)

#include "simulated_session_tests.moc"
