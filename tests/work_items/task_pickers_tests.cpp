// The four task choosers against the loopback server: what each offers, what an answer sends,
// the toasts, and a page that closed while it waited.

#include "support/test_env.h"
#include "support/fake_clock.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "net/dio_client.h"
#include "utils/json.h"
#include "features/work_items/task_pickers.h"
#include "features/work_items/task_pickers_controller.h"

#include <QTest>

namespace {

// Body of the 200 reply that the rig's fallback gives whatever the method or path, so a change
// counts as accepted unless a test swaps the fallback or adds a route.
const QByteArray kReply = R"({"data":{"id":"t1","title":"Plan"}})";

// Answers each chooser with what the test set, and keeps what it was shown.
class ScriptedChooser : public TaskChooser {
public:
    // Serves both the status and the assignee question. Left unset it stands for a chooser closed
    // without a pick, which is not the same as an empty string.
    std::optional<QString> answer;
    // Unset means closed. A set answer carries a clear flag and a date together, so a test can
    // give both and see which one counts.
    std::optional<DueDateAnswer> dueAnswer;
    // It counts in the order shown, so with x1, x2, x3 on offer a 1 picks x2. It must stay below
    // the number of candidates, because at() does not take an index past the end.
    std::optional<int> dependencyPick; // index into the candidates
    QList<StatusRow> statusShown;
    QList<AssigneeRow> assigneeShown;
    // Optional so that a question not asked differs from one asked with default values.
    std::optional<DueDateAsk> dueShown;
    QList<Task> candidatesShown;
    // Counts the questions of all four kinds, so 0 shows that a pick ended before a chooser was
    // opened.
    int opened = 0;

    // The rows are taken by value and live in the coroutine's own frame. Like the other three,
    // this body never suspends, so a pick waits on the server and not on the chooser.
    QCoro::Task<std::optional<QString>> chooseStatus(QString, QList<StatusRow> rows, int) override
    {
        ++opened;
        statusShown = rows;
        co_return answer;
    }
    QCoro::Task<std::optional<QString>> chooseAssignee(QString, QList<AssigneeRow> rows) override
    {
        ++opened;
        assigneeShown = rows;
        co_return answer;
    }
    QCoro::Task<std::optional<DueDateAnswer>> chooseDueDate(DueDateAsk ask) override
    {
        ++opened;
        dueShown = ask;
        co_return dueAnswer;
    }
    QCoro::Task<std::optional<Task>> chooseDependency(QList<Task> candidates) override
    {
        ++opened;
        candidatesShown = candidates;
        if (!dependencyPick) co_return std::nullopt;
        co_return candidates.at(*dependencyPick);
    }
};

// Ties real pickers to a scripted chooser, the fake clock and the loopback server. A test sets the
// answer, runs one pick, then looks at the rows the chooser was shown, the requests the server got
// and the toasts. The TestEnv base is built before the members, so services() and clock() are
// ready when pickers is initialised, and chooser has to stay declared above pickers, which is
// constructed from it.
struct TaskPickersRig : TestEnv {
    ScriptedChooser chooser;
    bool pageShown = true;
    bool granted = true;
    // The two lambdas read pageShown and granted at the time of the call, so a test may flip
    // either after the rig is built or while a pick waits. They capture this, so the rig must stay
    // where it was created.
    TaskPickers pickers{chooser, services().http(), clock(), services().toasts(), services().sharedPreferences(), [this] { return pageShown; },
                        [this](const QString&) { return granted; }};
    TaskPickersRig()
    {
        services().http().init();
        services().toasts().attachLayer();
        server().setFallback([](const loopback::Request&) { return loopback::Reply::json(200, kReply); });
    }
    // Leaves reads out, so a pick that sends one change and then fetches the task again still
    // counts as 1.
    int changes()
    {
        int n = 0;
        for (const loopback::Request& r : server().requests()) n += r.method != QLatin1String("GET");
        return n;
    }
    // Needs at least one request, as last() on an empty list is not allowed. It is the body of the
    // change only when no read follows that change.
    QString lastBody() { return QString::fromUtf8(server().requests().last().body); }
};

// A task's missing times read as the rig clock's start.
Task task(const char* text) { return Task::fromJson(*json::parse(std::string_view(text)), FakeClock().now()); }

// A user without a name is a real case here: the assignee list shows it as "?" and "Unknown".
User user(const QString& id, std::optional<QString> name)
{
    User u;
    u.id = id;
    u.name = std::move(name);
    return u;
}

} // namespace

