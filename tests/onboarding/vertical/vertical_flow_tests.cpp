// The vertical onboarding's pages behind their views: the card layout, what the flow shows for
// each saved state, the whole road through both hand-offs, one answer back at a time, the resume
// after a restart, the flow choice's way out, the stub landing's picks and the diagnostics row.

#include "vertical_rig.h"

#include "support/test_main.h"

#include "features/onboarding/entry/flow_choice_controller.h"
#include "features/onboarding/vertical/onboarding_ready_controller.h"
#include "features/onboarding/walker/stub_landing_controller.h"
#include "features/onboarding/vertical/vertical_flow_rules.h"
#include "features/onboarding/vertical/vertical_onboarding_flow_controller.h"
#include "features/onboarding/walker/widgets/choice_card_layout.h"
#include "features/settings/account/diagnostics_settings_controller.h"
#include "storage/preference_store.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;
using View = VerticalOnboardingFlowController::View;

namespace {

// Flattens rows to one comparable line, such as "Portfolio=Political|Role=Political party". No
// rows give an empty string, which the tables use to expect an empty list.
QString rowsText(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        out << map.value("caption").toString() + QLatin1Char('=') + map.value("value").toString();
    }
    return out.join(QLatin1Char('|'));
}

// Joins the ids in the order the flow offers them, so a comparison checks the order of the cards
// as well as their presence.
QString optionIds(const VerticalOnboardingFlowController& flow)
{
    QStringList out;
    for (const QVariant& option : flow.options()) out << option.toMap().value("id").toString();
    return out.join(QLatin1Char(','));
}

} // namespace

