// The tasks page at "/tasks" over the loopback server: what it loads, the list or the board by
// the stored choice or the window's width, the filter dot and summary, the empty view, and a
// changed task put in place.

#include "office_fixtures.h"

#include "support/feature_rig.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"

#include "features/office/office_feature.h"
#include "features/office/tasks_page_controller.h"
#include "storage/preference_store.h"

#include <QTest>

using namespace office_test;

namespace {
// Tag y is on both tasks and x on one only, so the expected tag order y, x is neither the order in
// the reply nor the alphabet. Neither task has a due date.
const QByteArray kTasks = R"([{"id":"a","title":"Alpha","status":"PENDING","effectiveTags":["x","y"]},)"
                          R"({"id":"b","title":"Beta","status":"BLOCKED","effectiveTags":["y"]}])";
}

// Each test builds its own FeatureRig, so routes and stored preferences don't carry over. A loaded
// page is waited for with QTRY_COMPARE; filter and view changes are checked at once, as they need
// no request. Q_OBJECT in a .cpp file needs the .moc include at the end.
class TasksPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin the threshold from both sides, then show that a stored choice overrides it. Any
    // stored text but "grid" reads as the list: "board" at 1400 gives no board.
    void viewChoice_data()
    {
        QTest::addColumn<QString>("stored"); // empty: none
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("board");
        QTest::newRow("900 wide") << "" << 900.0 << true;
        QTest::newRow("899 wide") << "" << 899.0 << false;
        QTest::newRow("stored list, wide") << "list" << 1400.0 << false;
        QTest::newRow("stored other text") << "board" << 1400.0 << false;
        QTest::newRow("stored grid, narrow") << "grid" << 400.0 << true;
    }
    // Checks the initial choice, then that one toggle flips it and writes the opposite word to the
    // preferences. It never waits for the tasks, since the choice doesn't depend on them.
    void viewChoice()
    {
        QFETCH(QString, stored);
        QFETCH(double, width);
        QFETCH(bool, board);
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/tasks", loopback::Reply::json(200, wrapped(kTasks)));
        // With an empty column the key is never written, which leaves the width to decide.
        if (!stored.isEmpty()) rig.env().preferences().setString(QStringLiteral("tasks_view_mode"), stored);
        auto* page = rig.open<TasksPageController>(QStringLiteral("/tasks"));
        QVERIFY(page);
        page->setWindowWidth(width);
        QCOMPARE(page->showBoard(), board);
        page->toggleViewMode();
        // Moves to the other side of the threshold. From a stored list at 1400 the toggle stores
        // "grid" and the width becomes 399; width alone would give the list there, yet the board
        // must show.
        page->setWindowWidth(900 + 899 - width); // the stored choice wins at any width now
        QCOMPARE(page->showBoard(), !board);
        QCOMPARE(rig.env().preferences().getString(QStringLiteral("tasks_view_mode")),
                 board ? QStringLiteral("list") : QStringLiteral("grid"));
    }

    // Follows one page through load, filter, clear and a changed task. The order matters: the sort
    // chosen on the sheet is still in force when the ids are compared.
    void loadsFiltersAndApplies()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/tasks", loopback::Reply::json(200, wrapped(kTasks)));
        auto* page = rig.open<TasksPageController>(QStringLiteral("/tasks"));
        // Holds because the reply can't be handled before the event loop runs, which first happens
        // in the wait below.
        QCOMPARE(page->view(), PageView::State::Loading);
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->availableTags(), QStringList({"y", "x"}));
        QVERIFY(!page->filterDot());
        // The sheet's Apply reaches the page: A-Z lights the dot, a status filter the summary.
        page->prepareFilterSheet();
        page->filterSheet()->chooseSort(TaskSortOption::Alphabetical);
        page->filterSheet()->toggleStatus(QStringLiteral("COMPLETED"));
        page->filterSheet()->chooseDue(TaskDueDateFilter::Today);
        page->filterSheet()->apply();
        QVERIFY(page->filterDot());
        // The status part is a count, not a name, and the sort adds nothing to the summary.
        QCOMPARE(page->summaryText(), QStringLiteral("Status: 1 · Today"));
        // The tasks are PENDING and BLOCKED, so COMPLETED matches neither; both remain loaded.
        QCOMPARE(page->view(), PageView::State::Empty);
        QCOMPARE(page->emptyTitle(), QStringLiteral("No matching tasks"));
        page->clearFilters();
        QCOMPARE(page->view(), PageView::State::Ready);
        QVERIFY(page->filterDot()); // the sort stays
        QCOMPARE(ids(page->processedTasks()), QStringList({"a", "b"}));
        // A copy, so the page sees the new status only once it is handed back.
        Task changed = page->tasks().first();
        changed.status = QStringLiteral("IN_PROGRESS");
        page->applyChangedTask(changed);
        QCOMPARE(page->tasks().first().status, QStringLiteral("IN_PROGRESS"));
        // The provider's cache must change along with the page's list, or the two would disagree
        // about the same task.
        QCOMPARE(page->provider().cachedTask(QStringLiteral("a"))->status, QStringLiteral("IN_PROGRESS"));
        // Task a is now the only one in column 1; b is BLOCKED and belongs elsewhere.
        QCOMPARE(page->board()->columns().at(1).tasks.size(), 1);
    }

    void snapshot()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/tasks", loopback::Reply::json(200, wrapped(
            R"([{"id":"a","title":"Alpha","status":"PENDING","assignedToName":"Ana","dueDate":"2026-03-05T12:00:00.000Z"},)"
            R"({"id":"b","title":"Beta","status":"BLOCKED"},{"id":"c","title":"Gamma","status":"PENDING"}])")));
        auto* page = rig.open<TasksPageController>(QStringLiteral("/tasks"));
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // Taken by value because the snapshot it comes from is a temporary that ends with this
        // statement.
        const ScreenSnapshotModule shown = page->buildScreenSnapshot().modules.first();
        QCOMPARE(shown.moduleId, QStringLiteral("tasks.list"));
        QCOMPARE(shown.itemCount, 3);
        // Counts are grouped by status under display words: a and c are PENDING, b is BLOCKED.
        QCOMPARE(shown.summary, QStringLiteral("2 Not started, 1 Stuck"));
        // The reply's assignedToName becomes assignedTo, and a task without an assignee or due
        // date omits those keys instead of sending null. Comparing the dumped text also fixes the
        // key order.
        QCOMPARE(QString::fromStdString(shown.envelope.dump()),
                 QStringLiteral(R"({"tasks":[{"id":"a","title":"Alpha","status":"PENDING","assignedTo":"Ana","dueDate":"2026-03-05T12:00:00.000Z"},)"
                                R"({"id":"b","title":"Beta","status":"BLOCKED"},{"id":"c","title":"Gamma","status":"PENDING"}]})"));
        // Filters that hide every task give the empty module, though tasks are loaded.
        page->prepareFilterSheet();
        page->filterSheet()->toggleStatus(QStringLiteral("CANCELLED"));
        page->filterSheet()->apply();
        const ScreenSnapshot hidden = page->buildScreenSnapshot();
        // The source stays the same while the module's id changes, so readers must look at the
        // module to tell the two apart.
        QCOMPARE(hidden.source, QStringLiteral("tasks.list"));
        QCOMPARE(hidden.modules.first().moduleId, QStringLiteral("tasks.empty"));
        QCOMPARE(hidden.modules.first().summary, QStringLiteral("No tasks yet."));
    }

    // A list that could not be loaded is a failure with a retry, never "No tasks yet"; members
    // that could not be loaded are only no members.
    void unreachableListFails()
    {
        FeatureRig<OfficeFeature> rig;
        rig.server().route("GET", "/tasks", loopback::Reply::json(500, "{}"));
        rig.server().route("GET", "/teams/members", loopback::Reply::json(500, "{}"));
        auto* page = rig.open<TasksPageController>(QStringLiteral("/tasks"));
        QTRY_COMPARE(page->view(), PageView::State::Error);
        QCOMPARE(page->errorText(), QStringLiteral("Failed to load tasks"));
        // Replaces the failing task route only. The members route still answers 500, so reaching
        // Ready below shows that missing members don't block the list.
        rig.server().route("GET", "/tasks", loopback::Reply::json(200, wrapped(kTasks)));
        page->reload();
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        QCOMPARE(page->tasks().size(), 2);
    }
};

MORVANE_TEST(TasksPageTest)
#include "tasks_page_tests.moc"
