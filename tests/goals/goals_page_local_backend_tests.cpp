// The goals and strategies pages against the local backend, as a new user trying them by hand:
// the goals arrive joined to the strategies that serve them, Strategize lands in a chat that
// knows its goal, a delete reloads the list without the goal, and the "Drafts" filter shows the
// proposals without the unfinished setup-session drafts.

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/test_router.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/goals/goals_page_controller.h"
#include "features/goals/strategies_page_controller.h"
#include "services/conversation_service.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Each test drives a real page controller against a backend that init() has started and signed in,
// then checks what a user would notice: rows and cards through the list's roles, the router's
// location, the toasts. Replies arrive through the event loop, so steps wait on conditions and not
// on fixed delays. The join of strategies and the load of the list end separately, and a test
// waits for both before it reads rows.
class GoalsPageLocalBackendTests : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<LocalBackendRig> m_backend;
    std::unique_ptr<Router> m_router;

    static QStringList goalIdsOf(const GoalsPageController& page)
    {
        QStringList ids;
        for (const Goal& goal : page.loadedGoals()) ids << goal.id;
        return ids;
    }
    // Waits until the model has settled and the page's own vector is as long as the model's list,
    // since a test reads both. The size comes in as a function because QTRY_VERIFY evaluates its
    // condition again on each try; a plain number would stay at its first value.
    static void waitLoaded(PagedListModel* list, const std::function<qsizetype()>& held)
    {
        QTRY_VERIFY(list->state() == PagedListModel::State::loaded && !list->loadingMore() && held() == list->count());
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_backend = std::make_unique<LocalBackendRig>();
        // A failure here makes Qt Test skip the test function, so no test runs against a backend
        // that did not start.
        QVERIFY(m_backend->startSignedIn(*m_env, {QStringLiteral("api")}));
        m_env->services().toasts().attachLayer();
        m_router = routerOfPatterns({"/goals", "/conversation/:id"}, QStringLiteral("/goals"));
        m_env->services().hold(m_router.get());
    }
    void cleanup()
    {
        // Torn down in the reverse of init()'s order, so the environment outlives the backend that
        // was started on it.
        m_router.reset();
        m_backend.reset();
        m_env.reset();
    }

    void goalsJoinStrategizeAndDelete()
    {
        GoalsPageController page(m_env->services());
        // The spy has to exist before start(), or a signal sent early would go uncounted and the
        // exact counts below would not hold.
        QSignalSpy joined(&page, &GoalsPageController::strategiesChanged);
        page.start();
        QTRY_COMPARE(joined.count(), 1);
        waitLoaded(page.list(), [&] { return page.loadedGoals().size(); });
        // 25 is one full page. More goals exist behind it, which the delete below depends on.
        QCOMPARE(page.list()->count(), 25);

        // The goal the seeded proposal serves shows it first, then its running strategies.
        int row = int(goalIdsOf(page).indexOf(QStringLiteral("g1")));
        // indexOf() gives -1 for a goal outside the first page; stopping here keeps that from
        // becoming a model row.
        QVERIFY(row >= 0);
        const QVariantList cards = page.list()->data(page.list()->index(row), GoalsPageController::StrategyCardsRole).toList();
        QVERIFY(cards.size() >= 2);
        QCOMPARE(cards.first().toMap().value("title").toString(), QStringLiteral("Strategy proposed — review"));
        QCOMPARE(page.list()->data(page.list()->index(row), GoalsPageController::PillLabelRole).toString(),
                 QStringLiteral("Restrategize"));

        page.strategize(QStringLiteral("g1"));
        // The conversation's id is made when the session starts, so only its prefix can be known
        // beforehand.
        QTRY_VERIFY(m_router->currentLocation().startsWith(QLatin1String("/conversation/local-setup-")));
        const QUrl pushed(m_router->currentLocation());
        QCOMPARE(QUrlQuery(pushed).queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
                 QStringLiteral("Help me build a strategy for: Grow the newsletter to 5,000 readers."));
        // QUrl::path() leaves the query out, so cutting the 14 characters of the prefix from
        // "/conversation/local-setup-x?query=..." leaves "local-setup-x".
        const QString conversationId = pushed.path().mid(QStringLiteral("/conversation/").size());
        // Reading the conversation back shows that the goal is stored with it and not merely named
        // in the prompt.
        const std::optional<Conversation> conversation = await(ConversationService::getConversationById(m_env->services().http(), conversationId));
        QVERIFY(conversation && conversation->setupSessionContext());
        QCOMPARE(conversation->setupSessionContext()->goalName,
                 std::optional<QString>(QStringLiteral("Grow the newsletter to 5,000 readers")));

        // A goal no other test reads leaves the reloaded first page, and the next goal moves up.
        QVERIFY(goalIdsOf(page).contains(QStringLiteral("local-goal-24")));
        // With 24 on the page and 25 just behind it, the arrival of 25 later can only come from a
        // reload.
        QVERIFY(!goalIdsOf(page).contains(QStringLiteral("local-goal-25")));
        page.deleteGoal(QStringLiteral("local-goal-24"));
        QTRY_VERIFY(toastLines(m_env->services().toasts()).contains(QStringLiteral("success|Deleted|")));
        QTRY_COMPARE(joined.count(), 2);
        QTRY_VERIFY(goalIdsOf(page).contains(QStringLiteral("local-goal-25")));
        waitLoaded(page.list(), [&] { return page.loadedGoals().size(); });
        QVERIFY(!goalIdsOf(page).contains(QStringLiteral("local-goal-24")));
        // Still a full page: taking the row out locally, without a reload, would leave 24.
        QCOMPARE(page.list()->count(), 25);
    }

    void draftsFilterHidesSetupDrafts()
    {
        StrategiesPageController page(m_env->services());
        page.start();
        waitLoaded(page.list(), [&] { return page.loadedStrategies().size(); });
        page.setStatusFilter(QStringLiteral("PENDING"));
        waitLoaded(page.list(), [&] { return page.loadedStrategies().size(); });
        // An empty list would pass the loop below without checking anything.
        QVERIFY(!page.loadedStrategies().isEmpty());
        // Set once the seeded proposal turns up, so a filter that hid it together with the setup
        // drafts would fail.
        bool proposal = false;
        for (const Strategy& s : page.loadedStrategies()) {
            QCOMPARE(s.status, StrategyStatus::pending);
            QVERIFY2(s.name.trimmed() != QStringLiteral("(draft — Setup Session)"), qPrintable(s.id));
            proposal = proposal || (s.id == QStringLiteral("local-strategy-proposal") && s.isProposal());
        }
        QVERIFY(proposal);
    }
};

MORVANE_TEST(GoalsPageLocalBackendTests)
#include "goals_page_local_backend_tests.moc"
