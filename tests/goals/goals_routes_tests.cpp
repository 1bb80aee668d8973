// The feature's routes: each page of the goals and strategies gets the controller its route
// made, with what the location names, and the goal library pushed from the goals page goes
// back to it.

#include "features/goals/goal_library_controller.h"
#include "features/goals/goals_feature.h"
#include "features/goals/goals_page_controller.h"
#include "features/goals/strategies_page_controller.h"
#include "features/goals/strategy_detail_controller.h"
#include "support/feature_rig.h"
#include "support/test_main.h"

#include <QTest>

class GoalsRoutesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void routesMakeTheirControllers()
    {
        FeatureRig<GoalsFeature> rig;
        QVERIFY(rig.open<GoalsPageController>(QStringLiteral("/goals")));
        QVERIFY(rig.push<GoalLibraryController>(QStringLiteral("/goals/library")));
        rig.router().pop();
        QVERIFY(rig.top<GoalsPageController>());

        StrategiesPageController* all = rig.open<StrategiesPageController>(QStringLiteral("/strategies"));
        QVERIFY(all);
        QCOMPARE(all->goalId(), QString());
        StrategiesPageController* ofGoal = rig.open<StrategiesPageController>(QStringLiteral("/strategies?goalId=g%201"));
        QVERIFY(ofGoal);
        QCOMPARE(ofGoal->goalId(), QStringLiteral("g 1"));

        StrategyDetailController* detail = rig.open<StrategyDetailController>(QStringLiteral("/strategies/s-7"));
        QVERIFY(detail);
        QCOMPARE(detail->strategyId(), QStringLiteral("s-7"));
    }
};

MORVANE_TEST(GoalsRoutesTests)
#include "goals_routes_tests.moc"
