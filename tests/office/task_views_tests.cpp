// The office's task views on screen over their controllers: the list's sections, folding,
// loading row and a card's tick; the board's wide and narrow forms by the width of its own area;
// the filter sheet's Apply. Screenshots of the list and the wide board in both themes.

#include "office_fixtures.h"

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"

#include "features/office/office_feature.h"
#include "features/office/task_board.h"
#include "features/office/task_filter_sheet.h"
#include "features/office/task_list_controller.h"
#include "features/office/task_state_provider.h"
#include "features/office/tasks_page_controller.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QTest>

using namespace office_test;

namespace {

// Together these fill four sections: one task not started, one in progress, one stuck and two
// done. The first was due two days before the clock set in Views, and the second claims three
// children that are not listed, so expanding it starts a fetch.
const QList<Task> listTasks()
{
    return tasks({
        R"({"id":"late","title":"Send the sponsor report","status":"PENDING","priority":"HIGH","dueDate":"2026-03-02T12:00:00Z","assignedTo":"u1","effectiveTags":["sponsors","report"]})",
        R"({"id":"parent","title":"Plan the spring town hall","description":"Venue, speakers and the invitations","status":"IN_PROGRESS","childCount":3,"completionPercent":40,"dueDate":"2026-03-05T12:00:00Z","assignedToName":"Ana Lopez","effectiveTags":["events","q2","venue","press","budget","volunteers"]})",
        R"({"id":"stuck","title":"Approve the print budget","status":"blocked","priority":"MEDIUM","assignedTo":"u2"})",
        R"({"id":"d1","title":"Book the photographer","status":"COMPLETED","updatedAt":"2026-03-04T07:00:00"})",
        R"({"id":"d2","title":"Thank the volunteers","status":"DONE"})",
    });
}

// Holds what a view needs, in an order that counts: the provider takes its connection from the
// rig, so the rig has to be built first and destroyed last.
struct Views {
    FeatureRig<OfficeFeature> rig;
    CountingHaptics haptics;
    TaskStateProvider provider{TaskStateProvider::childrenFrom(rig.core().http())};
    std::vector<std::unique_ptr<QObject>> controllers; // go after the views that show them
    std::unique_ptr<KitHarness> harness;
    // Becomes null by itself when the harness is replaced or destroyed and takes the view with it.
    QPointer<QObject> view;

    // Builds a controller, keeps it for the life of Views and returns a reference to it. The
    // reference stays valid when more controllers are added, because the list holds pointers and
    // the objects themselves do not move.
    template <class C, class... Args>
    C& make(Args&&... args)
    {
        auto made = std::make_unique<C>(std::forward<Args>(args)...);
        C& out = *made;
        controllers.push_back(std::move(made));
        return out;
    }

    // The clock is set before any controller is made, so they all start from the same moment.
    Views() { rig.clock().set(QDateTime::fromString(QStringLiteral("2026-03-04T09:00:00"), Qt::ISODate)); }
    ~Views()
    {
        // The window goes first, while the controllers that its bindings read still exist. The
        // controllers follow while the provider, the haptics and the rig they were given are
        // alive.
        harness.reset();
        controllers.clear();
    }
    // The view in a host window, given its controller as a page is (as an initial property).
    bool show(const char* file, QObject* controller, int width, int height, int viewWidth = -1)
    {
        harness = std::make_unique<KitHarness>(rig.core());
        // setSource with a property map gives the view its controller as it is created, so its
        // first bindings already see it; assigning it after loading would let them run against
        // nothing. The Loader may be narrower than the window when viewWidth is given.
        const QByteArray body = "color: AppTheme.bg\nfunction show(url, controller) { host.setSource(url, {controller: controller}) }\n"
                                "Loader { id: host; objectName: \"host\"; width: "
            + QByteArray::number(viewWidth > 0 ? viewWidth : width) + "; height: " + QByteArray::number(height) + " }";
        if (!harness->load(body, width, height)) return false;
        QObject* host = harness->object(QStringLiteral("host"));
        const QUrl url(QStringLiteral("qrc:/qt/qml/Morvane/Office/") + QLatin1String(file));
        // A QML function with untyped parameters takes QVariant arguments, so the address and the
        // controller are both wrapped before the call.
        QMetaObject::invokeMethod(harness->window(), "show", Q_ARG(QVariant, QVariant(url)),
                                  Q_ARG(QVariant, QVariant::fromValue(controller)));
        view = host->property("item").value<QObject*>();
        // The Loader has no item when the view could not be created; returning false makes the
        // caller's QVERIFY stop the test there.
        if (!view) return false;
        // A root object that is not a visual item has no width or height to set and keeps its own
        // size.
        if (auto* item = qobject_cast<QQuickItem*>(view.data())) {
            item->setWidth(viewWidth > 0 ? viewWidth : width);
            item->setHeight(height);
        }
        return true;
    }
    // Looks the items up afresh on each call, so it can be polled while the view changes and a
    // test need not hold pointers to rows that have gone.
    QList<QQuickItem*> shown(const QString& name) const { return shownVisualItems(harness->window()->contentItem(), name); }
    // The click goes to the window at the item's centre, not to the item itself, so something
    // lying over the item would receive it instead.
    void tap(QQuickItem* item) { QTest::mouseClick(harness->window(), Qt::LeftButton, {}, KitHarness::centre(item)); }
    void save(const QString& file)
    {
        // QVERIFY returns from this helper alone: a failed picture marks the test as failed, but
        // the test function runs on.
        QVERIFY(!saveGalleryShot(harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull());
    }
};

} // namespace

class TaskViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, so a QML warning fails the
    // very run that caused it.
    void cleanup() { NO_QML_WARNINGS(); }

