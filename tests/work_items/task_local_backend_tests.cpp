// The task endpoints of the local backend read and change through the real task service, so
// the link card and the task pages find real answers there.

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "models/task_visuals.h"
#include "services/task_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Sends real requests through TaskService, with no page or controller between. The steps share one
// backend and mostly act on local-task-7, so their order matters.
class TaskLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void servesAndChangesTasks()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(env.services().http());

        const std::optional<QList<Task>> all = await(TaskService::getAllUserTasks(env.services().http(), env.services().sharedPreferences(), env.clock().now()));
        // The optional is tested before its size is read, so a failed load fails the check instead
        // of being dereferenced.
        QVERIFY(all && all->size() >= 5);
        // Due dates are judged by the real clock and not by the environment's, which is only
        // handed to the service calls.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList seen;
        for (const Task& t : *all) {
            // A finished task that was due yesterday must not count as overdue.
            if (t.status == QLatin1String("DONE")) {
                QCOMPARE(task_visuals::formatTaskDueDate(t.dueDate, now.date()).value_or(QString()), QStringLiteral("Yesterday"));
                QVERIFY(!task_visuals::isTaskOverdue(t, now));
            }
            if (!t.childTasks.isEmpty()) seen << QStringLiteral("steps");
            if (!t.dependsOn.isEmpty()) seen << QStringLiteral("dependsOn");
            if (!t.blocking.isEmpty()) seen << QStringLiteral("blocking");
            if (t.status == QLatin1String("BLOCKED")) seen << QStringLiteral("blocked");
            if (!t.effectiveTags.isEmpty()) seen << QStringLiteral("tags");
        }
        // No single task has to show every feature; each kind needs to turn up at least once in
        // the list, and repeats do no harm. The kind is also the failure message.
        for (const char* kind : {"steps", "dependsOn", "blocking", "blocked", "tags"}) QVERIFY2(seen.contains(QLatin1String(kind)), kind);
        QCOMPARE(await(TaskService::fetchChildren(env.services().http(), "local-task-1", env.clock().now())).size(), 2);

        const std::optional<Task> linked = await(TaskService::addDependency(env.services().http(), env.services().sharedPreferences(), "local-task-3", "local-task-7", env.clock().now()));
        QVERIFY(linked);
        // A size of one means that local-task-7 had no dependency before this step.
        QCOMPARE(linked->dependsOn.size(), 1);
        // The link is removed by its own dependency id, taken from the reply, and not by the id of
        // the other task.
        QVERIFY(await(TaskService::removeDependency(env.services().http(), env.services().sharedPreferences(), linked->dependsOn.first().dependencyId, "local-task-7", env.clock().now()))->dependsOn.isEmpty());
        QCOMPARE(await(TaskService::updateTaskStatus(env.services().http(), env.services().sharedPreferences(), "COMPLETED", "local-task-7", env.clock().now()))->status, QStringLiteral("COMPLETED"));
        QCOMPARE(await(TaskService::addTaskUpdate(env.services().http(), env.services().sharedPreferences(), "Asked the panel", "local-task-7", env.clock().now()))->comment, QStringLiteral("Asked the panel"));

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("quote.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4");
        // Closing flushes the bytes to disk before the upload reads the file by its path.
        file.close();
        const Attachment a = await(TaskService::uploadTaskAttachment(env.services().http(), env.services().sharedPreferences(), file.fileName(), "local-task-7"));
        QVERIFY(await(TaskService::removeTaskAttachment(env.services().http(), env.services().sharedPreferences(), a.id, "local-task-7")));
        // The new step is created under local-task-7, and the id from the reply is what the
        // deletion and the last lookup use.
        const std::optional<Task> step = await(TaskService::createTask(env.services().http(), env.services().sharedPreferences(), "local-task-7", "Draft the questions", env.clock().now()));
        QVERIFY(step);
        QVERIFY(await(TaskService::deleteTask(env.services().http(), env.services().sharedPreferences(), step->id)));
        // Looking up a deleted task gives an empty optional, which shows that the backend really
        // dropped it.
        QVERIFY(!await(TaskService::getTaskById(env.services().http(), step->id, env.clock().now())));
    }
};

MORVANE_TEST(TaskLocalBackendTest)

#include "task_local_backend_tests.moc"
