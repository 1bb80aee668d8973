// The filter sheet's working copy (what "Apply" hands back, what "Clear All" resets, the member
// search) and the board's columns by status, tag and assignee, its stored dimension and the
// narrow board's index.

#include "office_fixtures.h"

#include "support/feature_rig.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"

#include "features/office/office_feature.h"
#include "features/office/task_board.h"
#include "features/office/task_filter_sheet.h"
#include "features/work_items/task_pickers_controller.h"

#include <QSignalSpy>

#include <QTest>

using namespace office_test;

namespace {

// Writes the sheet's three callbacks into one list, so a test can compare how often they ran, in
// what order and with what values. The callbacks hold a pointer to this object, so it has to be
// alive whenever the sheet may call them.
struct Applied {
    QStringList calls;
    void attach(TaskFilterSheetController& sheet)
    {
        sheet.onFiltersChanged = [this](const TaskFilters& f) {
            calls << QStringLiteral("filters:%1").arg(f.hasActiveFilters() ? "active" : "none");
        };
        sheet.onSortChanged = [this](TaskSortOption::Value o) { calls << QStringLiteral("sort:") + task_options::textForm(o); };
        sheet.onSortDirectionChanged = [this](bool up) { calls << QStringLiteral("ascending:%1").arg(up ? "true" : "false"); };
    }
};

QStringList labels(const QVariantList& rows)
{
    // The initial is put straight before the label, so "A" and "ana person 1" read as "Aana person
    // 1".
    QStringList out;
    for (const QVariant& r : rows) out << r.toMap().value("initial").toString() + r.toMap().value("label").toString();
    return out;
}

QStringList columnTitles(const QList<task_board::Column>& columns)
{
    QStringList out;
    for (const auto& c : columns) out << QStringLiteral("%1(%2)").arg(c.title).arg(c.tasks.size());
    return out;
}

} // namespace

class TaskSheetBoardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applyHandsBackOnceEach()
    {
        // copyWith replaces just the fields named here; the rest keep their defaults, so the one
        // status is what makes the filters active.
        const TaskFilters filters = TaskFilters::defaults().copyWith({.statuses = QSet<QString>{"PENDING"}});
        TaskFilterSheetController sheet(filters, TaskSortOption::Priority, false, {}, {});
        Applied applied;
        applied.attach(sheet);
        sheet.apply();
        // One call for each part, in the order filters, sort, direction. An extra or repeated call
        // would lengthen the list and fail the comparison.
        QCOMPARE(applied.calls, QStringList({"filters:active", "sort:TaskSortOption.priority", "ascending:false"}));
        // The sheet was given neither members nor tags, so it has nothing to offer in those two
        // sections and hides them.
        QVERIFY(!sheet.showTags() && !sheet.showAssignee());
    }

    void clearAllStaysInTheSheet()
    {
        // Both a tag filter and a sort other than the default are set, so clearAll has to reset
        // the two of them before its button can go.
        TaskFilterSheetController sheet(TaskFilters::defaults().copyWith({.tags = QSet<QString>{"x"}}),
                                        TaskSortOption::Alphabetical, true, {}, {QStringLiteral("x")});
        Applied applied;
        applied.attach(sheet);
        QVERIFY(sheet.clearAllShown());
        sheet.clearAll();
        QVERIFY(!sheet.clearAllShown());
        QVERIFY(applied.calls.isEmpty()); // nothing reached the page; closing now drops it
        QCOMPARE(sheet.sortOption(), TaskSortOption::DueDate);
        QVERIFY(sheet.sortAscending());
        // The chosen chip flips the direction; another starts ascending.
        sheet.chooseSort(TaskSortOption::DueDate);
        // After clearAll the sort is DueDate ascending, so choosing DueDate again is a second tap
        // on the chosen chip and turns the direction to descending.
        QVERIFY(!sheet.sortAscending());
        QVERIFY(!sheet.clearAllShown()); // the direction alone does not count
        sheet.chooseSort(TaskSortOption::Alphabetical);
        // Alphabetical was not the chosen sort, so the descending direction left from before is
        // dropped; being a sort other than the default, it also brings "Clear All" back.
        QVERIFY(sheet.sortAscending() && sheet.clearAllShown());
        sheet.chooseDue(TaskDueDateFilter::Today);
        sheet.chooseDue(TaskDueDateFilter::Today); // the chosen one stays chosen
        QCOMPARE(sheet.filters().dueDateFilter(), TaskDueDateFilter::Today);
        QCOMPARE(TaskFilterSheetController::formatLabel(QStringLiteral("IN_PROGRESS")), QStringLiteral("In Progress"));
    }

    void memberSearch()
    {
        QList<User> members;
        // Members 1 to 4 are called ana and 5 to 12 bob, which gives the search a known number of
        // hits.
        for (int i = 1; i <= 12; ++i) members << member(QStringLiteral("u%1").arg(i), QStringLiteral("%1 person %2").arg(i <= 4 ? "ana" : "bob").arg(i));
        members << member(QStringLiteral("nameless"), std::nullopt, QStringLiteral("who@example.org"));
        TaskFilterSheetController sheet(TaskFilters::defaults(), TaskSortOption::DueDate, true, members, {});
        // Twelve named members and the nameless one make 13. Ten are listed and the remaining 3
        // are told in the text below.
        QCOMPARE(sheet.memberRows().size(), 10);
        QCOMPARE(sheet.moreMembers(), QStringLiteral("3 more members..."));
        sheet.setSearch(QStringLiteral("ANA"));
        // The search ignores case and finds the four ana members. They fit under the limit of ten,
        // so the text about more members is empty.
        QCOMPARE(sheet.memberRows().size(), 4);
        QCOMPARE(sheet.moreMembers(), QString());
        sheet.setSearch(QStringLiteral("who"));
        QCOMPARE(sheet.memberRows().size(), 0); // a nameless member is found only by the empty search
        // The nameless member is passed first and stays first, so the rows keep the given order.
        // Having no name, it is labelled with its mail address and the initial "?".
        TaskFilterSheetController few(TaskFilters::defaults(), TaskSortOption::DueDate, true, {members.last(), members.first()}, {});
        QCOMPARE(labels(few.memberRows()), QStringList({"?who@example.org", "Aana person 1"}));
        // With no member chosen, the filter counts as set to all members.
        QVERIFY(few.allMembersChosen());
        few.chooseMember(QStringLiteral("u1"));
        // Choosing the same member twice keeps the choice, as with the due date and unlike the
        // sort chip, which flips its direction.
        few.chooseMember(QStringLiteral("u1"));
        QVERIFY(few.memberRows().at(1).toMap().value("chosen").toBool());
        few.chooseAllMembers();
        QVERIFY(few.allMembersChosen());
    }

    void storedDimension_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("dimension");
        // A stored word that names no dimension falls back to the status columns.
        QTest::newRow("foo") << "foo" << int(KanbanDimension::ByStatus);
        QTest::newRow("assignee") << "assignee" << int(KanbanDimension::ByAssignee);
        QTest::newRow("tag") << "tag" << int(KanbanDimension::ByTag);
    }
    void storedDimension()
    {
        QFETCH(QString, stored);
        QFETCH(int, dimension);
        FeatureRig<OfficeFeature> rig;
        // The preference has to be stored before the board is made, since nothing afterwards tells
        // the board to read it.
        rig.env().preferences().setString(QStringLiteral("tasks_kanban_dimension_v2"), stored);
        TaskBoardController board(rig.core(), rig.env().preferences());
        QCOMPARE(int(board.dimension()), dimension);
        // Setting the dimension writes it back under the same key, whichever value was there
        // before.
        board.setDimension(KanbanDimension::ByTag);
        QCOMPARE(rig.env().preferences().getString(QStringLiteral("tasks_kanban_dimension_v2")), QStringLiteral("tag"));
    }

    void columns()
    {
        const QList<Task> all = tasks({
            R"({"id":"a","status":"DONE","effectiveTags":["x","y"],"assignedTo":"u1"})",
            R"({"id":"b","status":"ARCHIVED","assignedTo":"u1","assignedToName":"Ana"})",
            R"({"id":"c","status":"COMPLETED","effectiveTags":["y"],"assignedToName":"Zed"})",
            R"({"id":"d","status":"blocked","assignedTo":"  "})",
            R"({"id":"e","status":"PENDING","effectiveTags":["b"],"assignedToName":"Bo"})",
        });
        // The status columns appear even when empty. ARCHIVED has no column of its own and joins
        // PENDING in "Not started", making 2; DONE and COMPLETED make the 2 in "Done"; lower-case
        // "blocked" is still recognised as "Stuck".
        QCOMPARE(columnTitles(task_board::columns(all, KanbanDimension::ByStatus)),
                 QStringList({"Not started(2)", "Working on it(0)", "Stuck(1)", "Done(2)", "Cancelled(0)"}));
        // A task stands in the column of each of its tags, so a counts under both x and y and the
        // five tasks make six cards. Columns go by size, equal ones by name, and "Untagged" comes
        // last although its 2 exceed the 1 of b and x.
        QCOMPARE(columnTitles(task_board::columns(all, KanbanDimension::ByTag)),
                 QStringList({"y(2)", "b(1)", "x(1)", "Untagged(2)"}));
        // One person is one column, under the name one of the tasks carries.
        QCOMPARE(columnTitles(task_board::columns(all, KanbanDimension::ByAssignee)),
                 QStringList({"Ana(2)", "Bo(1)", "Zed(1)", "Unassigned(1)"}));
        // Without tasks there are no tag columns, not even an empty "Untagged".
        QVERIFY(task_board::columns({}, KanbanDimension::ByTag).isEmpty());
    }

    void boardCard()
    {
        FeatureRig<OfficeFeature> rig;
        rig.clock().set(QDateTime::fromString(QStringLiteral("2026-03-04T10:00:00"), Qt::ISODate));
        const TaskBoardCardLook done = TaskBoardCardLook::of(task(R"({"id":"a","status":"COMPLETED"})"), rig.clock().now());
        QCOMPARE(int(done.duePart), int(BoardDuePart::NoDue));
        QVERIFY(done.struck && !done.showTopLine);
        // The due time is three days before the clock set above, so the card is overdue. Of its
        // four tags three are shown and the fourth becomes "+1"; with no assignee the name falls
        // back to "Unassigned".
        const TaskBoardCardLook late = TaskBoardCardLook::of(
            task(R"({"id":"b","dueDate":"2026-03-01T12:00:00","childCount":2,"completionPercent":50,"effectiveTags":["a","b","c","d"]})"),
            rig.clock().now());
        QVERIFY(late.overdue && late.showTopLine);
        QCOMPARE(late.percentText, QStringLiteral("50%"));
        QCOMPARE(late.shownTags.size(), 3);
        QCOMPARE(late.tagOverflow, QStringLiteral("+1"));
        QCOMPARE(late.assigneeName, QStringLiteral("Unassigned"));
    }

    void narrowIndexAndOneComputePerChange()
    {
        FeatureRig<OfficeFeature> rig;
        TaskBoardController board(rig.core(), rig.env().preferences());
        board.setDimension(KanbanDimension::ByAssignee);
        board.setTasks(tasks({R"({"id":"a","assignedTo":"u1","effectiveTags":["x"]})", R"({"id":"b","assignedTo":"u2"})",
                              R"({"id":"c","effectiveTags":["x"]})"}));
        // The columns are u1, u2 and the unassigned one. Settling on index 2 puts the narrow board
        // on the last of them, a place that will not exist once there are fewer columns.
        QCOMPARE(board.count(), 3);
        board.pageSettled(2);
        // The spy starts after pageSettled, so it counts just the jump caused by the new
        // dimension.
        QSignalSpy jumps(&board, &TaskBoardController::jumpRequested);
        const int computed = board.computeCount();
        board.setDimension(KanbanDimension::ByTag); // two columns: the second is shown
        QCOMPARE(board.computeCount(), computed + 1);
        QCOMPARE(board.count(), 2);
        // By tag there are two columns, x and "Untagged", so index 2 is pulled back to 1 and the
        // view is asked once to move there.
        QCOMPARE(board.currentIndex(), 1);
        QCOMPARE(jumps.count(), 1);
        // Back to three: the remembered index stays where it was clamped to.
        board.setDimension(KanbanDimension::ByAssignee);
        QCOMPARE(board.currentIndex(), 1);
        // Reading the columns for each card computes nothing.
        const int before = board.computeCount();
        // The columns are worked out when the tasks or the dimension change and then kept, so a
        // hundred reads must leave the counter as it was.
        for (int i = 0; i < 100; ++i) (void)board.data(board.index(0), TaskBoardController::CardsRole);
        QCOMPARE(board.computeCount(), before);
        QVERIFY(!TaskBoardController::isWide(899));
        // The limit itself belongs to the wide board: 899 is narrow, 900 is wide.
        QVERIFY(TaskBoardController::isWide(900));
    }

    void pickerAnswerMovesTheCard()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("PUT", "/tasks/a/status", loopback::Reply::json(200, wrapped(R"({"id":"a","status":"IN_PROGRESS"})")));
        TaskBoardController board(rig.core(), rig.env().preferences());
        QList<Task> shown = tasks({R"({"id":"a","status":"PENDING"})"});
        board.setTasks(shown);
        // Plays the part of the page that owns the tasks: it takes the changed task and hands the
        // list back, and that is what moves the card to its new column.
        board.onStatusChanged = [&](const Task& t) {
            shown = {t};
            board.setTasks(shown);
        };
        // pickStatus says which task is asked about, so it has to come before the answer, which
        // stands in for the user's choice in the picker.
        board.pickStatus(QStringLiteral("a"), nullptr);
        board.pickers()->answerStatus(QStringLiteral("IN_PROGRESS"));
        // The change goes through a server request, so the new column is waited for. Columns 0 and
        // 1 are "Not started" and "Working on it"; the card has to leave the first as well as
        // reach the second.
        QTRY_COMPARE(board.columns().at(1).tasks.size(), 1);
        QCOMPARE(board.columns().at(0).tasks.size(), 0);
    }
};

MORVANE_TEST(TaskSheetBoardTest)
#include "task_sheet_board_tests.moc"
