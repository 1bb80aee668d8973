// Walks started from the onboarding lab through the real page controllers against the
// simulated backend: each page does what a user does to finish it, hands back to the walker,
// and the walker opens the page of the next phase, up to the review plan's activation and the
// completion page. Only the account's own reads reach the signed-in backend.

#include "onboarding/onboarding_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/onboarding/lab/onboarding_lab_controller.h"
#include "features/onboarding/plans/onboarding_brand_kit_controller.h"
#include "features/onboarding/proposals/onboarding_competitors_controller.h"
#include "features/onboarding/walker/onboarding_connect_controller.h"
#include "features/onboarding/plans/onboarding_connection_plan_controller.h"
#include "features/onboarding/plans/onboarding_decisions_plan_controller.h"
#include "features/onboarding/proposals/onboarding_goals_controller.h"
#include "features/onboarding/proposals/onboarding_important_dates_controller.h"
#include "features/onboarding/plans/onboarding_plan_sheet_controller.h"
#include "features/onboarding/research/onboarding_research_controller.h"
#include "features/onboarding/plans/onboarding_review_plan_controller.h"
#include "features/onboarding/plans/onboarding_rules_plan_controller.h"
#include "features/onboarding/proposals/onboarding_subjects_controller.h"
#include "features/onboarding/plans/onboarding_tracking_plan_controller.h"
#include "features/onboarding/walker/onboarding_walker_controller.h"
#include "features/onboarding/plans/onboarding_watch_plan_controller.h"
#include "features/onboarding/plans/plan_sheet_state.h"
#include "features/onboarding/walker/team_invites_page_controller.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"
#include "features/onboarding/walker/substeps/team_invites_card.h"

#include <QTest>

namespace {

// Drives one whole walk with no window: finishCurrentPage plays whichever page the router stands
// at, and leaves lets time run until the router has moved on. Only one page controller lives at a
// time, so what carries from page to page is held by the root behind env and by the router.
struct LabWalkRig : PagesRig {
    // The list adds the pages of the two walks that PagesRig does not route by itself; connect,
    // the connection, tracking, decisions, rules and review plans, the walker and the completion
    // page come from the base. A new phase needs its route here or there, and also a branch in
    // finishCurrentPage.
    LabWalkRig()
        : PagesRig("/_dev/onboarding-lab",
                   {"/onboarding/watch-plan", "/onboarding/important-dates", "/onboarding/plan-sheets", "/onboarding/brand-kit",
                    "/onboarding/team-invites", "/onboarding/research", "/onboarding/goals", "/onboarding/subjects",
                    "/onboarding/competitors", "/onboarding/footprint"})
    {
    }

    // Lets the clock and the frames run until the router leaves the location; false when it
    // stays. The pages wait on the root's clock (the hand-off) and the walker on the frame.
    bool leaves(const QString& from)
    {
        // The 15000 is real milliseconds, while each round moves the test's clock on by 100 ms, so
        // delays on that clock pass without being waited out. The predicate therefore does work
        // each time it is asked: it draws a frame, ticks the clock, and reads the location last,
        // so a move made by either is seen in the same round.
        return QTest::qWaitFor(
            [&] {
                frames->pumpFrame();
                env.clock().advance(std::chrono::milliseconds(100));
                return location() != from;
            },
            15000);
    }

    // Opens the page of the current location, finishes it as a user does, and waits until the
    // walk moves on; the failure says which page held.
    template <typename Page>
    Page& make(std::unique_ptr<QObject>& holder)
    {
        // The holder knows the page only as a QObject, so one variable can own any controller
        // type. The reference is taken before the move and stays good after it, because only the
        // pointer changes hands. It is valid as long as the holder keeps the page; a second make
        // on the same holder would destroy the first one.
        auto page = std::make_unique<Page>(env.services());
        Page& out = *page;
        holder = std::move(page);
        return out;
    }

