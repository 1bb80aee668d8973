// The strategy page against the local backend, as a new user trying it by hand: a proposal
// accepted from its card, paused, resumed, marked reached and deleted; a move the server
// refuses; the question before pausing a plan that serves two goals; the replaced strategy
// reached through its successor.

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/goals/strategy_detail_controller.h"
#include "routing/router.h"
#include "services/strategy_service.h"
#include "features/goals/strategies/strategy_proposal_card_controller.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using Action = StrategyDetailController::Action;
}

// Plays whole user journeys on the strategy page's controller against a local backend, so the
// statuses and refusals come from a server and not from canned replies. open() pushes the
// strategy's route and starts a controller for it, confirmed() carries out an action that asks
// first, and the tests follow the status label, the toasts and the router's location. The router's
// pages are placeholders, so the controllers are made by hand. The tests rely on strategies with
// fixed ids that the backend already holds.
class StrategyDetailLocalBackendTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<LocalBackendRig> m_rig;
    std::unique_ptr<Router> m_router;

    // Pushing a route does not make the controller here, so this does both: the location for the
    // navigation checks, the controller with the same id as its route argument.
    std::unique_ptr<StrategyDetailController> open(const QString& id)
    {
        m_router->push(StrategyDetailController::strategyRoute(id));
        auto page = std::make_unique<StrategyDetailController>(m_env->services());
        page->setRouteArguments({{QStringLiteral("id"), id}});
        page->start();
        // The QTRY macros need a void function, so the wait is written out. qFail marks the test
        // as failed but does not leave the function, and the page is returned all the same.
        if (!QTest::qWaitFor([&] { return !page->loading(); }, 15000))
            QTest::qFail("the strategy did not load", __FILE__, __LINE__);
        return page;
    }
    // For actions that ask before they act. The question must come from within choose(), as it is
    // counted with no wait; returning only when the page is idle lets the caller go straight on to
    // the next action.
    static void confirmed(StrategyDetailController& page, Action action)
    {
        QSignalSpy asked(&page, &StrategyDetailController::confirmationRequested);
        page.choose(static_cast<int>(action));
        QCOMPARE(asked.count(), 1);
        page.answerConfirmation(true);
        QTRY_VERIFY(!page.busy());
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_rig = std::make_unique<LocalBackendRig>();
        QVERIFY(m_rig->startSignedIn(*m_env, {QStringLiteral("api")}));
        m_env->services().toasts().attachLayer();
        RouterConfig config;
        config.initialLocation = QStringLiteral("/strategies");
        for (const char* pattern : {"/strategies", "/strategies/:id"}) {
            RouteDef r;
            r.pattern = QLatin1String(pattern);
            // An empty page is enough: only the location is read from this router.
            r.builder = [](const RouteState&) { return PageSpec{QStringLiteral("Page"), {}}; };
            config.routes << r;
        }
        m_router = std::make_unique<Router>(config);
        m_router->start();
        m_env->services().hold(m_router.get());
    }
    void cleanup()
    {
        // Reverse order of creation, so that the backend rig, which was started on the
        // environment, goes before it.
        m_router.reset();
        m_rig.reset();
        m_env.reset();
    }

    // One record passes through all its states, so the order of the steps matters: each starts
    // from the status the last one left on the server.
    void aProposalThroughItsLife()
    {
        std::unique_ptr<StrategyDetailController> page = open(QStringLiteral("local-strategy-trial"));
        QCOMPARE(page->viewState(), StrategyDetailController::ViewState::Proposal);
        QVERIFY(page->proposal()->hasCadence());
        page->proposal()->accept();
        QTRY_COMPARE(page->viewState(), StrategyDetailController::ViewState::Content);
        QCOMPARE(page->statusLabel(), QStringLiteral("Running"));

        // The accepted record comes back without its expanded goals, so nothing names the other
        // goal and pausing goes at once.
        QSignalSpy asked(page.get(), &StrategyDetailController::confirmationRequested);
        // The same control pauses a running strategy and resumes a paused one.
        page->pressControl();
        QTRY_COMPARE(page->statusLabel(), QStringLiteral("Paused"));
        // The label can change before the page is idle, so the next press waits for both.
        QTRY_VERIFY(!page->busy());
        page->pressControl();
        QTRY_COMPARE(page->statusLabel(), QStringLiteral("Running"));
        QTRY_VERIFY(!page->busy());
        // Covers the pause and the resume together, as the spy was attached before either.
        QCOMPARE(asked.count(), 0);
        confirmed(*page, Action::MarkAchieved);
        QCOMPARE(page->statusLabel(), QStringLiteral("Reached the goal"));
        QCOMPARE(page->menuItems().size(), 1);

        // The server refuses a move the status does not allow; the record stays.
        const qsizetype toastsBefore = toastLines(m_env->services().toasts()).size();
        // Called directly, past the control and the menu, so that the move reaches the server and
        // the refusal is the server's own.
        auto refused = page->runTransition(Action::Pause);
        await(std::move(refused));
        QCOMPARE(page->statusLabel(), QStringLiteral("Reached the goal"));
        // The count taken before the move is the index of the first new toast. If none came,
        // value() gives an empty string and the check fails without reading out of range.
        QVERIFY(toastLines(m_env->services().toasts()).value(toastsBefore).startsWith(QLatin1String("error|Could not pause this strategy|")));

        confirmed(*page, Action::Delete);
        QTRY_VERIFY(toastLines(m_env->services().toasts()).contains(QStringLiteral("success|Deleted|")));
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/strategies"));
        // Read back through a service of its own, so the answer comes from the backend and not
        // from what the page remembers.
        auto gone = StrategyService(m_env->services().http()).fetchStrategy(QStringLiteral("local-strategy-trial"));
        QVERIFY(!await(std::move(gone)));
    }

    // A running strategy of two named goals asks before it pauses; a cancel leaves it running.
    void pausingAsksWhenGoalsShareThePlan()
    {
        std::unique_ptr<StrategyDetailController> page = open(QStringLiteral("local-strategy-1"));
        QSignalSpy asked(page.get(), &StrategyDetailController::confirmationRequested);
        page->pressControl();
        QCOMPARE(asked.count(), 1);
        // The signal's second argument is the text of the question, which names both goals.
        QCOMPARE(asked.at(0).at(1).toString(),
                 QStringLiteral("This plan also serves: Grow the newsletter to 5,000 readers, Open the second location — pausing stops work on those too."));
        page->answerConfirmation(false);
        // Checked with no wait: a cancelled question must not start any work.
        QVERIFY(!page->busy());
        QCOMPARE(page->statusLabel(), QStringLiteral("Running"));
    }

    void theReplacedOneFromItsSuccessor()
    {
        std::unique_ptr<StrategyDetailController> page = open(QStringLiteral("local-strategy-new"));
        QVERIFY(page->showsSupersession());
        // Only moves the router; the controller for the replaced strategy is made by open() below.
        page->openParent();
        QCOMPARE(m_router->currentLocation(), QStringLiteral("/strategies/local-strategy-old"));
        std::unique_ptr<StrategyDetailController> parent = open(QStringLiteral("local-strategy-old"));
        QCOMPARE(parent->statusLabel(), QStringLiteral("Replaced"));
        QVERIFY(!parent->showsControls());

        std::unique_ptr<StrategyDetailController> custom = open(QStringLiteral("s1"));
        // The schedule in full words is in the tooltip of the last cadence line.
        QCOMPARE(custom->cadenceLines().constLast().toMap().value(QStringLiteral("tooltip")).toString(), QStringLiteral("On the 1st and 15th of each month at 5:30 PM"));
    }
};

MORVANE_TEST(StrategyDetailLocalBackendTests)
#include "strategy_detail_local_backend_tests.moc"
