// The office's filters, sorting and sections: which tasks each choice keeps, in which order, and
// the due windows counted in local time across zones and a clock change.

#include "office_fixtures.h"

#include "support/test_main.h"

#include "features/office/task_sort_options.h"

#include <QTest>

using namespace office_test;

namespace {

// The text is read in the zone in force when it is used, unless it ends in Z or an offset.
QDateTime local(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

// One task due at the given instant text (empty: no due date).
Task dueAt(const QString& id, const QString& due)
{
    Task t;
    t.id = id;
    // An empty text leaves dueDate as a new Task has it. A trailing Z gives a UTC instant; without
    // it the time is local, so a test that pins a zone must do so before calling this.
    if (!due.isEmpty()) t.dueDate = QDateTime::fromString(due, Qt::ISODate);
    return t;
}

// Tries one task against the windows one by one and returns those that keep it, in the order of
// dueFilters. The comparison is by list, so expected values must be written in that same order.
QList<TaskDueDateFilter::Value> windowsOf(const Task& t, const QDateTime& now)
{
    QList<TaskDueDateFilter::Value> out;
    for (TaskDueDateFilter::Value w : task_options::dueFilters)
        if (task_lists::passesDueWindow(t, w, now)) out << w;
    return out;
}

} // namespace

// The tests call the functions of task_lists directly on parsed tasks and compare ids, so a
// failure shows which task was kept, dropped or moved. The current time is passed in as an
// argument, which lets the due window rows choose their own day.
class TaskListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultKeepsEverything()
    {
        // An unknown status, an unknown priority, missing fields and a due date years ago must all
        // pass the default filters, in input order.
        const QList<Task> all = tasks({R"({"id":"a","status":"weird","priority":"odd"})", R"({"id":"b"})",
                                       R"({"id":"c","dueDate":"2020-01-01T00:00:00Z"})"});
        const TaskFilters& none = TaskFilters::defaults();
        QVERIFY(!none.hasActiveFilters());
        QCOMPARE(ids(task_lists::filterTasks(all, none, QDateTime::currentDateTime())), QStringList({"a", "b", "c"}));
        // Setting a single field is enough to make the filters active.
        QVERIFY(none.copyWith({.dueDateFilter = TaskDueDateFilter::Upcoming}).hasActiveFilters());
        QVERIFY(none.copyWith({.assigneeId = QStringLiteral("u1")}).hasActiveFilters());
        // An absent assignee keeps the one set; only clearAssignee empties it.
        const TaskFilters someone = none.copyWith({.assigneeId = QStringLiteral("u1")});
        QCOMPARE(someone.copyWith({.statuses = QSet<QString>{"PENDING"}}).assigneeId(), QStringLiteral("u1"));
        // When both are given, clearAssignee wins over the new id.
        QVERIFY(!someone.copyWith({.assigneeId = QStringLiteral("u2"), .clearAssignee = true}).assigneeId());
        QCOMPARE(task_options::textForm(TaskSortOption::DueDate), QStringLiteral("TaskSortOption.dueDate"));
        QCOMPARE(task_options::textForm(TaskDueDateFilter::ThisWeek), QStringLiteral("TaskDueDateFilter.thisWeek"));
    }

    void filtersMatchAnyLetterCase()
    {
        // Statuses and priorities come in lower and upper case here, while the filters below are
        // written in upper case. The assignee u10 is there to show that u1 is matched whole and
        // not as a prefix.
        const QList<Task> all = tasks({R"({"id":"stuck","status":"blocked","priority":"high","assignedTo":"u1"})",
                                       R"({"id":"open","status":"PENDING","priority":"LOW","effectiveTags":["x","shared"]})",
                                       R"({"id":"other","status":"PENDING","priority":"LOW","assignedTo":"u10","effectiveTags":["y"]})"});
        const QDateTime now = local("2026-03-04T09:00:00");
        const TaskFilters& none = TaskFilters::defaults();
        QCOMPARE(ids(task_lists::filterTasks(all, none.copyWith({.statuses = QSet<QString>{"BLOCKED"}}), now)), QStringList{"stuck"});
        QCOMPARE(ids(task_lists::filterTasks(all, none.copyWith({.priorities = QSet<QString>{"HIGH"}}), now)), QStringList{"stuck"});
        QCOMPARE(ids(task_lists::filterTasks(all, none.copyWith({.assigneeId = QStringLiteral("u1")}), now)), QStringList{"stuck"});
        // One shared tag is enough: "open" has "shared" but not "zzz" and is still kept.
        QCOMPARE(ids(task_lists::filterTasks(all, none.copyWith({.tags = QSet<QString>{"shared", "zzz"}}), now)), QStringList{"open"});
        QCOMPARE(task_lists::priorityWeight(QStringLiteral("high")), 3);
        const QList<TaskGroup> groups = task_lists::groupTasksByStatus(all);
        // The lower case "blocked" must still reach the blocked section, which comes first
        // although two other tasks are pending.
        QCOMPARE(groups.first().title, QStringLiteral("Stuck"));
        QVERIFY(groups.first().isBlocked);
        QCOMPARE(ids(groups.first().tasks), QStringList{"stuck"});
    }