// Each test function builds its own rig. The table tests use an empty string in a column for "did
// not happen", and turn it into an unset optional or a count of 0 before comparing.
class TaskPickersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void status_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("picked"); // empty: closed without a pick
        QTest::addColumn<QString>("sent");   // empty: nothing sent
        // The current status is compared without regard to case, so picking IN_PROGRESS over
        // in_progress is no change and sends nothing.
        QTest::newRow("same word in lower case") << "in_progress" << "IN_PROGRESS" << "";
        QTest::newRow("closed") << "PENDING" << "" << "";
        QTest::newRow("a change") << "PENDING" << "BLOCKED" << R"({"status":"BLOCKED"})";
    }
    void status()
    {
        QFETCH(QString, current);
        QFETCH(QString, picked);
        QFETCH(QString, sent);
        TaskPickersRig rig;
        // An empty column leaves the answer unset, which is how closing the chooser looks to the
        // picker.
        if (!picked.isEmpty()) rig.chooser.answer = picked;
        Task t = task(R"({"id":"t1"})");
        // Set on the record after reading, so the picker gets the word exactly as the row spells
        // it.
        t.status = current;
        const std::optional<Task> result = await(rig.pickers.pickTaskStatus("anchor", t));
        QStringList offered;
        // A star marks the selected row, so one comparison covers labels, order and selection.
        for (const auto& row : rig.chooser.statusShown) offered << row.label + (row.selected ? QStringLiteral("*") : QString());
        // Two expected lists are enough because the rows hold only PENDING and a spelling of
        // IN_PROGRESS. A row with another current status needs its own list here.
        QCOMPARE(offered.join(QLatin1Char(',')), current.toUpper() == QLatin1String("PENDING")
                                                     ? QStringLiteral("Not started*,Working on it,Stuck,Done")
                                                     : QStringLiteral("Not started,Working on it*,Stuck,Done"));
        // A result comes back exactly when something was sent, so the caller cannot tell an
        // unchanged pick from a closed chooser.
        QCOMPARE(result.has_value(), !sent.isEmpty());
        QCOMPARE(rig.changes(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) QCOMPARE(rig.lastBody(), sent);
    }

    void statusFailureToasts()
    {
        TaskPickersRig rig;
        rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(500, "{}"); });
        rig.chooser.answer = QStringLiteral("COMPLETED");
        QVERIFY(!await(rig.pickers.pickTaskStatus("anchor", task(R"({"id":"t1"})"))));
        // Looks for the line among the toasts and does not demand that it is the only one.
        QVERIFY(toastLines(rig.services().toasts()).contains(QStringLiteral("error|Could not change status|")));
    }

    void assignee_data()
    {
        QTest::addColumn<QString>("assigned"); // empty: none
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("sent");     // empty: nothing
        QTest::addColumn<QString>("toast");
        // The unassign row answers with this word, not with an unset value, which would mean
        // closed. The change is then sent as an explicit null.
        QTest::newRow("unassign an assigned task") << "u1" << "__unassign__" << R"({"assignedTo":null})" << "success|Task unassigned|";
        // With nobody assigned there is nothing to undo, so there is neither a request nor a
        // toast.
        QTest::newRow("unassign an unassigned task") << "" << "__unassign__" << "" << "";
        QTest::newRow("the same user") << "u1" << "u1" << "" << "";
        QTest::newRow("another user") << "u1" << "u2" << R"({"assignedTo":"u2"})" << "success|Task reassigned|";
    }
    void assignee()
    {
        QFETCH(QString, assigned);
        QFETCH(QString, answer);
        QFETCH(QString, sent);
        QFETCH(QString, toast);
        TaskPickersRig rig;
        rig.chooser.answer = answer;
        Task t = task(R"({"id":"t1"})");
        if (!assigned.isEmpty()) t.assignedTo = assigned;
        // The two users cover both ways to build a row: "ada" gives the initial A, and a missing
        // name gives "?" with "Unknown".
        const std::optional<Task> result
            = await(rig.pickers.pickTaskAssignee(t, {user("u1", QStringLiteral("ada")), user("u2", std::nullopt)}));
        QStringList rows;
        for (const auto& row : rig.chooser.assigneeShown) rows << row.initial + QLatin1Char(':') + row.name + (row.checked ? QStringLiteral("*") : QString());
        // The unassign row comes first, has no initial and is not checked, even when the task has
        // no assignee.
        QCOMPARE(rows.join(QLatin1Char(',')), assigned.isEmpty() ? QStringLiteral(":Unassigned,A:ada,?:Unknown")
                                                                 : QStringLiteral(":Unassigned,A:ada*,?:Unknown"));
        QCOMPARE(result.has_value(), !sent.isEmpty());
        QCOMPARE(rig.changes(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) QCOMPARE(rig.lastBody(), sent);
        // Compares the whole list, so a pick without effect must stay silent and a change must
        // show exactly one toast.
        QCOMPARE(toastLines(rig.services().toasts()), toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    void assigneeNeedsThePermission()
    {
        TaskPickersRig rig;
        rig.granted = false;
        // An answer is ready even though it should not be asked for, so a pick that ignored the
        // permission would go on to open the chooser and send a change.
        rig.chooser.answer = QStringLiteral("u2");
        QVERIFY(!await(rig.pickers.pickTaskAssignee(task(R"({"id":"t1"})"), {user("u2", QStringLiteral("b"))})));
        QCOMPARE(rig.chooser.opened, 0);
        QCOMPARE(toastLines(rig.services().toasts()), QStringList{QStringLiteral("error|You don't have permission to reassign tasks|")});
        // Counts reads too, unlike changes(): the refusal comes before any traffic.
        QCOMPARE(rig.server().requests().size(), 0);
    }

    void dueDate_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<bool>("hasDue");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QString>("sent");
        // The chosen day is sent as noon UTC whatever the zone. That moment is 02:00 on 5 March in
        // Honolulu and 21:00 on 5 March in Tokyo, so both places keep the day, while local
        // midnight in Tokyo would already be 4 March in UTC.
        QTest::newRow("5 March, Honolulu") << QByteArray("Pacific/Honolulu") << false << false << R"({"dueDate":"2026-03-05T12:00:00.000Z"})";
        QTest::newRow("5 March, Tokyo") << QByteArray("Asia/Tokyo") << true << false << R"({"dueDate":"2026-03-05T12:00:00.000Z"})";
        // The answer still carries 5 March, yet null is sent: the clear flag wins over the date.
        QTest::newRow("cleared") << QByteArray("Europe/Berlin") << true << true << R"({"dueDate":null})";
    }
    void dueDate()
    {
        QFETCH(QByteArray, zone);
        QFETCH(bool, hasDue);
        QFETCH(bool, clear);
        QFETCH(QString, sent);
        const QByteArray oldZone = qgetenv("TZ");
        qputenv("TZ", zone);
        // Makes the C library take up the new TZ value. It has to happen before the rig is built
        // and dates are worked out.
        tzset();
        {
            // The inner block ends the rig's life before the old zone is put back.
            TaskPickersRig rig;
            rig.chooser.dueAnswer = TaskChooser::DueDateAnswer{clear, QDate(2026, 3, 5)};
            Task t = task(R"({"id":"t1"})");
            // Noon UTC on 1 April falls on 1 April in both zones that use it, 21:00 in Tokyo and
            // 14:00 in Berlin, so the first day shown below does not depend on the zone.
            if (hasDue) t.dueDate = QDateTime(QDate(2026, 4, 1), QTime(12, 0), Qt::UTC);
            QVERIFY(await(rig.pickers.pickTaskDueDate(t)));
            const TaskChooser::DueDateAsk ask = *rig.chooser.dueShown;
            QCOMPARE(ask.title, QStringLiteral("Pick a due date"));
            // Clearing is offered only for a task that has a due date.
            QCOMPARE(ask.clearLabel.has_value(), hasDue);
            const QDate today = rig.clock().now().date();
            QCOMPARE(ask.initial, hasDue ? QDate(2026, 4, 1) : today);
            // The range is counted in days from the rig clock's day, 365 back and 1825 (5 times
            // 365) ahead, so leap days shift the calendar date at the far end.
            QCOMPARE(ask.first, today.addDays(-365));
            QCOMPARE(ask.last, today.addDays(1825));
            QCOMPARE(rig.lastBody(), sent);
        }
        qputenv("TZ", oldZone);
        tzset();
    }

    void dependency()
    {
        TaskPickersRig rig;
        // One listed task for each reason to be left out: the task itself, its own step s1, w1 it
        // already waits on and b1 that waits on it. The three x tasks have no tie to it and
        // remain, in the server's order.
        rig.server().route("GET", "/tasks", loopback::Reply::json(200, R"({"data":[)"
            R"({"id":"t1","title":"Self"},{"id":"s1","title":"Held step"},{"id":"w1","title":"Waited on"},)"
            R"({"id":"b1","title":"Waits on this"},{"id":"x1","title":"Budget FOO review"},{"id":"x2","title":"Other","description":"about foo"},)"
            R"({"id":"x3","title":"Unrelated"}]})"));
        rig.chooser.dependencyPick = 1;
        const Task t = task(R"({"id":"t1","childTasks":[{"id":"s1"}],"dependsOn":[{"id":"w1"}],"blocking":[{"id":"b1"}]})");
        QVERIFY(await(rig.pickers.pickTaskDependency(t)));
        QStringList ids;
        for (const Task& c : rig.chooser.candidatesShown) ids << c.id;
        QCOMPARE(ids, (QStringList{"x1", "x2", "x3"}));
        // Index 1 of the candidates is x2. The POST has no route, so the fallback accepts it.
        QCOMPARE(rig.server().requestsTo("POST", "/tasks/t1/dependencies").first().body, QByteArray(R"({"dependsOnTaskId":"x2"})"));
        const TaskDependencyFilter filter(rig.chooser.candidatesShown);
        // The text is trimmed and compared without case, so this searches for "foo": x1 has it in
        // the title, x2 in the description. The result holds positions in the list, not ids.
        QCOMPARE(filter.matches(QStringLiteral("  FoO ")), (QList<int>{0, 1}));
        QCOMPARE(filter.matches(QStringLiteral("   ")), (QList<int>{0, 1, 2}));
        QCOMPARE(filter.matches(QStringLiteral("zzz")), QList<int>{});
    }

    // The sheet's rows after each keystroke, typed forward, back and replaced, are what a fresh
    // search of that text finds (a narrowing keystroke searches only the rows shown).
    void dependencyRowsFollowEachKeystroke()
    {
        QList<Task> candidates;
        for (const char* text : {R"({"id":"a","title":"Budget FOO review"})", R"({"id":"b","title":"Foo","description":"the review of q3"})",
                                 R"({"id":"c","title":"Food order"})", R"({"id":"d","title":"Unrelated"})"}) {
            candidates << task(text);
        }
        const TaskDependencyFilter filter(candidates);
        TaskDependencyListModel rows;
        rows.reset(candidates, QDate(2026, 3, 4));
        // The order matters. "foo" to "foo r" narrows, and "fo" after "foo re" must bring "Food
        // order" back. "  FOOD " contains the earlier "od" without starting with it, and "o" must
        // find a, b and c again after "zzz" left no rows.
        for (const char* typed : {"f", "fo", "foo", "foo ", "foo r", "foo re", "fo", "", "od", "  FOOD ", "zzz", "o"}) {
            rows.setQuery(QString::fromLatin1(typed));
            QStringList shown;
            for (int row = 0; row < rows.rowCount(); ++row) shown << rows.data(rows.index(row), TaskDependencyListModel::TaskIdRole).toString();
            QStringList fresh;
            for (int i : filter.matches(QString::fromLatin1(typed))) fresh << candidates.at(i).id;
            QCOMPARE(shown, fresh);
            QCOMPARE(rows.count(), int(fresh.size()));
        }
    }

    void dependencyWithNothingToLink()
    {
        TaskPickersRig rig;
        // The only listed task is the one being linked, so the candidates come out empty and the
        // chooser is not opened.
        rig.server().route("GET", "/tasks", loopback::Reply::json(200, R"({"data":[{"id":"t1"}]})"));
        QVERIFY(!await(rig.pickers.pickTaskDependency(task(R"({"id":"t1"})"))));
        QCOMPARE(rig.chooser.opened, 0);
        QCOMPARE(toastLines(rig.services().toasts()), QStringList{QStringLiteral("error|No other tasks to link|")});
    }

    void closedPageGetsNoToast()
    {
        TaskPickersRig rig;
        rig.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(500, "{}"); });
        rig.server().setHeld(true);
        rig.chooser.answer = QStringLiteral("COMPLETED");
        // The pick is kept and not awaited yet. It runs up to its request and waits there, because
        // the server holds the reply.
        auto pick = rig.pickers.pickTaskStatus("anchor", task(R"({"id":"t1"})"));
        // The request must have arrived before the page closes, or the test would not show that
        // the page is checked after the wait.
        QVERIFY(rig.server().waitForRequests(1));
        rig.pageShown = false;
        rig.server().releaseHeld();
        QVERIFY(!await(std::move(pick)));
        // The same 500 does toast in statusFailureToasts, so the silence here comes from pageShown
        // alone. The pick still ends and gives no result.
        QCOMPARE(toastLines(rig.services().toasts()), QStringList());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc include has to stay below it.
MORVANE_TEST(TaskPickersTest)

#include "task_pickers_tests.moc"
