// The tasks page's cache and the list's rows over it, against the loopback server: one fetch of
// a task's children however often it is asked, the loading mark cleared on failure, the child
// count following what came, folding sections, loading rows, nesting, and each change applied
// as the rows it touches.

#include "office_fixtures.h"

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/test_env_impl.h"
#include "support/test_main.h"

#include "features/office/office_feature.h"
#include "features/office/task_list_model.h"
#include "features/office/task_state_provider.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace office_test;

namespace {

// Children by parent id; any other parent has none.
void serveChildren(loopback::Server& server, QHash<QString, QByteArray> children)
{
    // The map is captured by value because the server calls this handler long after serveChildren
    // has returned. A request that is not GET /tasks yields nullopt, so it gets no reply from
    // here; a parent that is not in the map is answered with "[]".
    server.setFallback([children](const loopback::Request& r) -> std::optional<loopback::Reply> {
        if (r.method != QLatin1String("GET") || r.path != QLatin1String("/tasks")) return std::nullopt;
        return loopback::Reply::json(200, wrapped(children.value(r.queryValue(QStringLiteral("parentTaskId")), "[]")));
    });
}

// Member order matters: the provider is given the clock and the model the provider, so they are
// built in that order and destroyed in reverse.
struct Rows {
    FakeClock clock;
    TaskStateProvider provider{clock};
    // The model's present moment is fixed at 2026-03-04 09:00, so nothing it works out from dates
    // can depend on the day the tests run.
    TaskListModel model{provider, [] { return QDateTime::fromString(QStringLiteral("2026-03-04T09:00:00"), Qt::ISODate); }};

    // With no fetch given, the provider's requests still reach the rig's server, as
    // childrenFetchedOnce counts there. A given fetch takes its place, which lets
    // failedFetchClearsTheMark throw without any server.
    explicit Rows(TaskStateProvider::FetchChildren fetch = {})
        : provider(clock, std::move(fetch))
    {
    }
    // Each row as "kind:depth:id-or-title" (headers "#Title(count)", loading "…").
    QStringList shown() const
    {
        // Examples of the text: a "Done" header over two tasks gives "#Done(2)", task c1 at depth
        // 1 gives "1c1", and a loading row at depth 1 gives "1…". Comparing these lists checks
        // order, depth and counts together.
        QStringList out;
        for (int i = 0; i < model.rowCount(); ++i) {
            const QModelIndex at = model.index(i);
            const int kind = model.data(at, TaskListModel::KindRole).toInt();
            const int depth = model.data(at, TaskListModel::DepthRole).toInt();
            if (kind == TaskListModel::HeaderRow)
                out << QStringLiteral("#%1(%2)").arg(model.data(at, TaskListModel::TitleRole).toString())
                           .arg(model.data(at, TaskListModel::CountRole).toInt());
            else if (kind == TaskListModel::LoadingRow)
                out << QStringLiteral("%1…").arg(depth);
            else
                out << QStringLiteral("%1%2").arg(depth).arg(model.data(at, TaskListModel::TaskIdRole).toString());
        }
        return out;
    }
    void show(const QList<Task>& tasks)
    {
        // The cache is filled first, so the provider already knows the tasks when the model lists
        // them; the tests then toggle and change them by id through the provider.
        provider.cacheTasks(tasks);
        model.setTasks(tasks);
    }
};

// childCount claims two children before any has been fetched, and that claim is what makes the row
// expandable at first.
const char* kParent = R"({"id":"p","title":"Parent","status":"PENDING","childCount":2})";

} // namespace

class TaskRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void childrenFetchedOnce()
    {
        FeatureRig<OfficeFeature> rig;
        serveChildren(rig.server(), {{"p", R"([{"id":"c1"},{"id":"c2"}])"}});
        Rows rows;
        rows.show({task(kParent)});
        // Holding the replies guarantees that the second request for the children overlaps the
        // first; otherwise the first could finish before it.
        rig.server().setHeld(true);
        // A QCoro task starts running when it is called, so the fetch is under way here although
        // its result is awaited further down.
        auto first = rows.provider.loadChildren(QStringLiteral("p"));
        QTRY_COMPARE(rig.server().heldCount(), 1);
        QVERIFY(rows.provider.isLoadingChildren(QStringLiteral("p")));
        // Asked again while the first fetch runs: what is cached (nothing yet), no request.
        QCOMPARE(await(rows.provider.loadChildren(QStringLiteral("p"))).size(), 0);
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        // The first caller still gets both children, though the call made meanwhile came back
        // empty.
        QCOMPARE(ids(await(std::move(first))), QStringList({"c1", "c2"}));
        QCOMPARE(rig.server().count("GET", "/tasks"), 1);
        QVERIFY(!rows.provider.isLoadingChildren(QStringLiteral("p")));
    }

    void failedFetchClearsTheMark()
    {
        // The unreachable co_return makes this lambda a coroutine, so the exception is stored in
        // the task and rises where it is awaited. Without it the throw would leave the plain call
        // itself.
        Rows rows([](QString) -> QCoro::Task<QList<Task>> {
            throw std::runtime_error("boom");
            co_return {};
        });
        rows.show({task(kParent)});
        bool raised = false;
        try {
            await(rows.provider.loadChildren(QStringLiteral("p")));
        } catch (const std::runtime_error&) {
            raised = true;
        }
        QVERIFY(raised);
        QVERIFY(!rows.provider.isLoadingChildren(QStringLiteral("p")));
        // A failure leaves no cached entry at all, which differs from an empty list: an empty list
        // is a valid answer and is kept, as emptyChildrenHideTheControl shows.
        QVERIFY(!rows.provider.getCachedChildren(QStringLiteral("p")));
    }

    void emptyChildrenHideTheControl()
    {
        FeatureRig<OfficeFeature> rig;
        serveChildren(rig.server(), {});
        Rows rows;
        rows.show({task(kParent)});
        // Row 0 is the section header, so the parent is row 1.
        QVERIFY(rows.model.data(rows.model.index(1), TaskListModel::ExpandableRole).toBool());
        await(rows.provider.toggleExpanded(QStringLiteral("p")));
        // The served list is empty, so the count falls from the claimed 2 to 0, and with it the
        // row stops being expandable although it stays marked as expanded.
        QCOMPARE(rows.provider.cachedTask(QStringLiteral("p"))->childCount, 0);
        QVERIFY(rows.provider.isExpanded(QStringLiteral("p")));
        QVERIFY(!rows.model.data(rows.model.index(1), TaskListModel::ExpandableRole).toBool());
        // These two calls collapse and expand again. The second expansion would send another
        // request if an empty answer were not remembered, so the count of 1 below proves that it
        // is.
        await(rows.provider.toggleExpanded(QStringLiteral("p")));
        await(rows.provider.toggleExpanded(QStringLiteral("p")));
        QCOMPARE(rig.server().count("GET", "/tasks"), 1);
        QCOMPARE(rows.shown(), QStringList({"#Not started(1)", "0p"}));
    }

    void foldedSections()
    {
        Rows rows;
        // COMPLETED and DONE share one section, which starts folded: its header counts both tasks
        // while their rows are absent. The section is toggled by the key COMPLETED, not by its
        // title.
        rows.show(tasks({R"({"id":"a","status":"COMPLETED"})", R"({"id":"b","status":"DONE"})"}));
        QCOMPARE(rows.shown(), QStringList{"#Done(2)"});
        QVERIFY(rows.model.data(rows.model.index(0), TaskListModel::FoldableRole).toBool());
        QVERIFY(!rows.model.data(rows.model.index(0), TaskListModel::OpenRole).toBool());
        rows.model.toggleSection(QStringLiteral("COMPLETED"));
        QCOMPARE(rows.shown(), QStringList({"#Done(2)", "0a", "0b"}));
        rows.model.toggleSection(QStringLiteral("COMPLETED"));
        QCOMPARE(rows.shown(), QStringList{"#Done(2)"});
    }

    void loadingRowThenChildren()
    {
        FeatureRig<OfficeFeature> rig;
        serveChildren(rig.server(), {{"p", R"([{"id":"c1"},{"id":"c2","childCount":1}])"}, {"c2", R"([{"id":"g1"}])"}});
        Rows rows;
        rows.show({task(kParent), task(R"({"id":"q","title":"Other"})")});
        rig.server().setHeld(true);
        // toggle returns without waiting for the fetch, so the loading row must be there at once,
        // between p and the next task q.
        rows.provider.toggle(QStringLiteral("p"));
        QCOMPARE(rows.shown(), QStringList({"#Not started(2)", "0p", "1…", "0q"}));
        // A second tap before the children come collapses; the fetch goes on.
        rows.provider.toggle(QStringLiteral("p"));
        QCOMPARE(rows.shown(), QStringList({"#Not started(2)", "0p", "0q"}));
        // Waiting for the held request shows that collapsing did not cancel it.
        QTRY_COMPARE(rig.server().heldCount(), 1);
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_VERIFY(rows.provider.getCachedChildren(QStringLiteral("p")).has_value());
        // The late answer fills the cache but must not reopen a row the user has closed.
        QCOMPARE(rows.shown(), QStringList({"#Not started(2)", "0p", "0q"}));
        rows.provider.toggle(QStringLiteral("p"));
        QCOMPARE(rows.shown(), QStringList({"#Not started(2)", "0p", "1c1", "1c2", "0q"}));
        // The grandchild shows only below both expanded ancestors, inset 48.
        await(rows.provider.toggleExpanded(QStringLiteral("c2")));
        QCOMPARE(rows.shown(), QStringList({"#Not started(2)", "0p", "1c1", "1c2", "2g1", "0q"}));
        // Row 4 is g1: the header is 0, p is 1, c1 is 2 and c2 is 3.
        QCOMPARE(rows.model.data(rows.model.index(4), TaskListModel::InsetRole).toInt(), 48);
        rows.provider.toggle(QStringLiteral("p"));
        QCOMPARE(rows.shown(), QStringList({"#Not started(2)", "0p", "0q"}));
        rows.provider.toggle(QStringLiteral("p"));
        // Closing p left c2 expanded, so g1 comes back along with it, straight from the cache. The
        // two requests counted below are the one for p and the one for c2.
        QCOMPARE(rows.shown(), QStringList({"#Not started(2)", "0p", "1c1", "1c2", "2g1", "0q"}));
        QCOMPARE(rig.server().count("GET", "/tasks"), 2);
    }

    void changesTouchOnlyTheirRows()
    {
        Rows rows;
        rows.show(tasks({R"({"id":"a","title":"A"})", R"({"id":"b","title":"B","dueDate":"2026-03-09T00:00:00Z"})",
                         R"({"id":"c","title":"C","status":"IN_PROGRESS"})"}));
        // The spies are attached after the first fill, so they count just the signals of the
        // changes that follow.
        QSignalSpy resets(&rows.model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&rows.model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&rows.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows.model, &QAbstractItemModel::rowsRemoved);
        Task renamed = *rows.provider.getCachedTask(QStringLiteral("b"));
        renamed.title = QStringLiteral("B renamed");
        // No setTasks call is needed here: the model learns of the new title through the provider
        // and reports it as a single dataChanged for that row.
        rows.provider.cacheTask(renamed);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), rows.model.rowOf(QStringLiteral("b")));
        QCOMPARE(resets.count() + inserted.count() + removed.count(), 0);
        // The task moving to another section: it leaves one place and comes in at another.
        Task started = renamed;
        started.status = QStringLiteral("IN_PROGRESS");
        rows.provider.cacheTask(started);
        // The section counts go from 1 and 2 to 2 and 1. A reset would give the same rows in the
        // end, but would make a view rebuild its whole content, hence the check on resets.
        rows.model.setTasks({rows.provider.getCachedTask("a").value(), started, rows.provider.getCachedTask("c").value()});
        QCOMPARE(rows.shown(), QStringList({"#Working on it(2)", "0b", "0c", "#Not started(1)", "0a"}));
        QCOMPARE(resets.count(), 0);
    }
};

MORVANE_TEST(TaskRowsTest)
#include "task_rows_tests.moc"