    void dueWindows_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QList<TaskDueDateFilter::Value>>("windows");
        using W = TaskDueDateFilter::Value;
        const QList<W> upcomingWeek{W::All, W::ThisWeek, W::Upcoming};
        // Only ten hours lie between due and now, but midnight has passed, so the task is overdue.
        // It is not in ThisWeek, although that Tuesday belongs to the same calendar week.
        QTest::newRow("yesterday 23:00") << QByteArray("America/Los_Angeles") << "2026-03-04T09:00:00"
                                         << "2026-03-03T23:00:00" << QList<W>{W::All, W::Overdue};
        // Midnight is nine hours gone, yet the task counts as due today and upcoming, not overdue:
        // the windows compare days, not instants.
        QTest::newRow("today 00:00") << QByteArray("America/Los_Angeles") << "2026-03-04T09:00:00"
                                     << "2026-03-04T00:00:00" << QList<W>{W::All, W::Today, W::ThisWeek, W::Upcoming};
        // Without a due date only All keeps the task.
        QTest::newRow("no due date") << QByteArray("UTC") << "2026-03-04T09:00:00" << "" << QList<W>{W::All};
        // The coming Sunday at 18:00 is inside the week, seen from any day of it.
        QTest::newRow("Sunday seen Wednesday") << QByteArray("Europe/London") << "2026-03-04T09:00:00"
                                               << "2026-03-08T18:00:00" << upcomingWeek;
        // 2 March 2026 is a Monday, so this is the longest reach of the week: six days and nine
        // hours ahead and still inside.
        QTest::newRow("Sunday seen Monday") << QByteArray("Europe/London") << "2026-03-02T09:00:00"
                                            << "2026-03-08T18:00:00" << upcomingWeek;
        QTest::newRow("Sunday seen that Sunday") << QByteArray("Europe/London") << "2026-03-08T10:00:00"
                                                 << "2026-03-08T18:00:00" << QList<W>{W::All, W::Today, W::ThisWeek, W::Upcoming};
        QTest::newRow("Sunday seen next Monday") << QByteArray("Europe/London") << "2026-03-09T09:00:00"
                                                 << "2026-03-08T18:00:00" << QList<W>{W::All, W::Overdue};
        // The end of the week is exclusive. Monday 00:00 is the first instant outside it, so the
        // task is upcoming only.
        QTest::newRow("next Monday outside") << QByteArray("Europe/London") << "2026-03-04T09:00:00"
                                             << "2026-03-09T00:00:00" << QList<W>{W::All, W::Upcoming};
        // 12:00 UTC is its own calendar day wherever the user is.
        QTest::newRow("noon UTC in Honolulu") << QByteArray("Pacific/Honolulu") << "2026-03-04T20:00:00"
                                              << "2026-03-04T12:00:00Z" << QList<W>{W::All, W::Today, W::ThisWeek, W::Upcoming};
        QTest::newRow("noon UTC in Tokyo") << QByteArray("Asia/Tokyo") << "2026-03-04T08:00:00"
                                           << "2026-03-04T12:00:00Z" << QList<W>{W::All, W::Today, W::ThisWeek, W::Upcoming};
        // The spring night: the week still ends at Monday's local midnight.
        QTest::newRow("Berlin spring Sunday late") << QByteArray("Europe/Berlin") << "2026-03-28T10:00:00"
                                                   << "2026-03-29T23:30:00" << upcomingWeek;
        // The clocks go forward on Sunday 29 March, which has 23 hours. Counting 48 hours from
        // Saturday's midnight would end the week at 01:00 on Monday and wrongly take in 00:30, so
        // the limit has to be found by calendar day.
        QTest::newRow("Berlin spring Monday early") << QByteArray("Europe/Berlin") << "2026-03-28T10:00:00"
                                                    << "2026-03-30T00:30:00" << QList<W>{W::All, W::Upcoming};
    }
    void dueWindows()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, now);
        QFETCH(QString, due);
        QFETCH(QList<TaskDueDateFilter::Value>, windows);
        // The pin stands before the texts are turned into times, because those without a Z get
        // their meaning from the local zone.
        const ZonePin pin(zone);
        QCOMPARE(windowsOf(dueAt(QStringLiteral("t"), due), QDateTime::fromString(now, Qt::ISODate)), windows);
    }

    void sorting_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        // Tasks without a due date go last when ascending and first when descending. n1 and n2
        // keep their input order both ways, so descending is not simply the ascending list
        // reversed.
        QTest::newRow("due ascending") << int(TaskSortOption::DueDate) << true << QStringList{"d2", "d1", "n1", "n2"};
        QTest::newRow("due descending") << int(TaskSortOption::DueDate) << false << QStringList{"n1", "n2", "d1", "d2"};
        // Ascending starts with the most pressing. HIGH and URGENT rank as equals, so d2 stays
        // ahead of n2 in both directions as in the input, and the unknown priority ranks below
        // LOW.
        QTest::newRow("priority ascending") << int(TaskSortOption::Priority) << true << QStringList{"d2", "n2", "d1", "n1"};
        QTest::newRow("priority descending") << int(TaskSortOption::Priority) << false << QStringList{"n1", "d1", "d2", "n2"};
        QTest::newRow("created") << int(TaskSortOption::CreatedAt) << true << QStringList{"n2", "d1", "d2", "n1"};
        // Letter case is ignored: "A" and "a" are equal, and d2 comes first because it does in the
        // input.
        QTest::newRow("alphabetical, equal keep order") << int(TaskSortOption::Alphabetical) << true
                                                        << QStringList{"d2", "n2", "n1", "d1"};
    }
    void sorting()
    {
        QFETCH(int, option);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        // titles "b", "A", "a", "c"; priorities unknown, HIGH, LOW, URGENT.
        const QList<Task> all = tasks({
            R"({"id":"n1","title":"b","priority":"whatever","createdAt":"2026-03-04T00:00:00Z"})",
            R"({"id":"d1","title":"c","priority":"LOW","dueDate":"2026-03-09T00:00:00Z","createdAt":"2026-03-02T00:00:00Z"})",
            R"({"id":"d2","title":"A","priority":"HIGH","dueDate":"2026-03-05T00:00:00Z","createdAt":"2026-03-03T00:00:00Z"})",
            R"({"id":"n2","title":"a","priority":"URGENT","createdAt":"2026-03-01T00:00:00Z"})",
        });
        // The option travels through the data table as an int and is turned back into the enum
        // here.
        QCOMPARE(ids(task_lists::sortTasks(all, TaskSortOption::Value(option), ascending)), order);
        QCOMPARE(ids(all), QStringList({"n1", "d1", "d2", "n2"})); // the input stays
    }

    void sections()
    {
        // PENDING and ARCHIVED share one section, as do DONE and completed, so both mappings and
        // the order inside a section are checked at once.
        const QList<Task> all = tasks({
            R"({"id":"p-late","status":"PENDING","dueDate":"2026-03-09T00:00:00Z"})",
            R"({"id":"done","status":"DONE"})",
            R"({"id":"arch","status":"ARCHIVED","dueDate":"2026-03-05T00:00:00Z"})",
            R"({"id":"c","status":"completed","dueDate":"2026-03-01T00:00:00Z"})",
            R"({"id":"w","status":"IN_PROGRESS"})",
        });
        // Sorted by title first: the sections still order by due date.
        const QList<TaskGroup> groups = task_lists::groupTasksByStatus(task_lists::sortTasks(all, TaskSortOption::Alphabetical, false));
        QStringList titles;
        for (const TaskGroup& g : groups) titles << g.title;
        // A status without tasks gets no section: nothing is blocked here, so "Stuck" is absent.
        QCOMPARE(titles, QStringList({"Working on it", "Not started", "Done"}));
        // The task due on 5 March comes before the one due on the 9th, though the input has them
        // the other way round. In the last section the undated task follows the dated one.
        QCOMPARE(ids(groups.at(1).tasks), QStringList({"arch", "p-late"}));
        QCOMPARE(ids(groups.at(2).tasks), QStringList({"c", "done"}));
        QVERIFY(groups.at(2).isCompleted && !groups.at(2).isCancelled && !groups.at(1).isCompleted);
        QVERIFY(task_lists::groupTasksByStatus({}).isEmpty());
    }
};

MORVANE_TEST(TaskListsTest)
#include "task_lists_tests.moc"
