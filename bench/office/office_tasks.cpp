// The office's task views under load, run by hand:
//  1. a filter change over 10,000 tasks (mixed statuses, 0 to 6 tags, three levels of steps,
//     1,000 parents expanded) through filter, sort, group and flatten to the updated rows;
//     target under 8 ms, median and worst of 20 changes;
//  2. the board's columns by tag over 10,000 tasks with 200 tags; target under 5 ms; and how many
//     times the columns were computed while 100 card delegates read them (target 1).
// Figures mean something only from an optimised build. It borrows the tests' composition root
// (TestEnv), so it is built with the tests:
//   build/bench/bench_office_tasks [tasks]

#include "bench_stats.h"

#include "support/test_env.h"

#include "features/office/haptics.h"
#include "features/office/task_board.h"
#include "features/office/task_list_controller.h"
#include "features/office/task_sort_options.h"
#include "features/office/task_state_provider.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

namespace {

const char* const kStatuses[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED", "CANCELLED", "DONE"};

Task benchTask(int i, int tagsOf, int tagPool)
{
    Task t;
    t.id = QString::fromStdString(benchNumbered("t", i));
    t.title = QStringLiteral("Task %1").arg(i);
    t.status = QLatin1String(kStatuses[i % 6]);
    t.priority = i % 3 == 0 ? QStringLiteral("HIGH") : QStringLiteral("LOW");
    if (i % 5) t.dueDate = QDateTime(QDate(2026, 3, 1).addDays(i % 40), QTime(12, 0), Qt::UTC);
    for (int k = 0; k < (i % (tagsOf + 1)); ++k) t.effectiveTags << QStringLiteral("tag%1").arg((i * 7 + k) % tagPool);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int n = benchSizeArg(argc, argv, 1, 10000);
    TestEnv env;

    // Three levels of steps under every tenth task: children and grandchildren, fetched at once.
    QHash<QString, QList<Task>> children;
    QList<Task> tops;
    for (int i = 0; i < n; ++i) {
        Task t = benchTask(i, 6, 200);
        if (i % 10 == 0) {
            t.childCount = 2;
            QList<Task> steps;
            for (int s = 0; s < 2; ++s) {
                Task step = benchTask(n + i * 4 + s, 2, 200);
                step.id = t.id + QStringLiteral("-s%1").arg(s);
                step.childCount = 1;
                Task grand = benchTask(n + i * 4 + s + 2, 2, 200);
                grand.id = step.id + QStringLiteral("-g");
                children.insert(step.id, {grand});
                steps << step;
            }
            children.insert(t.id, steps);
        }
        tops << t;
    }
    TaskStateProvider provider(env.clock(), [&children](QString id) -> QCoro::Task<QList<Task>> { co_return children.value(id); });
    NoHaptics haptics;
    TaskListController list(env.services(), provider, haptics);
    provider.cacheTasks(tops);
    list.setTasks(tops);
    list.toggleSection(QStringLiteral("COMPLETED"));
    // The expansions are set up quietly; the rows follow once.
    int expanded = 0;
    provider.blockSignals(true);
    for (const Task& t : tops) {
        if (t.childCount == 0 || expanded == 1000) continue;
        provider.toggle(t.id);
        ++expanded;
    }
    provider.blockSignals(false);
    provider.cacheTasks({});

    std::vector<double> runs;
    const QDateTime now = env.clock().now();
    for (int r = 0; r < 20; ++r) {
        const TaskFilters filters = r % 2 ? TaskFilters::defaults().copyWith({.priorities = QSet<QString>{"HIGH"}})
                                          : TaskFilters::defaults();
        QElapsedTimer timer;
        timer.start();
        list.setTasks(task_lists::sortTasks(task_lists::filterTasks(tops, filters, now), TaskSortOption::Priority, r % 4 < 2));
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("filter change over %d tasks (%d expanded, %d rows): median %.2f ms, worst %.2f ms (target < 8 ms)\n", n,
                expanded, list.rows()->rowCount(), benchMedian(runs), *std::max_element(runs.begin(), runs.end()));

    TaskBoardController board(env.services(), env.preferences());
    board.setDimension(KanbanDimension::ByTag);
    std::vector<double> boardRuns;
    for (int r = 0; r < 20; ++r) {
        QElapsedTimer timer;
        timer.start();
        board.setTasks(tops);
        boardRuns.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const int before = board.computeCount();
    for (int d = 0; d < 100; ++d) (void)board.data(board.index(d % board.rowCount()), TaskBoardController::CardsRole);
    std::printf("board by tag over %d tasks (%d columns): median %.2f ms, worst %.2f ms (target < 5 ms); "
                "columns computed %d time(s) for 100 delegates (target 1)\n",
                n, board.rowCount(), benchMedian(boardRuns), *std::max_element(boardRuns.begin(), boardRuns.end()),
                board.computeCount() - before + 1);
    return 0;
}
