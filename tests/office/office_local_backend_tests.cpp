// The office's task views over the local backend's tasks through the real task service: every
// task stands in the list and on the board, steps open to any depth, and one person is one
// column.

#include "office_fixtures.h"

#include "support/feature_rig.h"
#include "support/local_backend_rig.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"

#include "features/office/office_feature.h"
#include "features/office/task_board.h"
#include "features/office/task_list_controller.h"
#include "features/office/task_state_provider.h"
#include "services/task_service.h"

#include <QTest>

using namespace office_test;

// One task set, fetched once, feeds the board and then the list, so both are measured against the
// same total.
class OfficeLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTaskIsShown()
    {
        FeatureRig<OfficeFeature> rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());
        const std::optional<QList<Task>> all = await(TaskService::getAllUserTasks(rig.core().sharedPreferences(), rig.core().clock().now()));
        // The lower bound keeps the comparisons below from passing on an empty or tiny set; a
        // missing list stops the test before all is dereferenced.
        QVERIFY(all && all->size() >= 9);

        TaskBoardController board(rig.core(), rig.env().preferences());
        board.setTasks(*all);
        qsizetype onBoard = 0;
        for (const auto& column : board.columns()) onBoard += column.tasks.size();
        // Equal sums mean no column drops a task and none is counted twice, for example 9 tasks in
        // and 9 across the columns.
        QCOMPARE(onBoard, all->size());
        board.setDimension(KanbanDimension::ByAssignee);
        const auto ana = std::find_if(board.columns().cbegin(), board.columns().cend(),
                                      [](const task_board::Column& c) { return c.title == QLatin1String("Ana Lopez"); });
        // The end iterator must be ruled out before ana is read.
        QVERIFY(ana != board.columns().cend());
        QCOMPARE(ana->tasks.size(), 2);

        TaskStateProvider provider(rig.core().clock());
        CountingHaptics haptics;
        TaskListController list(rig.core(), provider, haptics);
        provider.cacheTasks(*all);
        list.setTasks(*all);
        // The count below includes finished and cancelled tasks, so these two sections are toggled
        // before it is taken.
        list.toggleSection(QStringLiteral("COMPLETED"));
        list.toggleSection(QStringLiteral("CANCELLED"));
        int shown = 0;
        // Rows without a task give a null taskAt() and add 0; task rows add 1. The count comes
        // before any task is expanded, because opened steps are rows too and would push it past
        // the total.
        for (int i = 0; i < list.rows()->rowCount(); ++i) shown += list.rows()->taskAt(i) != nullptr;
        QCOMPARE(shown, int(all->size()));
        // Two levels have to be open before local-task-12 has a row: with top-level tasks at depth
        // 0, a step of a step stands at depth 2.
        await(provider.toggleExpanded(QStringLiteral("local-task-1")));
        await(provider.toggleExpanded(QStringLiteral("local-task-3")));
        const int step = list.rows()->rowOf(QStringLiteral("local-task-12"));
        // Rules out a missing row and also row 0, where a nested step cannot stand, before the
        // index is used.
        QVERIFY(step > 0);
        QCOMPARE(list.rows()->data(list.rows()->index(step), TaskListModel::DepthRole).toInt(), 2);
    }
};

MORVANE_TEST(OfficeLocalBackendTest)
#include "office_local_backend_tests.moc"
