// The goals and strategies of the local backend read through the real clients, as a user trying
// them by hand would: the link samples' ids open real records, the lists page and filter, a
// transition moves the record, and a setup session lands in a conversation that carries its
// context.

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "services/authoring_service.h"
#include "services/conversation_service.h"
#include "services/goal_service.h"
#include "services/strategy_service.h"

#include <QSet>
#include <QTest>

// Every test gets its own environment and a signed-in backend rig, so pausing a strategy in one
// test can't change what another reads. The tests go through the real service clients and check
// the records that come back, and a change is confirmed with a second read.
class GoalLocalBackendTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_rig = std::make_unique<LocalBackendRig>();
        QVERIFY(m_rig->startSignedIn(*m_env, {QStringLiteral("api")}));
    }
    void cleanup()
    {
        // The rig was started on the environment, so it goes first.
        m_rig.reset();
        m_env.reset();
    }

    void goalsAndStrategies()
    {
        for (const char* id : {"local-goal-1", "g1", "g2"}) QVERIFY2(await(GoalService(m_env->services().http(), m_env->clock()).getGoal(QLatin1String(id))), id);
        // Page one must be full and page two must finish the list. With a limit of 25 this holds
        // only while the backend has 26 to 50 goals, so adding sample goals beyond that breaks the
        // test.
        const PaginatedResponse<Goal> first = await(GoalService(m_env->services().http(), m_env->clock()).listGoalsPaginated(PaginationParams{1, 25}));
        const PaginatedResponse<Goal> second = await(GoalService(m_env->services().http(), m_env->clock()).listGoalsPaginated(PaginationParams{2, 25}));
        QCOMPARE(first.items.size(), 25);
        QVERIFY(first.pagination.hasNext);
        QCOMPARE(first.items.size() + second.items.size(), first.pagination.total);
        QVERIFY(!second.pagination.hasNext);
        QCOMPARE(await(GoalService(m_env->services().http(), m_env->clock()).listGoalLibrary()).size(), 8);

        for (const char* id : {"local-strategy-1", "s1", "s2"}) {
            const std::optional<Strategy> s = await(StrategyService(m_env->services().http()).getStrategy(QLatin1String(id)));
            // A single read brings the linked goals with it, and the id is passed as the message
            // to show which record failed.
            QVERIFY2(s && s->goalRefs && !s->goalRefs->isEmpty(), id);
        }
        const QList<Strategy> all = await(StrategyService(m_env->services().http()).listStrategies(QString()));
        QVERIFY(all.size() >= 40);
        QSet<int> statuses;
        int drafts = 0;
        for (const Strategy& s : all) {
            // The set keeps distinct values, so its size is the number of different statuses in
            // use.
            statuses.insert(s.status.value());
            if (s.name.trimmed() == QStringLiteral("(draft — Setup Session)")) ++drafts;
        }
        QCOMPARE(statuses.size(), 6);
        QCOMPARE(drafts, 3);

        const std::optional<Strategy> paused = await(StrategyService(m_env->services().http()).pauseStrategy(QStringLiteral("s1")));
        QVERIFY(paused);
        QCOMPARE(paused->status, StrategyStatus::paused);
        // The reply to a transition carries no linked goals, unlike getStrategy above. The list is
        // absent here, not empty.
        QVERIFY(!paused->goalRefs);
        // Reading again proves that the backend stored the change and didn't just echo it.
        QCOMPARE(await(StrategyService(m_env->services().http()).getStrategy(QStringLiteral("s1")))->status, StrategyStatus::paused);
        QCOMPARE(await(StrategyService(m_env->services().http()).resumeStrategy(QStringLiteral("s1")))->status, StrategyStatus::active);
    }

    void setupSessionOpensItsConversation()
    {
        // The session's id is also its conversation's id, which is why it can be looked up
        // directly below.
        const QString id = await(AuthoringService(m_env->services().http()).openSession(Json{{"goalId", "g2"}}, QStringLiteral("restrategize")));
        QVERIFY(!id.isEmpty());
        const std::optional<Conversation> conversation = await(ConversationService::getConversationById(m_env->services().http(), id));
        QVERIFY(conversation);
        const std::optional<SetupSessionContext> context = conversation->setupSessionContext();
        QVERIFY(context);
        QCOMPARE(context->goalName, std::optional<QString>(QStringLiteral("Open the second location")));
    }

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<LocalBackendRig> m_rig;
};

MORVANE_TEST(GoalLocalBackendTests)
#include "goal_local_backend_tests.moc"