    // Plays the page at the current location and returns an empty string once the router has left
    // it, or else a sentence that starts with the location. Failures come back as text because a
    // QVERIFY in here could not stop the test function that calls it.
    QString finishCurrentPage()
    {
        // Taken before the page acts, since both the final wait and the messages need the place
        // the walk came from, not the one it has reached.
        const QString at = location();
        // Declared outside the branches so that the controller outlives its own branch and is
        // still there while leaves runs the clock for the hand-off. Held inside a branch, it would
        // be gone before that wait began.
        std::unique_ptr<QObject> holder;
        // Runs the event loop only: neither the frames nor the root's clock move here, unlike in
        // leaves. A condition that hangs on the clock has to advance it in its own predicate, as
        // the research branch does.
        auto waitFor = [](auto predicate) { return QTest::qWaitFor(predicate, 15000); };
        if (at == QLatin1String("/onboarding/walker")) {
            auto& page = make<OnboardingWalkerController>(holder);
            page.start();
            if (!waitFor([&] { return !page.busy(); }))
                return at + QStringLiteral(" stayed loading");
            // In any other body nothing is pressed: the walker is expected to open the next page
            // by itself, and leaves fails the walk if it does not.
            if (page.body() == OnboardingWalkerController::Body::Introduction) page.completeIntroduction();
        } else if (at == QLatin1String("/onboarding/tracking-plan")) {
            auto& page = make<OnboardingTrackingPlanController>(holder);
            page.start();
            if (!waitFor([&] { return page.canCommit(); })) return at + QStringLiteral(" never offered its commit");
            page.continueOnboarding();
        } else if (at == QLatin1String("/onboarding/decisions-plan") || at == QLatin1String("/onboarding/rules-plan")) {
            // Both plan pages share this base, so one path finishes either. The pointer only
            // borrows the page, which the holder owns.
            RulesTablePageController* page = nullptr;
            if (at.contains(QLatin1String("decisions"))) page = &make<OnboardingDecisionsPlanController>(holder);
            else page = &make<OnboardingRulesPlanController>(holder);
            page->start();
            if (!waitFor([&] { return page->body() == RulesTablePageController::Body::Plan && !page->generating(); }))
                return at + QStringLiteral(" never showed its plan");
            page->commit();
        } else if (at == QLatin1String("/onboarding/subjects")) {
            auto& page = make<OnboardingSubjectsController>(holder);
            page.start();
            if (!waitFor([&] { return page.canContinue(); })) return at + QStringLiteral(" never offered to continue");
            page.continueOnboarding();
        } else if (at == QLatin1String("/onboarding/connect")) {
            // No outside sign-in here: what the example account has connected is enough, else
            // the page is skipped as a user may.
            auto& page = make<OnboardingConnectController>(holder);
            page.start();
            if (!waitFor([&] { return page.view() != OnboardingConnectController::View::Loading; }))
                return at + QStringLiteral(" stayed loading");
            if (page.canContinue()) page.continueOnboarding();
            else page.skip();
        } else if (at == QLatin1String("/onboarding/research")) {
            auto& page = make<OnboardingResearchController>(holder);
            page.start();
            using View = OnboardingResearchController::View;
            if (!waitFor([&] { return page.view() != View::Loading; })) return at + QStringLiteral(" stayed loading");
            // Separate ifs, not an else chain: one visit may pass from Identity to Choice to Body,
            // and the view is read afresh after each step. There is no wait between them, so each
            // call has to have changed the view by the time it returns.
            if (page.view() == View::Identity) page.confirmIdentity();
            if (page.view() == View::Choice) page.startAutoResearch();
            if (page.view() != View::Body) return at + QStringLiteral(" never showed its research");
            // Continue is refused while a piece still loads: ask until it is taken.
            if (!waitFor([&] {
                    env.clock().advance(std::chrono::milliseconds(100));
                    page.continueOnboarding();
                    // Either sign counts as taken: the page is busy handing over, or the location
                    // has already changed.
                    return page.continueBusy() || location() != at;
                }))
                return at + QStringLiteral(" never took the continue");
        } else if (at == QLatin1String("/onboarding/competitors")) {
            auto& page = make<OnboardingCompetitorsController>(holder);
            page.start();
            if (!waitFor([&] { return page.canContinue(); })) return at + QStringLiteral(" never offered to continue");
            page.continueOnboarding();
        } else if (at == QLatin1String("/onboarding/goals")) {
            auto& page = make<OnboardingGoalsController>(holder);
            page.start();
            if (!waitFor([&] { return page.canContinue(); })) return at + QStringLiteral(" never offered to continue");
            page.continueOnboarding();
        } else if (at == QLatin1String("/onboarding/connection-plan")) {
            auto& page = make<OnboardingConnectionPlanController>(holder);
            page.start();
            if (!waitFor([&] { return page.canContinue(); })) return at + QStringLiteral(" never offered to continue");
            page.continueOnboarding();
        } else if (at == QLatin1String("/onboarding/watch-plan")) {
            auto& page = make<OnboardingWatchPlanController>(holder);
            page.start();
            if (!waitFor([&] { return page.canCommit(); })) return at + QStringLiteral(" never offered its commit");
            page.commit();
        } else if (at == QLatin1String("/onboarding/important-dates")) {
            auto& page = make<OnboardingImportantDatesController>(holder);
            page.start();
            if (!waitFor([&] { return !page.loading(); })) return at + QStringLiteral(" stayed loading");
            page.continueOnboarding();
        } else if (at == QLatin1String("/onboarding/plan-sheets")) {
            auto& page = make<OnboardingPlanSheetController>(holder);
            page.start();
            if (!waitFor([&] { return page.body() == OnboardingPlanSheetController::Body::Plan && !page.generating(); }))
                return at + QStringLiteral(" never showed its sheets");
            // The sheets are approved one by one, each confirmed before the next is sent. No
            // continue follows: the last approval alone has to move the walk on, which leaves then
            // checks.
            for (const QVariant& sheet : page.sheetObjects()) {
                auto* state = qobject_cast<PlanSheetState*>(sheet.value<QObject*>());
                page.approve(state->sheetId());
                if (!waitFor([&] { return state->approved(); })) return at + QStringLiteral(" kept a sheet unapproved");
            }
        } else if (at == QLatin1String("/onboarding/brand-kit")) {
            auto& page = make<OnboardingBrandKitController>(holder);
            page.start();
            if (!waitFor([&] { return page.view() == OnboardingBrandKitController::View::Form; }))
                return at + QStringLiteral(" never showed its form");
            // Skipped and not saved, which keeps the walk within the request check at the end of
            // walkFromTheLab: for the brand kit it admits only the GET of the default one.
            page.skip();
        } else if (at == QLatin1String("/onboarding/team-invites")) {
            auto& page = make<TeamInvitesPageController>(holder);
            page.start();
            if (!page.card()) return at + QStringLiteral(" has no card");
            page.card()->skip();
        } else if (at == QLatin1String("/onboarding/review-plan")) {
            auto& page = make<OnboardingReviewPlanController>(holder);
            page.start();
            if (!waitFor([&] { return page.canActivate(); })) return at + QStringLiteral(" never offered activation");
            page.activate();
            if (!waitFor([&] { return page.body() == OnboardingReviewPlanController::Body::Done; }))
                return at + QStringLiteral(" did not activate");
        } else {
            // A routed place without a branch ends here too: /onboarding/footprint can be opened,
            // but a walk that lands on it fails with this message.
            return at + QStringLiteral(" is not a page of this walk");
        }
        if (!leaves(at)) return at + QStringLiteral(" held the walk");
        return {};
    }
};

} // namespace

class OnboardingLabWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From the lab's jump at the first phase of each flow, every page in turn, each landing on
    // the next phase, to the completion page.
    void walkFromTheLab_data()
    {
        QTest::addColumn<QString>("persona");
        QTest::addColumn<bool>("newFlow");
        QTest::addColumn<int>("beat");
        // The landings in order, without the walker visits between them, and with the completion
        // page as the last entry.
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("founder, new flow")
            << "founder" << true << 0
            << QStringList{"/onboarding/connect", "/onboarding/research", "/onboarding/goals", "/onboarding/tracking-plan", "/onboarding/decisions-plan", "/onboarding/brand-kit",
                           "/onboarding/team-invites", "/onboarding/review-plan", "/onboarding/complete"};
        QTest::newRow("politician, earlier flow")
            << "politician" << false << 0
            << QStringList{"/onboarding/subjects", "/onboarding/connect", "/onboarding/research", "/onboarding/competitors", "/onboarding/goals", "/onboarding/connection-plan", "/onboarding/watch-plan", "/onboarding/important-dates",
                           "/onboarding/plan-sheets",     "/onboarding/rules-plan", "/onboarding/brand-kit",
                           "/onboarding/team-invites",    "/onboarding/review-plan", "/onboarding/complete"};
    }
    void walkFromTheLab()
    {
        QFETCH(QString, persona);
        QFETCH(bool, newFlow);
        QFETCH(int, beat);
        QFETCH(QStringList, pages);
        LabWalkRig rig;
        {
            // The block destroys the lab's controller before the first page is played, so the walk
            // has to stand on what jump left in the root and the router.
            OnboardingLabController lab(rig.env.services());
            lab.setNewFlow(newFlow);
            lab.choosePersona(persona);
            lab.chooseBeat(beat);
            lab.jump();
        }
        QVERIFY(rig.env.services().made<SimulatedOnboardingDio>().active);
        QStringList walked;
        // The size limit ends a walk that circles without reaching completion: 20 landings for the
        // nine pages of the founder row, 30 for the fourteen of the politician row. Walker visits
        // are not counted, but two cannot follow each other, since finishCurrentPage succeeds only
        // when the location has changed.
        while (rig.location() != QLatin1String("/onboarding/complete") && walked.size() < 2 * pages.size() + 2) {
            const QString failure = rig.finishCurrentPage();
            QVERIFY2(failure.isEmpty(), qPrintable(failure + QStringLiteral(" after ") + walked.join(QLatin1Char(' '))));
            // Read after the move, so it records where the walk landed. Leaving connect for the
            // walker adds nothing; leaving the walker for research adds research. The completion
            // page is added in the last round, before the loop condition sees it.
            if (rig.location() != QLatin1String("/onboarding/walker")) walked << rig.location();
        }
        // Compares order and length, so a page that is skipped, repeated or out of turn fails, as
        // does a walk stopped by the limit.
        QCOMPARE(walked, pages);
        // The goal names come from the account's goals, and the brand kit page reads the
        // account's own kit (which it saves there); nothing else leaves the process.
        for (const loopback::Request& request : rig.server().requests())
            QVERIFY2(request.path.startsWith(QLatin1String("/goals"))
                         || (request.method == QLatin1String("GET") && request.path == QLatin1String("/brand-kits/default")),
                     qPrintable(request.method + QLatin1Char(' ') + request.path));
    }
};

MORVANE_TEST(OnboardingLabWalkTest)

#include "lab_walk_tests.moc"