    void list_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "task_list_light.png";
        QTest::newRow("dark") << true << "task_list_dark.png";
    }
    // An overdue card, an expanded parent with its loading row, the stuck section and a folded
    // "Done"; then the fold opened by a tap and a tick sent from a card.
    void list()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        Views v;
        v.rig.server().route("PUT", "/tasks/late/status", loopback::Reply::json(200, wrapped(R"({"id":"late","status":"COMPLETED"})")));
        TaskStateProvider& provider = v.provider;
        TaskListController& list = v.make<TaskListController>(v.rig.core(), v.provider, v.haptics);
        // The tasks refer to u1 and u2 by id alone; the names come from these members.
        list.setMembers({member("u1", QStringLiteral("Bea Member")), member("u2", QStringLiteral("Carl"))});
        list.setWide(true);
        QList<Task> reported;
        list.onTaskUpdated = [&](const Task& t) { reported << t; };
        provider.cacheTasks(listTasks());
        list.setTasks(listTasks());
        // The reply to the children's fetch is held back, so the loading row is still there when
        // the rows are counted and the picture is taken.
        v.rig.server().setHeld(true);
        provider.toggle(QStringLiteral("parent"));
        QVERIFY(v.show("TaskList.qml", &list, 900, 820));
        AppTheme::of(v.rig.core()).setDark(dark);
        // Five tasks give three cards, because the two done ones sit in the folded section.
        QTRY_COMPARE(v.shown(QStringLiteral("taskCard")).size(), 3);
        QCOMPARE(v.shown(QStringLiteral("loadingRow")).size(), 1);
        QCOMPARE(v.shown(QStringLiteral("foldingHeader")).size(), 1);
        v.save(file);

        v.tap(v.shown(QStringLiteral("foldingHeader")).first());
        // The opened section adds its two cards to the three.
        QTRY_COMPARE(v.shown(QStringLiteral("taskCard")).size(), 5);
        // Holding ends before the tick, so that the tick's own request is not kept waiting too.
        v.rig.server().setHeld(false);
        v.rig.server().releaseHeld();
        v.tap(v.shown(QStringLiteral("completionBox")).at(2)); // the overdue task, under "Not started"
        // The task is reported back after the server has answered, so the count is waited for. The
        // request carries the new status and nothing else, and one tick gives one haptic impact.
        QTRY_COMPARE(reported.size(), 1);
        QCOMPARE(QString::fromUtf8(v.rig.server().requestsTo("PUT", "/tasks/late/status").first().body),
                 QStringLiteral(R"({"status":"COMPLETED"})"));
        QCOMPARE(v.haptics.impacts, 1);
    }

    void board_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "task_board_light.png";
        QTest::newRow("dark") << true << "task_board_dark.png";
    }
    void board()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        Views v;
        TaskBoardController& board = v.make<TaskBoardController>(v.rig.core(), v.rig.env().preferences());
        board.setTasks(listTasks());
        QVERIFY(v.show("TaskGridView.qml", &board, 1400, 640));
        AppTheme::of(v.rig.core()).setDark(dark);
        // Five columns stand for the five statuses, including the cancelled one, which has no task
        // here.
        QTRY_COMPARE(v.shown(QStringLiteral("boardColumn")).size(), 5);
        QCOMPARE(v.shown(QStringLiteral("wideBoard")).size(), 1);
        // The board does not fold the done tasks, so all five cards are shown where the list began
        // with three.
        QCOMPARE(v.shown(QStringLiteral("boardCard")).size(), 5);
        v.save(file);
    }

    // The board follows the width of its own area, not the window's.
    void narrowBoardInAWideWindow()
    {
        Views v;
        TaskBoardController& board = v.make<TaskBoardController>(v.rig.core(), v.rig.env().preferences());
        board.setTasks(listTasks());
        // The window is 1000 wide but the view gets 899, one below the limit of 900. A board that
        // measured the window would take its wide form here and fail the next check.
        QVERIFY(v.show("TaskGridView.qml", &board, 1000, 640, 899));
        QTRY_COMPARE(v.shown(QStringLiteral("narrowBoard")).size(), 1);
        v.save(QStringLiteral("task_board_narrow.png"));
        QTRY_COMPARE(v.shown(QStringLiteral("columnTab")).size(), 5);
        // Tab 3 is the fourth column, "Done". The tap has to travel from the view into the
        // controller, whose index is what the next line reads.
        v.tap(v.shown(QStringLiteral("columnTab")).at(3));
        QTRY_COMPARE(board.currentIndex(), 3);
        board.setTasks({});
        // With its tasks gone the board shows the empty notice, although it is still divided by
        // status.
        QTRY_COMPARE(v.shown(QStringLiteral("boardEmpty")).size(), 1);
    }

    void filterSheetApply()
    {
        Views v;
        // One member and no tags: the sheet then shows no tag chip, and one member row more than
        // it has members.
        TaskFilterSheetController& sheet = v.make<TaskFilterSheetController>(
            TaskFilters::defaults(), TaskSortOption::DueDate, true, QList<User>{member("u1", QStringLiteral("Bea"))}, QStringList{});
        QStringList calls;
        sheet.onFiltersChanged = [&](const TaskFilters&) { calls << QStringLiteral("filters"); };
        sheet.onSortChanged = [&](TaskSortOption::Value) { calls << QStringLiteral("sort"); };
        sheet.onSortDirectionChanged = [&](bool) { calls << QStringLiteral("direction"); };
        QVERIFY(v.show("TaskFilterSheet.qml", &sheet, 420, 800));
        QMetaObject::invokeMethod(v.view, "open");
        // A popup counts as opened once its opening transition has ended; a tap before that could
        // land where the item no longer is.
        QTRY_VERIFY(v.view->property("opened").toBool());
        QCOMPARE(v.shown(QStringLiteral("tagChip")).size(), 0);
        QCOMPARE(v.shown(QStringLiteral("memberRow")).size(), 2);
        // Default filters and the default sort leave nothing to clear, so the button is missing
        // until another sort is chosen.
        QVERIFY(v.shown(QStringLiteral("clearAll")).isEmpty());
        // Chip 3 is the alphabetical sort, as the last check of this test confirms.
        v.tap(v.shown(QStringLiteral("sortChip")).at(3));
        QTRY_COMPARE(v.shown(QStringLiteral("clearAll")).size(), 1);
        v.tap(v.shown(QStringLiteral("applyFilters")).first());
        QTRY_VERIFY(!v.view->property("visible").toBool());
        // Had the tap on the sort chip already called back, "sort" would stand in the list before
        // "filters".
        QCOMPARE(calls, QStringList({"filters", "sort", "direction"}));
        QCOMPARE(sheet.sortOption(), TaskSortOption::Alphabetical);
    }

    // The page at "/tasks": the board on a wide window, the list after the switch, the sheet
    // from the filter button.
    void tasksPage()
    {
        Views v;
        // The route is set before the page is made, since the test never asks for a load: the page
        // fetches its tasks by itself.
        v.rig.server().route("GET", "/tasks", loopback::Reply::json(200, wrapped(R"([{"id":"a","title":"Alpha"}])")));
        TasksPageController& page = v.make<TasksPageController>(v.rig.core(), v.haptics);
        QVERIFY(v.show("TasksPage.qml", &page, 1000, 700));
        // At 1000 the page is wide enough for the board, which is what it opens with. The card
        // appears once the fetch is answered, so it is waited for.
        QTRY_COMPARE(v.shown(QStringLiteral("boardCard")).size(), 1);
        v.tap(v.shown(QStringLiteral("viewSwitch")).first());
        // The same task now shows as a list card instead of a board card.
        QTRY_COMPARE(v.shown(QStringLiteral("taskCard")).size(), 1);
        v.tap(v.shown(QStringLiteral("filterButton")).first());
        // The sheet belongs to the page, so it is found by name through the harness. Waiting until
        // it is fully open keeps a half-finished transition out of the picture.
        QTRY_VERIFY(v.harness->object(QStringLiteral("taskFilterSheet"))->property("opened").toBool());
        v.save(QStringLiteral("tasks_page_sheet.png"));
    }
};

MORVANE_TEST(TaskViewsTest)
#include "task_views_tests.moc"
