// The task pages under load, run by hand:
//  1. the "tasks.list" snapshot of 10,000 tasks built and written as compact text; prints its
//     time and size (target under 30 ms, median of 10);
//  2. with the loopback server answering after 50 ms, from committing a title on the detail page
//     to the task form shown again (the edit and its reload; target under 200 ms, median of 10).
// Figures mean something only from an optimised build. It borrows the tests' rig, so it is built
// with the tests:
//   build/bench/bench_task_pages [tasks]

#include "bench_stats.h"

#include "support/feature_rig.h"

#include "features/office/office_feature.h"
#include "features/office/task_detail_controller.h"
#include "features/office/tasks_page_controller.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int n = benchSizeArg(argc, argv, 1, 10000);

    FeatureRig<OfficeFeature> rig;
    QList<Task> tasks;
    const char* statuses[] = {"PENDING", "IN_PROGRESS", "BLOCKED", "COMPLETED"};
    for (int i = 0; i < n; ++i) {
        Task t;
        t.id = QString::fromStdString(benchNumbered("t", i));
        t.title = QStringLiteral("Task number %1 of the list").arg(i);
        t.status = QLatin1String(statuses[i % 4]);
        if (i % 3) t.assignedToName = QStringLiteral("Member %1").arg(i % 20);
        if (i % 2) t.dueDate = QDateTime(QDate(2026, 3, 1).addDays(i % 40), QTime(12, 0), Qt::UTC);
        tasks << t;
    }
    TasksPageController list(rig.core(), rig.feature().haptics(),
                             [tasks]() -> QCoro::Task<std::optional<QList<Task>>> { co_return tasks; },
                             []() -> QCoro::Task<std::optional<QList<User>>> { co_return QList<User>{}; });
    if (!QTest::qWaitFor([&list] { return list.view() == PageView::State::Ready; }, 60000)) return 1;
    std::vector<double> snapshotRuns;
    qsizetype size = 0;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        const std::string text = list.buildScreenSnapshot().toJson().dump();
        snapshotRuns.push_back(double(timer.nsecsElapsed()) / 1e6);
        size = qsizetype(text.size());
    }
    std::printf("tasks.list snapshot of %d tasks: median %.2f ms, %lld bytes (target under 30 ms)\n", n, benchMedian(snapshotRuns),
                static_cast<long long>(size));

    rig.server().route("GET", "/tasks/t1",
                       loopback::Reply::json(200, R"({"status":"success","data":{"id":"t1","title":"Title","status":"PENDING"}})").withDelay(50));
    rig.server().route("PUT", "/tasks/t1",
                       loopback::Reply::json(200, R"({"status":"success","data":{"id":"t1","title":"Title","status":"PENDING"}})").withDelay(50));
    rig.server().route("GET", "/teams/members", loopback::Reply::json(200, R"({"status":"success","data":[]})").withDelay(50));
    auto* page = rig.open<TaskDetailController>(QStringLiteral("/tasks/t1"));
    const auto ready = [page] { return !page->busy() && page->view() == TaskDetailController::DetailView::Ready; };
    if (!page || !QTest::qWaitFor(ready, 10000)) return 1;
    std::vector<double> editRuns;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        page->beginTitleEdit();
        page->commitTitle(QStringLiteral("Title %1").arg(run));
        if (!QTest::qWaitFor([&] { return page->busy() || page->view() != TaskDetailController::DetailView::Ready; }, 10000)) return 1;
        if (!QTest::qWaitFor(ready, 10000)) return 1;
        editRuns.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("title committed to the task form again, server at 50 ms: median %.1f ms (target under 200 ms)\n", benchMedian(editRuns));
    return 0;
}