// There is no shared fixture: a test that needs state builds its own VerticalRig, so saved
// answers, routes and queued frames cannot leak from one row to the next. Controllers are driven
// directly, without their views, and frames move on when the test pumps them.
class VerticalFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fewer than four options stack in one column of wide cards; four and more share two
    // columns of upright cards, each half the width less half the gap.
    void optionLayout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cardWidth");
        QTest::addColumn<int>("card");
        // Zero options still yield one column, so the card width stays defined when a view has
        // nothing to offer.
        QTest::newRow("none") << 0 << 600.0 << 1 << 600.0 << int(ChoiceCardLayout::Horizontal);
        QTest::newRow("three") << 3 << 600.0 << 1 << 600.0 << int(ChoiceCardLayout::Horizontal);
        // Half of 600 is 300, less 6 for half of a 12 gap, gives 294. The next row keeps the
        // fraction: 721 / 2 - 6 = 354.5, with no rounding to whole pixels.
        QTest::newRow("four") << 4 << 600.0 << 2 << 294.0 << int(ChoiceCardLayout::Vertical);
        QTest::newRow("five, odd width") << 5 << 721.0 << 2 << 354.5 << int(ChoiceCardLayout::Vertical);
        // Half of nothing less half the gap would be -6; the width is held at zero instead. The
        // column count still follows the number of options.
        QTest::newRow("no width") << 5 << 0.0 << 2 << 0.0 << int(ChoiceCardLayout::Vertical);
        QTest::newRow("negative width") << 2 << -10.0 << 1 << 0.0 << int(ChoiceCardLayout::Horizontal);
    }
    void optionLayout()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, cardWidth);
        QFETCH(int, card);
        const choice_cards::OptionLayout layout = choice_cards::optionLayout(count, width);
        QCOMPARE(layout.columns, columns);
        // QCOMPARE allows a tiny relative difference between doubles, but against an expected 0.0
        // nothing but zero passes, so the two clamped rows are checked exactly.
        QCOMPARE(layout.cardWidth, cardWidth);
        QCOMPARE(int(layout.card), card);
    }

    // What the flow shows for each saved state, with its cards and their layout over 600.
    void flowViews_data()
    {
        // The views are stored as int because the enum is cast for the table. An empty vertical
        // means nothing was chosen, and an empty answer means the first question is still open.
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("answer"); // the first step's answer, or none
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("options");
        QTest::addColumn<double>("cardWidth");
        QTest::newRow("nothing chosen")
            << "" << "" << int(View::VerticalChoice) << "What kind of portfolio do you belong to?"
            << "Pick the one that fits best. We'll tailor your experience accordingly." << "political,poultry,freestyle"
            << 600.0;
        QTest::newRow("political") << "political" << "" << int(View::Question) << "Which best describes you?"
                                   << "We will tailor your workspace and intake accordingly."
                                   << "party,politician,agency" << 600.0;
        // Five options reach the two-column layout, hence 294 where the three political options
        // keep the full 600. The empty subtitle is expected too: this question has none.
        QTest::newRow("poultry") << "poultry" << "" << int(View::Question) << "What kind of poultry operation?" << ""
                                 << "layer,breeder,broiler,integration,other" << 294.0;
        QTest::newRow("freestyle") << "freestyle" << "" << int(View::Question) << "What are you here to solve?" << ""
                                   << "marketing,branding,financial_ops,team_mgmt" << 294.0;
        // A finished flow has no heading and no options, so its card width is that of an empty
        // list, the full 600.
        QTest::newRow("answered") << "political" << "agency" << int(View::Finished) << "" << "" << "" << 600.0;
        // A stored answer finishes the step even when it matches none of the options; the flow
        // does not ask again. A vertical without questions, in the next row, is finished from the
        // start.
        QTest::newRow("answer that is no option") << "poultry" << "unknown" << int(View::Finished) << "" << "" << ""
                                                  << 600.0;
        QTest::newRow("vertical of no configuration") << "default" << "" << int(View::Finished) << "" << "" << ""
                                                      << 600.0;
    }
    void flowViews()
    {
        QFETCH(QString, vertical);
        QFETCH(QString, answer);
        QFETCH(int, view);
        QFETCH(QString, heading);
        QFETCH(QString, subtitle);
        QFETCH(QString, options);
        QFETCH(double, cardWidth);
        VerticalRig rig;
        // The state is saved before the controller exists, so the checks below show what it makes
        // of existing answers at construction, with no tap in between.
        rig.answerFirstStep(vertical, answer);
        VerticalOnboardingFlowController flow(rig.env.services());
        QCOMPARE(int(flow.view()), view);
        QCOMPARE(flow.heading(), heading);
        QCOMPARE(flow.subtitle(), subtitle);
        QCOMPARE(optionIds(flow), options);
        // The options come from the saved state and the width from the view, so the card width is
        // meaningful once both are known.
        flow.setAvailableWidth(600);
        QCOMPARE(flow.cardWidth(), cardWidth);
    }

    // The road through the flow as a user taps it, up to the hand-off's route: the walker (with
    // the introduction marked complete, also when that fails) only for an individual politician.
    void handoffs_data()
    {
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("putStatus");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("route");
        // The number of PUT requests expected, which tells the walker's hand-off from the stub's:
        // one for a politician, none for the others.
        QTest::addColumn<int>("puts");
        QTest::newRow("politician") << "political" << "politician" << 200 << "Start your background setup"
                                    << "/onboarding/walker" << 1;
        // The 500 changes nothing the user sees: same button, same route, and still a single
        // request, so a failed marking is not repeated.
        QTest::newRow("politician, marking fails") << "political" << "politician" << 500
                                                   << "Start your background setup" << "/onboarding/walker" << 1;
        QTest::newRow("party") << "political" << "party" << 200 << "Complete onboarding" << "/landing/stub" << 0;
        QTest::newRow("poultry") << "poultry" << "broiler" << 200 << "Complete onboarding" << "/landing/stub" << 0;
        QTest::newRow("freestyle") << "freestyle" << "team_mgmt" << 200 << "Complete onboarding" << "/landing/stub" << 0;
    }
    void handoffs()
    {
        QFETCH(QString, vertical);
        QFETCH(QString, answer);
        QFETCH(int, putStatus);
        QFETCH(QString, button);
        QFETCH(QString, route);
        QFETCH(int, puts);
        VerticalRig rig;
        // Registered for the rows that expect no request as well, so an unwanted PUT would be
        // answered normally and then show up in the count.
        rig.env.server().route("PUT", "/onboarding/step/introduction", Reply::json(putStatus, R"({"status":"ok"})"));
        rig.router().go(QStringLiteral("/onboarding/vertical"));
        QCOMPARE(rig.path(), QStringLiteral("/onboarding/vertical"));
        {
            // The flow lives in its own block, so it is gone before the ready page's controller is
            // made, as when one page replaces the other.
            VerticalOnboardingFlowController flow(rig.env.services());
            // The same call serves both stages: the first id picks the vertical and opens its
            // question, the second answers that question and finishes the flow.
            flow.choose(vertical);
            QCOMPARE(int(flow.view()), int(View::Question));
            flow.choose(answer);
            QCOMPARE(int(flow.view()), int(View::Finished));
            // The move waits for the frame.
            QCOMPARE(rig.path(), QStringLiteral("/onboarding/vertical"));
            rig.frames->pumpFrame();
            QCOMPARE(rig.path(), QStringLiteral("/onboarding/vertical/ready"));
        }
        OnboardingReadyController ready(rig.env.services());
        QCOMPARE(ready.buttonLabel(), button);
        QCOMPARE(ready.title(), QStringLiteral("Your onboarding is starting now"));
        // Finishing the questions is not completion. The provider is marked completed when the
        // user presses the button, not on reaching this page.
        QVERIFY(!rig.provider().completed());
        ready.start();
        // Checked without waiting, so completion is recorded within start() itself. The route is
        // polled on the next line because the politician's path has a request to get through
        // first.
        QVERIFY(rig.provider().completed());
        QTRY_COMPARE(rig.path(), route);
        // The busy flag has to drop again after the hand-off, also in the row where the server
        // answers 500.
        QVERIFY(!ready.starting());
        QCOMPARE(rig.env.server().count("PUT", "/onboarding/step/introduction"), puts);
        if (puts) {
            // The body is compared as exact text, so a changed key, an extra field or added spaces
            // would fail here.
            const auto sent = rig.env.server().requestsTo("PUT", "/onboarding/step/introduction");
            QCOMPARE(QString::fromUtf8(sent.last().body), QStringLiteral(R"({"introductionStatus":"COMPLETED"})"));
        }
    }

    // The finished flow moves on once, after the frame, and only while it still shows and is
    // still finished.
    void finishedMovesOnOnlyWhileShown()
    {
        VerticalRig rig;
        rig.answer("poultry", {{"subtype", "layer"}});
        rig.router().go(QStringLiteral("/onboarding/vertical"));
        {
            VerticalOnboardingFlowController flow(rig.env.services());
            // With a finished state already saved, constructing the controller is enough to queue
            // the move; no tap is needed.
            QVERIFY(rig.frames->pendingCallbacks() > 0);
            // The user leaves before the frame arrives. The queued callback then has to notice
            // that another route is showing and not pull the user to the ready page.
            rig.router().go(QStringLiteral("/landing/stub"));
            rig.frames->pumpFrame();
            QCOMPARE(rig.path(), QStringLiteral("/landing/stub"));
        }
        rig.router().go(QStringLiteral("/onboarding/vertical"));
        {
            VerticalOnboardingFlowController flow(rig.env.services());
            // The saved answer from the start of the test made this second flow finished as well,
            // so its move is already queued. Going back removes the answer, and the callback must
            // check the state again when it runs.
            flow.back();
            QCOMPARE(int(flow.view()), int(View::Question));
            rig.frames->pumpFrame();
            QCOMPARE(rig.path(), QStringLiteral("/onboarding/vertical"));
        }
        {
            // Gone before the frame: nothing moves.
            rig.provider().select(QStringLiteral("subtype"), QStringLiteral("layer"));
            // The answer is put back first, because the block above removed it and an unfinished
            // flow would queue nothing. Destroying the controller then leaves the frame to run
            // without it, so the callback must not reach the dead object.
            auto flow = std::make_unique<VerticalOnboardingFlowController>(rig.env.services());
            flow.reset();
            rig.frames->pumpFrame();
            QCOMPARE(rig.path(), QStringLiteral("/onboarding/vertical"));
        }
    }

    // Each back arrow takes back exactly one thing: an answer, else the vertical, else it
    // leaves for the flow choice.
    void backUndoesOneStep()
    {
        VerticalRig rig;
        rig.router().go(QStringLiteral("/onboarding/vertical"));
        // A vertical with no answers: the question is open, and the first back has just the
        // vertical to take away.
        rig.answer("poultry");
        VerticalOnboardingFlowController flow(rig.env.services());
        QCOMPARE(flow.heading(), QStringLiteral("What kind of poultry operation?"));
        flow.back();
        QCOMPARE(int(flow.view()), int(View::VerticalChoice));
        // Taking back the vertical empties the whole state, yet the route stays the same; the page
        // switches views in place. Only the second back, with nothing left to undo, changes the
        // route.
        QVERIFY(rig.provider().state().isEmpty());
        QCOMPARE(rig.path(), QStringLiteral("/onboarding/vertical"));
        flow.back();
        QCOMPARE(rig.path(), QStringLiteral("/post-auth-choice"));
    }

    // The ready page's back arrow after "politician": the question "role" again, unanswered,
    // the vertical kept.
    void readyBackReopensTheQuestion()
    {
        VerticalRig rig;
        rig.answer("political", {{"role", "politician"}});
        rig.router().go(QStringLiteral("/onboarding/vertical/ready"));
        OnboardingReadyController ready(rig.env.services());
        // True because the saved role is "politician", the one answer that leads to the walker.
        QVERIFY(ready.walkerHandoff());
        ready.back();
        QCOMPARE(rig.path(), QStringLiteral("/onboarding/vertical"));
        QCOMPARE(rig.provider().verticalIdText(), QStringLiteral("political"));
        // The answer is removed while the vertical, checked above, survives. That combination is
        // what makes the new flow open on the question and not on the choice of vertical.
        QVERIFY(rig.provider().selectionsMap().isEmpty());
        VerticalOnboardingFlowController flow(rig.env.services());
        QCOMPARE(int(flow.view()), int(View::Question));
        QCOMPARE(flow.heading(), QStringLiteral("Which best describes you?"));
        // The same controller now answers differently, so the hand-off is worked out from the
        // current state and not fixed at construction.
        QVERIFY(!ready.walkerHandoff());
    }

    // A restart on "subtype" reopens the flow there: the provider made again, and a store
    // opened afresh over the same file.
    void resumesAfterRestart()
    {
        VerticalRig rig;
        rig.router().go(QStringLiteral("/onboarding/vertical"));
        {
            // The block ends before the providers are rebuilt, so the first flow is not left
            // holding on to the provider that is being replaced.
            VerticalOnboardingFlowController flow(rig.env.services());
            flow.choose(QStringLiteral("poultry"));
        }
        // First kind of restart: a new provider over the same open store. The flow must find its
        // place from stored data, as nothing in memory carries over.
        rig.providers.rebuild();
        VerticalOnboardingFlowController flow(rig.env.services());
        QCOMPARE(flow.heading(), QStringLiteral("What kind of poultry operation?"));

        // Second kind of restart: the store is flushed first, since the one opened next reads the
        // file and not this store's memory. The reopened store is declared before the provider
        // that uses it and so outlives it.
        rig.env.preferences().sync();
        PreferenceStore reopened(rig.env.dir() + QStringLiteral("/prefs.ini"));
        VerticalOnboardingProvider restarted(reopened);
        QCOMPARE(restarted.currentStepId(), QStringLiteral("subtype"));
    }

    // "Use the existing flow" follows "intended" only to an in-app route the router knows and
    // the user may open.
    void existingFlow_data()
    {
        // The location is what the router is sent to, with "intended" percent-encoded; the route
        // is the decoded target expected from it. Rejected values fall back to the dashboard, the
        // same as no value at all.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("route");
        QTest::newRow("no query") << "/post-auth-choice" << "/dashboard";
        QTest::newRow("empty") << "/post-auth-choice?intended=" << "/dashboard";
        QTest::newRow("tasks") << "/post-auth-choice?intended=%2Ftasks" << "/tasks";
        // The inner "?" and "=" are encoded as %3F and %3D, so they belong to the value of
        // "intended". Decoded once, it gives /documents?filter=recent, and the filter must
        // survive.
        QTest::newRow("with a query") << "/post-auth-choice?intended=%2Fdocuments%3Ffilter%3Drecent"
                                      << "/documents?filter=recent";
        QTest::newRow("other site") << "/post-auth-choice?intended=https%3A%2F%2Fx.example" << "/dashboard";
        // Decodes to "//x", which begins with a slash but names a host in a URL. A check for a
        // leading slash alone would accept it; the backslash form below is refused for the same
        // reason, as browsers read it as a slash.
        QTest::newRow("no scheme, other host") << "/post-auth-choice?intended=%2F%2Fx" << "/dashboard";
        QTest::newRow("backslash host") << "/post-auth-choice?intended=%2F%5Cx.example" << "/dashboard";
        QTest::newRow("script") << "/post-auth-choice?intended=javascript%3Aalert(1)" << "/dashboard";
        QTest::newRow("relative") << "/post-auth-choice?intended=tasks" << "/dashboard";
        QTest::newRow("unknown route") << "/post-auth-choice?intended=%2Fno-such-route" << "/dashboard";
    }
    void existingFlow()
    {
        QFETCH(QString, location);
        QFETCH(QString, route);
        VerticalRig rig;
        rig.router().go(location);
        // path() leaves out the query, so one expected value fits each row.
        QCOMPARE(rig.path(), QStringLiteral("/post-auth-choice"));
        FlowChoiceController choice(rig.env.services());
        // The controller does not read the query by itself here; without this call it would have
        // no "intended" to follow.
        choice.setRouteArguments(rig.arguments());
        QCOMPARE(choice.existingFlowRoute(), route);
        choice.useExistingFlow();
        // Where the router lands for that route (a narrow window's home stands in for the board).
        QCOMPARE(rig.router().currentLocation(), rig.router().resolve(route).location);
    }

    // "Try the new flow": the saved answers are gone before the welcome page opens.
    void newFlowForgetsFirst()
    {
        VerticalRig rig;
        rig.answer("political", {{"role", "party"}});
        rig.router().go(QStringLiteral("/post-auth-choice"));
        QVERIFY(rig.saved());
        // Starts as true so that the test also fails if the route never changes and the handler
        // below never runs.
        bool savedOnArrival = true;
        // Connected after the setup's own navigation, so it samples the store during the move made
        // by tryNewFlow. Checking the store afterwards would not tell whether it was emptied
        // before or after the page opened.
        connect(&rig.router(), &Router::routeChanged, this, [&] { savedOnArrival = rig.saved(); });
        FlowChoiceController choice(rig.env.services());
        choice.tryNewFlow();
        QCOMPARE(rig.path(), QStringLiteral("/onboarding/welcome"));
        QVERIFY(!savedOnArrival);
        QVERIFY(rig.provider().state().isEmpty());
    }

    // What the stub landing lists for a state.
    void stubRows_data()
    {
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("rows");
        QTest::newRow("nothing chosen") << "" << "" << "";
        // "default" is a chosen vertical, but it gets no Portfolio row, so the list looks the same
        // as with nothing chosen.
        QTest::newRow("default") << "default" << "" << "";
        QTest::newRow("no answer") << "political" << "" << "Portfolio=Political";
        // An unknown answer drops its own row and leaves the Portfolio row in place; the raw id is
        // not shown to the user.
        QTest::newRow("answer that is no option") << "political" << "mayor" << "Portfolio=Political";
        QTest::newRow("role") << "political" << "party" << "Portfolio=Political|Role=Political party";
        // Both values are display labels, not the stored ids "freestyle" and "financial_ops". The
        // second caption depends on the vertical: Module here, Role for the political one.
        QTest::newRow("module") << "freestyle" << "financial_ops"
                                << "Portfolio=Let me figure it out|Module=Financial operations";
    }
    void stubRows()
    {
        QFETCH(QString, vertical);
        QFETCH(QString, answer);
        QFETCH(QString, rows);
        VerticalRig rig;
        rig.answerFirstStep(vertical, answer);
        StubLandingController stub(rig.env.services());
        QCOMPARE(rowsText(stub.rows()), rows);
    }

    // Each underscore becomes a space and each part gets a capital first letter, with the
    // remaining letters left as they are.
    void readableStepIds_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("readable");
        QTest::newRow("one word") << "role" << "Role";
        QTest::newRow("two words") << "team_mgmt" << "Team Mgmt";
        QTest::newRow("rest unchanged") << "ai_CONSENT_x" << "Ai CONSENT X";
        // Empty parts are kept: the text splits into "", "a", "", "b" and "", and joining them
        // with spaces gives a leading space, two in the middle and one at the end.
        QTest::newRow("empty parts") << "_a__b_" << " A  B ";
    }
    void readableStepIds()
    {
        QFETCH(QString, id);
        QFETCH(QString, readable);
        QCOMPARE(vertical_flow::readableStepId(id), readable);
    }

    // "Reset and start over": the picks gone (the page says so at once), then the flow choice.
    void stubResetStartsOver()
    {
        VerticalRig rig;
        rig.answer("political", {{"role", "politician"}});
        rig.router().go(QStringLiteral("/landing/stub"));
        StubLandingController stub(rig.env.services());
        // Created after the controller and before the reset, so it counts the reset's own
        // notifications. Exactly one is expected, although both the vertical and the answer go.
        QSignalSpy changed(&stub, &StubLandingController::changed);
        QStringList seen;
        // Records what the page would list at the moment of each route change, which is how the
        // test sees the order of clearing and moving.
        connect(&rig.router(), &Router::routeChanged, this, [&] { seen << rowsText(stub.rows()); });
        stub.resetAndStartOver();
        QCOMPARE(changed.count(), 1);
        // One entry that is empty: the route changed once, and the rows were already gone by then.
        // An empty list would instead mean that no route change was seen.
        QCOMPARE(seen, QStringList{QString()});
        QCOMPARE(rig.path(), QStringLiteral("/post-auth-choice"));
        QVERIFY(!rig.saved());
    }

    // "New Flow" on the diagnostics page empties the state, then opens the flow's first step.
    void diagnosticsNewFlow()
    {
        VerticalRig rig;
        rig.answer("poultry", {{"subtype", "other"}});
        rig.router().go(QStringLiteral("/settings/diagnostics"));
        // Confirms that the router really opened the page, so the later change of path can be put
        // down to startNewFlow.
        QCOMPARE(rig.path(), QStringLiteral("/settings/diagnostics"));
        DiagnosticsSettingsController diagnostics(rig.env.services());
        diagnostics.startNewFlow();
        // The provider's state and the store are checked separately: clearing just the state in
        // memory would bring the old picks back after a restart.
        QVERIFY(rig.provider().state().isEmpty());
        QVERIFY(!rig.saved());
        QCOMPARE(rig.path(), QStringLiteral("/onboarding/vertical"));
        // With the state empty, a new flow opens on the choice of vertical. Had the old "other"
        // answer survived, it would be finished and move on to the ready page.
        VerticalOnboardingFlowController flow(rig.env.services());
        QCOMPARE(int(flow.view()), int(View::VerticalChoice));
    }
};

MORVANE_TEST(VerticalFlowTest)

#include "vertical_flow_tests.moc"
