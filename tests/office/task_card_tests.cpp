// The task card: what it shows of a task (ticked or not, overdue, the completion time, the
// assignee, the tags) and what its tick and status menu send, with the updating mark, the
// haptic ticks and a change the server refused.

#include "office_fixtures.h"

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/office/office_feature.h"
#include "features/office/task_card_look.h"
#include "features/office/task_list_controller.h"
#include "features/office/task_state_provider.h"

#include <QTest>

#include <stdexcept>

using namespace office_test;

namespace {

// The text names no zone, so Qt reads it as local time. The dates in the rows below carry no zone
// either, so the ages between them come out the same wherever the tests run.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-03-04T18:00:00"), Qt::ISODate);

// A task list controller with what it needs around it. The controller is built from the rig, the
// provider and the haptics, so it is declared after them and is destroyed before them.
struct Card {
    FeatureRig<OfficeFeature> rig;
    CountingHaptics haptics;
    TaskStateProvider provider;
    std::unique_ptr<TaskListController> list;
    QList<Task> reported;

    // With no function given, the controller receives an empty one, and the tests that use this
    // form watch for PUTs on the rig's server. A given function stands in for that sending.
    explicit Card(TaskListController::UpdateStatus update = {})
    {
        rig.clock().set(kNow);
        // The toast layer is attached before the controller exists and detached in the destructor,
        // so the two calls must stay paired.
        rig.core().toasts().attachLayer();
        list = std::make_unique<TaskListController>(rig.core(), provider, haptics, std::move(update));
        list->onTaskUpdated = [this](const Task& t) { reported << t; };
    }
    ~Card() { rig.core().toasts().detachLayer(); }
    // The task goes both to the provider's cache and to the list, so the two start out agreeing on
    // its status.
    void show(const char* text)
    {
        const Task t = task(text);
        provider.cacheTasks({t});
        list->setTasks({t});
    }
    // Bodies of the PUT requests in the order they arrived. Other methods are skipped, so a test
    // for complete silence must count requests() itself.
    QStringList sentStatuses()
    {
        QStringList out;
        for (const auto& r : rig.server().requests())
            if (r.method == QLatin1String("PUT")) out << QString::fromUtf8(r.body);
        return out;
    }
};

} // namespace

// The look tests turn JSON straight into a TaskCardLook, without a controller. The others build a
// Card, show one task, act on it by id and then compare requests, toasts, haptic counts and the
// reported tasks.
class TaskCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void look_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected"); // completed|opacity|overdue|dateKind:dateText|letter:name:muted|tags+overflow
        // Only COMPLETED counts as ticked: DONE keeps full opacity and still shows the line for a
        // missing deadline.
        QTest::newRow("DONE is not ticked") << R"({"id":"t","status":"DONE","assignedToName":"Ana"})"
                                            << "false|1|false|1:No deadline|A:Ana:false|";
        QTest::newRow("completed, no due, 30 s") << R"({"id":"t","status":"COMPLETED","updatedAt":"2026-03-04T17:59:30"})"
                                                 << "true|0.7|false|0:Completed Just now|U:Unassigned:true|";
        // 17:00:30 to 18:00:00 is 59 minutes 30 seconds, and the age is cut down to 59m, not
        // rounded up to an hour. The due date long past plays no part once the task is completed.
        QTest::newRow("59 min") << R"({"id":"t","status":"COMPLETED","updatedAt":"2026-03-04T17:00:30","dueDate":"2026-01-01T00:00:00"})"
                                << "true|0.7|false|0:Completed 59m ago|U:Unassigned:true|";
        QTest::newRow("23 h") << R"({"id":"t","status":"COMPLETED","updatedAt":"2026-03-03T18:30:00"})"
                              << "true|0.7|false|0:Completed 23h ago|U:Unassigned:true|";
        // 26 February 17:00 to 4 March 18:00 is 6 days and 1 hour, the last whole day count still
        // shown as an age. One day earlier, in the next row, the text turns into a date.
        QTest::newRow("6 days") << R"({"id":"t","status":"COMPLETED","updatedAt":"2026-02-26T17:00:00"})"
                                << "true|0.7|false|0:Completed 6d ago|U:Unassigned:true|";
        QTest::newRow("7 days") << R"({"id":"t","status":"COMPLETED","updatedAt":"2026-02-25T17:00:00"})"
                                << "true|0.7|false|0:Completed 25 Feb|U:Unassigned:true|";
        // A cancelled task without a due date gets a kind of its own with empty text, where an
        // open one reads "No deadline".
        QTest::newRow("cancelled without due") << R"({"id":"t","status":"CANCELLED"})" << "false|1|false|3:|U:Unassigned:true|";
        QTest::newRow("overdue") << R"({"id":"t","status":"PENDING","dueDate":"2026-03-02T12:00:00"})"
                                 << "false|1|true|2:2 Mar|U:Unassigned:true|";
        QTest::newRow("overdue once completed") << R"({"id":"t","status":"COMPLETED","dueDate":"2026-03-02T12:00:00","updatedAt":"2026-03-04T17:00:00"})"
                                                << "true|0.7|false|0:Completed 1h ago|U:Unassigned:true|";
        // x9 is not among the members passed in, so the name stored on the task is used as
        // written, while the letter is put in upper case.
        QTest::newRow("outsider's name") << R"({"id":"t","assignedTo":"x9","assignedToName":"zoe","dueDate":"2026-03-05T12:00:00"})"
                                         << "false|1|false|2:Tomorrow|Z:zoe:false|";
        // The due time, 12:00, is six hours before kNow, yet the task is not overdue: lateness
        // goes by the day, not the hour. The member list also overrides the name stored on the
        // task.
        QTest::newRow("member's name wins") << R"({"id":"t","assignedTo":"u1","assignedToName":"Old","dueDate":"2026-03-04T12:00:00"})"
                                            << "false|1|false|2:Today|B:Bea Member:false|";
        // Four tags are shown and the rest are counted: six tags give a,b,c,d and +2.
        QTest::newRow("six tags") << R"({"id":"t","effectiveTags":["a","b","c","d","e","f"]})"
                                  << "false|1|false|1:No deadline|U:Unassigned:true|a,b,c,d+2";
    }
    void look()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        // The parse result is dereferenced unchecked, so a row must hold valid JSON.
        const TaskCardLook l = TaskCardLook::of(Task::fromJson(*json::parse(json.toStdString()), kNow),
                                                {member("u1", QStringLiteral("Bea Member"))}, kNow, false);
        // Joining the fields into one string lets a single comparison cover them and print the
        // whole look on failure. The three texts go through one arg() call, which fills them in a
        // single pass, so a percent sign in one cannot be taken for a later placeholder.
        const QString shown = QStringLiteral("%1|%2|%3|%4:%5|%6:%7:%8|%9")
                                  .arg(l.completed ? "true" : "false")
                                  .arg(l.opacity)
                                  .arg(l.overdue ? "true" : "false")
                                  .arg(int(l.dateKind))
                                  .arg(l.dateText, l.assigneeLetter, l.assigneeName)
                                  .arg(l.assigneeMuted ? "true" : "false")
                                  .arg(l.shownTags.join(QLatin1Char(',')) + l.tagOverflow);
        QCOMPARE(shown, expected);
    }

    void tickSends_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("sent");
        QTest::newRow("DONE ticks to COMPLETED") << "DONE" << R"({"status":"COMPLETED"})";
        QTest::newRow("completed unticks") << "COMPLETED" << R"({"status":"PENDING"})";
        QTest::newRow("pending") << "pending" << R"({"status":"COMPLETED"})";
    }
    void tickSends()
    {
        QFETCH(QString, status);
        QFETCH(QString, sent);
        Card card;
        // The answer has status X, which is neither sent nor shown before. A reported X therefore
        // proves that the task came from the server's answer and not from the request.
        card.rig.server().route("PUT", "/tasks/t1/status", loopback::Reply::json(200, wrapped(R"({"id":"t1","status":"X"})")));
        card.show(QStringLiteral(R"({"id":"t1","status":"%1"})").arg(status).toUtf8().constData());
        card.list->toggleCompletion(QStringLiteral("t1"));
        // Checked before the event loop runs again, so the mark must be set within the call
        // itself. It has to be gone once the answer has been reported.
        QVERIFY(card.list->isUpdating(QStringLiteral("t1")));
        QTRY_COMPARE(card.reported.size(), 1);
        QCOMPARE(card.sentStatuses(), QStringList{sent});
        QCOMPARE(card.reported.first().status, QStringLiteral("X"));
        QVERIFY(!card.list->isUpdating(QStringLiteral("t1")));
        QCOMPARE(card.haptics.impacts, 1);
    }

    void blockedTickSendsNothing()
    {
        Card card;
        card.show(R"({"id":"t1","status":"BLOCKED"})");
        card.list->toggleCompletion(QStringLiteral("t1"));
        // Settling first gives a late request time to show up; without it the count of zero would
        // prove little.
        QVERIFY(settle());
        QCOMPARE(card.rig.server().requests().size(), 0);
        // The tap is still felt, although a blocked task sends nothing and explains itself in a
        // toast.
        QCOMPARE(card.haptics.impacts, 1);
        QCOMPARE(toastLines(card.rig.core().toasts()).last(), QStringLiteral("info|Change status from the badge to keep the blocker context|"));
    }

    void refusedChangeKeepsTheTask_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("answered with nothing") << false;
        QTest::newRow("raised") << true;
    }
    void refusedChangeKeepsTheTask()
    {
        QFETCH(bool, throws);
        // The co_return makes the whole lambda a coroutine, so the exception is kept in the
        // returned task and rises where that is awaited, not at the call. Both rows must end in
        // the same toast and an unchanged task.
        Card card([throws](QString, QString) -> QCoro::Task<std::optional<Task>> {
            if (throws) throw std::runtime_error("down");
            co_return std::nullopt;
        });
        card.show(R"({"id":"t1","status":"PENDING"})");
        card.list->chooseStatus(QStringLiteral("t1"), QStringLiteral("IN_PROGRESS"));
        QTRY_VERIFY(!card.list->isUpdating(QStringLiteral("t1")));
        QVERIFY(settle());
        QVERIFY(card.reported.isEmpty());
        QCOMPARE(toastLines(card.rig.core().toasts()).last(), QStringLiteral("error|Failed to update status|"));
        // The list's only task is read from row 1, not row 0.
        QCOMPARE(card.list->rows()->taskAt(1)->status, QStringLiteral("PENDING"));
    }

    // The status is compared without regard to letter case: in_progress already is IN_PROGRESS, so
    // choosing it causes neither a request nor a selection tick. The menu marks the same entry as
    // current.
    void presentStatusSendsNothing()
    {
        Card card;
        card.show(R"({"id":"t1","status":"in_progress"})");
        card.list->chooseStatus(QStringLiteral("t1"), QStringLiteral("IN_PROGRESS"));
        QVERIFY(settle());
        QCOMPARE(card.rig.server().requests().size(), 0);
        QCOMPARE(card.haptics.selections, 0);
        const QVariantList menu = card.list->statusMenu(QStringLiteral("t1"), Qt::gray, Qt::darkGray, Qt::black);
        QCOMPARE(menu.size(), 4);
        QVERIFY(menu.at(1).toMap().value("current").toBool());
        QCOMPARE(menu.at(3).toMap().value("label").toString(), QStringLiteral("Done"));
    }
};

MORVANE_TEST(TaskCardTest)
#include "task_card_tests.moc"
